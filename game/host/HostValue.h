#pragma once
// What crosses the host boundary: call arguments and results as boxed values (integers as
// 32-bit ints, texts as strings, host objects as handles), and a result that is either a value
// or the host's error text, the way a call into the host activity either returns or throws.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mc {

class HostObject;

using HostValue = std::variant<std::monostate, bool, std::int32_t, std::string, std::shared_ptr<HostObject>>;
using HostArgs = std::vector<HostValue>;

struct HostResult {
  HostValue value;
  bool failed = false;
  std::string error;

  static HostResult Ok(HostValue v = {}) { return HostResult{std::move(v), false, {}}; }
  static HostResult Fail(std::string why) { return HostResult{{}, true, std::move(why)}; }
};

// An object living on the host side (the activity, a system service) that answers calls by
// method name.
class HostObject {
 public:
  virtual ~HostObject() = default;
  virtual HostResult Call(const std::string& method, const HostArgs& args) = 0;
};

}  // namespace mc

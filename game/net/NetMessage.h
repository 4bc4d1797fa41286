#pragma once
// One received message, copied out of the connection's receive buffer.
#include <cstdint>
#include <vector>

namespace mc {

struct NetMessage {
  int id = 0;
  std::vector<std::uint8_t> data;
};

}  // namespace mc

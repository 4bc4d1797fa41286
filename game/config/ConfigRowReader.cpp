/*
 * Each typed getter fetches its value through Member, checks the JSON type, and writes to the
 * caller's variable only when the value fits. Member also records every name asked for, and
 * WarnUnknownMembers compares the row against that record, so it has to run after all fields were
 * read.
 */
#include "game/config/ConfigRowReader.h"

#include <algorithm>
#include <limits>

#include "game/core/LogUtils.h"

namespace mc {

// The row is held by reference, so the JSON document must outlive the reader.
ConfigRowReader::ConfigRowReader(const nlohmann::json& row, std::string source, int rowIndex)
    : row_(row), source_(std::move(source)), rowIndex_(rowIndex) {}

const nlohmann::json* ConfigRowReader::Member(const char* field) {
  // Recorded before the lookup, so a field counts as known even when this row leaves it out.
  known_.emplace_back(field);
  if (!row_.is_object()) return nullptr;
  auto it = row_.find(field);
  return it == row_.end() ? nullptr : &*it;
}

void ConfigRowReader::Error(const char* field, const std::string& what) {
  ++errors_;
  LogUtils::LogErrorFormat("Config {0} row {1}: field \"{2}\" {3}", source_, rowIndex_, field, what);
}

namespace {

bool FitsInt(const nlohmann::json& v) {
  // Unsigned values are compared unsigned, because one above the long long range would turn
  // negative in the signed check below. 3000000000 exceeds 2147483647 and is refused here; a
  // fraction such as 2.5 fails both type checks.
  if (v.is_number_unsigned())
    return v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  const long long n = v.get<long long>();
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

}  // namespace

bool ConfigRowReader::Id(int& out) {
  const nlohmann::json* v = Member("Id");
  if (!v) {
    Error("Id", "is missing, row skipped");
    return false;
  }
  if (!FitsInt(*v)) {
    Error("Id", "is not a 32-bit integer, row skipped");
    return false;
  }
  out = v->get<int>();
  return true;
}

void ConfigRowReader::Int(const char* field, int& out) {
  const nlohmann::json* v = Member(field);
  if (!v) return;
  if (!FitsInt(*v)) return Error(field, "is not a 32-bit integer, default kept");
  out = v->get<int>();
}

void ConfigRowReader::Float(const char* field, float& out) {
  const nlohmann::json* v = Member(field);
  if (!v) return;
  // Whole numbers pass too, so an authored 3 reads as 3.0.
  if (!v->is_number()) return Error(field, "is not a number, default kept");
  out = v->get<float>();
}

void ConfigRowReader::String(const char* field, std::string& out) {
  const nlohmann::json* v = Member(field);
  if (!v) return;
  if (!v->is_string()) return Error(field, "is not a text, default kept");
  out = v->get<std::string>();
}

void ConfigRowReader::Gradient(const char* field, ColorGradient& out) {
  const nlohmann::json* v = Member(field);
  if (!v) return;
  // [{"time": 0.0, "color": "#RRGGBB[AA]"}, ...]
  if (!v->is_array()) return Error(field, "is not a list of colour keys, default kept");
  // Keys collect in a local list, so one bad key rejects the whole ramp and leaves `out`
  // untouched. An empty list is accepted and replaces the default with a ramp that evaluates to
  // white.
  std::vector<ColorGradient::Key> keys;
  for (const auto& k : *v) {
    if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !k.contains("color") ||
        !k["color"].is_string())
      return Error(field, "has a key without a numeric \"time\" and a \"color\" text, default kept");
    auto color = ColorGradient::ParseHexColor(k["color"].get<std::string>());
    if (!color) return Error(field, "has a colour that is not #RRGGBB or #RRGGBBAA, default kept");
    keys.push_back({k["time"].get<float>(), *color});
  }
  out.SetKeys(std::move(keys));
}

void ConfigRowReader::WarnUnknownMembers() const {
  if (!row_.is_object()) return;
  for (const auto& [name, value] : row_.items()) {
    (void)value;
    // The comparison is case-sensitive: "id" in a row is reported even though "Id" was read.
    if (std::find(known_.begin(), known_.end(), name) == known_.end())
      LogUtils::LogWarningFormat("Config {0} row {1}: unknown field \"{2}\" ignored", source_, rowIndex_,
                                 name);
  }
}

}  // namespace mc

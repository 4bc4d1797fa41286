#pragma once
// Base of every table row. A row reads itself from its authored JSON object; `OnLoaded` runs
// once per row after its table was copied, for fields derived from the authored ones.
#include <memory>
#include <string>

#include "game/config/ConfigRowReader.h"

namespace mc {

class BaseBean {
 public:
  virtual ~BaseBean() = default;
  // Fills the row's fields; false when the row cannot be used (it has no usable `Id`).
  virtual bool Read(ConfigRowReader& reader) = 0;
  virtual void OnLoaded() {}

  // One row from a JSON object text: nullptr for an empty text, and nullptr after an error log
  // (the parser's message, three spaces, the text) when the text is not JSON or not a usable row.
  template <class T>
  static std::unique_ptr<T> DeserializeObject(const std::string& json) {
    return DeserializeRow<T>(json, true);
  }

 public:
  // DeserializeObject with the failure log optional (the container-side variant is silent).
  template <class T>
  static std::unique_ptr<T> DeserializeRow(const std::string& json, bool logFailure) {
    if (json.empty()) return nullptr;
    std::string failure;
    nlohmann::json doc;
    if (!ParseJson(json, doc, failure)) {
      if (logFailure) LogParseFailure(failure, json);
      return nullptr;
    }
    auto row = std::make_unique<T>();
    ConfigRowReader reader(doc, "DeserializeObject", 0);
    if (!doc.is_object() || !row->Read(reader)) {
      if (logFailure) LogParseFailure("the text is not a usable row", json);
      return nullptr;
    }
    return row;
  }

 protected:
  static bool ParseJson(const std::string& text, nlohmann::json& out, std::string& failure);
  static void LogParseFailure(const std::string& failure, const std::string& json);
};

}  // namespace mc

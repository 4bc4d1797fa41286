#pragma once
// Reads the fields of one authored table row (a JSON object). A member that is absent keeps the
// field's default, as a table column left empty would; a member of the wrong type is logged as
// an error naming the table, the row and the field, and also keeps the default, so one bad cell
// never takes the rest of the table down with it.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/config/ColorGradient.h"

namespace mc {

class ConfigRowReader {
 public:
  // `source` names the table in messages (its asset key); `rowIndex` is the row's place in it.
  ConfigRowReader(const nlohmann::json& row, std::string source, int rowIndex);

  // The row's `Id`: a row without a usable one cannot be indexed and is dropped (logged).
  bool Id(int& out);
  void Int(const char* field, int& out);
  void Float(const char* field, float& out);
  void String(const char* field, std::string& out);
  void Gradient(const char* field, ColorGradient& out);
  // An enumeration authored either by its name or by its number.
  template <class E>
  void Enum(const char* field, E& out, std::initializer_list<std::pair<const char*, E>> values) {
    const nlohmann::json* v = Member(field);
    if (!v) return;
    for (const auto& [name, value] : values) {
      if ((v->is_string() && v->get_ref<const std::string&>() == name) ||
          (v->is_number_integer() && v->get<long long>() == static_cast<long long>(value))) {
        out = value;
        return;
      }
    }
    Error(field, "is not one of the allowed values");
  }

  // The raw member (marked as known), or nullptr when absent.
  const nlohmann::json* Member(const char* field);
  void Error(const char* field, const std::string& what);
  int ErrorCount() const { return errors_; }
  // Warns about members no field asked for: usually a misspelt column name.
  void WarnUnknownMembers() const;

  const std::string& Source() const { return source_; }
  int RowIndex() const { return rowIndex_; }

 private:
  const nlohmann::json& row_;
  std::string source_;
  int rowIndex_;
  int errors_ = 0;
  std::vector<std::string> known_;
};

}  // namespace mc

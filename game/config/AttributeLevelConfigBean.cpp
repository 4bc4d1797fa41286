/*
 * Fills an upgrade's price list from JSON, either from a config row through Read or from a text
 * through JsonDatas, and answers price lookups. Both ways go through ReadPriceList, which accepts
 * or rejects a list as a whole.
 */
#include "game/config/AttributeLevelConfigBean.h"

#include <limits>

#include "game/core/LogUtils.h"

namespace mc {

bool AttributeLevelConfigBean::ReadPriceList(const nlohmann::json& list, std::vector<AttributeData>& out) {
  if (!list.is_array()) return false;
  // Entries are gathered in a temporary and moved out only at the end, so one bad entry leaves the
  // caller's list untouched.
  std::vector<AttributeData> parsed;
  for (const auto& e : list) {
    if (!e.is_object()) return false;
    auto level = e.find("level");
    auto price = e.find("price");
    if (level == e.end() || price == e.end() || !level->is_number_integer() || !price->is_number_integer())
      return false;
    const long long lv = level->get<long long>();
    const long long pr = price->get<long long>();
    constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Checked in the wider type before narrowing: a price of 3000000000 exceeds the int maximum of
    // 2147483647 and rejects the list instead of wrapping.
    if (lv < lo || lv > hi || pr < lo || pr > hi) return false;
    parsed.push_back({static_cast<int>(lv), static_cast<int>(pr)});
  }
  out = std::move(parsed);
  return true;
}

void AttributeLevelConfigBean::JsonDatas(const std::string& json) {
  // Needed because ReadPriceList keeps the old contents on failure.
  attrDatas.clear();
  std::string failure;
  nlohmann::json doc;
  if (!ParseJson(json, doc, failure)) {
    LogParseFailure(failure, json);
    return;
  }
  if (!ReadPriceList(doc, attrDatas)) LogParseFailure("not a list of {\"level\", \"price\"} entries", json);
}

// With levels 1 and 2 priced 100 and 250, level 2 gives 250 and level 3 gives 0. If a level is
// listed twice, the first entry wins.
int AttributeLevelConfigBean::GetNeedPrice(int lv_) const {
  for (const auto& d : attrDatas)
    if (d.level == lv_) return d.price;
  return 0;
}

// Only a bad Id rejects the row; a bad price list is reported and the row is kept. JsonDatas is
// read after attrDatas, so when both are valid it replaces the list.
bool AttributeLevelConfigBean::Read(ConfigRowReader& r) {
  if (!r.Id(Id)) return false;
  r.Enum("AttrType", AttrType,
         {{"Box", AttributeType::Box},
          {"BonusPlus", AttributeType::BonusPlus},
          {"Speed", AttributeType::Speed}});
  if (const nlohmann::json* list = r.Member("attrDatas")) {
    if (!ReadPriceList(*list, attrDatas))
      r.Error("attrDatas", "is not a list of {\"level\", \"price\"} integer entries, price list left empty");
  }
  // The authoring sheet's form: the same list as a JSON text.
  if (const nlohmann::json* text = r.Member("JsonDatas")) {
    if (!text->is_string()) {
      r.Error("JsonDatas", "is not a text, price list left empty");
    } else {
      nlohmann::json doc;
      std::string failure;
      if (!ParseJson(text->get<std::string>(), doc, failure) || !ReadPriceList(doc, attrDatas))
        r.Error("JsonDatas", "is not a JSON list of {\"level\", \"price\"} entries, price list left empty");
    }
  }
  return true;
}

}  // namespace mc

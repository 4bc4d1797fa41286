#pragma once
// The price list of one upgrade: for each level the price of buying the next one.
#include <string>
#include <vector>

#include "game/config/AttributeData.h"
#include "game/config/AttributeType.h"
#include "game/config/BaseBean.h"

namespace mc {

class AttributeLevelConfigBean : public BaseBean {
 public:
  int Id = 0;
  AttributeType AttrType = AttributeType::Box;
  std::vector<AttributeData> attrDatas;

  AttributeType Type() const { return AttrType; }
  // Replaces the price list with one parsed from `[{"level":1,"price":100},...]`. A text that is
  // not such a list is logged and leaves the list empty, so every level reads as the last one.
  void JsonDatas(const std::string& json);
  // The price at level `lv_`, or 0 when the list has no entry for it (the upgrade is maxed).
  int GetNeedPrice(int lv_) const;

  bool Read(ConfigRowReader& reader) override;

 private:
  // Reads `[{"level":..,"price":..},...]`; false (list untouched) when it is not one.
  static bool ReadPriceList(const nlohmann::json& list, std::vector<AttributeData>& out);
};

}  // namespace mc

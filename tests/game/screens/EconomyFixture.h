#pragma once
// The screens' world with configuration tables held in memory: small price tables whose levels
// a test can see at a glance, a daily calendar, skin rows and the global row. A test changes a
// table's text before Load().
#include <map>
#include <string>

#include "game/config/ConfigManager.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screens_test {

class EconomyFixture : public ScreensFixture {
 protected:
  std::map<std::string, std::string> tables = {
      // Box: two bought levels, then one granted by video (price 1); level 4 is the maximum.
      {"AttributeLevelConfig_Res",
       R"([{"Id":1,"AttrType":"Box","attrDatas":[{"level":1,"price":100},{"level":2,"price":150},{"level":3,"price":1}]},
           {"Id":2,"AttrType":"BonusPlus","attrDatas":[{"level":1,"price":200},{"level":2,"price":240},{"level":3,"price":300}]},
           {"Id":3,"AttrType":"Speed","attrDatas":[{"level":1,"price":180},{"level":2,"price":230}]}])"},
      {"GlobalConfig_Res", R"([{"Id":1,"BoosterTime":3.0,"RandomSkinPrice":50,"SkinAdsBonus":300}])"},
      {"MotoSkinConfig_Res", SkinRows("Moto", 18)},
      {"RandomNameConfig_Res", R"([{"Id":1,"Name":"A"}])"},
      {"RewardConfig_Res",
       R"([{"Id":1,"type":"Coin","num":100},{"Id":2,"type":"Coin","num":200},{"Id":3,"type":"Hammer","num":1}])"},
      {"SkinConfig_Res", SkinRows("Chara", 36)},
      {"StageConfig_Res", R"([{"Id":1,"StageName":"1_City"}])"},
  };

  static std::string SkinRows(const std::string& kind, int count) {
    std::string out = "[";
    for (int i = 1; i <= count; ++i) {
      if (i > 1) out += ",";
      out += R"({"Id":)" + std::to_string(i) + R"(,"icon":"Icon_)" + kind + "_" + std::to_string(i) +
             R"(","prefabName":")" + kind + "_" + std::to_string(i) + R"("})";
    }
    return out + "]";
  }

  mc::ConfigManager* Load() {
    mc::ConfigManager* config = mc::ConfigManager::Instance();
    config->SetTextLoader([this](const std::string& key, std::function<void(const std::string*)> done) {
      auto it = tables.find(key);
      done(it == tables.end() ? nullptr : &it->second);
    });
    config->LoadAllConfigs();
    return config;
  }
};

}  // namespace screens_test

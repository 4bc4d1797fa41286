#pragma once
// Shared set-up for the configuration tests: a manager fed from texts held in memory, answered
// at once or on demand (like the asset system answering on a later frame), and a seeded random
// source bound for table draws.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Random.h"
#include "game/config/ConfigManager.h"
#include "game/config/ConfigRandom.h"

namespace config_test {

class MemoryTables {
 public:
  // Tables without a text here fail to load.
  std::map<std::string, std::string> texts;
  bool deferred = false;
  int requests = 0;

  mc::ConfigTextLoader Loader() {
    return [this](const std::string& key, std::function<void(const std::string*)> done) {
      ++requests;
      pending_.push_back([this, key, done] {
        auto it = texts.find(key);
        done(it == texts.end() ? nullptr : &it->second);
      });
      if (!deferred) DeliverAll();
    };
  }
  // Answers the oldest outstanding request; false when none is left.
  bool DeliverOne() {
    if (pending_.empty()) return false;
    auto next = std::move(pending_.front());
    pending_.pop_front();
    next();
    return true;
  }
  void DeliverAll() {
    while (DeliverOne()) {
    }
  }
  std::size_t Pending() const { return pending_.size(); }

 private:
  std::deque<std::function<void()>> pending_;
};

// Binds a seeded source for the test's lifetime.
class SeededDraws {
 public:
  explicit SeededDraws(std::uint64_t seed = 1234) : random_(seed) { mc::ConfigRandom::Bind(&random_); }
  ~SeededDraws() { mc::ConfigRandom::Bind(nullptr); }

 private:
  eng::Random random_;
};

// The seven tables, each with a single minimal row unless overridden.
inline std::map<std::string, std::string> MinimalTables() {
  return {
      {"AttributeLevelConfig_Res", R"([{"Id":1,"AttrType":"Box","attrDatas":[{"level":1,"price":100}]}])"},
      {"GlobalConfig_Res", R"([{"Id":1,"BoosterTime":3.0}])"},
      {"MotoSkinConfig_Res", R"([{"Id":1,"icon":"i","prefabName":"Moto_01"}])"},
      {"RandomNameConfig_Res", R"([{"Id":1,"Name":"A"}])"},
      {"RewardConfig_Res", R"([{"Id":1,"type":"Coin","num":100}])"},
      {"SkinConfig_Res", R"([{"Id":1,"icon":"i","prefabName":"Chara_01"}])"},
      {"StageConfig_Res", R"([{"Id":1,"StageName":"1_City"}])"},
  };
}

}  // namespace config_test

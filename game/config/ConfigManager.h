#pragma once
// Loads the configuration containers at start-up and hands them out by class.
//
// Scene-layer note: in the game this is a singleton component; until that base exists it is a
// plain object, and Instance() answers the one most recently constructed that is still alive.
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "game/config/BaseDataContainer.h"
#include "game/config/ConfigTextLoader.h"
#include "game/core/LogUtils.h"
#include "game/core/StartUpOutcome.h"

namespace mc {

class ConfigManager : public eng::Component {
 public:
  // One entry of the program's table of container classes, in load order.
  struct ContainerType {
    std::type_index type;
    const char* name;
    std::unique_ptr<BaseDataContainer> (*make)();
  };
  static const std::vector<ContainerType>& ContainerTypes();

  // Reads tables from "<current directory>/assets/config" until another loader is set.
  ConfigManager();
  ~ConfigManager();
  ConfigManager(const ConfigManager&) = delete;
  ConfigManager& operator=(const ConfigManager&) = delete;

  // The live manager; with none, one is created on a persistent object of the current world.
  static ConfigManager* Instance();
  // In a world with an asset system, tables come from it (answers on a later frame).
  void OnCreate() override;

  void SetTextLoader(ConfigTextLoader loader);
  // Shorthand for a FileConfigTextLoader over contentRoot.
  void SetContentRoot(const std::filesystem::path& contentRoot);

  // Creates and loads every container once; later calls do nothing.
  void LoadAllConfigs();

  // Loads the table `configName` as a fresh T and hands it to callBack; every table that
  // arrives counts towards IsLoaded, which turns true in the same call as the last table, before
  // its callback copies the rows. A table that does not arrive is logged, never counted, and
  // stops start-up (StartUpOutcome).
  template <class T>
  void LoadConfigFile(const std::string& configName, std::function<void(T&, const std::any&)> callBack,
                      std::any param) {
    if (!loader_) {
      LogUtils::LogErrorFormat("LoadConfig {0} faild!", configName);
      return;
    }
    std::weak_ptr<int> alive = alive_;
    // A loader that answers twice must not count a table twice.
    auto answered = std::make_shared<bool>(false);
    loader_(configName, [this, alive, answered, configName, callBack = std::move(callBack),
                         param = std::move(param)](const std::string* text) {
      if (alive.expired() || *answered) return;  // the manager went away, or a repeated answer
      *answered = true;
      if (!text) {
        LogUtils::LogErrorFormat("LoadConfig {0} faild!", configName);
        // Every table is needed to play: start-up stops with a reason instead of waiting for it.
        StartUpOutcome::Stop("the table " + configName + " could not be loaded");
        return;
      }
      T asset;
      asset.ReadAsset(*text);
      CountLoaded();
      if (callBack) callBack(asset, param);
    });
  }

  // The container registered for T, created empty and registered when there is none yet.
  template <class T>
  T* GetContainer() {
    auto it = containers.find(std::type_index(typeid(T)));
    if (it == containers.end()) {
      auto made = std::make_unique<T>();
      made->manager = this;
      it = containers.emplace(std::type_index(typeid(T)), std::move(made)).first;
    }
    return static_cast<T*>(it->second.get());
  }
  // The same by type; nullptr for a class that is not in the container table.
  BaseDataContainer* GetContainer(std::type_index type);

  int Cur() const { return _cur; }
  bool isLoading() const { return _isInLoading; }
  bool IsLoaded() const { return _isLoaded; }

  std::map<std::type_index, std::unique_ptr<BaseDataContainer>> containers;

 private:
  void CountLoaded();

  int _cur = 0;
  int _total = 0;
  bool _isInLoading = false;
  bool _isLoaded = false;
  ConfigTextLoader loader_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace mc

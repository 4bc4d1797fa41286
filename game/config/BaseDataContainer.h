#pragma once
// Base of the configuration containers: one authored table each, loaded by asset key.
#include <memory>
#include <string>
#include <type_traits>

#include "game/config/BaseBean.h"

namespace mc {

class ConfigManager;

class BaseDataContainer {
 public:
  explicit BaseDataContainer(std::string configNameRes_) : configNameRes(std::move(configNameRes_)) {}
  virtual ~BaseDataContainer() = default;
  BaseDataContainer(const BaseDataContainer&) = delete;
  BaseDataContainer& operator=(const BaseDataContainer&) = delete;

  // Asks the manager for the container's table; the rows arrive later (OnFinish).
  virtual void Load() = 0;
  virtual std::string GetConfigName() const = 0;
  // After the rows were copied and indexed.
  virtual void OnLoaded() {}

  // Fills this object's own row list from a table text, as the asset loader does for a freshly
  // loaded table. Problems are logged naming the table, the row and the field; a text that is
  // not a table at all leaves the rows empty. False in that case.
  virtual bool ReadAsset(const std::string& text) = 0;
  // The class name that messages start with ("GlobalConfigContainer").
  virtual const char* ClassName() const = 0;

  // Like BaseBean::DeserializeObject, without the failure log.
  template <class T>
  static std::unique_ptr<T> DeserializeObject(const std::string& json) {
    static_assert(std::is_base_of_v<BaseBean, T>, "rows only");
    return BaseBean::DeserializeRow<T>(json, false);
  }

  // The asset key of the container's table.
  std::string configNameRes;
  // The manager that registered the container; Load goes through it.
  ConfigManager* manager = nullptr;
};

}  // namespace mc

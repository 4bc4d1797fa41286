#pragma once
// What every configuration container shares: the row list in authored order, the index by `Id`
// and the lookups. TSelf is the container class itself: its table loads as a TSelf.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/config/BaseDataContainer.h"
#include "game/config/ConfigManager.h"
#include "game/config/ConfigRandom.h"
#include "game/config/ConfigRowReader.h"
#include "game/core/LogUtils.h"

namespace mc {

template <class TSelf, class TBean>
class DataContainer : public BaseDataContainer {
 public:
  using Bean = TBean;

  explicit DataContainer(std::string configNameRes_) : BaseDataContainer(std::move(configNameRes_)) {}

  std::vector<std::unique_ptr<TBean>> dataList;
  std::map<int, TBean*> dataMap;

  void Load() override {
    if (!manager) {
      LogUtils::LogErrorFormat("{0} has no configuration manager to load {1}", ClassName(), configNameRes);
      return;
    }
    manager->LoadConfigFile<TSelf>(
        configNameRes, [this](TSelf& objData, const std::any& param) { OnFinish(objData, param); }, {});
  }

  // Takes the rows of a freshly loaded table and indexes them.
  void OnFinish(TSelf& objData, const std::any& param) {
    (void)param;
    dataList.clear();
    dataMap.clear();
    for (auto& row : objData.dataList) dataList.push_back(std::move(row));
    objData.dataList.clear();
    for (std::size_t i = 0; i < dataList.size(); ++i) {
      TBean* row = dataList[i].get();
      if (!row) continue;
      // A repeated id keeps its first row in the index; the rest of the table is still indexed.
      if (!dataMap.emplace(row->Id, row).second)
        LogUtils::LogErrorFormat(
            "Config {0} row {1}: field \"Id\" repeats {2}, the first row with it is kept", configNameRes, i,
            row->Id);
      row->OnLoaded();
    }
    OnLoaded();
  }

  bool ReadAsset(const std::string& text) override {
    dataList.clear();
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
      LogUtils::LogErrorFormat("Config {0}: not valid JSON ({1}), table left empty", configNameRes, e.what());
      return false;
    }
    // A bare list of rows, or the asset's own shape {"dataList": [...]}.
    const nlohmann::json* rows = &doc;
    if (doc.is_object() && doc.contains("dataList")) rows = &doc["dataList"];
    if (!rows->is_array()) {
      LogUtils::LogErrorFormat("Config {0}: field \"dataList\" is not a list of rows, table left empty",
                               configNameRes);
      return false;
    }
    int index = 0;
    for (const auto& r : *rows) {
      ConfigRowReader reader(r, configNameRes, index++);
      if (!r.is_object()) {
        LogUtils::LogErrorFormat("Config {0} row {1}: is not an object, row skipped", configNameRes,
                                 reader.RowIndex());
        continue;
      }
      auto row = std::make_unique<TBean>();
      if (!row->Read(reader)) continue;
      reader.WarnUnknownMembers();
      dataList.push_back(std::move(row));
    }
    return true;
  }

  // The row with `key`, or nullptr (with a warning when asked for).
  TBean* GetDataBean(int key, bool showNullWarning = true) const {
    auto it = dataMap.find(key);
    if (it != dataMap.end()) return it->second;
    if (showNullWarning)
      LogUtils::LogWarning(std::string(ClassName()) + "non-existent Bean ,Id=" + std::to_string(key));
    return nullptr;
  }
  bool HasDataBean(int key) const { return dataMap.count(key) != 0; }
  const std::vector<std::unique_ptr<TBean>>& GetList() const { return dataList; }
  const std::map<int, TBean*>& GetDataMap() const { return dataMap; }

  // A uniformly random row; nullptr for an empty table.
  TBean* GetRandomCard() const {
    if (dataList.empty()) return nullptr;
    return dataList[static_cast<std::size_t>(ConfigRandom::Index(static_cast<int>(dataList.size())))].get();
  }

  // The first row in authored order with this id (also one the index skipped as a repeat).
  TBean* GetById(int id) const {
    for (const auto& row : dataList)
      if (row && row->Id == id) return row.get();
    return nullptr;
  }

  std::string GetConfigName() const override { return configNameRes; }
};

}  // namespace mc

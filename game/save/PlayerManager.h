#pragma once
// The player's progress and the economy rules that change it. Loads the record when the game
// systems initialise, stores it as JSON under "SaveData", and raises change events that the
// screens follow. Screens and the race read the record's fields through `cache` / Player().
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Event.h"
#include "game/config/AttributeType.h"
#include "game/config/MapType.h"
#include "game/core/GameSystem.h"
#include "game/save/DailyRewardRecord.h"
#include "game/save/PlayerHooks.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/PlayerSaveDataLimits.h"
#include "game/save/SkinBonusType.h"

namespace mc {

class RewardConfigBean;

class PlayerManager : public GameSystem {
 public:
  static constexpr const char* SaveKey = "SaveData";

  PlayerSaveData cache;
  // Stored under its own key (DailyRewardRecord::SaveKey), written with every save of the record.
  DailyRewardRecord dailyReward;
  SkinBonusType skinBonusType = SkinBonusType::CharaSkin;  // not saved
  std::function<void()> resultCallBack;
  MapType CurMapType = MapType::Zone1;
  PlayerHooks hooks;

  eng::Event<int> CoinChangeEvent;
  eng::Event<> OfflineLvUpEvent;
  eng::Event<> FirstBoxLvUpEvent;
  eng::Event<> SpeedLvUpEvent;
  eng::Event<int> SkinChangeEvent;
  eng::Event<int> MotoSkinChangeEvent;
  eng::Event<int> LevelChangeEvent;
  eng::Event<SkinBonusType> SkinBonusGetEvent;
  eng::Event<> DeathAdsLifeEvent;
  eng::Event<> AdsReviveEvent;

  PlayerSaveData& Player() { return cache; }

  void Init() override;
  // Draws which skin kind the free-skin progress fills this session.
  void OnStart() override;
  void Save(std::int64_t CurTimestamp_) override;

  // A stored record, or the first-start record when there is none. Members missing from the
  // stored record take their first-start values and values out of range are brought into it
  // (PlayerSaveDataLimits), each logged. A stored record that is not readable is logged, kept
  // aside as a copy, and replaced by the first-start record.
  void LoadSaveData();
  // The first-start record: the table's values, both skin lists and the leave time now.
  PlayerSaveData FirstStartRecord() const;
  // The ranges a stored record is held to, the upgrade levels from the loaded price table.
  PlayerSaveDataLimits Limits() const;
  // Appends 36 character and 18 motorbike skin entries, only id 1 of each open.
  void SkinsDataInit();
  void OfflineDataLoad();

  // Money, upgrades, unlocks and stage results reach the disk at the end of the frame that
  // changed them (through hooks.saveSoon), not only on the periodic save.
  void AddMoney(int num_);
  bool HasMoney(int money_) const;
  // Never below 0.
  void CostMoney(int num_);

  void FirstBoxUpGrade();
  void SpeedUpGrade();
  void OfflineUpGrade();
  float GetMoveSpeedLv(float curSpeed) const;
  // The current level of an upgrade and the price of its next level from the upgrade price
  // table; 0 when the level has no price (the last level) or the table is not loaded.
  int GetUpgradeLevel(AttributeType type_) const;
  int GetUpgradePrice(AttributeType type_) const;

  void LevelUp();
  void BonusStageFinish();
  void RaceLevelUp();
  void AddTrophy(int value_);

  void SkinChange(int id_);
  void MotoSkinChange(int id_);
  void SkinUnlock(int id_);
  void MotoSkinUnlock(int id_);
  // A random locked skin of the kind `skinBonusType`; no value when all of that kind are open.
  std::optional<SkinData> GetRandomSkinData();
  // `value_` is the new progress total of the current kind, not an increment.
  void AddCurMotoSkinBonusProgress(float value_, std::function<void()> cb_);
  void SkinResultCallBack();
  void ChangeSkinBonusType();

  void DeathAdsLife();
  void Revive();

  void SetAudio(bool flag_);
  void SetShock(bool flag_);
  void SetFlag(const std::string& name_);
  // Grants one calendar row: coins are added; bombs and hammers have no store and are only shown.
  void GetReward(const RewardConfigBean& config_);
  // The day's reward, once a day: records the claim, grants `row_` and saves. False when the
  // day's reward was already claimed (less than a day since the last claim).
  bool ClaimDailyReward(const RewardConfigBean& row_);
  void SaveOutTime();
  // The name the player typed, without control characters (they draw as boxes on the
  // leaderboard) and cut to the stored length.
  void Rename(const std::string& name_);

 private:
  std::int64_t CurTimestamp() const;
  // Earned money, a purchase, an unlock or a stage result must survive a crash right after it.
  void SaveSoon(const char* what);
  void PlaySound(const char* name) const;
  static void Call(const std::function<void()>& hook) {
    if (hook) hook();
  }
};

}  // namespace mc

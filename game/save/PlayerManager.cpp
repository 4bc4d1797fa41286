/*
 * Keeps the player's progress in memory and applies the money, upgrade, stage, skin and reward
 * rules to it. Init fills `cache`, the daily reward, the chests and the language from their stored
 * texts, then hands the leave time and the language on. The money, upgrade and stage methods
 * change `cache` first, raise an event with the new state next, and ask for a save last, through
 * SaveSoon, which falls back to an immediate Save when no hook is set. Other setters, such as
 * Rename and SaveOutTime, change only `cache` and reach storage with the next Save.
 */
#include "game/save/PlayerManager.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/scene/World.h"
#include "game/config/AttributeLevelConfigContainer.h"
#include "game/config/ConfigManager.h"
#include "game/config/RewardConfigBean.h"
#include "game/core/LogUtils.h"
#include "game/core/Texts.h"
#include "game/save/CacheResource.h"
#include "game/save/DateTimeText.h"
#include "game/save/LocalClock.h"
#include "game/save/LogExcerpt.h"
#include "game/save/OfflineManager.h"
#include "game/save/PlayerSaveDataJson.h"

namespace mc {
namespace {

eng::Random& Rng() {
  static eng::Random fallback;  // outside a running world (tools, tests)
  eng::World* w = eng::World::Current();
  // The generator is looked up on each call and not kept, so a draw follows whichever world is
  // current at that moment.
  return w ? w->random() : fallback;
}

// Money sums saturate: an int that wraps would turn a fortune into a debt.
int ClampToInt(std::int64_t v) {
  // The sum must already be 64-bit when it arrives: callers widen one operand before adding, since
  // an int sum would have overflowed before this clamp saw it.
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int kZoneCount = PlayerSaveDataLimits::kZoneCount;

}  // namespace

void PlayerManager::Init() {
  // Loading comes first because the next two calls read what it fills: the leave time in `cache`
  // and `language`.
  LoadSaveData();
  OfflineDataLoad();
  Texts::UseStored(language);
}

void PlayerManager::OnStart() {
  // The upper bound of Range is excluded, as the index draw in GetRandomSkinData also relies on,
  // so this draws 0 or 1 and each kind has its own value.
  skinBonusType = Rng().Range(0, 2) == 0 ? SkinBonusType::MotoSkin : SkinBonusType::CharaSkin;
}

// Writes four texts under four keys, so a damaged one can be replaced at load without losing the
// others. The language goes out as its code, which LoadSaveData turns back with LanguageFromCode.
void PlayerManager::Save(std::int64_t CurTimestamp_) {
  (void)CurTimestamp_;
  CacheResource::Save(SaveKey, PlayerSaveDataJson::ToJson(cache));
  CacheResource::Save(DailyRewardRecord::SaveKey, dailyReward.ToJson());
  CacheResource::Save(ChestRecord::SaveKey, chests.ToJson());
  CacheResource::Save(LanguageKey, std::string(LanguageCode(language)));
}

namespace {

// A record kept under a key of its own beside the progress record (the daily reward, the
// chests): fresh when none is stored, and a damaged one is kept aside before it is replaced.
template <typename Record>
void LoadSideRecord(Record& record) {
  record = Record{};
  // An empty text counts as none stored: the record stays fresh and no damaged copy is made.
  if (const std::optional<std::string> text = CacheResource::Load(Record::SaveKey);
      text && !text->empty() && !record.FromJson(*text))
    CacheResource::KeepDamagedCopy(Record::SaveKey);
}

}  // namespace

void PlayerManager::LoadSaveData() {
  LoadSideRecord(dailyReward);
  // Start has to follow the load, because LoadSideRecord assigns a fresh record over whatever was
  // there.
  dailyReward.Start(LocalClock::Now());
  language = Language::Chinese;
  if (const std::optional<std::string> code = CacheResource::Load(LanguageKey); code && !code->empty()) {
    if (const std::optional<Language> l = LanguageFromCode(*code))
      language = *l;
    else
      LogUtils::LogWarningFormat("{0}: \"{1}\" is not a language; the texts show in Chinese", LanguageKey,
                                 LogExcerpt::Of(*code, 16));
  }
  LoadSideRecord(chests);
  const std::optional<std::string> text = CacheResource::Load(SaveKey);
  // Built before the stored text is parsed because it serves twice: as the source of values for
  // missing members, and as the whole record when there is no readable text.
  PlayerSaveData firstStart = FirstStartRecord();
  if (text && !text->empty()) {
    // A copy, not a move: `firstStart` must stay whole for the path where the text turns out to be
    // unreadable.
    PlayerSaveData stored = firstStart;
    std::string error;
    std::vector<PlayerSaveDataJson::Repair> repairs;
    if (PlayerSaveDataJson::FromJson(*text, stored, error, &repairs)) {
      // One warning a member: where the limits change a repaired member too, theirs names the
      // stored text; the other repairs are told here.
      std::map<std::string, std::string> held;
      // Keyed by member so that Enforce can show the stored text instead of the value already
      // brought into range by the reader.
      for (const auto& r : repairs) held[r.member] = LogExcerpt::Of(r.held, 64);
      std::vector<std::string> limited;
      // Enforce lists the members it changed in `limited`, and the loop below skips those, as
      // their warning has been written. Running that loop first would report such a member twice.
      Limits().Enforce(stored, &held, &limited);
      for (const auto& r : repairs)
        if (std::find(limited.begin(), limited.end(), r.member) == limited.end())
          LogUtils::LogWarningFormat("{0}: {1} {2} {3}; using {4}", SaveKey, r.member, LogExcerpt::Of(r.held, 64), r.why,
                                     LogExcerpt::Of(r.used, 64));
      cache = std::move(stored);
      // Taken only after Enforce, which holds mapType to 1..kZoneCount; before that the number
      // could lie outside the zones.
      CurMapType = static_cast<MapType>(cache.mapType);
      return;
    }
    LogUtils::LogErrorFormat("{0} is damaged ({1}); starting from defaults: {2}", SaveKey, error,
                             LogExcerpt::Of(*text));
    // The copy is made now because the next Save writes over this key.
    CacheResource::KeepDamagedCopy(SaveKey);
  }
  cache = std::move(firstStart);
  CurMapType = MapType::Zone1;
}

// Adds to FirstStart() the parts it leaves out. Ids run from 1 without gaps and only id 1 is open,
// the same shape Enforce demands, so a new record passes the limits for its skin lists unchanged.
PlayerSaveData PlayerManager::FirstStartRecord() const {
  PlayerSaveData d = PlayerSaveData::FirstStart();
  for (int id = 1; id <= PlayerSaveData::kCharaSkinCount; ++id) d.SkinDataList.push_back({id, id == 1});
  for (int id = 1; id <= PlayerSaveData::kMotoSkinCount; ++id) d.MotoSkinDataList.push_back({id, id == 1});
  d.outLineTime = DateTimeText::FormatGeneral(LocalClock::Now());
  return d;
}

PlayerSaveDataLimits PlayerManager::Limits() const {
  PlayerSaveDataLimits limits;
  ConfigManager* config = ConfigManager::Instance();
  if (!config) return limits;
  const auto* table = config->GetContainer<AttributeLevelConfigContainer>();
  // One past the last level the table sells; a type without a row keeps the fallback.
  auto top = [&](AttributeType type, int& out) {
    const AttributeLevelConfigBean* row = table ? table->GetByType(type) : nullptr;
    if (!row || row->attrDatas.empty()) return;
    int last = 0;
    for (const AttributeData& a : row->attrDatas) last = std::max(last, a.level);
    // The highest level is searched for, so the rows may stand in any order. If the table's
    // highest level is 9, the player may hold level 10, provided the fallback maximum is not
    // lower. The lower bound of 1 keeps the range valid for Enforce, which starts upgrade levels
    // at 1.
    out = std::clamp(last + 1, 1, PlayerSaveDataLimits::kFallbackMaxUpgradeLevel);
  };
  top(AttributeType::Box, limits.maxFirstBoxLevel);
  top(AttributeType::BonusPlus, limits.maxBonusPlusLevel);
  top(AttributeType::Speed, limits.maxSpeedLevel);
  return limits;
}

void PlayerManager::SkinsDataInit() {
  for (int id = 1; id <= PlayerSaveData::kCharaSkinCount; ++id) cache.SkinDataList.push_back({id, id == 1});
  for (int id = 1; id <= PlayerSaveData::kMotoSkinCount; ++id)
    cache.MotoSkinDataList.push_back({id, id == 1});
}

void PlayerManager::OfflineDataLoad() {
  OfflineManager* offline = hooks.offlineManager ? hooks.offlineManager() : nullptr;
  if (offline) offline->SetData(cache.outLineTime);
}

void PlayerManager::AddMoney(int num_) {
  PlaySound("CoinsSFX");
  // A balance of 2147483000 plus 1000 stops at 2147483647. A negative amount is subtracted, with
  // no floor at 0 here; CostMoney is the one that has it.
  cache.Moneys = ClampToInt(std::int64_t{cache.Moneys} + num_);
  CoinChangeEvent.Raise(cache.Moneys);
  SaveSoon("a payout");
}

bool PlayerManager::HasMoney(int money_) const { return cache.Moneys >= money_; }

void PlayerManager::CostMoney(int num_) {
  // The floor is applied before the clamp: with 50 held, a cost of 80 leaves 0. HasMoney is a
  // separate question for the caller to ask first.
  cache.Moneys = ClampToInt(std::max<std::int64_t>(0, std::int64_t{cache.Moneys} - num_));
  CoinChangeEvent.Raise(cache.Moneys);
  SaveSoon("a purchase");
}

void PlayerManager::FirstBoxUpGrade() {
  // Only the level moves here; the price is not taken, so the caller pays through CostMoney. The
  // level rises before the event so that listeners reading `cache` see the new one.
  cache.firstboxLevel += 1;
  FirstBoxLvUpEvent.Raise();
  PlaySound("speed");
  Call(hooks.firstBoxUpGradeEff);
  SaveSoon("an upgrade");
}

void PlayerManager::SpeedUpGrade() {
  cache.speedLevel += 1;
  SpeedLvUpEvent.Raise();
  PlaySound("speed");
  Call(hooks.speedUpGradeEff);
  SaveSoon("an upgrade");
}

void PlayerManager::OfflineUpGrade() {
  cache.bonusPlusLevel += 1;
  OfflineLvUpEvent.Raise();
  PlaySound("speed");
  Call(hooks.moneyUpGradeEff);
  SaveSoon("an upgrade");
}

float PlayerManager::GetMoveSpeedLv(float curSpeed) const {
  // Returns the extra speed, not the total. Level 1 adds nothing and each further level adds 5
  // percent of `curSpeed`: level 5 at speed 10 gives 4 * 0.05 * 10 = 2.
  return static_cast<float>(cache.speedLevel - 1) * 0.05f * curSpeed;
}

int PlayerManager::GetUpgradeLevel(AttributeType type_) const {
  switch (type_) {
    case AttributeType::Box:
      return cache.firstboxLevel;
    case AttributeType::BonusPlus:
      return cache.bonusPlusLevel;
    case AttributeType::Speed:
      return cache.speedLevel;
  }
  return 0;
}

int PlayerManager::GetUpgradePrice(AttributeType type_) const {
  ConfigManager* config = ConfigManager::Instance();
  if (!config) return 0;
  const AttributeLevelConfigBean* row =
      config->GetContainer<AttributeLevelConfigContainer>()->GetByType(type_);
  return row ? row->GetNeedPrice(GetUpgradeLevel(type_)) : 0;
}

// Counters stop at their cap instead of wrapping negative.
void PlayerManager::LevelUp() {
  // The minimum is taken before adding, so a counter at kMaxCount becomes kMaxCount - 1 + 1 and
  // stays there without the sum ever passing the cap.
  cache.Level = std::min(cache.Level, PlayerSaveDataLimits::kMaxCount - 1) + 1;
  cache.StageLevel = std::min(cache.StageLevel, PlayerSaveDataLimits::kMaxCount - 1) + 1;
  // The remainder stays within 0..kZoneCount - 1, the range Enforce accepts. With five zones,
  // stage 7 gives 2 and stage 10 gives 0.
  cache.BonusStage = cache.StageLevel % kZoneCount;
  LevelChangeEvent.Raise(cache.StageLevel);
  SaveSoon("a stage result");
}

void PlayerManager::BonusStageFinish() {
  cache.BonusStage = 1;
  const int next = static_cast<int>(CurMapType) + 1;
  // Zones count from 1, so the one after the last is 1, not 0. The result goes to both CurMapType
  // and cache.mapType, which must agree because the next load restores the first from the second.
  CurMapType = static_cast<MapType>(next > kZoneCount ? 1 : next);
  cache.mapType = static_cast<int>(CurMapType);
  LevelChangeEvent.Raise(cache.StageLevel);
  SaveSoon("a stage result");
}

void PlayerManager::RaceLevelUp() { cache.RaceLevel = std::min(cache.RaceLevel, PlayerSaveDataLimits::kMaxCount - 1) + 1; }

void PlayerManager::AddTrophy(int value_) {
  // A negative value takes trophies away but stops at 0: 3 and -5 give 0.
  cache.totalTrophy = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{cache.totalTrophy} + value_, 0,
                                                                 PlayerSaveDataLimits::kMaxCount));
}

void PlayerManager::SkinChange(int id_) {
  cache.curSkinId = id_;
  SkinChangeEvent.Raise(id_);
}

void PlayerManager::MotoSkinChange(int id_) {
  cache.curMotoSkinId = id_;
  MotoSkinChangeEvent.Raise(id_);
}

void PlayerManager::SkinUnlock(int id_) {
  for (SkinData& s : cache.SkinDataList)
    if (s.Id == id_) s.open = true;
  Save(CurTimestamp());
  SaveSoon("an unlock");
}

void PlayerManager::MotoSkinUnlock(int id_) {
  for (SkinData& s : cache.MotoSkinDataList)
    if (s.Id == id_) s.open = true;
  Save(CurTimestamp());
  SaveSoon("an unlock");
}

std::optional<SkinData> PlayerManager::GetRandomSkinData() {
  if (static_cast<int>(cache.SkinDataList.size()) < PlayerSaveData::kCharaSkinCount ||
      static_cast<int>(cache.MotoSkinDataList.size()) < PlayerSaveData::kMotoSkinCount)
    SkinsDataInit();
  const auto& list = skinBonusType == SkinBonusType::MotoSkin ? cache.MotoSkinDataList : cache.SkinDataList;
  std::vector<SkinData> locked;
  for (const SkinData& s : list)
    if (!s.open) locked.push_back(s);
  // This return must precede the draw, which needs at least one entry to pick from.
  if (locked.empty()) return std::nullopt;
  return locked[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(locked.size())))];
}

void PlayerManager::AddCurMotoSkinBonusProgress(float value_, std::function<void()> cb_) {
  resultCallBack = cb_;
  // Bound to the field before the event is raised, so the reset below reaches the kind that filled
  // up even if a listener calls ChangeSkinBonusType meanwhile.
  float& progress =
      skinBonusType == SkinBonusType::MotoSkin ? cache.curFreeMotoSkinProgress : cache.curFreeSkinProgress;
  progress = value_;
  if (value_ >= 1) {
    // The reward screen opens on this event and hands back through SkinResultCallBack.
    SkinBonusGetEvent.Raise(skinBonusType);
    // Reset after the event, so listeners still read the full progress, and before the Save below,
    // so the stored value is 0. The callback is not run on this path; it waits in
    // `resultCallBack`.
    progress = 0;
  } else if (cb_) {
    cb_();
  }
  Save(CurTimestamp());
}

void PlayerManager::SkinResultCallBack() {
  if (resultCallBack) resultCallBack();
}

void PlayerManager::ChangeSkinBonusType() {
  skinBonusType =
      skinBonusType == SkinBonusType::MotoSkin ? SkinBonusType::CharaSkin : SkinBonusType::MotoSkin;
}

void PlayerManager::DeathAdsLife() { DeathAdsLifeEvent.Raise(); }

void PlayerManager::Revive() { AdsReviveEvent.Raise(); }

void PlayerManager::SetAudio(bool flag_) {
  cache.audioSwitch = flag_;
  Save(CurTimestamp());
}

void PlayerManager::SetShock(bool flag_) {
  cache.shockSwitch = flag_;
  Save(CurTimestamp());
}

void PlayerManager::SetLanguage(Language language_) {
  language = language_;
  // `language` is set before this and the Save that follows, because Save stores the member and
  // not the argument.
  Texts::Use(language_);
  Save(CurTimestamp());
}

void PlayerManager::SetFlag(const std::string& name_) {
  (void)name_;
  Save(CurTimestamp());
  SaveSoon("a flag");  // in one-file mode the save above is only in memory
}

void PlayerManager::GetReward(const RewardConfigBean& config_) {
  if (config_.type == RewardType::Coin) {
    AddMoney(config_.num);
    return;
  }
  LogUtils::LogFormat("Reward {0}: {1} x{2} shown only, there is no store for it", config_.Id,
                      static_cast<int>(config_.type), config_.num);
}

void PlayerManager::Rename(const std::string& name_) {
  cache.PlayerName = PlayerSaveDataLimits::PrintableName(name_);
}

bool PlayerManager::ClaimDailyReward(const RewardConfigBean& row_) {
  // The claim is recorded before anything is granted, so a refused claim leaves the money
  // untouched.
  if (!dailyReward.Claim(LocalClock::Now())) return false;
  GetReward(row_);
  // AddMoney has already asked for a save when the row holds coins; this one covers the rewards
  // that go no further than the log.
  SaveSoon("a daily reward");
  return true;
}

bool PlayerManager::OpenChest(int index_, ChestRecord::Prize prize_, int coins_) {
  if (!chests.Open(index_, prize_, LocalClock::Now())) return false;
  // AddMoney asks for its own save, which also carries the opened chest, so only a prize without
  // coins needs the request below.
  if (coins_ > 0)
    AddMoney(coins_);
  else
    SaveSoon("a chest");
  return true;
}

void PlayerManager::SaveOutTime() { cache.outLineTime = DateTimeText::FormatGeneral(LocalClock::Now()); }

std::int64_t PlayerManager::CurTimestamp() const {
  return hooks.curTimestamp ? hooks.curTimestamp() : LocalClock::Timestamp();
}

void PlayerManager::SaveSoon(const char* what) {
  if (hooks.saveSoon)
    hooks.saveSoon(what);
  else
    Save(CurTimestamp());
}

void PlayerManager::PlaySound(const char* name) const {
  if (hooks.playEffectAudio) hooks.playEffectAudio(name);
}

}  // namespace mc

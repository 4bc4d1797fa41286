/*
 * Collects fixed names, numbers and colours as constants, next to a few static functions for
 * paths, random amounts and time. Nothing here needs an instance, and the functions that depend on
 * the world or the environment are defined in the source file.
 */
#pragma once
// Constants and run-wide values shared across the game.
#include <string>
#include <vector>

#include "engine/scene/Mathf.h"
#include "game/core/AsyncPrefabs.h"

namespace mc {

class Global {
 public:
  static constexpr const char* LOGIN_LEVEL_NAME = "Login";
  static constexpr const char* MAIN_LEVEL_NAME = "Main";
  static constexpr const char* PANLE_PREFAB_CONFIG = "PanelPrefabsConfig";
  // LevelManager cuts this mark from an instance's name to find the template it was registered
  // under.
  static constexpr const char* Clone_Str = "(Clone)";
  static constexpr int ONE_MINUTE = 60;
  static constexpr int ONE_HOUR = 3600;
  static constexpr int ONE_DAY = 86400;
  static constexpr const char* EFF_MONEY_EXPLOSION = "MoneyExplosion";
  static constexpr const char* EFF_SPEED_LEVEL_UP = "LevelBlue";
  static constexpr const char* EFF_BOX_LEVEL_UP = "LevelYellow";
  static constexpr const char* SMALL_MONEY_AUDIO_EFF = "magazine-stack-set-down-carpet-SBA";
  static constexpr const char* POPUP_AUDIO_EFF = "popup";
  static constexpr float MIN_AUDIO_VOLUME = -50;
  static constexpr float MAX_AUDIO_VOLUME = 10;
  // Lies below MIN_AUDIO_VOLUME, so a volume kept between the minimum and maximum can never equal
  // it.
  static constexpr float AUDIO_VOLUME_CLOSE = -80;
  static constexpr const char* CacheFileSuffix = ".txt";
  static constexpr float ItemDisplayPct = 0.3f;
  static constexpr int OffLineBonus = 25;
  static constexpr int ContestMaxRace = 3;
  static constexpr float ContestTime = 4.0f;
  static constexpr int RaceChampionBonus = 1000;
  static constexpr int MotoSkinCount = 18;
  static constexpr int CharaSkinCount = 36;
  static constexpr float PlusSpeedPct = 0.05f;

  // The only public value here that is not constant: a write anywhere is seen everywhere.
  static inline std::string SB;
  // Factors to multiply by: 1500 * MillToSecond is 1.5, 25 * PctIntToFloat is 0.25, and 1.5f *
  // FloatToInt is 1500.
  static constexpr float MillToSecond = 0.001f;
  static constexpr float PctIntToFloat = 0.01f;
  static constexpr float SpeedIntToFloat = 0.1f;
  static constexpr int FloatToInt = 1000;
  // Channels run from 0 to 255, so code that expects 0 to 1 has to divide first.
  static inline const eng::Vec4 RedColor{255, 0, 0, 255};
  static inline const eng::Vec4 WhiteColor{255, 255, 255, 255};
  static inline const eng::Vec4 TextLightColor{247, 188, 8, 255};
  static inline const eng::Vec3 InvaildV3{-999, -999, -999};
  static inline const eng::Vec2 InvaildV2{-999, -999};
  static inline const std::vector<int> PierConfigIds{210001, 210002};
  // The entry lives for the whole run, so a reference to it stays valid.
  static const AsyncPrefabs& DefaultAsyncPrefabs();

  // The application's persistent data directory; the platform sets it at start-up.
  static void SetPersistentDataPath(const std::string& path);
  static std::string PersistentDataPath();
  // PersistentDataPath + "/GameCache/".
  static std::string CacheFileDir();

  static float GetRandom();
  static int CastleCoinBonus();
  static int CastleAtkCoinBonus();
  static int CannonStageEnemyCoinDrop();
  // Subtracts the earlier from the later, so the order of arguments does not matter and unsigned
  // times do not wrap: 5 and 8 give 3 either way.
  template <class TimePoint>
  static auto TimeDiff(TimePoint time1, TimePoint time2) {
    return time1 > time2 ? time1 - time2 : time2 - time1;
  }
  // Engine time scale and its physics step together.
  static void SetGameTime(float scale_);
  static std::string GetRandomName() { return ""; }
};

}  // namespace mc

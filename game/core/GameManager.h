#pragma once
// Owns one instance of every game system, broadcasts their lifecycle, ticks once per second of
// scaled game time and saves: every saveTime ticks while the level "Main" is current, when the
// application loses focus or quits, and at the end of a frame in which a system asked for it
// (RequestSave: a payout, a purchase, an unlock, a stage result).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/core/ASingleton.h"
#include "game/core/GameSystem.h"
#include "game/core/PlayerInputController.h"
#include "game/core/StageType.h"

namespace mc {

class TimerEvent;
class StageManager;

class GameManager : public ASingleton<GameManager> {
 public:
  int saveTime = 0;
  bool saveInOne = false;
  std::int64_t CurTimestamp = 0;
  int saveTimer = 0;
  StageType curStageType = StageType::Normal;
  eng::Ref<eng::SceneObject> curStageObj;
  eng::Ref<StageManager> curStageData;
  eng::Ref<PlayerInputController> playerInput;
  std::string curLevelName;

  static void Reflect(eng::TypeBuilder<GameManager>& b) { b.Field("saveTime", &GameManager::saveTime); }

  template <class T>
  T* GetManager() const {
    if constexpr (std::is_base_of_v<GameSystem, T>) {
      for (auto& [type, sys] : systemManagers)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
    }
    return nullptr;
  }
  template <class T>
  T* GetManagerEx(std::type_index type_) const {
    for (auto& [type, sys] : systemManagers)
      if (type == type_) return dynamic_cast<T*>(sys.get());
    return nullptr;
  }
  const std::vector<std::pair<std::type_index, std::unique_ptr<GameSystem>>>& Systems() const { return systemManagers; }

  void Tick();
  // False when the database file could not be written (one-file mode; logged).
  bool Save();
  // Saves at the end of this frame; several requests in one frame make one save. `what` is
  // named in the log line that follows the save.
  void RequestSave(const char* what);
  // What the log line after a requested save says of the progress (the player's money and
  // level; app/ fills it, as the progress record sits above core).
  std::function<std::string()> progressSummary;
  void OnGameInit();
  void PlayerLoginIn(bool init_);
  void GameStart();
  void GameStart(StageType type_);
  void OnLogout();
  void OnLevelPreStart();

  void OnCreate() override;
  void OnDestroyed() override;
  void OnLateUpdate() override;
  void OnFocus(bool focused) override;
  void OnQuit() override;

 private:
  void SaveOnLeave();

  // Registry order is the order of this list; enumeration follows insertion order.
  std::vector<std::pair<std::type_index, std::unique_ptr<GameSystem>>> systemManagers;
  TimerEvent* tickTimer_ = nullptr;
  std::string pendingSave_;  // what the requests of this frame were; empty: none
};

}  // namespace mc

#pragma once
// What the player manager asks of systems outside the save layer. Each hook is wired once at
// start-up by whoever owns the other side; an unset hook does nothing (or falls back as noted),
// so the record and its rules work on their own in tests and headless runs.
#include <cstdint>
#include <functional>
#include <string>

namespace mc {

class OfflineManager;

struct PlayerHooks {
  // A one-shot sound effect by name ("CoinsSFX", "speed").
  std::function<void(const std::string&)> playEffectAudio;
  // The race's upgrade effects, shown on the rider after an upgrade is bought.
  std::function<void()> firstBoxUpGradeEff;
  std::function<void()> speedUpGradeEff;
  std::function<void()> moneyUpGradeEff;
  // The game manager's current timestamp; unset, the local clock's.
  std::function<std::int64_t()> curTimestamp;
  // Asks for the whole save to reach the disk at the end of this frame; `what` names the change
  // for the log ("a payout"). Unset, the record is only put in the store.
  std::function<void(const char* what)> saveSoon;
  // The registered offline manager that receives the stored leave time.
  std::function<OfflineManager*()> offlineManager;
};

}  // namespace mc

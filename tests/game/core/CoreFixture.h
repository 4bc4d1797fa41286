#pragma once
// A world with the game clock and the timer manager, a temporary data directory and frames of
// exactly 1/8 s (exact in binary, so clock totals compare exactly).
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace core_test {

class CoreFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.125;
  testing_support::TempDir dir;
  testing_support::LogCapture logs;
  eng::World world;
  mc::TimeManager* clock = nullptr;
  mc::TimerEventMgr* timers = nullptr;

  CoreFixture() {
    mc::Global::SetPersistentDataPath(dir.Str());
    clock = mc::TimeManager::Instance();
    timers = mc::TimerEventMgr::Instance();
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
};

}  // namespace core_test

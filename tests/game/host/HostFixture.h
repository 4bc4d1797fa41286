#pragma once
// A world with a host that records every call and answers from a table, and the bridge on its
// object "SDKManager". Frames are exactly 1/60 s.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "game/host/ADHelper.h"
#include "game/host/HostActivity.h"
#include "game/host/SDKManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace host_test {

struct HostCall {
  std::string method;
  mc::HostArgs args;
};

class RecordingHost : public mc::HostActivity {
 public:
  using HostActivity::HostActivity;
  std::vector<HostCall> calls;
  std::map<std::string, mc::HostValue> answers;
  bool failAll = false;

  mc::HostResult Call(const std::string& method, const mc::HostArgs& args) override {
    calls.push_back({method, args});
    if (failAll) return mc::HostResult::Fail("RuntimeException: host broke");
    auto it = answers.find(method);
    return mc::HostResult::Ok(it == answers.end() ? mc::HostValue{} : it->second);
  }
  // The host answering the game, as the phone's message call would.
  void Answer(const std::string& method, const std::string& arg) { SendToGame(method, arg); }
  std::vector<std::string> Methods() const {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.method);
    return out;
  }
};

class HostFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  testing_support::TempDir dir;
  testing_support::LogCapture logs;
  eng::World world;

  HostFixture() {
    mc::Global::SetPersistentDataPath(dir.Str());
    eng::Input::Reset();
  }
  ~HostFixture() override {
    eng::Input::Reset();
    mc::ADHelper::VibrateEnabled = true;
  }
  mc::SDKManager* MakeBridge() { return world.CreateObject("SDKManager")->AddComponent<mc::SDKManager>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
};

}  // namespace host_test

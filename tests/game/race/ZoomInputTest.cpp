// Zoom input played from the headless platform's finger script: a two-finger pinch zooms by a
// tenth of the change in the fingers' distance, the mouse wheel by twelve a step either way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Input.h"
#include "engine/scene/World.h"
#include "game/race/FingerTouchController.h"
#include "game/race/MouseTouchController.h"
#include "tests/support/TempDir.h"

namespace {

// zooms lists the ZoomEvent values in the order they must arrive; an empty list means the script
// must raise no event at all.
struct ZoomCase {
  const char* what;
  bool mouse;  // a MouseTouchController, else the game's FingerTouchController
  const char* script;
  std::vector<float> zooms;
};

class ZoomInput : public ::testing::TestWithParam<ZoomCase> {
 protected:
  testing_support::TempDir dir;
  eng::World world;
  // Input is static state shared by the cases, so it is reset here or the next case could start
  // from this one's finger.
  ~ZoomInput() override { eng::Input::Reset(); }
};

TEST_P(ZoomInput, RaisesZoomEvent) {
  const ZoomCase& c = GetParam();
  eng::HeadlessPlatformConfig config;
  config.dataDirectory = dir.Path();
  eng::HeadlessPlatform platform(config);
  std::string error;
  auto script = eng::FingerScript::Parse(c.script, error);
  ASSERT_TRUE(script) << error;
  platform.SetScript(*script);
  eng::SceneObject* o = world.CreateObject("Input");
  mc::TouchInputController* input = c.mouse ? static_cast<mc::TouchInputController*>(o->AddComponent<mc::MouseTouchController>())
                                            : o->AddComponent<mc::FingerTouchController>();
  std::vector<float> zooms;
  input->ZoomEvent.Subscribe(this, [&zooms](float z) { zooms.push_back(z); });
  // The last frame begins at 29/60, about 0.483 s, so a script's events must come before that; the
  // latest one here is at 0.4.
  for (int frame = 0; frame < 30; ++frame) {
    platform.BeginFrame(frame / 60.0);
    // This has to sit between the other two calls: BeginFrame sets the script's time, SetFrame
    // hands the resulting finger to Input, and the tick then lets the controller act on it.
    eng::Input::SetFrame(platform.Finger(), false);
    world.Tick(1.0 / 60.0);
  }
  // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
  ASSERT_EQ(zooms.size(), c.zooms.size());
  for (std::size_t i = 0; i < zooms.size(); ++i) EXPECT_NEAR(zooms[i], c.zooms[i], 1e-4f) << i;
}

// Pinch expects (200 - 150) / 10 = 5, then (150 - 200) / 10 = -5. In Wheel just the sign of a step
// counts: 1, -3 and 0.5 give 12, -12 and 12. The last argument makes what the test's name, so it
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ZoomInput,
    ::testing::Values(
        // The first step with both fingers down takes their positions; then 150 -> 200 -> 150 apart.
        ZoomCase{"Pinch", false, R"({"events":[{"t":0.0,"down":true,"x":100,"y":500},
                   {"t":0.05,"down":true,"finger":2,"x":200,"y":500},
                   {"t":0.1,"finger":2,"x":250,"y":500},
                   {"t":0.15,"finger":2,"x":300,"y":500},
                   {"t":0.2,"x":150,"y":500},
                   {"t":0.25,"down":false,"finger":2},{"t":0.3,"down":false}]})",
                 {5.f, -5.f}},
        ZoomCase{"StillFingersDoNotZoom", false, R"({"events":[{"t":0.0,"down":true,"x":100,"y":500},
                   {"t":0.05,"down":true,"finger":2,"x":200,"y":500},{"t":0.4,"down":false}]})",
                 {}},
        ZoomCase{"WheelOnTheFingerIsNoZoom", false, R"({"events":[{"t":0.05,"wheel":1}]})", {}},
        ZoomCase{"Wheel", true, R"({"events":[{"t":0.05,"wheel":1},{"t":0.1,"wheel":-3},{"t":0.15,"wheel":0.5}]})",
                 {12.f, -12.f, 12.f}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

// The loading icon turns on screen: its picture reaches the draw list rotated a little more each
// frame, clockwise for a positive speed and the other way for a negative one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "game/ui/LoadingRotain.h"

namespace {

float Turn(float degrees) { return std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f); }

TEST(LoadingRotain, TheIconTurnsFrameByFrame) {
  struct Case {
    int speed;
    float afterTenFrames;  // clockwise degrees on screen
  } cases[] = {{1, 30.f}, {-1, 330.f}, {0, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    eng::World world;
    auto* ui = world.AddSystem<eng::UiEventSystem>(world);
    ui->SetScreenSize({1080, 1920});
    eng::SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    eng::SceneObject* icon = world.CreateObject("Icon");
    icon->transform()->SetParent(canvas->transform(), false);
    icon->AddComponent<eng::RectTransform>();
    auto* image = icon->AddComponent<eng::UiImage>();
    auto* spin = icon->AddComponent<mc::LoadingRotain>();
    spin->load_ico = image;
    spin->speed = c.speed;
    for (int i = 0; i < 10; ++i) world.Tick(1.0 / 60.0);
    eng::UiDrawList list;
    ui->BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_NEAR(Turn(list.quads[0].rotationDegrees), c.afterTenFrames, 0.01f);
  }
}

}  // namespace

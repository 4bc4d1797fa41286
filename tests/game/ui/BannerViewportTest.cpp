// The 3D view gives up the rows of the desktop host's bottom banner while it shows: the camera's
// rect starts at the strip's top edge, and is whole again once the banner closes.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/host/ADHelper.h"
#include "game/host/DesktopHost.h"
#include "game/host/SDKManager.h"
#include "game/ui/BannerViewport.h"

namespace {

TEST(BannerViewport, CameraEndsAtTheTopOfTheBottomBannerWhileItShows) {
  eng::World world;
  auto* host = world.AddSystem<mc::DesktopHost>(world);
  world.CreateObject("SDKManager")->AddComponent<mc::SDKManager>();
  eng::SceneObject* o = world.CreateObject("Main Camera");
  o->tag = "MainCamera";
  auto* cam = o->AddComponent<eng::Camera>();
  o->AddComponent<mc::BannerViewport>();
  const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
  cam->SetPixelSize({w, h});
  auto frame = [&] { world.Tick(1.0 / 60); };
  const eng::Vec4 whole{0, 0, w, h};
  frame();
  EXPECT_EQ(cam->pixelRect(), whole);

  mc::ADHelper::ShowBanner();
  frame();
  ASSERT_TRUE(host->Overlay().bannerVisible);
  const float strip = mc::DesktopHost::BannerHeight(h);
  EXPECT_EQ(cam->pixelRect(), eng::Vec4(0, strip, w, h - strip)) << "from the strip's top edge to the window's top";

  mc::ADHelper::CloseBanner();
  frame();
  EXPECT_EQ(cam->pixelRect(), whole);

  // A banner the host does not put along the bottom takes nothing from the view.
  mc::ADHelper::ShowNativeBannerAd();
  frame();
  ASSERT_TRUE(host->Overlay().bannerVisible);
  EXPECT_EQ(cam->pixelRect(), whole);
}

struct RectCase {
  std::string name;
  eng::Vec4 authored;
  float banner;  // of the window's height, from the bottom
  eng::Vec4 expected;
};

class BannerViewportRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(BannerViewportRect, GivesUpOnlyTheRowsTheBannerCovers) {
  const RectCase& c = GetParam();
  const eng::Vec4 r = mc::BannerViewport::RectAbove(c.authored, c.banner);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[i], c.expected[i], 1e-6f) << c.name << " component " << i;
}

INSTANTIATE_TEST_SUITE_P(
    BannerViewport, BannerViewportRect,
    ::testing::Values(RectCase{"NoBanner", {0, 0, 1, 1}, 0.f, {0, 0, 1, 1}},
                      RectCase{"WholeWindow", {0, 0, 1, 1}, 0.07f, {0, 0.07f, 1, 0.93f}},
                      RectCase{"LowerHalf", {0, 0, 0.5f, 0.5f}, 0.07f, {0, 0.07f, 0.5f, 0.43f}},
                      RectCase{"AlreadyAboveTheBanner", {0, 0.5f, 1, 0.5f}, 0.07f, {0, 0.5f, 1, 0.5f}},
                      // Nothing would be left: the camera keeps its rect rather than vanish.
                      RectCase{"AllUnderTheBanner", {0, 0, 1, 0.05f}, 0.07f, {0, 0, 1, 0.05f}}),
    [](const auto& info) { return info.param.name; });

}  // namespace

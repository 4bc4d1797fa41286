// The booted game with the desktop host's bottom banner: the home screen shows it, and from then
// on the main camera (the riding camera's shot while a race runs) draws only above the strip; when
// the banner closes the view reaches the bottom of the window again.
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/scene/Application.h"
#include "game/host/ADHelper.h"
#include "game/host/DesktopHost.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/PlayerView.h"

TEST(BannerView, RidingCameraEndsAtTheBannersTopEdgeAndIsWholeWithoutIt) {
  e2e::GameBoot game;
  ASSERT_TRUE(game.Start());
  mc::BattleManager* battle = nullptr;
  mc::PlayerController* rider = nullptr;
  ASSERT_TRUE(e2e::WaitForFirstTouch(game, battle, rider, 600))
      << "no stage waiting for the first touch";
  const auto* host = game.world.GetSystem<mc::DesktopHost>();
  ASSERT_NE(host, nullptr);
  ASSERT_TRUE(host->Overlay().bannerVisible) << "the home screen shows the banner";

  // The touch that starts the ride comes once the loading cover has gone.
  mc::UIManager* ui = mc::UIManager::RawInstance();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return !ui->IsPanelOpend(mc::PanelType::LoadingPanel); }, 600));
  game.RunUntil([] { return false; }, 30);
  int starts = 0;
  battle->GameStartEvent.Subscribe(&starts, [&](mc::StageType) { ++starts; });
  game.Press();
  ASSERT_TRUE(game.RunUntil([&] { return starts > 0; }, 120)) << "the ride did not start";
  game.RunUntil([] { return false; }, 60);
  eng::Camera* cam = eng::Camera::main(&game.world);
  ASSERT_NE(cam, nullptr);
  const auto* brain = cam->GetComponent<eng::CameraBrain>();
  ASSERT_TRUE(brain && brain->ActiveVirtualCamera() == rider->m_Camera.get()) << "the riding camera is live";
  const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
  ASSERT_EQ(cam->pixelSize(), eng::Vec2(w, h)) << "headless, the drawable is the window";
  const float strip = mc::DesktopHost::BannerHeight(h);
  EXPECT_EQ(cam->pixelRect(), eng::Vec4(0, strip, w, h - strip));

  mc::ADHelper::CloseBanner();
  game.Frame();
  EXPECT_EQ(cam->pixelRect(), eng::Vec4(0, 0, w, h));
  mc::ADHelper::ShowBanner();
  game.Frame();
  EXPECT_EQ(cam->pixelRect(), eng::Vec4(0, strip, w, h - strip));
  game.Release();
}

// The shipped UI root leaves the desktop host's bottom banner room: its panel roots end above the
// strip while it shows and reach the bottom again when it closes.
#include "UiFixture.h"
#include "game/host/ADHelper.h"
#include "game/host/DesktopHost.h"
#include "game/host/SDKManager.h"
#include "game/ui/BannerRoom.h"

namespace ui_test {
namespace {

TEST_F(UiFixture, PanelRootsEndAboveTheBottomBanner) {
  world.AddSystem<mc::DesktopHost>(world);
  world.CreateObject("SDKManager")->AddComponent<mc::SDKManager>();
  auto* canvas = ui->GetComponent<eng::Canvas>();
  canvas->SetScreenSize({540.f, 960.f});  // half the canvas: 2 canvas units a pixel
  eng::RectTransform* full = ui->fullScreenRoot->gameObject()->GetComponent<eng::RectTransform>();
  eng::RectTransform* global = ui->GlobalRoot->gameObject()->GetComponent<eng::RectTransform>();
  ASSERT_TRUE(full->GetComponent<mc::BannerRoom>());
  auto bottom = [](const eng::RectTransform* r) {
    return r->WorldRect().y;
  };
  Frames(1);
  EXPECT_FLOAT_EQ(bottom(full), 0.f);

  mc::ADHelper::ShowBanner();
  Frames(1);
  const float strip = mc::DesktopHost::BannerHeight(960.f) * 2.f;
  EXPECT_NEAR(bottom(full), strip, 1.f);
  EXPECT_NEAR(full->WorldRect().yMax(), 1920.f, 0.01f) << "the top stays where it was";
  EXPECT_FLOAT_EQ(bottom(global), 0.f) << "the covers still hide the whole screen";

  mc::ADHelper::CloseBanner();
  Frames(1);
  EXPECT_FLOAT_EQ(bottom(full), 0.f);
}

}  // namespace
}  // namespace ui_test

// The home screen as a player sees it at level 4, every home bar open: the rider standing on the
// road is not under any bar, so the player sees whom they ride (the upgrade bar used to cover it).
#include <gtest/gtest.h>

#include <vector>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/save/PlayerSaveData.h"
#include "game/screens/HomePanel.h"
#include "game/ui/OpenClosePanel.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/PlayerView.h"
#include "tests/support/TempDir.h"

// Compares screen rectangles, not rendered pixels: points up the rider are projected through the
// main camera and every image of the three bars is mapped to the same window pixels. A transparent
// part of an image therefore counts as covering too.
TEST(HomeScreenView, TheBarsLeaveTheRiderInSight) {
  testing_support::TempDir dir;
  mc::PlayerSaveData record = mc::PlayerSaveData::FirstStart();
  record.Level = 4;
  record.StageLevel = 3;
  record.BonusStage = 3;
  // The record must be on disk before the game starts, because level 4 is what opens the bars.
  // `dir` is declared before `game`, so the folder outlives the game that saves into it.
  ASSERT_TRUE(e2e::WriteSave(dir.Str(), record));
  e2e::GameBoot game(dir.Str());
  ASSERT_TRUE(game.Start());
  mc::BattleManager* battle = nullptr;
  mc::PlayerController* rider = nullptr;
  ASSERT_TRUE(e2e::WaitForFirstTouch(game, battle, rider, 600));
  mc::UIManager* ui = mc::UIManager::RawInstance();
  ASSERT_TRUE(ui && game.RunUntil([&] { return !ui->IsPanelOpend(mc::PanelType::LoadingPanel); }, 600));
  // The condition is never true, so this lets one full second (60 frames) pass after the loading
  // cover closes; its false result is expected and ignored.
  game.RunUntil([] { return false; }, 60);

  auto* home = game.world.FindObjectOfType<mc::HomePanel>();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->m_AttributeBar && home->m_AttributeBar->gameObject()->activeInHierarchy())
      << "from level 2 the upgrade bar shows";
  std::vector<eng::UiImage*> drawn;
  for (const auto& bar : {home->m_TopBar, home->m_AttributeBar, home->m_RightBar})
    if (bar) bar->gameObject()->GetComponentsInChildren<eng::UiImage>(drawn);
  ASSERT_FALSE(drawn.empty());

  eng::Camera* cam = eng::Camera::main(&game.world);
  ASSERT_NE(cam, nullptr);
  const auto* canvas = ui->GetComponent<eng::Canvas>();
  const float h = static_cast<float>(eng::Screen::height);
  // From the wheels to the helmet, in window pixels (origin top-left).
  for (float up : {0.3f, 0.9f, 1.5f}) {
    const eng::Vec3 s = cam->WorldToScreenPoint(rider->transform()->position() + eng::Vec3(0.f, up, 0.f));
    // The projected y grows upwards while window y grows downwards, hence the flip: on a
    // 960-pixel-high screen, s.y = 300 becomes 660.
    const eng::Vec2 at{s.x, h - s.y};
    // A point behind the camera has no meaningful screen position, and the check below could then
    // pass for nothing.
    ASSERT_GT(s.z, 0.f);
    for (eng::UiImage* image : drawn) {
      const auto* rt = image->GetComponent<eng::RectTransform>();
      if (!rt) continue;
      const eng::UiRectF r = rt->WorldRect();
      // Two opposite corners are mapped and then ordered with min and max, so the test holds
      // whichever way the canvas y axis runs. Edges count as inside.
      const eng::Vec2 a = canvas->CanvasToScreen({r.x, r.y}), b = canvas->CanvasToScreen({r.x + r.w, r.y + r.h});
      const bool inside = at.x >= std::min(a.x, b.x) && at.x <= std::max(a.x, b.x) && at.y >= std::min(a.y, b.y) &&
                          at.y <= std::max(a.y, b.y);
      EXPECT_FALSE(inside) << image->gameObject()->name << " covers the rider " << up << " m up, at (" << at.x
                           << ", " << at.y << ")";
    }
  }
}

// A world-anchored label: placed over its target through the main camera in canvas units (the screen point
// divided by the canvas offset), following it every frame or placed once, and hiding itself after it is
// stopped.
#include "UiFixture.h"
#include "engine/camera/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FollowTarget.h"
#include "game/ui/TopBars.h"

namespace ui_test {
namespace {

class WorldLabel : public UiFixture {
 protected:
  eng::Camera* cam = nullptr;
  eng::SceneObject* target = nullptr;

  WorldLabel() {
    eng::SceneObject* camObj = world.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->SetPosition({0.f, 0.f, -10.f});
    cam = camObj->AddComponent<eng::Camera>();
    cam->SetPixelSize({540.f, 960.f});
    target = world.CreateObject("Rider");
    // The level start computes the offset; a 540 x 960 window is half the canvas.
    ui->GetComponent<eng::Canvas>()->SetScreenSize({540.f, 960.f});
    ui->CalculateCanvasOffset();
  }
  // A label anchored to the bottom-left of the full-canvas root, as labels are authored.
  mc::FollowTarget* MakeLabel(bool follow) {
    eng::SceneObject* o = world.CreateObject("Label", ui->transform());
    o->SetActive(false);
    auto* r = o->AddComponent<eng::RectTransform>();
    r->anchorMin = r->anchorMax = eng::Vec2(0.f);
    auto* f = o->AddComponent<mc::FollowTarget>();
    f->follow = follow;
    o->SetActive(true);
    return f;
  }
  eng::Vec2 Anchored(const mc::FollowTarget* f) const { return f->trans->anchoredPosition; }
  eng::Vec2 Expected(const eng::Vec3& pos, eng::Vec2 offset) const {
    const eng::Vec3 s = cam->WorldToScreenPoint(pos);
    return eng::Vec2(s.x / 0.5f, s.y / 0.5f) + offset;
  }
};

TEST_F(WorldLabel, FollowsItsTargetThroughTheCameraInCanvasUnits) {
  mc::FollowTarget* label = MakeLabel(true);
  EXPECT_FLOAT_EQ(label->canvasOffset, 0.5f) << "copied from the panel manager at creation";
  label->Follow(target->transform(), {0.f, 100.f});
  // Straight ahead of the camera is the middle of the screen, the middle of the canvas.
  EXPECT_NEAR(Anchored(label).x, 540.f, 0.01f);
  EXPECT_NEAR(Anchored(label).y, 960.f + 100.f, 0.01f);

  const eng::Vec3 moved{2.f, 1.f, 5.f};
  target->transform()->SetPosition(moved);
  Frames(1);
  EXPECT_NEAR(Anchored(label).x, Expected(moved, {0.f, 100.f}).x, 0.01f);
  EXPECT_NEAR(Anchored(label).y, Expected(moved, {0.f, 100.f}).y, 0.01f);
  EXPECT_GT(Anchored(label).x, 540.f) << "right of the camera is right on the canvas";
  EXPECT_TRUE(label->gameObject()->activeSelf());

  label->Stop();
  EXPECT_TRUE(label->gameObject()->activeSelf()) << "hides after the frame";
  Frames(1);
  EXPECT_FALSE(label->gameObject()->activeSelf());
}

TEST_F(WorldLabel, APlacedOnceLabelStaysAndAFixedPointNeedsNoTarget) {
  mc::FollowTarget* once = MakeLabel(false);
  once->Follow(target->transform(), {0.f, 0.f});
  const eng::Vec2 placed = Anchored(once);
  target->transform()->SetPosition({3.f, 0.f, 0.f});
  Frames(2);
  EXPECT_EQ(Anchored(once), placed);

  mc::FollowTarget* point = MakeLabel(true);
  const eng::Vec3 at{-1.f, 2.f, 4.f};
  point->Follow(at, {10.f, 0.f});
  Frames(1);
  EXPECT_NEAR(Anchored(point).x, Expected(at, {10.f, 0.f}).x, 0.01f);
  EXPECT_NEAR(Anchored(point).y, Expected(at, {10.f, 0.f}).y, 0.01f);

  // A target destroyed under a following label leaves it where it last was.
  point->Follow(target->transform(), {0.f, 0.f});
  Frames(1);
  const eng::Vec2 last = Anchored(point);
  eng::Destroy(target);
  Frames(2);
  EXPECT_EQ(Anchored(point), last);
}

TEST_F(WorldLabel, LabelsStayBelowTheTopBars) {
  // The canvas is 1920 units tall; the bars hold the top band. A label 80 high, pivot in the
  // middle, reaches 40 over its anchor.
  mc::FollowTarget* label = MakeLabel(true);
  label->trans->sizeDelta = {200.f, 80.f};
  label->Follow(target->transform(), {0.f, 0.f});
  const float highest = 1920.f - mc::TopBars::kHeight - 40.f;
  struct Case {
    const char* name;
    float height;  // of the target, straight ahead of the camera
    bool clamped;
  } cases[] = {{"mid-screen", 0.f, false}, {"just under the bars", 0.f, false}, {"far up the screen", 0.f, true}};
  // Heights at which the point's screen y is mid-screen, just under the limit, and well over it.
  const float atLimit = cam->ScreenToWorldPoint(eng::Vec3(270.f, highest * 0.5f, 10.f)).y;
  cases[1].height = atLimit - 0.05f;
  cases[2].height = atLimit + 2.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target->transform()->SetPosition({0.f, c.height, 0.f});
    Frames(1);
    const float free = Expected(target->transform()->position(), {0.f, 0.f}).y;
    EXPECT_LE(Anchored(label).y, highest + 0.01f);
    if (c.clamped) {
      EXPECT_GT(free, highest);
      EXPECT_NEAR(Anchored(label).y, highest, 0.01f);
    } else {
      EXPECT_NEAR(Anchored(label).y, free, 0.01f);
    }
  }
}

}  // namespace
}  // namespace ui_test

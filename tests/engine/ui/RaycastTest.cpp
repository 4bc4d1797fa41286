// The pointer raycast: what is over the finger, with hierarchy order, inactive objects,
// canvas groups, masks and canvas sort order deciding.
#include "UiFixture.h"

using namespace ui_test;

namespace {

// Casts window points at a 600 × 600 panel with a 200 × 100 button centred on it and checks which
// object answers. The constructor builds both afresh for each test. The frontmost eligible target
// wins, so a widget taken out of play hands its point to whatever lies behind it, or to nothing.
class UiRaycast : public UiFixture {
 protected:
  UiRaycast() {
    panel = Add<UiImage>("Panel", nullptr, At({0, 0}, {600, 600}))->gameObject();
    button = Add<UiImage>("Button", panel, At({0, 0}, {200, 100}))->gameObject();
    button->AddComponent<Button>();
  }
  SceneObject* panel = nullptr;
  SceneObject* button = nullptr;
};

TEST_F(UiRaycast, HitsTheTopmostTargetUnderThePointAndNothingBeside) {
  const Vec2 onButton = CenterOf(button);
  // A step of 200 to the right leaves the button, whose half width is 100, but not the panel with
  // its 300. A step of 400 leaves both.
  const Vec2 onPanelOnly = onButton + Vec2{200, 0};
  const Vec2 outside = onButton + Vec2{400, 0};
  EXPECT_EQ(ui->RaycastTop(onButton), button);  // a child draws over its parent
  EXPECT_EQ(ui->RaycastTop(onPanelOnly), panel);
  EXPECT_EQ(ui->RaycastTop(outside), nullptr);
  EXPECT_TRUE(ui->IsPointerOverUI(onPanelOnly));
  EXPECT_FALSE(ui->IsPointerOverUI(outside));

  // A later sibling covers an earlier one.
  SceneObject* cover = Add<UiImage>("Cover", nullptr, At({0, 0}, {100, 100}))->gameObject();
  EXPECT_EQ(ui->RaycastTop(onButton), cover);
  // The cover stays active and enabled; only its part in the raycast ends, so the point falls
  // through to the button.
  cover->GetComponent<UiImage>()->raycastTarget = false;
  EXPECT_EQ(ui->RaycastTop(onButton), button);
}

TEST_F(UiRaycast, SkipsWhatIsHiddenDisabledOrLetThrough) {
  const Vec2 p = CenterOf(button);
  struct Case {
    const char* name;
    std::function<void()> apply, undo;
    SceneObject* expected;
  };
  auto* group = panel->AddComponent<CanvasGroup>();
  // Taking out the button alone exposes the panel, while anything that acts on the panel or the
  // canvas removes both and leaves null. Every undo must restore the start state, since the cases
  // share one tree; the second check in the loop confirms it.
  const Case cases[] = {
      {"inactive parent", [&] { panel->SetActive(false); }, [&] { panel->SetActive(true); }, nullptr},
      {"inactive widget", [&] { button->SetActive(false); }, [&] { button->SetActive(true); }, panel},
      {"disabled image", [&] { button->GetComponent<UiImage>()->SetEnabled(false); },
       [&] { button->GetComponent<UiImage>()->SetEnabled(true); }, panel},
      {"group lets the pointer through", [&] { group->blocksRaycasts = false; },
       [&] { group->blocksRaycasts = true; }, nullptr},
      {"disabled group blocks again",
       [&] {
         // The flag is cleared first so that only the disabling can explain why the button is hit
         // again.
         group->blocksRaycasts = false;
         group->SetEnabled(false);
       },
       [&] {
         group->blocksRaycasts = true;
         group->SetEnabled(true);
       },
       button},
      {"canvas disabled", [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.apply();
    EXPECT_EQ(ui->RaycastTop(p), c.expected);
    c.undo();
    EXPECT_EQ(ui->RaycastTop(p), button);
  }
}

TEST_F(UiRaycast, MaskedChildrenAreHitOnlyInsideTheMask) {
  panel->AddComponent<RectMask>();
  // Half inside the 600 × 600 panel, half outside it.
  SceneObject* item = Add<UiImage>("Item", panel, At({300, 0}, {200, 100}))->gameObject();
  const UiRectF r = item->GetComponent<RectTransform>()->WorldRect();
  EXPECT_EQ(ui->RaycastTop(Screen({r.x + 50, r.center().y})), item);
  // The item's own rect covers this point, but it lies 50 units beyond the panel's right edge,
  // where the mask cuts the item off.
  EXPECT_EQ(ui->RaycastTop(Screen({r.xMax() - 50, r.center().y})), nullptr);
}

TEST_F(UiRaycast, HigherSortOrderCanvasIsHitFirstWhateverTheCreationOrder) {
  SceneObject* overlayObj = world.CreateObject("Overlay");
  overlayObj->AddComponent<RectTransform>();
  auto* overlay = overlayObj->AddComponent<Canvas>();
  SceneObject* popup = Add<UiImage>("Popup", overlayObj, At({0, 0}, {100, 100}))->gameObject();
  const Vec2 p = CenterOf(button);

  // The overlay was made later but keeps its default order, so the button's canvas wins until the
  // overlay is raised to 2.
  canvas->sortOrder = 1;
  EXPECT_EQ(ui->RaycastTop(p), button);
  overlay->sortOrder = 2;
  EXPECT_EQ(ui->RaycastTop(p), popup);
}

TEST_F(UiRaycast, FollowsTheScreenSize) {
  ui->SetScreenSize({540, 960});  // half the reference: the button's centre moves to half the pixels
  EXPECT_EQ(ui->RaycastTop({270, 480}), button);
  // The scale is 0.5, so 120 units pass the button's half width of 100 and stay within the panel's
  // 300.
  EXPECT_EQ(ui->RaycastTop({270 + 60, 480}), panel);  // 120 canvas pixels right of the centre
}

}  // namespace

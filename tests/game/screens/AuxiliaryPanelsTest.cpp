// The small pieces: the swipe tip's swing and its return after three seconds untouched, the test
// overlay's black cover, the flag grid, the level's start panel and the back control.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/fx/FxModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "game/core/LevelManager.h"
#include "game/screens/BackToMainPanel.h"
#include "game/screens/BluePrint.h"
#include "game/screens/DebugPanel.h"
#include "game/screens/FlagSelectPanel.h"
#include "game/screens/MoveTips.h"
#include "game/screens/TestRigid.h"
#include "game/screens/testUI.h"
#include "game/ui/MainSceneUIManager.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/support/TempDir.h"

namespace screens_test {
namespace {

class AuxiliaryPanelsTest : public ScreensFixture {
 protected:
  // Looks for the text anywhere in a captured line, so a prefix or other detail around it does not
  // matter.
  bool Logged(const std::string& text) const {
    for (auto& l : logs.Lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }
};

// The handle takes one second each way, so it passes the middle at 0.5 s and again at 1.5 s. After
// that the countdown is followed through a touch, a release and a close.
TEST_F(AuxiliaryPanelsTest, SwipeTipSwingsAndWaitsThreeUntouchedSeconds) {
  eng::SceneObject* root = PanelRoot("MoveTips");
  auto* tip = root->AddComponent<mc::MoveTips>();
  tip->m_Slider = Widget<eng::Slider>("Slider", root);
  root->SetActive(true);
  tip->openClose->Open();
  Seconds(0.5);
  EXPECT_NEAR(tip->m_Slider->value, 0.5f, 0.03f);
  Seconds(1.0);
  EXPECT_NEAR(tip->m_Slider->value, 0.5f, 0.03f) << "on its way back";
  // The last argument tells whether the pointer is over the UI. Only the second call, at the same
  // point but with false, counts as a touch.
  tip->OnClick(true, {100.f, 100.f}, true);
  EXPECT_FALSE(tip->Touching()) << "a touch over the UI is no touch";
  tip->OnClick(true, {100.f, 100.f}, false);
  EXPECT_TRUE(tip->Touching());
  Seconds(10);
  EXPECT_FLOAT_EQ(tip->Countdown(), 3.f) << "held: the countdown waits";
  tip->OnClick(false, {100.f, 100.f}, false);
  // The countdown drops in whole seconds: after 2.05 s it has gone 3, 2, 1, where a smooth one
  // would stand at 0.95. The extra 0.05 s keeps the check clear of the moment of a tick.
  Seconds(2.05);
  EXPECT_FLOAT_EQ(tip->Countdown(), 1.f);
  Seconds(1);
  EXPECT_LE(tip->Countdown(), 0.f);
  tip->openClose->ClosePanel();
  // The value left at closing is kept because only its standing still matters, not what it is.
  const float left = tip->Countdown();
  Seconds(3);
  EXPECT_FLOAT_EQ(tip->Countdown(), left) << "closed: no ticks";
}

TEST_F(AuxiliaryPanelsTest, TestOverlayCoversInHalfASecondAndClearsInOne) {
  eng::SceneObject* o = Node("testUI", world.CreateObject("Canvas"));
  // The object is off while its references are being set and is switched on once they all are.
  o->SetActive(false);
  auto* overlay = o->AddComponent<mc::testUI>();
  overlay->messge = Widget<eng::Text>("Message", o);
  overlay->window = Node("Window", o);
  overlay->blackBg = Widget<eng::RawImage>("Black", o);
  overlay->reGameBtn = Widget<eng::Button>("Restart", overlay->window.get());
  o->SetActive(true);
  Frames(1);
  EXPECT_FALSE(overlay->window->activeSelf());
  overlay->OnGameOver(false);
  // OnGameOver(false) is a lost race, and the message is the Chinese word for failure.
  EXPECT_EQ(overlay->messge->text, "失败");
  overlay->reGameBtn->Press();
  EXPECT_FALSE(overlay->window->activeSelf());
  Seconds(0.5);
  // Exact equality, also after two more seconds below: the fade has to stop at 1 and hold there.
  EXPECT_FLOAT_EQ(overlay->blackBg->color.w, 1.f);
  Seconds(2);
  EXPECT_FLOAT_EQ(overlay->blackBg->color.w, 1.f) << "stays until the new race is ready";
  overlay->ReLoadGameOver(true);
  Seconds(0.5);
  EXPECT_NEAR(overlay->blackBg->color.w, 0.5f, 0.02f);
  // With the 0.5 s above this makes 1.05 s, just past the one-second fade, so alpha must have
  // reached exactly 0.
  Seconds(0.55);
  EXPECT_FLOAT_EQ(overlay->blackBg->color.w, 0.f);
}

// One push on the first frame, backwards and above the centre: the body slides back at the speed
// one step of the force gives it and pitches over, and no second push follows.
TEST_F(AuxiliaryPanelsTest, TestRigidPushesItsBodyOnceBackwardsAndOverOnItsFirstFrame) {
  world.AddSystem<eng::PhysicsWorld>(world);
  eng::SceneObject* o = world.CreateObject("Crate");
  o->SetActive(false);
  auto* anim = o->AddComponent<eng::Animator>();
  auto* body = o->AddComponent<eng::Rigidbody>();
  // Without gravity or angular drag, the push is what sets the velocity and the spin checked
  // below.
  body->useGravity = false;
  body->angularDrag = 0.f;
  body->mass = 10.f;
  o->AddComponent<eng::BoxCollider>();
  auto* test = o->AddComponent<mc::TestRigid>();
  test->rigid = body;
  o->SetActive(true);
  Frames(3);
  EXPECT_FALSE(anim->enabled()) << "an animator would hold the body's pose";
  // 300 N on 10 kg for one 0.02 s step.
  const float kick = mc::TestRigid::PushForce / body->mass * 0.02f;
  // With the 300 N above, 300 / 10 * 0.02 gives 0.6 along −z, and the tolerance is 5% of that,
  // 0.03. A push repeated on a second step would give about 1.2 and fail.
  EXPECT_NEAR(body->velocity().z, -kick, 0.05f * kick);
  EXPECT_NEAR(body->velocity().x, 0.f, 1e-4f);
  EXPECT_NEAR(body->velocity().y, 0.f, 1e-4f);
  // Pushed back above its centre, its top goes backwards: a turn about −x.
  EXPECT_LT(body->angularVelocity().x, -0.01f);
  // The later velocity is compared with this one rather than with the computed kick, so any
  // further push shows, however close the first came to the expected speed.
  const eng::Vec3 after = body->velocity();
  Seconds(0.5);
  EXPECT_NEAR(glm::length(body->velocity() - after), 0.f, 1e-3f) << "pushed once only";
}

TEST_F(AuxiliaryPanelsTest, FlagGridReportsTheClickedFlag) {
  eng::SceneObject* root = PanelRoot("Flags");
  auto* panel = root->AddComponent<mc::FlagSelectPanel>();
  eng::SceneObject* grid = Node("Grid", root);
  eng::SceneObject* item = Node("Flag", grid);
  // The item is only the template: it stays inactive in the grid, and SetFlags makes the five
  // entries that Items() returns.
  item->SetActive(false);
  auto* flag = item->AddComponent<mc::FlagItem>();
  flag->flagIcon = item->AddComponent<eng::UiImage>();
  item->AddComponent<eng::Button>();
  panel->flagItem = flag;
  panel->grid = grid->transform();
  root->SetActive(true);
  std::string picked;
  item->GetComponent<eng::RectTransform>()->sizeDelta = {100.f, 100.f};
  panel->SetFlags({"flag_cn", "flag_fr", "flag_br", "flag_de", "flag_jp"}, [&](const std::string& s) { picked = s; });
  ASSERT_EQ(panel->Items().size(), 5u);
  // Index 1 is the second name given, so the callback must report flag_fr. A callback tied to the
  // template or to the last flag would report something else.
  panel->Items()[1]->flagIcon->GetComponent<eng::Button>()->Press();
  EXPECT_EQ(picked, "flag_fr");
  // Four to a row, 120 apart, centred: the fifth starts a row of its own under the first four.
  auto at = [&](int i) { return panel->Items()[static_cast<std::size_t>(i)]->GetComponent<eng::RectTransform>()->anchoredPosition; };
  // The columns of a full row lie at −180, −60, 60 and 180, and the two rows at 60 and −60. The
  // fifth flag is alone in its row, so centring puts it at x = 0 and not under the first column.
  EXPECT_EQ(at(0), eng::Vec2(-180.f, 60.f));
  EXPECT_EQ(at(3), eng::Vec2(180.f, 60.f));
  EXPECT_EQ(at(4), eng::Vec2(0.f, -60.f));
}

// Runs against the templates in the source tree's assets folder instead of panels put together in
// code, so it also checks the references stored in those templates.
class ShippedAuxiliaryPanelsTest : public AuxiliaryPanelsTest {
 protected:
  eng::Assets* assets = nullptr;

  ShippedAuxiliaryPanelsTest() {
    eng::RegisterFxModule();
    assets = world.AddSystem<eng::Assets>(world);
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed load
    // is only recorded here and the tests check for null objects themselves.
    EXPECT_TRUE(assets->Initialize((testing_support::SourceDir() / "assets").string()));
  }
  // Instantiate hands the object to a callback, and three frames are allowed for that and for the
  // object's first updates. The result is null if nothing was delivered by then.
  eng::SceneObject* Make(const char* key) {
    eng::SceneObject* made = nullptr;
    assets->Instantiate(key, nullptr, [&](eng::SceneObject* o) { made = o; }, nullptr);
    Frames(3);
    return made;
  }
};

// The swipe tip opens over the riding (the main panel asks for it, tests/e2e NormalRaceTest). The
// tuning panel, the flag grid and the test overlay have templates that nothing in the game opens:
// the tuning panel's handlers do nothing and no screen names the other two, so they are built
// here only.
TEST_F(ShippedAuxiliaryPanelsTest, TemplatesBuildWithTheirBehaviourWired) {
  std::map<std::string, eng::SceneObject*> made;
  for (const char* key : {"MoveTipsPanel", "DebugPanel", "FlagSelectPanel", "testUI"}) {
    SCOPED_TRACE(key);
    // Cleared for each key, so that a line logged while one template is built is not blamed on the
    // next.
    logs.Clear();
    made[key] = Make(key);
    // Stops the test here, because the lookups below dereference these pointers.
    ASSERT_NE(made[key], nullptr);
    // Anything at Warning level or above fails, with the line itself as the message.
    for (auto& line : logs.Lines()) EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
  }
  auto* debug = made["DebugPanel"]->GetComponent<mc::DebugPanel>();
  ASSERT_NE(debug, nullptr);
  for (auto* s : {&debug->maxSpeedSlider, &debug->minSpeedPctSlider, &debug->horMoveControlSlider,
                  &debug->horMoveOverSlider, &debug->horMoveStopTimeSlider})
    EXPECT_TRUE(*s);
  auto* flags = made["FlagSelectPanel"]->GetComponent<mc::FlagSelectPanel>();
  ASSERT_TRUE(flags && flags->flagItem && flags->grid);
  auto* overlay = made["testUI"]->GetComponent<mc::testUI>();
  ASSERT_TRUE(overlay && overlay->blackBg && overlay->reGameBtn && overlay->messge);
}

TEST_F(ShippedAuxiliaryPanelsTest, TheSwipeTipFadesOutUnderAFingerAndBackAfterThreeSeconds) {
  eng::SceneObject* made = Make("MoveTipsPanel");
  ASSERT_NE(made, nullptr);
  auto* tip = made->GetComponent<mc::MoveTips>();
  // The fade is read from the alpha of the hand image deep inside the template. Renaming a node on
  // this path breaks the lookup.
  auto* hand = made->transform()->Find("Tip/Slider/HandleArea/Handle/Hand")->gameObject()->GetComponent<eng::UiImage>();
  ASSERT_TRUE(tip && hand && tip->m_Anim);
  made->SetActive(true);
  tip->openClose->Open();
  Seconds(0.1);
  EXPECT_GT(hand->tint().a, 0.f);
  EXPECT_LT(hand->tint().a, 1.f) << "fading in";
  Seconds(0.5);
  EXPECT_FLOAT_EQ(hand->tint().a, 1.f);

  tip->OnClick(true, {270.f, 600.f}, false);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(hand->tint().a, 0.f) << "gone while the finger is down";
  tip->OnClick(false, {270.f, 600.f}, false);
  // Still inside the three seconds, so the hand must not have begun to return.
  Seconds(2.5);
  EXPECT_FLOAT_EQ(hand->tint().a, 0.f);
  // Now 3.7 s after the release: the three-second wait plus 0.7 s for the fade, which took no more
  // than 0.6 s when the panel opened.
  Seconds(1.2);
  EXPECT_FLOAT_EQ(hand->tint().a, 1.f) << "back after three seconds untouched";
}

TEST_F(AuxiliaryPanelsTest, LevelStartPanelAndBackControl) {
  eng::SceneObject* level = world.CreateObject("Level");
  level->SetActive(false);
  // No panel is configured in this test, so the manager's complaint naming the panel type is the
  // proof that the request reached it. The back control below is checked the same way, with
  // MainPanel.
  level->AddComponent<mc::BluePrint>()->activePanel = mc::PanelType::ChestBoxPanel;
  level->SetActive(true);
  mc::LevelManager::Instance()->LevelStartEvent.Raise();
  EXPECT_TRUE(Logged("panelType ChestBoxPanel config not found!")) << "asks the panel manager for its panel";

  eng::SceneObject* routerObj = world.CreateObject("Router");
  routerObj->SetActive(false);
  routerObj->AddComponent<mc::MainSceneUIManager>()->systemMainPanelConfigList = {
      {mc::SystemType::None, mc::PanelType::MainPanel, false}};
  routerObj->SetActive(true);
  eng::SceneObject* back = Node("Back", routerObj);
  back->SetActive(false);
  back->AddComponent<eng::Button>();
  back->AddComponent<mc::BackToMainPanel>();
  back->SetActive(true);
  // Drops what building the router and the button logged, so the line found below comes from the
  // press.
  logs.Clear();
  back->GetComponent<eng::Button>()->Press();
  EXPECT_TRUE(Logged("panelType MainPanel config not found!")) << "goes back through the router";
}

}  // namespace
}  // namespace screens_test

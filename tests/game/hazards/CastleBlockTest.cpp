// The sandcastle of the harbour's stages, on its shipped template: the build slots of its three
// areas take pieces and show one at a time, an area with nothing built answers empty, and a bomb
// plays its animation, whose event hides the castle and tells the bomber. The glass carriers
// beside the city's roads stand still.
#include <string>
#include <vector>

#include "game/hazards/CastleBlock.h"
#include "game/hazards/NPCchara.h"
#include "game/hazards/ObstacleGlass.h"
#include "tests/game/race/RaceFixture.h"

namespace {

// Each test gets a newly loaded castle, drives it through its own calls and reads the outcome back
// from the scene: which slots are active, what a piece hangs under, what was logged. SetUp leaves
// `castle` null if the template fails to load, and its fatal assertions then keep the test body
// from running. Slot checks go through Area and Shown, while Pieces supplies stand-alone objects
// to build with.
class CastleBlockTest : public race_test::RaceFixture {
 protected:
  mc::CastleBlock* castle = nullptr;

  void SetUp() override {
    eng::SceneObject* o = Instance("CastleBlock_01");
    ASSERT_NE(o, nullptr);
    Frames(1);
    castle = o->GetComponent<mc::CastleBlock>();
    ASSERT_NE(castle, nullptr);
  }
  std::vector<eng::Ref<eng::Transform>>& Area(int id) {
    // Area numbers count from 1, and whatever is not 1 or 2 falls through to area3, so callers
    // must pass 1 to 3 for the answer to mean anything.
    return id == 1 ? castle->area1 : id == 2 ? castle->area2 : castle->area3;
  }
  std::vector<bool> Shown(int id) {
    std::vector<bool> out;
    for (auto& slot : Area(id)) out.push_back(slot->gameObject()->activeSelf());
    return out;
  }
  std::vector<eng::SceneObject*> Pieces(size_t n) {
    std::vector<eng::SceneObject*> out;
    for (size_t i = 0; i < n; ++i) {
      eng::SceneObject* piece = world.CreateObject("Piece_" + std::to_string(i));
      // The pieces start off-centre and three times too large on purpose: a local position of 0
      // and a scale of 1 later on can then only come from the castle placing them.
      piece->transform()->SetLocalPosition({5.f, 5.f, 5.f});
      piece->transform()->SetLocalScale(eng::Vec3(3.f));
      out.push_back(piece);
    }
    return out;
  }
  bool Errors() const {
    for (const auto& l : logs.Lines())
      if (l.level == eng::LogLevel::Error) return true;
    return false;
  }
};

TEST_F(CastleBlockTest, ThePiecesOfABuildSitInTheirSlotsAndTheSlotsHide) {
  ASSERT_EQ(3u, Area(2).size());
  const std::vector<eng::SceneObject*> pieces = Pieces(3);
  castle->SetNewBuild(2, pieces);
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    eng::Transform* t = pieces[i]->transform();
    EXPECT_EQ(Area(2)[i].get(), t->parent());
    EXPECT_EQ(eng::Vec3(0.f), t->localPosition());
    EXPECT_EQ(eng::Vec3(1.f), t->localScale());
  }
  // The pieces now hang under inactive slots, so a build stays hidden until a slot is switched on,
  // which is what SelectDisplay does in the next test.
  EXPECT_EQ((std::vector<bool>{false, false, false}), Shown(2));
  EXPECT_EQ((std::vector<bool>{true, true}), Shown(1)) << "another area is left alone";
  eng::SceneObject* flag = Pieces(1)[0];
  castle->SetData(flag);
  EXPECT_EQ(castle->spawn.get(), flag->transform()->parent());
  EXPECT_EQ(eng::Vec3(0.f), flag->transform()->localPosition());
}

TEST_F(CastleBlockTest, OneSlotOfAnAreaShowsByItsNumberFromOne) {
  struct Case {
    int id;
    // The cases run in order on one castle, so each also checks that the last choice is cleared:
    // after 1 shows the first slot, 3 must leave only the third on. Numbers outside 1 to 3, here 0
    // and 4, hide the whole area.
    std::vector<bool> shown;
  } cases[] = {{1, {true, false, false}}, {3, {false, false, true}}, {0, {false, false, false}},
               {4, {false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    castle->SelectDisplay(2, c.id);
    EXPECT_EQ(c.shown, Shown(2));
  }
  // Area 2 is all hidden after the last case, so the checks below also show that selecting and
  // cancelling in area 1 does not reach it.
  castle->SelectDisplay(1, 2);
  castle->Cancel(1);
  EXPECT_EQ((std::vector<bool>{false, false}), Shown(1));
  EXPECT_EQ((std::vector<bool>{false, false, false}), Shown(2));
}

// Empty means nothing built in the area's first slot; an area number out of 1 … 3 is an error.
TEST_F(CastleBlockTest, AnAreaIsEmptyUntilItsFirstSlotHoldsAPiece) {
  castle->SetNewBuild(3, Pieces(2));
  struct Case {
    int id;
    // An id out of range answers false, the same as a built area; only the logged error tells the
    // two apart.
    bool empty, error;
  } cases[] = {{0, false, true}, {1, true, false}, {3, false, false}, {4, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Without this, the error logged for id 0 would still be found when id 1 is checked.
    logs.Clear();
    EXPECT_EQ(c.empty, castle->HasObjIsEmpty(c.id));
    EXPECT_EQ(c.error, logs.Contains("id超出范围"));
  }
}

TEST_F(CastleBlockTest, ABombBlowsTheCastleApartWhenItsAnimationSaysSo) {
  mc::CastleBlock* bombed = nullptr;
  castle->BombAtk([&](mc::CastleBlock* c) { bombed = c; });
  Frames(2);
  EXPECT_EQ(nullptr, bombed) << "the animation runs first";
  EXPECT_TRUE(castle->Base->gameObject()->activeSelf());
  // The callback has to come within these 40 frames, after the 2 that showed it does not fire at
  // once.
  Frames(40);
  EXPECT_EQ(castle, bombed);
  EXPECT_FALSE(castle->Base->gameObject()->activeSelf());
  for (auto& area : castle->AreaBase) EXPECT_FALSE(area->activeSelf());
  EXPECT_FALSE(Errors());
}

TEST_F(CastleBlockTest, TheGlassCarriersStandStillWithTheirMarksSet) {
  eng::SceneObject* o = nullptr;
  // The object arrives through the callback, so `o` may still be null when the call returns; the
  // wait below gives it up to 60 frames.
  assets->Instantiate("GlassCarriers_01", nullptr, [&o](eng::SceneObject* made) { o = made; }, nullptr);
  ASSERT_TRUE(FramesUntil([&o] { return o != nullptr; }, 60)) << "the template did not load";
  auto* glass = o->GetComponent<mc::ObstacleGlass>();
  ASSERT_NE(glass, nullptr);
  for (auto* mark : {&glass->leftCharaPoint, &glass->rightCharaPoint, &glass->L_lhandPoint, &glass->L_rhandPoint,
                     &glass->R_lhandPoint, &glass->R_rhandPoint})
    EXPECT_TRUE(*mark);
  std::vector<mc::NPCchara*> men;
  o->GetComponentsInChildren(men);
  ASSERT_EQ(2u, men.size());
  std::vector<eng::Vec3> before;
  for (auto* man : men) before.push_back(man->transform()->position());
  Frames(120);
  for (size_t i = 0; i < men.size(); ++i) {
    EXPECT_FALSE(men[i]->IsMoving);
    // The comparison is exact, with no tolerance, so even a tiny drift over the 120 frames fails.
    EXPECT_EQ(before[i], men[i]->transform()->position());
  }
  EXPECT_FALSE(Errors());
}

}  // namespace

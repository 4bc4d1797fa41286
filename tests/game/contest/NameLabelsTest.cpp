// The computer riders' names and their labels: no two riders of a contest share a name, and the
// labels stay inside the screen, below the top bars, clear of each other.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "game/config/RandomNameConfigContainer.h"
#include "game/contest/AiBase.h"
#include "game/contest/AiManager.h"
#include "game/contest/NameLabelLayout.h"
#include "tests/game/race/RaceFixture.h"

namespace {

using Box = mc::NameLabelLayout::Box;

// x and y give the centre of the label, not a corner. At(40, 600) therefore reaches from x = -140
// to 220 and hangs 140 over the left edge.
Box At(float x, float y, float w = 360.f, float h = 64.f) { return Box{{x, y}, {w, h}, true}; }

// The text in what becomes the test's name, and shown is the number of boxes that must still be
// visible after arranging.
struct LayoutCase {
  const char* what;
  std::vector<Box> wanted;
  int shown;
};

class NameLabelLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Heights grow upwards from 0 at the bottom of the screen; kTop is the highest a label's upper
// edge may reach.
constexpr float kWidth = 1080.f, kTop = 1610.f;

TEST_P(NameLabelLayoutTest, InsideTheScreenAndClearOfEachOther) {
  // A copy, because Arrange moves and hides the boxes in place and the parameter is const.
  std::vector<Box> boxes = GetParam().wanted;
  mc::NameLabelLayout::Arrange(boxes, kWidth, kTop);
  int shown = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    if (!b.shown) continue;
    ++shown;
    EXPECT_GE(b.Left(), 0.f) << i;
    EXPECT_LE(b.Right(), kWidth) << i;
    EXPECT_GE(b.Bottom(), 0.f) << i;
    EXPECT_LE(b.Top(), kTop) << i;
    // Looking only at earlier boxes still covers each pair once.
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(boxes[j].shown && b.Overlaps(boxes[j])) << i << " over " << j;
  }
  // Without the count, a layout that simply hid every label would pass the checks above.
  EXPECT_EQ(shown, GetParam().shown);
}

// In the full-top case a label centred at 1540 ends at 1572, and one stacked above it would end at
// 1636, past 1610, so the others have to go down.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameLabelLayoutTest,
    ::testing::Values(
        LayoutCase{"cut at the left and right edges", {At(40, 600), At(1070, 900)}, 2},
        LayoutCase{"above the bars and below the screen", {At(500, 1700), At(500, -30)}, 2},
        LayoutCase{"three riders side by side", {At(400, 700), At(540, 700), At(680, 705)}, 3},
        LayoutCase{"a hidden one takes no room", {At(540, 700), Box{{540, 700}, {360, 64}, false}}, 1},
        LayoutCase{"the top is full: stacked downwards", {At(540, 1540), At(540, 1545), At(540, 1550)}, 3},
        LayoutCase{"more labels than the screen holds", std::vector<Box>(30, At(540, 800)), 22}),
    [](const auto& info) {
      std::string n = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so spaces and
      // punctuation are replaced.
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST(NameLabelLayout, ALabelThatFitsStaysWhereItsRiderIs) {
  // These span 120 to 480 and 620 to 980, inside the screen and apart, so nothing justifies moving
  // them.
  std::vector<Box> boxes = {At(300, 500), At(800, 500)};
  mc::NameLabelLayout::Arrange(boxes, kWidth, kTop);
  EXPECT_EQ(boxes[0].centre, eng::Vec2(300, 500));
  EXPECT_EQ(boxes[1].centre, eng::Vec2(800, 500));
}

class ContestNames : public race_test::RaceFixture {};

// Three riders drawing from three names meet every name once, race after race.
TEST_F(ContestNames, NoTwoRidersOfAContestShareAName) {
  auto* mgr = world.CreateObject("AiManager")->AddComponent<mc::AiManager>();
  mc::RandomNameConfigContainer names;
  for (int i = 1; i <= 4; ++i) {
    auto row = std::make_unique<mc::RandomNameConfigBean>();
    row->Id = i;
    // The fourth row carries the player's own name, which leaves exactly three usable names for
    // three riders; one repeat would make the set below too small.
    row->Name = i == 4 ? pm->cache.PlayerName : "N" + std::to_string(i);
    names.dataList.push_back(std::move(row));
  }
  mgr->randomNameConfig = &names;
  std::vector<std::shared_ptr<mc::CharaPointRegister>> lanes;
  for (int i = 0; i < 3; ++i) {
    lanes.push_back(std::make_shared<mc::CharaPointRegister>(i, false));
    lanes.back()->points->push_back({0.f, 0.f, 0.f});
    eng::SceneObject* o = world.CreateObject("Ai", mgr->transform());
    o->AddComponent<eng::Rigidbody>()->isKinematic = true;
    auto* ai = o->AddComponent<mc::AiBase>();
    ai->SetAiData(lanes.back());
    mgr->ais.emplace_back(ai);
  }
  mgr->charaPointRegisters = lanes;
  // The draws are random, so one good race proves little. Repeating also shows that names used in
  // one race are available again in the next.
  for (int race = 0; race < 50; ++race) {
    mgr->UpdateAis();
    std::set<std::string> seen;
    for (auto& lane : lanes) seen.insert(lane->name);
    EXPECT_EQ(seen, (std::set<std::string>{"N1", "N2", "N3"})) << "race " << race << ": not the player's name either";
  }
  // The manager belongs to the world and outlives names, a local, so the borrowed pointer is taken
  // back before names is destroyed.
  mgr->randomNameConfig = nullptr;
}

}  // namespace

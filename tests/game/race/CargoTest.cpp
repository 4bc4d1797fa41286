// The cargo stack on the rider's bike: money at the bottom and boxes on top, a money object's
// bills and where it is full, the top item knocked off first, and the limits of the cargo's tilt
// and sway.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "game/race/CargoCountLabel.h"
#include "game/race/CargoStackLayout.h"
#include "game/race/Item.h"
#include "tests/game/race/RaceFixture.h"

namespace {

using mc::ItemType;

class Cargo : public race_test::RaceFixture {
 protected:
  mc::PlayerController* rider = nullptr;
  mc::MotoScript* moto = nullptr;

  void SetUp() override {
    rider = LoadRider(LoadStage("1_City"));
    ASSERT_NE(nullptr, rider);
    moto = rider->m_moto.get();
    ASSERT_NE(nullptr, moto);
    moto->Reset();
  }
  std::vector<ItemType> Types() const {
    std::vector<ItemType> t;
    for (auto& i : moto->items) t.push_back(i->type);
    return t;
  }
  static int ShownBills(const mc::Item& item) {
    return static_cast<int>(std::count_if(item.moneyChilds.begin(), item.moneyChilds.end(),
                                          [](const auto& b) { return b && b->activeSelf(); }));
  }
};

TEST_F(Cargo, MoneyLiesBelowTheBoxesAndTheStackIsLaidOutUpwards) {
  moto->AddItem(ItemType::Box, 2);
  moto->AddItem(ItemType::Money, 1);
  moto->AddItem(ItemType::Money_Small, 1);
  EXPECT_EQ(Types(), (std::vector<ItemType>{ItemType::Money, ItemType::Money_Stack, ItemType::Box, ItemType::Box}));
  // The money side by side in one layer of the pile, the boxes in a column on top of it.
  const auto y = [this](size_t i) { return moto->items[i]->transform()->localPosition().y; };
  EXPECT_FLOAT_EQ(y(0), 0.f);
  EXPECT_FLOAT_EQ(y(1), 0.f);
  EXPECT_NE(moto->items[0]->transform()->localPosition(), moto->items[1]->transform()->localPosition());
  const float pileTop = std::max(moto->items[0]->height, moto->items[1]->height);
  EXPECT_FLOAT_EQ(y(2), pileTop);
  EXPECT_FLOAT_EQ(y(3), pileTop + moto->items[2]->height);
  EXPECT_FLOAT_EQ(moto->DrawnStackTop(), y(3) + moto->items[3]->height);
}

TEST_F(Cargo, AStackBeyondWhatIsDrawnIsCountedNotDrawn) {
  using Layout = mc::CargoStackLayout;
  const int money = Layout::kMoneyPerLayer * Layout::kMoneyLayersShown + 5, boxes = Layout::kBoxesShown + 7;
  moto->AddItem(ItemType::Money, money);
  moto->AddItem(ItemType::Box, boxes);
  ASSERT_EQ(static_cast<size_t>(money + boxes), moto->items.size()) << "everything carried stays carried";
  int drawn = 0;
  for (auto& item : moto->items) drawn += item->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(Layout::kMoneyPerLayer * Layout::kMoneyLayersShown + Layout::kBoxesShown, drawn);
  EXPECT_EQ(money + boxes - drawn, moto->HiddenCargo());
  const float top = moto->DrawnStackTop();
  for (auto& item : moto->items) EXPECT_LE(item->transform()->localPosition().y, top);
  // The count over the stack says what is not drawn.
  Frames(1);
  auto* count = rider->GetComponent<mc::CargoCountLabel>();
  ASSERT_NE(nullptr, count);
  ASSERT_TRUE(count->label);
  EXPECT_EQ("+" + std::to_string(money + boxes - drawn), count->label->text);
  // Knocked off, a piece that was not drawn is drawn where it falls; so is all of it in a crash.
  moto->ItemDown(3, eng::Vec3(0.f, 0.f, -1.f));
  Frames(1);
  moto->Crash(eng::Vec3(0.f, 0.f, 1.f));
  for (auto& item : moto->items) EXPECT_TRUE(item->gameObject()->activeSelf());
}

TEST_F(Cargo, ANewMoneyObjectShowsOneBillAndFillsToItsLastBill) {
  moto->AddItem(ItemType::Money_Small, 4);
  ASSERT_EQ(moto->items.size(), 1u);
  mc::Item& first = *moto->items[0];
  EXPECT_EQ(first.type, ItemType::Money_Stack);
  EXPECT_EQ(ShownBills(first), 1) << "one bill whatever the pickup held";
  const int bills = static_cast<int>(first.moneyChilds.size());
  ASSERT_GE(bills, 3);
  moto->AddItem(ItemType::Money_Small, bills - 2);
  EXPECT_EQ(first.type, ItemType::Money_Stack) << "one bill still hidden";
  moto->AddItem(ItemType::Money_Small, 1);
  EXPECT_EQ(first.type, ItemType::Money) << "the last bill fills it";
  EXPECT_EQ(moto->items.size(), 1u) << "nothing left over";
  moto->AddItem(ItemType::Money_Small, 2);
  ASSERT_EQ(moto->items.size(), 2u);
  EXPECT_EQ(ShownBills(*moto->GetMoneyStack()), 1) << "a full object takes nothing more; a new one starts";
}

TEST_F(Cargo, ItemDownTakesTheTopItemsOff) {
  moto->AddItem(ItemType::Money, 1);
  moto->AddItem(ItemType::Box, 2);
  const eng::Ref<mc::Item> top = moto->items.back();
  const eng::Ref<mc::Item> bottom = moto->items.front();
  moto->ItemDown(1, eng::Vec3(0.f, 0.f, 1.f));
  ASSERT_EQ(moto->items.size(), 2u);
  EXPECT_EQ(std::find(moto->items.begin(), moto->items.end(), top), moto->items.end());
  EXPECT_EQ(moto->items.front(), bottom);
  EXPECT_NE(top->transform()->parent(), moto->itemPoint.get()) << "it left the bike";
}

// A stacked item rides with the bike and takes no part in physics (a tall stack of kinematic
// boxes was most of a physics step); what is knocked off falls as a body again.
TEST_F(Cargo, OnlyKnockedOffCargoTakesPartInPhysics) {
  moto->AddItem(ItemType::Box, 3);
  for (auto& item : moto->items) {
    EXPECT_FALSE(item->GetComponent<eng::Rigidbody>()->enabled());
    EXPECT_FALSE(item->GetComponent<eng::Collider>()->enabled());
  }
  const eng::Ref<mc::Item> top = moto->items.back();
  moto->ItemDown(1, eng::Vec3(0.f, 0.f, 1.f));
  const auto* body = top->GetComponent<eng::Rigidbody>();
  EXPECT_TRUE(body->enabled());
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(top->GetComponent<eng::Collider>()->enabled());
  const float before = top->transform()->position().y;
  Frames(20);
  EXPECT_LT(top->transform()->position().y, before - 0.1f) << "it falls";
  EXPECT_FALSE(moto->items.front()->GetComponent<eng::Rigidbody>()->enabled()) << "the rest stays stacked";
}

// Riding tips the cargo forward up to 10 degrees, braking back as far; the sway runs from -A to
// -A/2, A being 5 degrees below 15 items and 2 from there.
struct SwayCase {
  int items;
  float amplitude;
};
class CargoSway : public Cargo, public ::testing::WithParamInterface<SwayCase> {};

TEST_P(CargoSway, TiltAndSwayStayWithinTheirLimits) {
  moto->AddItem(ItemType::Box, GetParam().items);
  moto->StartAndStop(true);
  float most = 0.f, least = 0.f, swayLow = 1e9f, swayHigh = -1e9f;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    most = std::max(most, moto->forwardVibration);
    swayLow = std::min(swayLow, moto->lrVibration);
    swayHigh = std::max(swayHigh, moto->lrVibration);
  }
  moto->StartAndStop(false);
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    least = std::min(least, moto->forwardVibration);
  }
  EXPECT_NEAR(most, 10.f, 0.05f);
  EXPECT_LE(most, 10.f + 1e-4f);
  EXPECT_NEAR(least, -10.f, 0.05f);
  const float a = GetParam().amplitude;
  EXPECT_NEAR(swayLow, -a, 0.05f * a);
  EXPECT_NEAR(swayHigh, -a / 2, 0.05f * a);
}

INSTANTIATE_TEST_SUITE_P(Stacks, CargoSway, ::testing::Values(SwayCase{14, 5.f}, SwayCase{15, 2.f}));

}  // namespace

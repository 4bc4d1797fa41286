/*
 * Fills a money object by switching on its hidden bill children, and spins and pulses loose bills.
 * SetMoneyStack lists and hides the children; AddMoney then counts the hidden ones and shows them
 * through SetChilds until none is left.
 */
#include "game/race/Item.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace mc {

void Item::OnCreate() {
  placed = false;
  moneyChilds.reserve(static_cast<std::size_t>(transform()->childCount()));
}

void Item::SetMoneyStack() {
  type = ItemType::Money_Stack;
  moneyChilds.clear();
  // Child order is the fill order: bills are authored bottom first.
  for (eng::Transform* c : transform()->children()) {
    c->gameObject()->SetActive(false);
    moneyChilds.emplace_back(c->gameObject());
  }
}

int Item::HiddenBills() const {
  int k = 0;
  for (const auto& b : moneyChilds)
    if (b && !b->activeSelf()) ++k;
  return k;
}

int Item::AddMoney(int n_) {
  const int k = HiddenBills();
  if (k == 0) {
    type = ItemType::Money;
    return n_;
  }
  // With 5 bills hidden, adding 3 shows 3 and answers 0; adding 7 shows 5 and answers 2. An exact
  // fit of 5 answers 0 and also makes the object Money.
  if (k - n_ > 0) {
    SetChilds(n_);
    return 0;
  }
  SetChilds(k);
  type = ItemType::Money;
  return n_ - k;
}

void Item::SetChilds(int n_) {
  int shown = 0;
  for (auto& b : moneyChilds) {
    if (shown >= n_) break;
    if (b && !b->activeSelf()) {
      b->SetActive(true);
      ++shown;
    }
  }
}

void Item::OnLateUpdate() {
  if (type != ItemType::Money_Small) return;
  scale = eng::Mathf::PingPong(eng::Time::time(), 0.6f);
  transform()->Rotate(eng::Vec3(0.f, 1.f, 0.f), true);
  transform()->SetLocalScale(eng::Vec3(3.f) * (1.f - scale));
}

}  // namespace mc

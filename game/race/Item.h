#pragma once
// One cargo object on the bike: a box, or a money object whose bills show as it fills.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/race/ItemType.h"

namespace mc {

class Item : public eng::Component {
 public:
  float height = 0.5f;  // what this item adds to the stack
  ItemType type = ItemType::Box;
  bool placed = false;  // put on a finish step
  float angle = 0.f;
  float scale = 0.f;  // pulse phase of a loose bill
  std::vector<eng::Ref<eng::SceneObject>> moneyChilds;

  // The run-time fields are listed too, so a cargo copy reused from the pool starts as the
  // template does.
  static void Reflect(eng::TypeBuilder<Item>& b) {
    b.Field("height", &Item::height)
        .Field("type", &Item::type)
        .Field("placed", &Item::placed)
        .Field("angle", &Item::angle)
        .Field("scale", &Item::scale)
        .Field("moneyChilds", &Item::moneyChilds);
  }

  // Turns the item into an empty money object: its bills hidden, in child order.
  void SetMoneyStack();
  // Shows up to n_ more bills; answers how many did not fit. A full object becomes Money.
  int AddMoney(int n_);
  void SetChilds(int n_);
  int HiddenBills() const;

  // Room for every bill up front: money objects are filled during the race.
  void OnCreate() override;
  void OnLateUpdate() override;
};

}  // namespace mc

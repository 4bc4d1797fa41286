/*
 * Shows one calendar prize by switching on the object of its type and writing the amount to the
 * matching label. SetData redraws the whole row, while SetIsNext and Geted change only the
 * markers.
 */
#include "game/screens/RewardItem.h"

#include <string>

#include "game/ui/Show.h"

namespace mc {

void RewardItem::SetData(const RewardConfigBean& data_, bool geted_, bool isTody_) {
  // data_ may be this row's own baseData, as when the calendar redraws; copying field by field
  // leaves it intact.
  baseData.Id = data_.Id;
  baseData.type = data_.type;
  baseData.num = data_.num;
  Show(coinObj.get(), data_.type == RewardType::Coin);
  Show(bombObj.get(), data_.type == RewardType::Bomb);
  Show(hammerObj.get(), data_.type == RewardType::Hammer);
  // Any type other than coin or bomb writes to the hammer label.
  eng::Text* label = data_.type == RewardType::Coin   ? coinNum.get()
                     : data_.type == RewardType::Bomb ? bombNum.get()
                                                      : hammerNum.get();
  if (label) label->text = std::to_string(data_.num);
  Show(today.get(), isTody_);
  Show(received.get(), geted_);
}

void RewardItem::SetIsNext() { Show(today.get(), true); }

void RewardItem::Geted() {
  Show(today.get(), false);
  Show(received.get(), true);
}

}  // namespace mc

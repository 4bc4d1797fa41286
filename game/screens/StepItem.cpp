#include "game/screens/StepItem.h"

namespace mc {

namespace {
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void StepItem::Init() {
  Show(white, true);
  Show(current, false);
  Show(succeed, false);
}

void StepItem::SetState(int state_) {
  switch (state_) {
    case 0:
      Show(white, false);
      Show(current, false);
      break;
    case 1:
      Show(succeed, true);
      break;
    case 2:
      Show(current, true);
      break;
    default:
      break;
  }
}

}  // namespace mc

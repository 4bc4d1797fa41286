#include "game/race/NeedsPatchTip.h"

#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/race/PickupSupport.h"

namespace mc {

void NeedsPatchTip::OnCreate() {
  if (follow) canvas_ = follow->gameObject()->GetComponentInParent<eng::Canvas>();
}

void NeedsPatchTip::SetLabel(int n_) {
  // A served customer wants nothing more: the happy emote says it, "x0" would only read as a
  // count still open.
  if (numLabel) numLabel->text = n_ > 0 ? "x" + std::to_string(n_) : std::string();
}

void NeedsPatchTip::Init(int n_) { SetLabel(n_); }

void NeedsPatchTip::SetNum(int n_) {
  SetLabel(n_);
  const std::vector<std::string>& pool = n_ != 0 ? loseEmote : winEmote;
  if (emoteImg && !pool.empty())
    emoteImg->sprite = pool[static_cast<size_t>(world()->random().Range(0, static_cast<int>(pool.size())))];
}

void NeedsPatchTip::OnLateUpdate() {
  eng::Camera* cam = eng::Camera::main(world());
  if (cam) transform()->SetRotation(cam->transform()->rotation());
  PickupSupport::PlaceOverWorld(follow.get(), canvas_.get(), transform()->position(), showDistance);
}

}  // namespace mc

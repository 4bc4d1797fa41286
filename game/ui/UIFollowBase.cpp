/*
 * Ties a label's data record to the FollowTarget that positions it, finding or adding that
 * component on creation, and calls the subclass hooks last.
 */
#include "game/ui/UIFollowBase.h"

#include "engine/scene/SceneObject.h"

namespace mc {

void UIFollowBase::OnCreate() {
  if (!follower) {
    follower = GetComponent<FollowTarget>();
    if (!follower) follower = gameObject()->AddComponent<FollowTarget>();
  }
  OnAwake();
}

void UIFollowBase::InitData(FollowData* data_) {
  data = data_;
  // A null record leaves the follower as it was, yet OnInitData still runs.
  if (follower && data) {
    if (data->Target) follower->Follow(data->Target.get(), offset);
    else follower->Follow(data->WorldPos, offset);
  }
  OnInitData();
}

void UIFollowBase::Stop() {
  if (follower) follower->Stop();
  OnStop();
}

}  // namespace mc

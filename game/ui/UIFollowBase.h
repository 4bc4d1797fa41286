#pragma once
// Base of the labels that float over the 3D scene: owns the FollowTarget that places it and the
// data record it shows.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/ui/FollowData.h"
#include "game/ui/FollowTarget.h"

namespace mc {

class UIFollowBase : public eng::Component {
 public:
  eng::Ref<FollowTarget> follower;
  eng::Vec2 offset{0.f};

  static void Reflect(eng::TypeBuilder<UIFollowBase>& b) {
    b.Field("follower", &UIFollowBase::follower).Field("offset", &UIFollowBase::offset);
  }

  virtual void OnAwake() {}
  virtual void OnInitData() {}
  virtual void InitData(FollowData* data_);
  virtual void OnStop() {}
  void Stop();

  bool IsShow() const { return follower && follower->InFollow; }
  FollowData* Data() const { return data; }

  void OnCreate() override;

 protected:
  FollowData* data = nullptr;
  bool init = false;
};

}  // namespace mc

#pragma once
// Plays an AnimatorController on a scene object: one current state whose tracks pose child
// objects and whose events send named messages to this object; transitions move between states
// on parameters (triggers, bools, floats, ints) and exit times. Runs in the per-frame update on
// scaled engine time × speed; a disabled animator holds its pose and does not advance.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace eng {

class Tintable;

class Animator : public Component {
 public:
  Ref<AnimatorController> controller;  // an asset reference; SetController also keeps it alive
  float speed = 1.f;

  static void Reflect(TypeBuilder<Animator>& b);

  // Shares ownership of the controller and starts its default state.
  void SetController(std::shared_ptr<AnimatorController> c);
  const std::shared_ptr<AnimatorController>& OwnedController() const { return owned_; }

  // Parameters: an unknown name logs one warning per animator and name.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool v);
  void SetFloat(std::string_view name, float v);
  void SetInteger(std::string_view name, int v);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  // Jumps to a state at a fraction of its length and poses it at once; events from that point
  // on fire as it advances. An unknown state logs a warning and changes nothing.
  void Play(std::string_view state, float normalizedTime = 0.f);
  // The current state again from its start.
  void Restart();

  bool IsName(std::string_view state) const { return CurrentStateName() == state; }
  // "" when there is no controller.
  const std::string& CurrentStateName() const;
  // Time in the current state in lengths (1 = one pass; keeps growing when looping).
  float NormalizedTime() const;

  // Advances by dt seconds (what the per-frame update does with the frame's scaled delta).
  void Advance(float dt);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  bool EnsureBound();
  void Enter(int state, float time);
  bool TryTransitions();
  bool ConditionsHold(const AnimTransition& t) const;
  void FireEvents(double from, double to, bool inclusive);
  void ApplyPose(double time);
  int Param(std::string_view name, bool warn) const;

  struct Binding {
    Ref<Transform> target;
    Ref<Component> tintOwner;
    Tintable* tint = nullptr;
    // What the last pose sampled and what the target then held: the same sample over an
    // untouched target is not written again (a held or finished clip, a constant track).
    bool applied = false;
    Vec4 sampled{0.f};
    Vec3 heldVector{0.f};
    Quat heldRotation{1.f, 0.f, 0.f, 0.f};
  };

  std::shared_ptr<AnimatorController> owned_;
  const AnimatorController* bound_ = nullptr;
  std::vector<float> values_;
  int state_ = -1;
  double time_ = 0;                // seconds in the current state (unwrapped)
  bool fresh_ = true;              // nothing has advanced since entering: events at the entry time fire
  unsigned entries_ = 0;           // counts state entries, so an event handler's Play is noticed
  std::vector<Binding> bindings_;  // one per track of the current state
  mutable std::vector<std::string> warned_;
};

}  // namespace eng

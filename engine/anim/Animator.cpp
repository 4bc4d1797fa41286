/*
 * Plays a controller's states on a transform hierarchy. Each update binds the controller if it
 * changed, takes at most one transition, moves the state's clock, sends the events the step passed
 * over and then writes the sampled tracks to their targets. Entering a state resolves its track
 * paths into bindings, which stay parallel to that state's tracks. Event handlers may call back
 * into the animator, so a counter raised on every entry tells the running step that its state is
 * gone.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/anim/Tintable.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace eng {
namespace {

// CurrentStateName returns a reference, so the empty name has to outlive the call.
const std::string kNoState;
// A loop state shorter than a frame could wrap without bound; no pose needs more passes.
constexpr int kMaxPassesPerStep = 64;

// Needs at least one key. Times outside the keys hold the first or last value; between keys the
// value is linear: with 10 at 1 s and 20 at 3 s, t = 1.5 gives f = 0.25 and 12.5.
Vec4 Sample(const AnimTrack& track, float t) {
  const auto& k = track.keys;
  if (t <= k.front().time) return k.front().value;
  if (t >= k.back().time) return k.back().value;
  // The first key strictly later than t. The two returns above guarantee that it exists and is not
  // the first, so next - 1 is valid.
  auto next =
      std::upper_bound(k.begin(), k.end(), t, [](float v, const AnimKey& key) { return v < key.time; });
  auto prev = next - 1;
  if (track.property == TrackProperty::Active) return prev->value;  // shown or hidden: no in-between
  const float span = next->time - prev->time;
  const float f = span > 0.f ? (t - prev->time) / span : 1.f;
  return prev->value + (next->value - prev->value) * f;
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& b) {
  b.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
  owned_ = std::move(c);
  controller = Ref<AnimatorController>(owned_.get());
  // Forgetting the bound controller makes EnsureBound start over even when the same one is set
  // again.
  bound_ = nullptr;
  EnsureBound();
}

void Animator::OnCreate() { EnsureBound(); }

// Answers whether there is a controller to play. The controller field can also be set without
// SetController, so the entry points call this first; a change resets the parameters and enters
// the default state.
bool Animator::EnsureBound() {
  const AnimatorController* c = controller.get();
  if (c == bound_) return c != nullptr;
  bound_ = c;
  state_ = -1;
  ++entries_;  // an event handler that swapped the controller must stop the old state's loop
  bindings_.clear();
  values_.clear();
  if (!c) return false;
  // values_ runs parallel to the controller's parameters. A trigger starts unset whatever its
  // default says.
  for (auto& p : c->parameters) values_.push_back(p.type == AnimParamType::Trigger ? 0.f : p.defaultValue);
  // Room for the largest state's bindings: a first jump or crash mid-race allocates nothing.
  std::size_t most = 0;
  for (const AnimState& s : c->states) most = std::max(most, s.tracks.size());
  bindings_.reserve(most);
  Enter(c->defaultState, 0.f);
  return true;
}

// Takes seconds, not normalized time, and writes no pose: the caller applies one afterwards.
void Animator::Enter(int state, float time) {
  state_ = state;
  time_ = time;
  fresh_ = true;
  ++entries_;
  // Bound on entry, so children added after the animator (a skin, a spawned part) are found.
  const AnimState& s = bound_->states[static_cast<size_t>(state)];
  bindings_.resize(s.tracks.size());
  for (size_t i = 0; i < s.tracks.size(); ++i) {
    const AnimTrack& track = s.tracks[i];
    Binding& b = bindings_[i];
    Transform* t = track.path.empty() ? transform() : transform()->Find(track.path);
    b.target = Ref<Transform>(t);
    // Slots are reused between states. This forces the first ApplyPose to write, so held values
    // left by the previous state are not consulted.
    b.applied = false;
    b.tint = nullptr;
    b.tintOwner = nullptr;
    if (!t) {
      Log::WarningF("Animator on {0}: state {1} animates {2}, which does not exist", gameObject()->name,
                    s.name, track.path);
      continue;
    }
    if (track.property == TrackProperty::Color) {
      for (auto& comp : t->gameObject()->components())
        if (auto* tint = dynamic_cast<Tintable*>(comp.get())) {
          b.tint = tint;
          // The plain Tintable pointer cannot tell when its component is gone; this Ref can, so
          // ApplyPose checks both.
          b.tintOwner = Ref<Component>(comp.get());
          break;
        }
      if (!b.tint) Log::WarningF("Animator on {0}: {1} has nothing to tint", gameObject()->name, track.path);
    }
  }
}

// Index into values_, or -1 when the name is unknown or nothing is bound. Each unknown name is
// logged once, not every frame.
int Animator::Param(std::string_view n, bool warn) const {
  const int i = bound_ ? bound_->FindParam(n) : -1;
  if (i < 0 && warn && std::find(warned_.begin(), warned_.end(), n) == warned_.end()) {
    warned_.emplace_back(n);
    Log::WarningF("Animator on {0}: no parameter {1}", gameObject() ? gameObject()->name : "?", n);
  }
  return i;
}

void Animator::SetTrigger(std::string_view n) {
  EnsureBound();
  // Stays set until a transition spends it or ResetTrigger clears it, so it can wait over many
  // frames.
  if (int i = Param(n, true); i >= 0) values_[static_cast<size_t>(i)] = 1.f;
}
void Animator::ResetTrigger(std::string_view n) {
  EnsureBound();
  if (int i = Param(n, true); i >= 0) values_[static_cast<size_t>(i)] = 0.f;
}
void Animator::SetBool(std::string_view n, bool v) {
  EnsureBound();
  if (int i = Param(n, true); i >= 0) values_[static_cast<size_t>(i)] = v ? 1.f : 0.f;
}
void Animator::SetFloat(std::string_view n, float v) {
  EnsureBound();
  if (int i = Param(n, true); i >= 0) values_[static_cast<size_t>(i)] = v;
}
void Animator::SetInteger(std::string_view n, int v) {
  EnsureBound();
  if (int i = Param(n, true); i >= 0) values_[static_cast<size_t>(i)] = static_cast<float>(v);
}
bool Animator::GetBool(std::string_view n) const {
  // A const getter cannot rebind. Until the new controller is bound, values_ still belongs to the
  // old one, so the answer is the neutral value.
  const int i = bound_ == controller.get() ? Param(n, true) : -1;
  return i >= 0 && values_[static_cast<size_t>(i)] != 0.f;
}
float Animator::GetFloat(std::string_view n) const {
  const int i = bound_ == controller.get() ? Param(n, true) : -1;
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.f;
}
int Animator::GetInteger(std::string_view n) const { return static_cast<int>(std::lround(GetFloat(n))); }

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!EnsureBound()) return;
  const int s = bound_->FindState(stateName);
  if (s < 0) {
    Log::WarningF("Animator on {0}: no state {1}", gameObject()->name, stateName);
    return;
  }
  // Half of a 2 s state starts at 1 s. Applying the pose here shows it without waiting for the
  // next update.
  Enter(s, normalizedTime * bound_->states[static_cast<size_t>(s)].length);
  ApplyPose(time_);
}

void Animator::Restart() {
  if (!EnsureBound()) return;
  Enter(state_, 0.f);
  ApplyPose(0.0);
}

const std::string& Animator::CurrentStateName() const {
  const AnimatorController* c = controller.get();
  if (!c) return kNoState;
  if (c != bound_) return c->states[static_cast<size_t>(c->defaultState)].name;  // not started yet
  return c->states[static_cast<size_t>(state_)].name;
}

// Not wrapped or clamped: 3 s into a 2 s state gives 1.5, looping or not.
float Animator::NormalizedTime() const {
  if (!bound_ || bound_ != controller.get()) return 0.f;
  return static_cast<float>(time_ / bound_->states[static_cast<size_t>(state_)].length);
}

void Animator::OnUpdate() {
  if (World* w = world()) Advance(w->time().deltaTime);
}

bool Animator::ConditionsHold(const AnimTransition& t) const {
  // Since the time keeps growing over loops, an exit time of 0.9 holds from then on, not just near
  // the end of each pass.
  if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
  for (const AnimCondition& c : t.conditions) {
    const float v = values_[static_cast<size_t>(c.param)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0.f;
        break;
      case ConditionMode::IfNot:
        ok = v == 0.f;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        // Exact comparison of floats, which suits integers stored through SetInteger.
        ok = v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Fires the first transition whose conditions all hold, at most one per call.
bool Animator::TryTransitions() {
  // Transitions from any state first, then the current state's, in the order they are listed.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimTransition& t : bound_->transitions) {
      if (pass == 0 ? t.from != -1 : t.from != state_) continue;
      // Without this, a transition from any state whose condition stays true would restart its own
      // target every frame.
      if (pass == 0 && t.to == state_ && !t.toSelf) continue;
      if (!ConditionsHold(t)) continue;
      // A trigger is spent by the transition it fires.
      for (const AnimCondition& c : t.conditions)
        if (bound_->parameters[static_cast<size_t>(c.param)].type == AnimParamType::Trigger)
          values_[static_cast<size_t>(c.param)] = 0.f;
      Enter(t.to, 0.f);
      return true;
    }
  }
  return false;
}

// Transitions are tried before the clock moves, so a newly entered state already receives this
// frame's dt. A negative speed holds the clock still.
void Animator::Advance(float dt) {
  if (!EnsureBound()) return;
  TryTransitions();
  const AnimState& s = bound_->states[static_cast<size_t>(state_)];
  const double from = time_;
  time_ += static_cast<double>(std::max(0.f, dt * speed * s.speed));
  // The first step after an entry includes its start time, so an event at 0 fires. Later steps
  // exclude it, as the step before already covered that moment.
  const bool inclusive = fresh_;
  fresh_ = false;
  const unsigned entries = entries_;
  FireEvents(from, time_, inclusive);
  if (entries != entries_ || !bound_) return;  // a handler switched state: its pose is set
  ApplyPose(time_);
}

void Animator::FireEvents(double from, double to, bool inclusive) {
  const AnimState& s = bound_->states[static_cast<size_t>(state_)];
  if (s.events.empty()) return;
  const double len = s.length;
  const int firstPass = s.loop ? static_cast<int>(std::floor(from / len)) : 0;
  const int lastPass =
      s.loop ? std::min(static_cast<int>(std::floor(to / len)), firstPass + kMaxPassesPerStep) : 0;
  const unsigned entries = entries_;
  SceneObject* obj = gameObject();
  for (int pass = std::max(firstPass, 0); pass <= lastPass; ++pass) {
    for (const AnimEvent& e : s.events) {
      const double at = pass * len + e.time;
      const bool after = inclusive ? at >= from : at > from;
      if (!after || at > to) continue;
      obj->SendMessage(e.message, e.arg);
      // The handler may have played another state, disabled or destroyed this animator.
      if (entries != entries_ || !isActiveAndEnabled()) return;
    }
  }
}

void Animator::ApplyPose(double time) {
  const AnimState& s = bound_->states[static_cast<size_t>(state_)];
  float t = static_cast<float>(time);
  // Only this local copy is wrapped or clamped. A loop shows its start again at exactly its
  // length; other states hold their last pose.
  if (s.loop)
    t = static_cast<float>(std::fmod(time, static_cast<double>(s.length)));
  else
    t = std::min(t, s.length);
  for (size_t i = 0; i < s.tracks.size(); ++i) {
    const AnimTrack& track = s.tracks[i];
    Binding& b = bindings_[i];
    Transform* target = b.target.get();
    if (!target) continue;
    const Vec4 v = Sample(track, t);
    // A transform is written when the sample changed or when something else moved the target
    // since. The held value is read back after the write, so a setter that adjusts its input does
    // not cause a rewrite every frame.
    const bool resample = !b.applied || v != b.sampled;
    b.sampled = v;
    b.applied = true;
    switch (track.property) {
      case TrackProperty::Position:
        if (resample || target->localPosition() != b.heldVector) {
          target->SetLocalPosition(Vec3(v));
          b.heldVector = target->localPosition();
        }
        break;
      case TrackProperty::Rotation:
        if (resample || target->localRotation() != b.heldRotation) {
          target->SetLocalRotation(Quaternion::Euler(Vec3(v)));
          b.heldRotation = target->localRotation();
        }
        break;
      case TrackProperty::Scale:
        if (resample || target->localScale() != b.heldVector) {
          target->SetLocalScale(Vec3(v));
          b.heldVector = target->localScale();
        }
        break;
      case TrackProperty::Active: {
        const bool on = v.x >= 0.5f;
        if (target->gameObject()->activeSelf() != on) target->gameObject()->SetActive(on);
        break;
      }
      case TrackProperty::Color:
        if (b.tint && b.tintOwner) b.tint->SetTint(v);
        break;
    }
  }
}

}  // namespace eng

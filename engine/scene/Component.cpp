/*
 * Links a component to its object and world: enabling goes to the world's lifecycle, routines to
 * the world, and named messages to handlers stored here. transform() and world() are null while no
 * object is attached, so StartRoutine and StopRoutine need one.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace eng {

Component::~Component() = default;

Transform* Component::transform() const { return object_ ? object_->transform() : nullptr; }
World* Component::world() const { return object_ ? object_->world() : nullptr; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already stored, so a component not yet created or inactive in the hierarchy
  // changes nothing else here.
  if (!object_ || !created_ || destroyPending_ || !object_->activeInHierarchy_) return;
  if (on) object_->world_->lifecycle_.Enable(this);
  else object_->world_->lifecycle_.Disable(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && created_ && !destroyPending_ && object_ && object_->activeInHierarchy_;
}

RoutineHandle Component::StartRoutine(Routine r) { return world()->StartRoutine(this, std::move(r)); }
void Component::StopRoutine(const RoutineHandle& h) { world()->StopRoutine(h); }
void Component::StopAllRoutines() {
  if (object_) world()->StopRoutines(this);
}

void Component::OnMessage(std::string msg, MessageHandler fn) {
  for (auto& m : messages_)
    if (m.first == msg) {
      m.second = std::move(fn);
      return;
    }
  messages_.emplace_back(std::move(msg), std::move(fn));
}

// OnMessage keeps names unique, so the first match is the only one.
bool Component::HandleMessage(std::string_view msg, const std::any& arg) {
  for (size_t i = 0; i < messages_.size(); ++i)
    if (messages_[i].first == msg) {
      auto fn = messages_[i].second;  // the handler may replace itself
      fn(arg);
      return true;
    }
  return false;
}

}  // namespace eng

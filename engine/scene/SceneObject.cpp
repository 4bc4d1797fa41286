/*
 * Connects a scene node to its world: changes to the active flag and new components are handed to
 * the world's lifecycle_, while messages go straight to the components.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/World.h"

namespace eng {

SceneObject::SceneObject(World* world, std::string name_) : world_(world), transform_(this) {
  name = std::move(name_);
}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  world_->lifecycle_.Refresh(this);
}

Component* SceneObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  world_->lifecycle_.Attach(this, raw);
  return raw;
}

void SceneObject::SendMessage(std::string_view msg, const std::any& arg) {
  if (!activeInHierarchy_) return;
  // Indexing survives a handler that attaches a component and reallocates the vector; the newcomer
  // also gets the message.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyPending_) c->HandleMessage(msg, arg);
  }
}

}  // namespace eng

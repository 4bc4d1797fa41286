#pragma once
// A loaded scene: a name and its root objects. Objects of a scene that is not live (the store of
// templates) never become active.
#include <string>
#include <vector>

#include "engine/scene/Handle.h"

namespace eng {

class SceneObject;

class Scene : public Object {
 public:
  Scene(std::string name_, bool live) : live_(live) { name = std::move(name_); }
  bool IsLive() const { return live_; }
  const std::vector<SceneObject*>& roots() const { return roots_; }
  // Scenes loaded without automatic activation keep their objects inactive until activated.
  bool activated = true;

 private:
  friend class SceneList;
  friend class Transform;
  bool live_;
  std::vector<SceneObject*> roots_;
};

}  // namespace eng

#pragma once
// Level start-up records: a template to instance with its callbacks, and a template with the
// local position its instance gets.
#include <any>
#include <functional>
#include <string>

#include "engine/scene/Mathf.h"
#include "engine/scene/Reflection.h"

namespace eng {
class SceneObject;
}

namespace mc {

struct AsyncPrefabInfo {
  std::string Name;
  eng::Vec3 Pos{0.f};
  static void Reflect(eng::TypeBuilder<AsyncPrefabInfo>& b) { b.Field("Name", &AsyncPrefabInfo::Name).Field("Pos", &AsyncPrefabInfo::Pos); }
};

struct AsyncPrefabs {
  std::string name;
  std::function<void(const std::string& key, eng::SceneObject* obj, const std::any& parmas)> CreatSuccess;
  std::function<void(const std::string& key)> CreatFaild;
};

}  // namespace mc

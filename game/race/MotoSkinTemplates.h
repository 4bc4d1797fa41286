#pragma once
// The motorbike skin templates for BattleManager, by motorbike skin id: each authored template is matched
// to the skin row of the same name, and riders get new instances of them.
#include <map>
#include <vector>

#include "engine/scene/Handle.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace mc {

class MotoSkinConfigContainer;

class MotoSkinTemplates {
 public:
  using ById = std::map<int, eng::Ref<eng::SceneObject>>;

  // `byId` is BattleManager's motoSkinItemsDic.
  explicit MotoSkinTemplates(ById& byId) : byId_(byId) {}

  // A template without a row of its name is left out, with a warning.
  void Build(const std::vector<eng::Ref<eng::SceneObject>>& prefabs, const MotoSkinConfigContainer* rows);
  // A new instance of the template of skin `id`, or null when there is none.
  eng::SceneObject* Instance(eng::World& world, int id) const;
  bool Empty() const { return byId_.empty(); }

 private:
  ById& byId_;
};

}  // namespace mc

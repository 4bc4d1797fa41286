#pragma once
// A block of a castle built from pieces in three areas of slots, which a bomb blows apart. The
// "bomb" animation's event calls BombExplode, which hides the block and tells whoever bombed it.
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace mc {

class CastleBlock : public eng::Component {
 public:
  eng::Ref<eng::Transform> spawn;
  eng::Ref<eng::Transform> Base;
  std::vector<eng::Ref<eng::Transform>> area1;
  std::vector<eng::Ref<eng::Transform>> area2;
  std::vector<eng::Ref<eng::Transform>> area3;
  std::vector<eng::Ref<eng::SceneObject>> AreaBase;
  eng::Ref<eng::Animator> anim;  // on its own object
  std::function<void(CastleBlock*)> callback;

  static void Reflect(eng::TypeBuilder<CastleBlock>& b) {
    b.Field("spawn", &CastleBlock::spawn)
        .Field("Base", &CastleBlock::Base)
        .Field("area1", &CastleBlock::area1)
        .Field("area2", &CastleBlock::area2)
        .Field("area3", &CastleBlock::area3)
        .Field("AreaBase", &CastleBlock::AreaBase);
  }

  void SetData(eng::SceneObject* obj_);
  void SetNewBuild(int areaId_, const std::vector<eng::SceneObject*>& objs_);
  void SelectDisplay(int areaId_, int id_);
  bool HasObjIsEmpty(int id_) const;
  void BombAtk(std::function<void(CastleBlock*)> cb_);
  void BombExplode();
  void Cancel(int areaId_);

  void OnCreate() override;

 private:
  std::vector<eng::Ref<eng::Transform>>* Area(int areaId_);
  const std::vector<eng::Ref<eng::Transform>>* Area(int areaId_) const;
};

}  // namespace mc

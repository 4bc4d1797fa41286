/*
 * Fills a block's slots with ready-made objects, shows one slot per area, and plays out its
 * destruction. SetNewBuild places the pieces hidden, SelectDisplay reveals one and Cancel hides
 * them again. Bombing takes two steps: BombAtk starts the animation and keeps the callback, and
 * the later BombExplode message hides the base and calls back.
 */
#include "game/hazards/CastleBlock.h"

#include "game/core/LogUtils.h"

namespace mc {
namespace {

void PutUnder(eng::SceneObject* o, eng::Transform* parent) {
  o->transform()->SetParent(parent, false);
  o->transform()->SetLocalScale(eng::Vec3(1.f));
  o->transform()->SetLocalPosition(eng::Vec3(0.f));
  o->transform()->SetLocalRotation(eng::Quaternion::identity);
}

}  // namespace

void CastleBlock::OnCreate() {
  anim = GetComponent<eng::Animator>();
  OnMessage("BombExplode", [this](const std::any&) { BombExplode(); });
}

std::vector<eng::Ref<eng::Transform>>* CastleBlock::Area(int areaId_) {
  switch (areaId_) {
    case 1: return &area1;
    case 2: return &area2;
    case 3: return &area3;
    default: return nullptr;
  }
}

const std::vector<eng::Ref<eng::Transform>>* CastleBlock::Area(int areaId_) const {
  // Reuses the switch above; the cast changes nothing, and the result is const again for the
  // caller.
  return const_cast<CastleBlock*>(this)->Area(areaId_);
}

void CastleBlock::SetData(eng::SceneObject* obj_) {
  if (obj_ && spawn) PutUnder(obj_, spawn.get());
}

void CastleBlock::SetNewBuild(int areaId_, const std::vector<eng::SceneObject*>& objs_) {
  auto* area = Area(areaId_);
  if (!area) return;
  for (size_t i = 0; i < area->size(); ++i) {
    eng::Transform* slot = (*area)[i].get();
    if (!slot) continue;
    // Objects pair with slots by index. With two objects and three slots the third slot gets
    // nothing but is still hidden; surplus objects are ignored.
    if (i < objs_.size() && objs_[i]) PutUnder(objs_[i], slot);
    slot->gameObject()->SetActive(false);
  }
}

void CastleBlock::SelectDisplay(int areaId_, int id_) {
  auto* area = Area(areaId_);
  if (!area) return;
  // id_ counts from 1, so 2 shows the slot at index 1, and 0 hides them all.
  for (size_t i = 0; i < area->size(); ++i)
    if (eng::Transform* slot = (*area)[i].get()) slot->gameObject()->SetActive(static_cast<int>(i) + 1 == id_);
}

bool CastleBlock::HasObjIsEmpty(int id_) const {
  const auto* area = Area(id_);
  if (!area) {
    LogUtils::LogError("id超出范围");
    return false;
  }
  // Only the first slot is examined, so pieces in later slots do not count.
  return area->empty() || !(*area)[0] || (*area)[0]->childCount() == 0;
}

void CastleBlock::BombAtk(std::function<void(CastleBlock*)> cb_) {
  if (anim) anim->SetTrigger("bomb");
  callback = std::move(cb_);
}

void CastleBlock::BombExplode() {
  if (Base) Base->gameObject()->SetActive(false);
  for (auto& o : AreaBase)
    if (o) o->SetActive(false);
  // Called last, so the receiver finds the base already hidden.
  if (callback) callback(this);
}

void CastleBlock::Cancel(int areaId_) {
  auto* area = Area(areaId_);
  if (!area) return;
  for (auto& slot : *area)
    if (slot) slot->gameObject()->SetActive(false);
}

}  // namespace mc

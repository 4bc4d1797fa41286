/*
 * Stores a local pose and derives the world matrix, rotation and scale lazily. Setters change
 * local values and mark the subtree dirty; world getters go through UpdateWorld, which refreshes
 * ancestors first and then caches the result. World setters convert their argument into the
 * parent's space and store it as a local value. SetParent and SetSiblingIndex edit the child
 * lists, or the scene's root list when there is no parent.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>

#include "engine/scene/Log.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/World.h"

namespace eng {

void Transform::MarkDirty() {
  // A dirty transform's descendants are all dirty already, so the walk stops there.
  if (dirty_) return;
  // UpdateWorld cleans a parent before its child, so a clean transform never sits below a dirty
  // one; the early return above relies on that.
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  // Applied to a point from right to left: scale, then rotate, then translate.
  const Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.f), localScale_);
  if (parent_) {
    parent_->UpdateWorld();
    world_ = parent_->world_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // A plain per-axis product that ignores rotation between the levels, so under a rotated,
    // unevenly scaled parent it only approximates the scale held in world_.
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
  if (p == localPosition_) return;  // the same value keeps this subtree's cached matrices valid
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
  // Normalized before the comparison, so a scaled copy of the current rotation counts as no
  // change.
  const Quat n = glm::normalize(q);
  if (n == localRotation_) return;  // the same value keeps this subtree's cached matrices valid
  localRotation_ = n;
  MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
  if (s == localScale_) return;  // the same value keeps this subtree's cached matrices valid
  localScale_ = s;
  MarkDirty();
}
Vec3 Transform::localEulerAngles() const { return Quaternion::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quaternion::Euler(e)); }

Vec3 Transform::position() const {
  UpdateWorld();
  return Vec3(world_[3]);
}
Quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}
void Transform::SetPosition(const Vec3& p) {
  // With an unrotated parent at x = 10 and scale 2, a world x of 14 becomes a local x of (14 - 10)
  // / 2 = 2.
  const Vec3 local = parent_ ? Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(p, 1.f)) : p;
  if (local == localPosition_) return;  // the same value keeps this subtree's cached matrices valid
  localPosition_ = local;
  MarkDirty();
}
void Transform::SetRotation(const Quat& q) {
  const Quat local = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  if (local == localRotation_) return;  // the same value keeps this subtree's cached matrices valid
  localRotation_ = local;
  MarkDirty();
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}
Vec3 Transform::eulerAngles() const { return Quaternion::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vec3& e) { SetRotation(Quaternion::Euler(e)); }
Vec3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

Vec3 Transform::forward() const { return rotation() * Vector3::forward; }
Vec3 Transform::right() const { return rotation() * Vector3::right; }
Vec3 Transform::up() const { return rotation() * Vector3::up; }

const Mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.f)); }
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  // A local delta is turned by the rotation but not scaled, so its length stays in world units.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}
void Transform::Rotate(const Vec3& e, bool worldSpace) {
  // Multiplying on the left turns about the world axes; on the right, about the object's own axes.
  if (worldSpace) SetRotation(Quaternion::Euler(e) * rotation());
  else SetLocalRotation(localRotation_ * Quaternion::Euler(e));
}
void Transform::LookAt(const Vec3& worldPoint, const Vec3& upDir) {
  const Vec3 d = worldPoint - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as it
  // is.
  if (glm::dot(d, d) > 1e-12f) SetRotation(Quaternion::LookRotation(d, upDir));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Walks one name per turn: "A/B" finds child A, cuts the path to "B", then finds B under A. The
// first child wins among equal names, and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->object_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
  }
  if (Scene* sc = object_->scene()) {
    auto& r = sc->roots_;
    return static_cast<int>(std::find(r.begin(), r.end(), object_) - r.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    const int n = static_cast<int>(list.size());
    // The index counts positions after removal, clamped to 0..n: in [A, B, C], moving A to 1
    // leaves [B, C] and gives [B, A, C].
    const int at = index < 0 ? 0 : (index > n ? n : index);
    list.insert(list.begin() + at, item);
  };
  if (parent_) move(parent_->children_, this);
  else if (Scene* sc = object_->scene()) move(sc->roots_, object_);
}

// Any index beyond the list is clamped to its end, so a huge one means last.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf also returns true for the transform itself, so this rejects self-parenting as well
  // as cycles.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("Cannot parent '" + object_->name + "' under its own descendant '" + newParent->object_->name + "'");
    return;
  }
  World* w = object_->world();
  // The world pose must be read before relinking, while the old parent still defines it.
  const Vec3 pos = position();
  const Quat rot = rotation();
  const Vec3 scale = lossyScale();

  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
  } else {
    // Uses the object's current scene_, so it must precede the scene change below.
    SceneList::DetachRoot(object_);
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    if (object_->scene_ != newParent->object_->scene_)
      SceneList::SetSceneRecursive(object_, newParent->object_->scene_);
  } else {
    SceneList::SetRoot(object_, object_->scene_);
  }
  // Needed even when the local values end up unchanged, because the cached world values still come
  // from the old parent. It also makes SetPosition and SetRotation below work from fresh ones.
  MarkDirty();
  w->NoteHierarchyChange();
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    const Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1.f);
    // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the parent's
    // scale is 0 can't be divided, so it takes the old world scale.
    localScale_ = Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z);
    MarkDirty();
  }
  // Runs last, once parent, scene and pose are final, since the new ancestors may change whether
  // the object is active.
  w->lifecycle_.Refresh(object_);
}

}  // namespace eng

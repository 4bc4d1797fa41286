#pragma once
// Position, rotation and scale relative to the parent, with ordered children. World values are
// computed on demand and cached until the transform or an ancestor changes.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Mathf.h"

namespace eng {

class SceneObject;

class Transform : public Object {
 public:
  explicit Transform(SceneObject* owner) : object_(owner) {}

  SceneObject* gameObject() const { return object_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& e);

  Vec3 position() const;
  Quat rotation() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const;
  void SetEulerAngles(const Vec3& e);
  Vec3 lossyScale() const;

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const;
  Vec3 InverseTransformDirection(const Vec3& d) const;

  void Translate(const Vec3& delta, bool worldSpace = false);
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vec3& worldPoint, const Vec3& up = Vector3::up);

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, like moving an object in an editor's hierarchy.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  // Room for n children, for what gathers many while playing (a stack of cargo), so taking one
  // more does not allocate then.
  void ReserveChildren(std::size_t n) { children_.reserve(n); }
  // "A/B/C" below this transform; null if any step is missing.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;

 private:
  friend class SceneObject;
  friend class World;
  friend class Lifecycle;
  friend class TreeCloner;
  void MarkDirty();
  void UpdateWorld() const;

  SceneObject* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.f};
  mutable bool dirty_ = true;
  mutable Mat4 world_{1.f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1.f};
};

}  // namespace eng

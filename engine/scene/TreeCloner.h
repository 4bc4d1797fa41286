#pragma once
// Copies trees of scene objects for instancing, and puts a copy back into its original's state
// for reuse. Every reflected field is copied; references that point inside the original tree are
// remapped to the matching objects and components of the copy.
#include <memory>

namespace eng {

class SceneObject;
class World;

class TreeCloner {
 public:
  explicit TreeCloner(World& world);
  ~TreeCloner();
  TreeCloner(const TreeCloner&) = delete;
  TreeCloner& operator=(const TreeCloner&) = delete;

  // A detached copy of the tree (root named "<name>(Clone)"), not yet linked into the hierarchy
  // nor woken.
  SceneObject* Copy(const SceneObject* original);
  // See World::ResetCopy. Allocates nothing once the scratch lists have grown to the tree's size.
  bool Reset(const SceneObject* original, SceneObject* copy);

 private:
  struct Scratch;
  SceneObject* CloneTree(const SceneObject* src, Scratch& s);
  bool MatchTree(const SceneObject* src, SceneObject* dst, Scratch& s);
  Scratch& CleanScratch();

  World& world_;
  std::unique_ptr<Scratch> scratch_;
};

}  // namespace eng

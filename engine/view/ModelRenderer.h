#pragma once
// Draws a model asset (kind "model", a glTF file) at its object's pose, every node of it in the
// file's hierarchy. `model` names the asset the way MeshRenderer's `mesh` names a mesh; `scale`
// stretches the whole model and `color` tints every material of it.
//
// Nodes that move on their own (wheels, a handlebar, a head) are turned by name with
// SetNodeRotation, on top of the pose the file gives them; the view applies it each frame.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Tintable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace eng {

struct GpuModel;

class ModelRenderer : public Component, public Tintable {
 public:
  std::string model;  // asset key of kind "model"
  Vec3 scale{1.f};
  Vec4 color{1.f};    // multiplied into every material; alpha < 1 draws blended
  bool fog = true;
  bool castShadows = true;  // into the light's shadow map (opaque parts only)

  static void Reflect(TypeBuilder<ModelRenderer>& b);

  void SetTint(const Vec4& rgba) override { tint_ = rgba; }
  Vec4 DrawColor() const { return color * tint_; }

  // Turns the named node by `rotation` after its own; a name the model lacks does nothing.
  // Setting a node again allocates nothing.
  void SetNodeRotation(std::string_view node, const Quat& rotation);
  void ClearNodeRotations() { poses_.clear(); }

  static const std::vector<ModelRenderer*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;
  ~ModelRenderer() override;

 private:
  friend class SceneView;
  struct Pose {
    std::string node;
    Quat rotation;
    int index = -2;  // the node's index in the resolved model; -2: not looked up, -1: none
  };
  struct Resolved {
    const void* owner = nullptr;
    std::string model;
    const GpuModel* gpu = nullptr;
  };
  std::vector<Pose> poses_;
  Resolved resolved_;
  Vec4 tint_{1.f};
};

}  // namespace eng

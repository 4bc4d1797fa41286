#pragma once
// Draws a primitive or a custom mesh at its object's pose. The shape fills a box of `size`
// (local units, before the object's scale): a box exactly, a sphere as the ellipsoid inside it,
// a cylinder or capsule standing along y with the diameter from x (and z), a plane lying in
// x-z. Custom meshes come from the asset `mesh` and are scaled by `size`.
//
// Each renderer owns its material, so recolouring one object (SetColor, an animator's colour
// track through SetTint) never touches another that shares the shape.
#include <string>
#include <vector>

#include "engine/anim/Tintable.h"
#include "engine/render/Material.h"
#include "engine/render/RenderHandles.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/view/MeshShape.h"

namespace eng {

class MeshCache;

class MeshRenderer : public Component, public Tintable {
 public:
  MeshShape shape = MeshShape::Box;
  Vec3 size{1.f};
  int segments = 24;      // round shapes: segments around the axis
  std::string mesh;       // asset key of the custom mesh
  Vec4 color{1.f};        // alpha < 1 draws blended
  std::string texture;    // asset key; empty: plain colour
  Vec2 textureScale{1.f};  // times the texture repeats across the mesh
  Shading shading = Shading::Flat;
  bool fog = true;
  bool castShadows = true;  // into the light's shadow map (opaque draws only)

  static void Reflect(TypeBuilder<MeshRenderer>& b);

  void SetColor(const Vec4& c) { color = c; }
  // Multiplied into the colour (animator colour tracks); white leaves it as authored.
  void SetTint(const Vec4& rgba) override { tint_ = rgba; }
  const Vec4& tint() const { return tint_; }
  Vec4 DrawColor() const { return color * tint_; }

  // Enabled renderers of every world, in the order they were enabled (main thread only).
  static const std::vector<MeshRenderer*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;
  ~MeshRenderer() override;

 private:
  friend class SceneView;
  // What the mesh and texture were last resolved from, so a steady frame looks nothing up.
  struct Resolved {
    const void* owner = nullptr;  // the cache that answered
    MeshShape shape = MeshShape::Box;
    int segments = 0;
    float aspect = 0;
    std::string mesh;
    MeshHandle handle;
    std::string textureKey;
    TextureHandle texture;
    bool textureResolved = false;
  };
  Resolved resolved_;
  Vec4 tint_{1.f};
};

}  // namespace eng

/*
 * Keeps the enabled model renderers in a static registry and stores turns of single nodes by name,
 * for the view to read when it collects the frame.
 */
#include "engine/view/ModelRenderer.h"

#include "engine/scene/EnabledRegistry.h"

namespace eng {
namespace {
using Registry = EnabledRegistry<ModelRenderer, 4096>;
}  // namespace

void ModelRenderer::Reflect(TypeBuilder<ModelRenderer>& b) {
  b.Field("model", &ModelRenderer::model)
      .Field("scale", &ModelRenderer::scale)
      .Field("color", &ModelRenderer::color)
      .Field("fog", &ModelRenderer::fog)
      .Field("castShadows", &ModelRenderer::castShadows);
}

void ModelRenderer::SetNodeRotation(std::string_view node, const Quat& rotation) {
  for (Pose& p : poses_) {
    if (p.node == node) {
      p.rotation = rotation;
      return;
    }
  }
  // -2 makes the view look the name up at its next collection.
  poses_.push_back({std::string(node), rotation, -2});
}

const std::vector<ModelRenderer*>& ModelRenderer::Enabled() { return Registry::Items(); }

void ModelRenderer::OnEnable() { Registry::Add(this); }

void ModelRenderer::OnDisable() { Registry::Remove(this); }

// A renderer destroyed while still registered would leave a dangling pointer in Enabled().
ModelRenderer::~ModelRenderer() { Registry::Remove(this); }

}  // namespace eng

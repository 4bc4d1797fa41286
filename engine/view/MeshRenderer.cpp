/*
 * Maintains the list of enabled mesh renderers across all worlds through the enable and disable
 * callbacks, and exposes the authored fields to reflection. The tint and the resolved handles are
 * runtime state and are not reflected.
 */
#include "engine/view/MeshRenderer.h"

#include <algorithm>

#include "engine/scene/EnabledRegistry.h"

namespace eng {
namespace {
using Registry = EnabledRegistry<MeshRenderer, 4096>;
}  // namespace

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& b) {
  b.Field("shape", &MeshRenderer::shape)
      .Field("size", &MeshRenderer::size)
      .Field("segments", &MeshRenderer::segments)
      .Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("texture", &MeshRenderer::texture)
      .Field("textureScale", &MeshRenderer::textureScale)
      .Field("shading", &MeshRenderer::shading)
      .Field("fog", &MeshRenderer::fog)
      .Field("castShadows", &MeshRenderer::castShadows);
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return Registry::Items(); }

void MeshRenderer::OnEnable() { Registry::Add(this); }

void MeshRenderer::OnDisable() { Registry::Remove(this); }

// Removing here as well keeps a renderer destroyed while enabled from staying in the list as a
// dangling pointer.
MeshRenderer::~MeshRenderer() { Registry::Remove(this); }

}  // namespace eng

#include "engine/view/MeshRenderer.h"

#include <algorithm>

namespace eng {
namespace {
std::vector<MeshRenderer*>& List() {
  static std::vector<MeshRenderer*> list;
  return list;
}
void Forget(MeshRenderer* r) { std::erase(List(), r); }
}  // namespace

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& b) {
  b.Field("shape", &MeshRenderer::shape)
      .Field("size", &MeshRenderer::size)
      .Field("segments", &MeshRenderer::segments)
      .Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("texture", &MeshRenderer::texture)
      .Field("shading", &MeshRenderer::shading)
      .Field("fog", &MeshRenderer::fog)
      .Field("castShadows", &MeshRenderer::castShadows);
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return List(); }

void MeshRenderer::OnEnable() {
  Forget(this);
  List().push_back(this);
}

void MeshRenderer::OnDisable() { Forget(this); }

MeshRenderer::~MeshRenderer() { Forget(this); }

}  // namespace eng

/*
 * Keeps enabled lights in one registry shared by all worlds, filled and emptied by the enable and
 * disable callbacks; Find then picks out the asking world's light.
 */
#include "engine/view/Light.h"

#include <algorithm>

#include "engine/scene/EnabledRegistry.h"

namespace eng {
namespace {
using Registry = EnabledRegistry<Light>;
}  // namespace

void Light::Reflect(TypeBuilder<Light>& b) {
  b.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambient", &Light::ambient)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength)
      .Field("shadowDistance", &Light::shadowDistance);
}

Light* Light::Find(const World* world) {
  for (Light* l : Registry::Items())
    if (l->world() == world && l->isActiveAndEnabled()) return l;
  return nullptr;
}

void Light::OnEnable() { Registry::Add(this); }
void Light::OnDisable() { Registry::Remove(this); }
// Covers a light destroyed while still registered, which would otherwise leave Find a dangling
// pointer.
Light::~Light() { Registry::Remove(this); }

}  // namespace eng

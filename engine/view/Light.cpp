#include "engine/view/Light.h"

#include <algorithm>

namespace eng {
namespace {
std::vector<Light*>& List() {
  static std::vector<Light*> list;
  return list;
}
void Forget(Light* l) { std::erase(List(), l); }
}  // namespace

void Light::Reflect(TypeBuilder<Light>& b) {
  b.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambient", &Light::ambient);
}

Light* Light::Find(const World* world) {
  for (Light* l : List())
    if (l->world() == world && l->isActiveAndEnabled()) return l;
  return nullptr;
}

void Light::OnEnable() {
  Forget(this);
  List().push_back(this);
}
void Light::OnDisable() { Forget(this); }
Light::~Light() { Forget(this); }

}  // namespace eng

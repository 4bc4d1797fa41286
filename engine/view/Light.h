#pragma once
// The scene's directional light: it shines along its object's forward axis (+z), with a colour
// times intensity and an ambient term for the faces it does not reach, and casts shadows over
// the part of the view within shadowDistance. The frame uses the first enabled light of the
// world; without one it uses a default sun.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace eng {

class Light : public Component {
 public:
  Vec4 color{1.f};
  float intensity = 1;
  Vec4 ambient{0.35f, 0.35f, 0.4f, 1.f};
  bool shadows = true;
  float shadowStrength = 0.6f;  // 0..1 of the direct light a shadow takes away
  float shadowDistance = 40;    // from the eye, world units

  static void Reflect(TypeBuilder<Light>& b);

  // The first enabled light on an active object of that world, or null. Allocation-free.
  static Light* Find(const World* world);

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;
};

}  // namespace eng

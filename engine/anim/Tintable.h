#pragma once
// Something an animator colour track can tint: a component that shows a colour (a mesh's
// material, a UI image) derives from this too. Header-only, so a module that implements it does
// not link the animation module.
#include "engine/scene/Mathf.h"

namespace eng {

class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual void SetTint(const Vec4& rgba) = 0;
};

}  // namespace eng

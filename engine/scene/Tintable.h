#pragma once
// Something an animator colour track can tint: a component that shows a colour (a mesh's
// material, a UI image) derives from this too. It lives in the scene module, below both the
// animation module and the modules whose components it tints, and is header-only.
#include "engine/scene/Mathf.h"

namespace eng {

class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual void SetTint(const Vec4& rgba) = 0;
};

}  // namespace eng

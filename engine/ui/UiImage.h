#pragma once
// A coloured or textured rectangle, optionally filled part-way (progress bars, countdown rings).
// Registered as "Image"; the class has a prefix because eng::Image is the renderer's pixel image.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

enum class UiFillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

class UiImage : public Graphic {
 public:
  std::string sprite;       // texture key; empty draws plain colour
  Vec4 uvRect{0, 0, 1, 1};  // u0, v0, u1, v1 of the sprite in its texture, v0 at the top
  UiFillMethod fillMethod = UiFillMethod::None;
  float fillAmount = 1;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  // 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  static void Reflect(TypeBuilder<UiImage>& b);
  void Emit(UiEmitContext& ctx) const override;
};

}  // namespace eng

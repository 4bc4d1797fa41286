#pragma once
// A coloured or textured rectangle, optionally filled part-way (progress bars, countdown rings).
// Registered as "Image"; the class has a prefix because eng::Image is the renderer's pixel image.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

enum class UiFillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };
// Sliced: nine-slice. The corners keep their size, the edges stretch along, the middle both ways,
// so one small rounded frame serves buttons and panels of any size.
enum class UiImageType { Simple = 0, Sliced = 1 };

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
  UiImageType type = UiImageType::Simple;
  // Sliced: the fixed corners in sprite pixels (left, bottom, right, top), the sprite's size in
  // pixels (what uvRect spans) and canvas pixels per sprite pixel. A rect smaller than its two
  // borders shrinks them alike. A horizontal or vertical fill slices the shortened rect, so a
  // rounded bar grows with its ends kept round.
  Vec4 border{0.f};
  Vec2 spriteSize{0.f};
  float borderScale = 1;
  // Sliced without its middle: only the rounded rim (a selection frame around a tile).
  bool fillCenter = true;

  static void Reflect(TypeBuilder<UiImage>& b);
  void Emit(UiEmitContext& ctx) const override;

 private:
  bool Sliced() const;
  void EmitSliced(UiEmitContext& ctx, const UiRectF& r) const;
};

}  // namespace eng

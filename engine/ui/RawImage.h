#pragma once
// A texture shown as it is, by key, with a UV rect (scrolling backgrounds, render targets).
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class RawImage : public Graphic {
 public:
  std::string texture;      // texture key; empty draws plain colour
  Vec4 uvRect{0, 0, 1, 1};  // u0, v0, u1, v1, v0 at the top

  static void Reflect(TypeBuilder<RawImage>& b) {
    b.Base<Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
  }
  void Emit(UiEmitContext& ctx) const override;
};

}  // namespace eng

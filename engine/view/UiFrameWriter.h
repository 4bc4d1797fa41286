#pragma once
// Copies the canvases' draw list into the render frame's UI pass: quads with their textures
// looked up by key, texts with their colour runs, clips, and radial fills turned to the
// renderer's form (which always starts at the top, so other origins rotate the quad).
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class TextureCache;

class UiFrameWriter {
 public:
  static void Append(const UiDrawList& list, RenderFrame& frame, TextureCache& textures);
};

}  // namespace eng

/*
 * Decodes an image from disk and passes it to the concrete renderer's CreateTexture, returning
 * handle 0 if the image is empty.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/Log.h"

namespace eng {

TextureHandle Renderer::LoadTexture(const std::string& path) {
  std::string error;
  Image img = Image::Load(path, error);
  if (img.Empty()) {
    Log::Error("Cannot load texture " + error);
    return {};
  }
  return CreateTexture(img);
}

}  // namespace eng

/*
 * Keeps one handle per key, loading on the first request and releasing what it holds on
 * destruction, so the renderer must still exist then.
 */
#include "engine/view/TextureCache.h"

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Log.h"

namespace eng {

TextureCache::~TextureCache() {
  for (auto& [k, t] : textures_)
    if (t) renderer_.ReleaseTexture(t);
}

TextureHandle TextureCache::Get(std::string_view key) {
  if (key.empty()) return {};
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  const std::string k(key);
  std::string bytes, err;
  TextureHandle t;
  if (!source_) {
    err = "no asset source";
  } else if (source_(k, bytes, err)) {
    const Image img = Image::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), err);
    if (!img.Empty()) t = renderer_.CreateTexture(img);
  }
  if (!t && !err.empty()) Log::Error("Texture '" + k + "' cannot be used (" + err + "); drawing its colour");
  // Failures are stored too, as an empty handle, so the source is not asked again for that key
  // until Put replaces the entry.
  textures_.emplace(k, t);
  return t;
}

void TextureCache::Put(const std::string& key, TextureHandle texture) {
  if (auto it = textures_.find(key); it != textures_.end()) {
    // Putting back the handle already stored must not release it, as it stays in use.
    if (it->second && it->second != texture) renderer_.ReleaseTexture(it->second);
    it->second = texture;
    return;
  }
  textures_.emplace(key, texture);
}

}  // namespace eng

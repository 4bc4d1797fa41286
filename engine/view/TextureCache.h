#pragma once
// Textures by asset key (sprites, mesh textures), loaded into the renderer on first use. A key
// that cannot be loaded logs once and answers "no texture", so the draw falls back to its colour.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/RenderHandles.h"

namespace eng {

class Renderer;

class TextureCache {
 public:
  // The file bytes of an asset key, checked as every asset's are; false with err set when the
  // key names no texture or its file is refused.
  using ByteSource = std::function<bool(const std::string& key, std::string& bytes, std::string& err)>;

  explicit TextureCache(Renderer& renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void SetByteSource(ByteSource source) { source_ = std::move(source); }

  // No allocation once the key has been seen.
  TextureHandle Get(std::string_view key);
  // Registers (or replaces) a texture made in code under a key; the cache releases it.
  void Put(const std::string& key, TextureHandle texture);
  std::size_t Size() const { return textures_.size(); }

 private:
  Renderer& renderer_;
  ByteSource source_;
  std::map<std::string, TextureHandle, std::less<>> textures_;
};

}  // namespace eng

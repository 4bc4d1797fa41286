#pragma once
// Rasterised texts as GL textures, keyed by everything that changes their pixels (text, pixel
// size, wrap width, alignment, colour runs). A label that stays the same costs one hash per frame;
// entries unused for a while are freed so changing numbers do not pile up textures.
// Texts share a few atlas pages, so the UI draws many of them in one call; a text too large for
// a page gets a texture of its own. When every page is full, the longest-filled one is emptied
// and its texts are rasterised again as they are next asked for.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ShelfPacker.h"

namespace eng {

struct GlTextTexture {
  unsigned texture = 0;
  int width = 0;   // pixels
  int height = 0;
  glm::vec4 uv{0, 0, 1, 1};  // where the text lies in the texture: u0, v0, u1, v1
};

class GlTextCache {
 public:
  explicit GlTextCache(FontLibrary& fonts) : fonts_(fonts) {}
  ~GlTextCache();
  GlTextCache(const GlTextCache&) = delete;
  GlTextCache& operator=(const GlTextCache&) = delete;

  // baseColor colours the text where no run does; with no runs the texture is white and the
  // caller tints it, so a fading label reuses one texture.
  const GlTextTexture* Get(std::string_view text, int pixelSize, int wrapWidth, TextAlign align,
                           std::span<const TextColorRun> runs, glm::vec4 baseColor);
  // Frees entries not used in the last maxIdleFrames frames.
  void EndFrame(int maxIdleFrames = 120);
  std::size_t Size() const { return entries_.size(); }
  // Bytes of the texts' textures held now, and sent since the last call.
  std::uint64_t HeldBytes() const { return heldBytes_; }
  std::uint64_t TakeUploadedBytes() {
    const std::uint64_t b = uploadedBytes_;
    uploadedBytes_ = 0;
    return b;
  }

 private:
  struct Entry {
    std::string text;
    int px, wrap;
    TextAlign align;
    std::vector<TextColorRun> runs;
    glm::vec4 base;
    GlTextTexture tex;
    std::uint64_t lastUsed;
    int page = -1;  // -1: a texture of its own
  };
  struct Page {
    unsigned texture = 0;
    ShelfPacker packer;
    int texts = 0;  // on it now
  };
  static constexpr int kPageSize = 512, kMaxPages = 4;
  bool Matches(const Entry& e, std::string_view text, int px, int wrap, TextAlign align,
               std::span<const TextColorRun> runs, glm::vec4 base) const;
  bool Rasterise(Entry& e);
  // Puts the pixels of a w x h text on a page; false when it is too large for one.
  bool PlaceOnPage(Entry& e, const void* pixels, int rowLength, int w, int h);
  void Release(Entry& e);

  FontLibrary& fonts_;
  std::unordered_multimap<std::uint64_t, Entry> entries_;
  std::vector<TextLine> lines_;
  std::string scratch_;
  std::uint64_t frame_ = 0;
  std::uint64_t heldBytes_ = 0, uploadedBytes_ = 0;
  std::vector<Page> pages_;
  int nextEmptied_ = 0;  // the page emptied when all are full
};

}  // namespace eng

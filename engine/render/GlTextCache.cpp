/*
 * Get hashes a text with its layout and colours, looks for an entry that matches in full, and
 * otherwise has Rasterise lay out the lines, paint them on an SDL surface and upload the pixels.
 * PlaceOnPage tries the shared pages; when it refuses, Rasterise makes a separate texture and
 * marks the entry with page -1. EndFrame advances the frame counter that dates each use and
 * periodically releases idle entries. Creating, uploading and deleting all need the GL context to
 * be current.
 */
#include "engine/render/GlTextCache.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

// Hashes the bit pattern, so 0.0 and -0.0 hash apart though they compare equal; that costs at most
// a second entry.
std::uint64_t HashFloat(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

std::uint64_t Bytes(const GlTextTexture& t) {
  return static_cast<std::uint64_t>(t.width) * static_cast<std::uint64_t>(t.height) * 4;
}

SDL_Color ToSdl(glm::vec4 c) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return SDL_Color{b(c.r), b(c.g), b(c.b), 255};
}

}  // namespace

// Entries on a page hold only a copy of that page's texture name, so just those with page -1
// delete their own; each page's texture is then deleted once.
GlTextCache::~GlTextCache() {
  for (auto& [k, e] : entries_)
    if (e.page < 0) glDeleteTextures(1, &e.tex.texture);
  for (Page& p : pages_) glDeleteTextures(1, &p.texture);
}

// Space on a page comes back only when its last text leaves, and heldBytes_ stays the same because
// the page's texture is kept. The caller must still erase the entry.
void GlTextCache::Release(Entry& e) {
  if (e.page < 0) {
    glDeleteTextures(1, &e.tex.texture);
    heldBytes_ -= Bytes(e.tex);
    return;
  }
  Page& p = pages_[static_cast<std::size_t>(e.page)];
  if (--p.texts == 0) p.packer.Clear();
}

bool GlTextCache::PlaceOnPage(Entry& e, const void* pixels, int rowLength, int w, int h) {
  // With 512-pixel pages the limit is 256 x 128; a larger text gets its own texture from
  // Rasterise.
  if (w > kPageSize / 2 || h > kPageSize / 4) return false;
  glm::ivec2 at{0};
  int page = -1;
  for (std::size_t i = 0; i < pages_.size() && page < 0; ++i)
    if (pages_[i].packer.Place(w, h, at)) page = static_cast<int>(i);
  // A page is added only when no existing one has room, and its full size is counted in heldBytes_
  // once, here.
  if (page < 0 && pages_.size() < static_cast<std::size_t>(kMaxPages)) {
    Page& p = pages_.emplace_back(Page{0, ShelfPacker(kPageSize), 0});
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    heldBytes_ += static_cast<std::uint64_t>(kPageSize) * kPageSize * 4;
    page = static_cast<int>(pages_.size() - 1);
    if (!p.packer.Place(w, h, at)) return false;
  }
  if (page < 0) {
    // Every page is full: empty one; its texts come back as they are next drawn.
    page = nextEmptied_;
    nextEmptied_ = (nextEmptied_ + 1) % kMaxPages;
    // The entry being placed is not in entries_ yet, since Get inserts it after Rasterise, so this
    // loop cannot erase it. The count is reset in one go below, so Release is not called for each
    // text.
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.page == page) it = entries_.erase(it);
      else ++it;
    }
    pages_[static_cast<std::size_t>(page)].texts = 0;
    pages_[static_cast<std::size_t>(page)].packer.Clear();
    if (!pages_[static_cast<std::size_t>(page)].packer.Place(w, h, at)) return false;
  }
  Page& p = pages_[static_cast<std::size_t>(page)];
  glBindTexture(GL_TEXTURE_2D, p.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Counted in pixels, not bytes, as the surface's rows may be wider than the text. It goes back
  // to 0 afterwards because the setting would carry over to later uploads.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  ++p.texts;
  // Turns pixels into 0..1 texture coordinates: a 128 x 32 text placed at (64, 0) gets u from
  // 0.125 to 0.375 and v from 0 to 0.0625.
  const float k = 1.f / static_cast<float>(kPageSize);
  e.page = page;
  e.tex = {p.texture, w, h,
           {static_cast<float>(at.x) * k, static_cast<float>(at.y) * k, static_cast<float>(at.x + w) * k,
            static_cast<float>(at.y + h) * k}};
  return true;
}

// Different texts can share a hash, so every input is compared here; the base colour counts only
// when there are runs.
bool GlTextCache::Matches(const Entry& e, std::string_view text, int px, int wrap, TextAlign align,
                          std::span<const TextColorRun> runs, glm::vec4 base) const {
  if (e.px != px || e.wrap != wrap || e.align != align || e.text != text || e.runs.size() != runs.size()) {
    return false;
  }
  if (!runs.empty() && e.base != base) return false;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (e.runs[i].start != runs[i].start || e.runs[i].length != runs[i].length || e.runs[i].color != runs[i].color) {
      return false;
    }
  }
  return true;
}

const GlTextTexture* GlTextCache::Get(std::string_view text, int px, int wrap, TextAlign align,
                                      std::span<const TextColorRun> runs, glm::vec4 base) {
  std::uint64_t h = std::hash<std::string_view>{}(text);
  h = Mix(h, static_cast<std::uint64_t>(px));
  h = Mix(h, static_cast<std::uint64_t>(wrap));
  h = Mix(h, static_cast<std::uint64_t>(align));
  for (const auto& r : runs) {
    h = Mix(h, r.start);
    h = Mix(h, r.length);
    for (int k = 0; k < 4; ++k) h = Mix(h, HashFloat(r.color[k]));
  }
  // Has to follow the same rule as Matches: if the base were hashed without runs, a fading label
  // would miss its entry whenever its colour changed.
  if (!runs.empty()) {
    for (int k = 0; k < 4; ++k) h = Mix(h, HashFloat(base[k]));
  }
  auto [first, last] = entries_.equal_range(h);
  for (auto it = first; it != last; ++it) {
    if (Matches(it->second, text, px, wrap, align, runs, base)) {
      it->second.lastUsed = frame_;
      return it->second.tex.texture ? &it->second.tex : nullptr;
    }
  }
  // Stored even when Rasterise fails: the texture stays 0, and later calls find the entry and
  // return null without trying again.
  Entry e{std::string(text), px, wrap, align, std::vector<TextColorRun>(runs.begin(), runs.end()), base, {}, frame_};
  Rasterise(e);
  auto it = entries_.emplace(h, std::move(e));
  return it->second.tex.texture ? &it->second.tex : nullptr;
}

bool GlTextCache::Rasterise(Entry& e) {
  TTF_Font* font = fonts_.Font(e.px);
  if (!font || e.text.empty()) return false;
  fonts_.Layout(e.text, static_cast<float>(e.px), static_cast<float>(e.wrap), lines_);
  const int lineSkip = TTF_FontLineSkip(font);
  float maxW = 0;
  for (const auto& l : lines_) maxW = std::max(maxW, l.width);
  // At least one pixel each way, so lines without width still give a valid surface.
  const int w = std::max(1, static_cast<int>(std::ceil(maxW)));
  const int h = std::max(1, lineSkip * static_cast<int>(lines_.size()));
  // ABGR8888 is R, G, B, A in memory on little-endian machines: what GL_RGBA uploads.
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!canvas) return false;
  SDL_FillRect(canvas, nullptr, 0);
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Color base = e.runs.empty() ? white : ToSdl(e.base);

  // Draws bytes [a, b) of the text at pen x of line y in one colour.
  auto blit = [&](std::size_t a, std::size_t b, int x, int y, SDL_Color color) -> int {
    if (b <= a) return x;
    // The copy gives SDL_ttf the null-terminated string it needs for a piece from the middle of
    // the text.
    scratch_.assign(e.text, a, b - a);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, scratch_.c_str(), color);
    if (!s) return x;
    // Copies colour and alpha as they are; blending onto the transparent canvas would darken the
    // glyphs' soft edges.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect dst{x, y, s->w, s->h};
    SDL_BlitSurface(s, nullptr, canvas, &dst);
    int adv = 0, hh = 0;
    TTF_SizeUTF8(font, scratch_.c_str(), &adv, &hh);
    SDL_FreeSurface(s);
    return x + adv;
  };

  for (std::size_t li = 0; li < lines_.size(); ++li) {
    const TextLine& l = lines_[li];
    const float slack = static_cast<float>(w) - l.width;
    // On a 100-pixel canvas a 60-pixel line has 40 to spare, so it starts at 0, 20 or 40 for left,
    // centre or right.
    int x = e.align == TextAlign::Left ? 0 : static_cast<int>(e.align == TextAlign::Center ? slack * 0.5f : slack);
    const int y = static_cast<int>(li) * lineSkip;
    std::size_t pos = l.start;
    const std::size_t end = l.start + l.length;
    // Walk the line through the colour runs that touch it; gaps get the base colour.
    while (pos < end) {
      std::size_t segEnd = end;
      SDL_Color color = base;
      // The first run in the list that covers pos sets the colour; otherwise the piece stops where
      // the nearest later run starts. For a line of bytes 0 to 10 and a run at 3 of length 4, the
      // pieces are [0, 3) in base, [3, 7) in the run's colour and [7, 10) in base.
      for (const auto& r : e.runs) {
        const std::size_t rs = r.start, re = static_cast<std::size_t>(r.start) + r.length;
        if (rs <= pos && pos < re) {
          segEnd = std::min(end, re);
          color = ToSdl(r.color);
          break;
        }
        if (rs > pos && rs < segEnd) segEnd = rs;
      }
      x = blit(pos, segEnd, x, y, color);
      pos = segEnd;
    }
  }

  // The renderer keeps track of what is bound: leave its texture as it was.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  SDL_LockSurface(canvas);
  // Counted before placing, so it covers both the page and the separate texture.
  uploadedBytes_ += static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4;
  if (PlaceOnPage(e, canvas->pixels, canvas->pitch / 4, w, h)) {
    SDL_UnlockSurface(canvas);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    SDL_FreeSurface(canvas);
    return true;
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, canvas->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, canvas->pixels);
  SDL_UnlockSurface(canvas);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  SDL_FreeSurface(canvas);
  e.tex = {tex, w, h};
  e.page = -1;
  heldBytes_ += Bytes(e.tex);
  return true;
}

void GlTextCache::EndFrame(int maxIdleFrames) {
  ++frame_;
  // Sweeps on every 60th frame only, so an entry can outlive the limit: with 120 idle frames
  // allowed, one last used at frame 30 is 90 old at frame 120 and stays, then goes at frame 180.
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > static_cast<std::uint64_t>(maxIdleFrames)) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng

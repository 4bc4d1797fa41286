#pragma once
// What the canvases draw in one frame, in painter's order. Rects are in canvas units (reference
// pixels) with the origin at the top-left and y down, as the renderer's UI pass takes them; the
// whole list spans canvasSize units across the window. Strings (texture keys, texts) live in one
// pool and draws refer to ranges of it; Clear() keeps every capacity, so a steady frame does not
// allocate.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Mathf.h"

namespace eng {

class SceneObject;

struct UiDrawRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const UiDrawRect&) const = default;
};

struct UiStringRange {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  bool Empty() const { return length == 0; }
};

// Radial fills are left to the renderer; horizontal and vertical fills arrive already cropped
// (rect and uv), so a renderer without fill support still draws them right.
enum class UiDrawFill : std::uint8_t { None, Radial360 };

struct UiDrawQuad {
  UiDrawRect rect;
  Vec4 color{1.f};
  UiStringRange texture;  // texture / sprite key; empty: plain colour
  Vec4 uv{0, 0, 1, 1};    // u0, v0, u1, v1 with v0 at the top of the texture
  UiDrawFill fill = UiDrawFill::None;
  float fillAmount = 1;  // Radial360: 0..1 of the full turn shown
  int fillOrigin = 0;    // Radial360: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  UiDrawRect clip;  // empty: no clipping (scroll views set it)
  bool clipped = false;
  float rotationDegrees = 0;  // around the rect's centre, clockwise on screen (the widget's own turn)
};

enum class UiHAlign : std::uint8_t { Left, Center, Right };
enum class UiVAlign : std::uint8_t { Top, Middle, Bottom };

// A styled byte range of a text (rich text tags); bytes outside every run use the text's style.
struct UiDrawRun {
  std::uint32_t start = 0;
  std::uint32_t length = 0;
  Vec4 color{1.f};
  float fontSize = 0;  // canvas units, like UiDrawText::fontSize
  bool bold = false;
  bool operator==(const UiDrawRun&) const = default;
};

struct UiDrawText {
  UiStringRange text;  // UTF-8
  std::uint32_t firstRun = 0;
  std::uint32_t runCount = 0;
  UiDrawRect rect;
  float fontSize = 36;  // canvas units
  Vec4 color{1.f};
  UiHAlign align = UiHAlign::Left;
  UiVAlign valign = UiVAlign::Top;
  bool wrap = true;  // break lines to the rect's width
  UiDrawRect clip;
  bool clipped = false;
};

enum class UiDrawKind : std::uint8_t { Quad, Text };

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Quad;
  std::uint32_t index = 0;              // into quads or texts
  const SceneObject* source = nullptr;  // the widget's object (tests, debugging); valid this frame only
};

class UiDrawList {
 public:
  Vec2 canvasSize{1080, 1920};  // units spanning the whole window
  std::vector<UiDrawQuad> quads;
  std::vector<UiDrawText> texts;
  std::vector<UiDrawRun> runs;
  std::vector<UiDrawItem> items;
  std::string pool;

  void Clear();
  UiStringRange AddString(std::string_view s);
  std::string_view String(UiStringRange r) const { return std::string_view(pool).substr(r.offset, r.length); }

  UiDrawQuad& AddQuad(const SceneObject* source);
  UiDrawText& AddText(const SceneObject* source);
  // Appends a run to the text added last.
  void AddRun(const UiDrawRun& run);

  std::string_view TextOf(const UiDrawText& t) const { return String(t.text); }
  std::string_view TextureOf(const UiDrawQuad& q) const { return String(q.texture); }
  std::span<const UiDrawRun> RunsOf(const UiDrawText& t) const {
    return std::span<const UiDrawRun>(runs).subspan(t.firstRun, t.runCount);
  }
};

}  // namespace eng

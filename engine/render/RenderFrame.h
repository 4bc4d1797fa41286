#pragma once
// Everything one frame draws, filled by the scene side every frame and read by a Renderer.
// The vectors keep their capacity across Clear(), so a steady frame allocates nothing; strings
// and polylines go into shared pools and draws refer to ranges of them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/render/RenderHandles.h"

namespace eng {

struct CameraDesc {
  glm::vec3 position{0, 0, -10};
  glm::quat rotation{1, 0, 0, 0};  // identity looks along +z with +y up
  float fovDegrees = 60;           // vertical
  float nearPlane = 0.3f;
  float farPlane = 1000;
  glm::vec4 clearColor{0.5f, 0.7f, 0.9f, 1};
  // Where the 3D pass draws, in drawable pixels: x, y of the bottom-left corner, width, height.
  // Zero width or height: the whole frame. The clear colour still fills the whole frame.
  glm::ivec4 pixelRect{0};
};

struct LightDesc {
  glm::vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
  glm::vec3 color{1, 1, 1};
  glm::vec3 ambient{0.35f, 0.35f, 0.4f};
  // A shadow map follows the camera: it covers what lies within shadowDistance of the eye.
  bool shadows = false;
  float shadowStrength = 0.6f;  // 0: shadows leave the light as it is, 1: only ambient remains
  float shadowDistance = 45;
};

// A gradient behind everything: zenith overhead, horizon at eye level, ground below it. Fog
// should take the horizon colour so far things fade into the sky.
struct SkyDesc {
  bool enabled = false;
  glm::vec3 zenith{0.35f, 0.6f, 0.95f};
  glm::vec3 horizon{0.8f, 0.9f, 1.0f};
  glm::vec3 ground{0.55f, 0.6f, 0.65f};
};

struct FogDesc {
  bool enabled = false;
  glm::vec3 color{0.7f, 0.8f, 0.9f};
  float start = 40;  // linear fog, distances from the camera
  float end = 150;
};

struct MeshDraw {
  MeshHandle mesh;
  Material material;
  glm::mat4 world{1};
};

struct LineDraw {
  std::uint32_t firstPoint = 0;  // range in RenderFrame::linePoints
  std::uint32_t pointCount = 0;
  float width = 0.2f;            // world units
  glm::vec4 color{1};
};

struct ParticleDraw {
  glm::vec3 position{0};
  float size = 0.1f;  // world units across
  glm::vec4 color{1};
};

// UI rectangles are in canvas units (reference pixels), origin top-left, y down.
struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

enum class FillMode : std::uint8_t { None, Horizontal, Vertical, Radial };

struct UiQuad {
  UiRect rect;
  glm::vec4 color{1};
  TextureHandle texture;       // none: plain colour
  glm::vec4 uv{0, 0, 1, 1};    // u0, v0, u1, v1 of the sprite in its texture (v0 at the top)
  FillMode fill = FillMode::None;
  float fillAmount = 1;        // 0..1 of the quad shown
  bool fillFromEnd = false;    // horizontal: from the right; vertical: from the top; radial: counter-clockwise
  float rotationDegrees = 0;   // around the rect's centre, clockwise on screen
  UiRect clip;                 // empty: no clipping (scroll views set it)
};

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

// Part of a rich text shown in another colour: a byte range of the text.
struct TextColorRun {
  std::uint32_t start = 0;
  std::uint32_t length = 0;
  glm::vec4 color{1};
};

struct UiText {
  std::uint32_t textOffset = 0;  // range in RenderFrame::textPool (UTF-8)
  std::uint32_t textLength = 0;
  std::uint32_t firstRun = 0;    // range in RenderFrame::colorRuns
  std::uint32_t runCount = 0;
  UiRect rect;
  float fontSize = 36;           // canvas units, like the rect
  glm::vec4 color{1};
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  bool wrap = true;              // break lines to the rect's width
  UiRect clip;
};

enum class UiItemKind : std::uint8_t { Quad, Text };

// UI draws in painter's order; each refers to one quad or one text.
struct UiItem {
  UiItemKind kind;
  std::uint32_t index;
};

struct RenderFrame {
  glm::ivec2 viewport{540, 960};  // drawable pixels
  CameraDesc camera;
  LightDesc light;
  FogDesc fog;
  SkyDesc sky;
  std::vector<MeshDraw> meshes;
  std::vector<glm::vec3> linePoints;
  std::vector<LineDraw> lines;
  std::vector<ParticleDraw> particles;

  glm::vec2 canvasSize{1080, 1920};  // canvas units spanning the whole viewport
  std::vector<UiQuad> quads;
  std::vector<UiText> texts;
  std::vector<UiItem> ui;
  std::string textPool;
  std::vector<TextColorRun> colorRuns;

  // Empties every list and pool, keeping their storage for the next frame.
  void Clear();

  void AddMesh(MeshHandle mesh, const Material& material, const glm::mat4& world) {
    meshes.push_back({mesh, material, world});
  }
  void AddLine(std::span<const glm::vec3> points, float width, glm::vec4 color);
  void AddParticle(glm::vec3 position, float size, glm::vec4 color) { particles.push_back({position, size, color}); }
  UiQuad& AddQuad(const UiRect& rect, glm::vec4 color, TextureHandle texture = {});
  UiText& AddText(std::string_view utf8, const UiRect& rect, float fontSize, glm::vec4 color,
                  TextAlign align = TextAlign::Left, TextVAlign valign = TextVAlign::Top);
  // Colours bytes [start, start + length) of the text last added; call right after AddText.
  void AddColorRun(std::uint32_t start, std::uint32_t length, glm::vec4 color);

  std::string_view Text(const UiText& t) const { return std::string_view(textPool).substr(t.textOffset, t.textLength); }
  std::span<const glm::vec3> Points(const LineDraw& l) const {
    return std::span<const glm::vec3>(linePoints).subspan(l.firstPoint, l.pointCount);
  }
  std::span<const TextColorRun> Runs(const UiText& t) const {
    return std::span<const TextColorRun>(colorRuns).subspan(t.firstRun, t.runCount);
  }
};

}  // namespace eng

#include "engine/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/DebugOverlay.h"
#include "engine/scene/Log.h"

namespace eng {

namespace {

const char* kMeshVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uWorld;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vColor = aColor;
  vec4 w = uWorld * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = vec2(aUv.x, 1.0 - aUv.y);  // mesh uvs start at the bottom, textures at the top row
  gl_Position = uViewProj * w;
}
)";

const char* kMeshFs = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uShading;  // 0 unlit, 1 flat, 2 lambert
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec3 uFog;  // start, end, on
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
  vec4 base = uColor * vColor * texture(uTex, vUv);
  vec3 rgb = base.rgb;
  if (uShading != 0) {
    vec3 n;
    if (uShading == 1) {
      n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
      if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
    } else {
      n = normalize(vNormal);
    }
    float d = max(dot(n, -uLightDir), 0.0);
    rgb = base.rgb * (uAmbient + uLightColor * d);
  }
  if (uFog.z > 0.5) {
    float f = clamp((length(vWorld - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  oColor = vec4(rgb, base.a);
}
)";

const char* kColorVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kColorFs = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform int uMode;  // 0 solid strip, 1 round soft particle
out vec4 oColor;
void main() {
  float a = 1.0;
  if (uMode == 1) {
    float r = length(vUv - 0.5) * 2.0;
    if (r > 1.0) discard;
    a = 1.0 - smoothstep(0.6, 1.0, r);
  }
  oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aFill;
uniform vec2 uCanvas;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec3 vFill;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vColor = aColor;
  vFill = aFill;
  gl_Position = vec4(aPos.x / uCanvas.x * 2.0 - 1.0, 1.0 - aPos.y / uCanvas.y * 2.0, 0.0, 1.0);
}
)";

// Fill amounts cut the quad in its own 0..1 space (y down): horizontal from the left, vertical from
// the bottom, radial clockwise from the top; fill.z reverses each.
const char* kUiFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec3 vFill;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
  int mode = int(vFill.x + 0.5);
  bool rev = vFill.z > 0.5;
  float t = 0.0;
  if (mode == 1) {
    t = rev ? 1.0 - vLocal.x : vLocal.x;
  } else if (mode == 2) {
    t = rev ? vLocal.y : 1.0 - vLocal.y;
  } else if (mode == 3) {
    vec2 d = vLocal - 0.5;
    t = atan(d.x, -d.y) / 6.28318531;
    if (t < 0.0) t += 1.0;
    if (rev) t = 1.0 - t;
  }
  if (mode != 0 && t > vFill.y) discard;
  oColor = vColor * texture(uTex, vUv);
}
)";

void Attrib(GLuint index, GLint count, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

bool Translucent(const MeshDraw& d) { return d.material.color.a < 0.999f; }

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string fontPath) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(std::move(fontPath)));
  if (!r->Init()) return nullptr;
  return r;
}

GlRenderer::GlRenderer(std::string fontPath) : fonts_(std::move(fontPath)), textCache_(fonts_) {}

GlRenderer::~GlRenderer() {
  meshes_.ForEach([](GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  });
  textures_.ForEach([](GpuTexture& t) { glDeleteTextures(1, &t.id); });
  glDeleteTextures(1, &white_);
  glDeleteVertexArrays(1, &colorVao_);
  glDeleteBuffers(1, &colorVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
}

bool GlRenderer::Init() {
  if (!meshShader_.Build("mesh", kMeshVs, kMeshFs) || !colorShader_.Build("color", kColorVs, kColorFs) ||
      !uiShader_.Build("ui", kUiVs, kUiFs)) {
    return false;
  }
  mu_ = {meshShader_.Uniform("uViewProj"), meshShader_.Uniform("uWorld"),    meshShader_.Uniform("uNormalMat"),
         meshShader_.Uniform("uColor"),    meshShader_.Uniform("uShading"),  meshShader_.Uniform("uLightDir"),
         meshShader_.Uniform("uLightColor"), meshShader_.Uniform("uAmbient"), meshShader_.Uniform("uCamPos"),
         meshShader_.Uniform("uFog"),      meshShader_.Uniform("uFogColor"), meshShader_.Uniform("uTex")};
  cu_ = {colorShader_.Uniform("uViewProj"), colorShader_.Uniform("uMode")};
  uu_ = {uiShader_.Uniform("uCanvas"), uiShader_.Uniform("uTex")};

  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &colorVao_);
  glGenBuffers(1, &colorVbo_);
  glBindVertexArray(colorVao_);
  glBindBuffer(GL_ARRAY_BUFFER, colorVbo_);
  Attrib(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
  Attrib(1, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));
  Attrib(2, 2, sizeof(ColorVertex), offsetof(ColorVertex, uv));

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  Attrib(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
  Attrib(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
  Attrib(2, 2, sizeof(UiVertex), offsetof(UiVertex, local));
  Attrib(3, 4, sizeof(UiVertex), offsetof(UiVertex, color));
  Attrib(4, 3, sizeof(UiVertex), offsetof(UiVertex, fill));
  glBindVertexArray(0);

  colorVerts_.reserve(4096);
  uiVerts_.reserve(4096);
  if (const GLubyte* v = glGetString(GL_VERSION)) Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(v));
  return true;
}

MeshHandle GlRenderer::CreateMesh(const Mesh& mesh) {
  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  Attrib(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
  Attrib(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  Attrib(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
  Attrib(3, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(mesh.indices.size());
  return {meshes_.Add(g)};
}

void GlRenderer::ReleaseMesh(MeshHandle mesh) {
  if (GpuMesh* g = meshes_.Find(mesh.id)) {
    glDeleteVertexArrays(1, &g->vao);
    glDeleteBuffers(1, &g->vbo);
    glDeleteBuffers(1, &g->ibo);
    meshes_.Remove(mesh.id);
  }
}

TextureHandle GlRenderer::CreateTexture(const Image& image) {
  if (image.Empty()) return {};
  GpuTexture t;
  t.size = {image.width, image.height};
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return {textures_.Add(t)};
}

void GlRenderer::ReleaseTexture(TextureHandle texture) {
  if (GpuTexture* t = textures_.Find(texture.id)) {
    glDeleteTextures(1, &t->id);
    textures_.Remove(texture.id);
  }
}

glm::ivec2 GlRenderer::TextureSize(TextureHandle texture) const {
  const GpuTexture* t = textures_.Find(texture.id);
  return t ? t->size : glm::ivec2(0);
}

unsigned GlRenderer::TextureId(TextureHandle t) const {
  if (!t) return white_;
  const GpuTexture* g = textures_.Find(t.id);
  return g ? g->id : white_;
}

void GlRenderer::Render(const RenderFrame& f) {
  const std::uint64_t frames = stats_.frames + 1;
  stats_ = RenderStats{};
  stats_.frames = frames;
  viewport_ = glm::max(f.viewport, glm::ivec2(1));

  glViewport(0, 0, viewport_.x, viewport_.y);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const auto& cc = f.camera.clearColor;
  glClearColor(cc.r, cc.g, cc.b, cc.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const float aspect = static_cast<float>(viewport_.x) / static_cast<float>(viewport_.y);
  const glm::mat4 viewProj = ProjectionMatrix(f.camera, aspect) * ViewMatrix(f.camera);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from the front (left-handed)
  glDisable(GL_BLEND);
  DrawMeshes(f, viewProj, false);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawMeshes(f, viewProj, true);
  glDisable(GL_CULL_FACE);
  DrawLinesAndParticles(f, viewProj);

  glDisable(GL_DEPTH_TEST);
  DrawUi(f);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  textCache_.EndFrame();

  if (overlay_) overlay_->Render();
}

void GlRenderer::DrawMeshes(const RenderFrame& f, const glm::mat4& viewProj, bool transparent) {
  order_.clear();
  for (std::uint32_t i = 0; i < f.meshes.size(); ++i) {
    if (Translucent(f.meshes[i]) == transparent) order_.push_back(i);
  }
  if (order_.empty()) return;
  if (transparent) {
    // Far to near, so blended surfaces cover what is behind them.
    const glm::vec3 cam = f.camera.position;
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
      const glm::vec3 pa(f.meshes[a].world[3]), pb(f.meshes[b].world[3]);
      return glm::dot(pa - cam, pa - cam) > glm::dot(pb - cam, pb - cam);
    });
  }
  meshShader_.Use();
  glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  const glm::vec3 lightDir = glm::normalize(f.light.direction);
  glUniform3fv(mu_.lightDir, 1, glm::value_ptr(lightDir));
  glUniform3fv(mu_.lightColor, 1, glm::value_ptr(f.light.color));
  glUniform3fv(mu_.ambient, 1, glm::value_ptr(f.light.ambient));
  glUniform3fv(mu_.camPos, 1, glm::value_ptr(f.camera.position));
  glUniform3fv(mu_.fogColor, 1, glm::value_ptr(f.fog.color));
  glUniform1i(mu_.tex, 0);
  glActiveTexture(GL_TEXTURE0);
  for (std::uint32_t i : order_) {
    const MeshDraw& d = f.meshes[i];
    const GpuMesh* g = meshes_.Find(d.mesh.id);
    if (!g) {
      ++stats_.skipped;
      continue;
    }
    glUniformMatrix4fv(mu_.world, 1, GL_FALSE, glm::value_ptr(d.world));
    const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(d.world));
    glUniformMatrix3fv(mu_.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    glUniform4fv(mu_.color, 1, glm::value_ptr(d.material.color));
    glUniform1i(mu_.shading, static_cast<int>(d.material.shading));
    const bool fog = f.fog.enabled && d.material.fog;
    glUniform3f(mu_.fog, f.fog.start, f.fog.end, fog ? 1.0f : 0.0f);
    glBindTexture(GL_TEXTURE_2D, TextureId(d.material.texture));
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.meshDraws;
    stats_.triangles += static_cast<std::uint32_t>(g->indexCount / 3);
  }
}

void GlRenderer::DrawLinesAndParticles(const RenderFrame& f, const glm::mat4& viewProj) {
  colorVerts_.clear();
  const glm::vec3 cam = f.camera.position;
  // Lines: a strip facing the camera, widened sideways at each point.
  for (const LineDraw& l : f.lines) {
    const auto pts = f.Points(l);
    if (pts.size() < 2) continue;
    ++stats_.lines;
    glm::vec3 prevL{0}, prevR{0};
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const glm::vec3 tangent = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
      glm::vec3 side = glm::cross(tangent, cam - pts[i]);
      const float len = glm::length(side);
      side = len > 1e-6f ? side * (0.5f * l.width / len) : glm::vec3(0.5f * l.width, 0, 0);
      const glm::vec3 L = pts[i] - side, R = pts[i] + side;
      if (i > 0) {
        colorVerts_.push_back({prevL, l.color, {0, 0}});
        colorVerts_.push_back({prevR, l.color, {1, 0}});
        colorVerts_.push_back({R, l.color, {1, 1}});
        colorVerts_.push_back({prevL, l.color, {0, 0}});
        colorVerts_.push_back({R, l.color, {1, 1}});
        colorVerts_.push_back({L, l.color, {0, 1}});
      }
      prevL = L;
      prevR = R;
    }
  }
  const std::size_t lineVerts = colorVerts_.size();
  // Particles: squares spanned by the camera's right and up axes.
  const glm::vec3 right = f.camera.rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = f.camera.rotation * glm::vec3(0, 1, 0);
  for (const ParticleDraw& p : f.particles) {
    const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    const glm::vec3 a = p.position - r - u, b = p.position + r - u, c = p.position + r + u, d = p.position - r + u;
    colorVerts_.push_back({a, p.color, {0, 0}});
    colorVerts_.push_back({b, p.color, {1, 0}});
    colorVerts_.push_back({c, p.color, {1, 1}});
    colorVerts_.push_back({a, p.color, {0, 0}});
    colorVerts_.push_back({c, p.color, {1, 1}});
    colorVerts_.push_back({d, p.color, {0, 1}});
  }
  stats_.particles = static_cast<std::uint32_t>(f.particles.size());
  if (colorVerts_.empty()) return;
  colorShader_.Use();
  glUniformMatrix4fv(cu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(colorVao_);
  glBindBuffer(GL_ARRAY_BUFFER, colorVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colorVerts_.size() * sizeof(ColorVertex)),
               colorVerts_.data(), GL_STREAM_DRAW);
  if (lineVerts > 0) {
    // The route lies on the ground: it writes depth so it does not flicker with itself.
    glDepthMask(GL_TRUE);
    glUniform1i(cu_.mode, 0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVerts));
    glDepthMask(GL_FALSE);
  }
  if (colorVerts_.size() > lineVerts) {
    glUniform1i(cu_.mode, 1);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(lineVerts), static_cast<GLsizei>(colorVerts_.size() - lineVerts));
  }
}

void GlRenderer::PushUiQuad(const UiRect& r, const glm::vec4& uv, glm::vec4 color, FillMode fill, float amount,
                            bool fromEnd, float rotationDegrees) {
  const glm::vec3 fillv(static_cast<float>(fill), std::clamp(amount, 0.0f, 1.0f), fromEnd ? 1.0f : 0.0f);
  glm::vec2 p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  if (rotationDegrees != 0) {
    const glm::vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const float a = glm::radians(rotationDegrees), cs = std::cos(a), sn = std::sin(a);
    for (auto& q : p) {
      const glm::vec2 d = q - c;
      q = c + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    }
  }
  const glm::vec2 t[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  const glm::vec2 l[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k : {0, 1, 2, 0, 2, 3}) uiVerts_.push_back({p[k], t[k], l[k], color, fillv});
}

void GlRenderer::FlushUi() {
  if (uiVerts_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, uiTexture_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts_.size() * sizeof(UiVertex)), uiVerts_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVerts_.size()));
  uiVerts_.clear();
}

void GlRenderer::SetUiState(unsigned texture, const UiRect& clip, const RenderFrame& f) {
  const bool sameClip = clip.x == uiClip_.x && clip.y == uiClip_.y && clip.w == uiClip_.w && clip.h == uiClip_.h;
  if (texture == uiTexture_ && sameClip) return;
  FlushUi();
  uiTexture_ = texture;
  if (sameClip) return;
  uiClip_ = clip;
  if (clip.Empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const float sx = static_cast<float>(viewport_.x) / f.canvasSize.x;
  const float sy = static_cast<float>(viewport_.y) / f.canvasSize.y;
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(std::floor(clip.x * sx)),
            static_cast<GLint>(std::floor(static_cast<float>(viewport_.y) - (clip.y + clip.h) * sy)),
            static_cast<GLsizei>(std::ceil(clip.w * sx)), static_cast<GLsizei>(std::ceil(clip.h * sy)));
}

void GlRenderer::DrawUi(const RenderFrame& f) {
  if (f.ui.empty() || f.canvasSize.x <= 0 || f.canvasSize.y <= 0) return;
  uiShader_.Use();
  glUniform2f(uu_.canvas, f.canvasSize.x, f.canvasSize.y);
  glUniform1i(uu_.tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glDisable(GL_SCISSOR_TEST);
  uiVerts_.clear();
  uiTexture_ = white_;
  uiClip_ = UiRect{};
  // Texts rasterise at the size they appear on screen, so they stay sharp in any window.
  const float sx = static_cast<float>(viewport_.x) / f.canvasSize.x;
  const float sy = static_cast<float>(viewport_.y) / f.canvasSize.y;
  for (const UiItem& item : f.ui) {
    if (item.kind == UiItemKind::Quad) {
      const UiQuad& q = f.quads[item.index];
      ++stats_.uiQuads;
      if (q.rect.Empty() || q.color.a <= 0) continue;
      if (q.texture && !textures_.Find(q.texture.id)) ++stats_.skipped;
      SetUiState(TextureId(q.texture), q.clip, f);
      PushUiQuad(q.rect, q.texture ? q.uv : glm::vec4(0, 0, 1, 1), q.color, q.fill, q.fillAmount, q.fillFromEnd,
                 q.rotationDegrees);
      continue;
    }
    const UiText& t = f.texts[item.index];
    ++stats_.uiTexts;
    if (t.textLength == 0 || t.color.a <= 0) continue;
    const int px = FontLibrary::PixelSize(t.fontSize * sy);
    const int wrap = t.wrap ? static_cast<int>(t.rect.w * sx) : 0;
    const auto runs = f.Runs(t);
    const GlTextTexture* tex = textCache_.Get(f.Text(t), px, wrap, t.align, runs, t.color);
    if (!tex) continue;
    const float w = static_cast<float>(tex->width) / sx, h = static_cast<float>(tex->height) / sy;
    UiRect r{t.rect.x, t.rect.y, w, h};
    if (t.align == TextAlign::Center) r.x += (t.rect.w - w) * 0.5f;
    if (t.align == TextAlign::Right) r.x += t.rect.w - w;
    if (t.valign == TextVAlign::Middle) r.y += (t.rect.h - h) * 0.5f;
    if (t.valign == TextVAlign::Bottom) r.y += t.rect.h - h;
    // Keep glyphs on whole pixels so they are not blurred by filtering.
    r.x = std::round(r.x * sx) / sx;
    r.y = std::round(r.y * sy) / sy;
    SetUiState(tex->texture, t.clip, f);
    const glm::vec4 tint = runs.empty() ? t.color : glm::vec4(1, 1, 1, t.color.a);
    PushUiQuad(r, {0, 0, 1, 1}, tint, FillMode::None, 1, false, 0);
  }
  FlushUi();
}

Image GlRenderer::ReadPixels() const {
  Image img;
  img.width = viewport_.x;
  img.height = viewport_.y;
  img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  img.FlipRows();  // GL rows start at the bottom, PNG rows at the top
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

bool GlRenderer::SaveScreenshot(const std::string& path) const {
  const Image img = ReadPixels();
  if (img.Empty() || !img.SavePng(path)) {
    Log::Error("Cannot write screenshot " + path);
    return false;
  }
  Log::Info("Screenshot written to " + path);
  return true;
}

}  // namespace eng

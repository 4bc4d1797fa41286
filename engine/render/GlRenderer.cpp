/*
 * Draws a RenderFrame with OpenGL ES 3.0, using the shader sources held here as strings. Render
 * runs the passes in a fixed order: batching with one instance upload, shadow map, opaque meshes,
 * sky, translucent meshes, lines and particles, edge smoothing, and the UI last. Meshes and
 * textures are uploaded ahead and named by handles that are looked up again when drawing, so a
 * released mesh is skipped and a released texture turns white. The passes share shadowMat_, the
 * instance buffer and the state_ cache, so each relies on what earlier ones left behind. The GL
 * context must be current throughout.
 */
#include "engine/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/DebugOverlay.h"
#include "engine/scene/Log.h"

namespace eng {

namespace {

// A matrix attribute takes one location per column: iWorld fills 4 to 7, iNormal 8 to 10, and
// iColor sits at 11. These numbers must agree with kInstanceWorld, kInstanceNormal and
// kInstanceColor, and kDepthVs reads iWorld from the same place because both programs draw from
// the same vertex arrays.
const char* kMeshVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iWorld;   // per instance, as are the two below
layout(location = 8) in mat3 iNormal;
layout(location = 11) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec2 uUvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vColor = aColor * iColor;
  vec4 w = iWorld * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = iNormal * aNormal;
  vUv = vec2(aUv.x, 1.0 - aUv.y) * uUvScale;  // mesh uvs start at the bottom, textures at the top row
  gl_Position = uViewProj * w;
}
)";

// Lit surfaces take the directional light through the shadow map (a filtered tap, so edges are
// not stair-stepped), a hemisphere ambient (brighter facing up) and linear fog.
const char* kMeshFs = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform int uShading;  // 0 unlit, 1 flat, 2 lambert
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec3 uFog;  // start, end, on
uniform vec3 uFogColor;
uniform mat4 uShadowMat;  // world to shadow-map texture space
uniform vec4 uShadow;     // on, strength, texel size, fade distance
out vec4 oColor;
float Lit(float ndl) {
  if (uShadow.x < 0.5 || ndl <= 0.0) return 1.0;
  vec4 p = uShadowMat * vec4(vWorld, 1.0);
  vec3 s = p.xyz / p.w;
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  float bias = 0.0008 + 0.0025 * (1.0 - ndl);
  // One filtered tap (the sampler compares and blends 2x2 texels) at an explicit level: it sits
  // in a branch, where implicit derivatives are undefined.
  float sum = 4.0 * textureLod(uShadowMap, vec3(s.xy, s.z - bias), 0.0);
  float fade = smoothstep(uShadow.w * 0.8, uShadow.w, length(vWorld - uCamPos));
  return mix(1.0 - uShadow.y * (1.0 - sum * 0.25), 1.0, fade);
}
void main() {
  vec4 base = vColor * texture(uTex, vUv);
  vec3 rgb = base.rgb;
  // Normals and the shadow lookup stay out of branches: derivatives there are undefined.
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
  if (uShading == 2) n = normalize(vNormal);
  float d = max(dot(n, -uLightDir), 0.0);
  float lit = Lit(d);
  if (uShading != 0) {
    vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
    rgb = base.rgb * (ambient + uLightColor * d * lit);
  }
  if (uFog.z > 0.5) {
    float f = clamp((length(vWorld - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  oColor = vec4(rgb, base.a);
}
)";

// Depth only, from the light: what casts shadows.
const char* kDepthVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 iWorld;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (iWorld * vec4(aPos, 1.0)); }
)";

// Nothing to output: the rasteriser writes the depth by itself and the shadow framebuffer has no
// colour attachment.
const char* kDepthFs = R"(#version 300 es
precision mediump float;
void main() {}
)";

// One triangle over the whole screen at the far plane, drawn after the opaque meshes so only
// the pixels nothing covered pay for it.
const char* kSkyVs = R"(#version 300 es
const vec2 kCorners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec2 vNdc;
void main() {
  vNdc = kCorners[gl_VertexID];
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 oColor;
void main() {
  vec4 w = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  float y = normalize(w.xyz / w.w - uCamPos).y;
  vec3 c = y >= 0.0 ? mix(uHorizon, uZenith, pow(y, 0.55)) : mix(uHorizon, uGround, min(-y * 6.0, 1.0));
  oColor = vec4(c, 1.0);
}
)";

// Serves both line strips and particles. Their vertices are computed on the CPU in world space, so
// there is no world matrix here.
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

// In particle mode r is 0 at the centre of the square and 1 at the middle of each side, so the
// corners (about 1.41) are discarded. Alpha stays full up to r = 0.6 and then falls smoothly,
// reaching one half at 0.8 and zero at 1.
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

// Positions are canvas units with y pointing down. On a 540x960 canvas, (0, 0) maps to clip (-1,
// 1), the top left, and (270, 480) to the centre (0, 0).
const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aFill;
uniform vec2 uCanvas;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vFill;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vColor = aColor;
  vFill = aFill;
  gl_Position = vec4(aPos.x / uCanvas.x * 2.0 - 1.0, 1.0 - aPos.y / uCanvas.y * 2.0, 0.0, 1.0);
}
)";

// Fill amounts cut the quad in its own 0..1 space (y down): horizontal from the left, vertical from
// the bottom, radial clockwise from the top; fill.z reverses each. fill.w picks the texture: the
// sprite's (unit 0) or the text atlas page (unit 1), so sprites and texts share a draw call.
const char* kUiFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec4 vFill;
uniform sampler2D uTex;
uniform sampler2D uText;
out vec4 oColor;
void main() {
  // Both read outside any branch, where the sprite's mip level is picked as before; a text page
  // has no mip levels, so its tap is a cheap one.
  vec4 sprite = texture(uTex, vUv);
  vec4 text = texture(uText, vUv);
  vec4 texel = vFill.w > 0.5 ? text : sprite;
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
  oColor = vColor * texel;
}
)";

// Edge smoothing after the 3D pass: the scene went to a texture; this pass blurs only along the
// edges it finds from the luminance of the neighbouring pixels (the usual fast approximate
// anti-aliasing), far cheaper than multisampling on a software rasteriser.
const char* kEdgeFs = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 oColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(vec2 uv) { return textureLod(uScene, uv, 0.0).rgb; }
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  vec3 m = At(uv);
  vec3 nw = At(uv + vec2(-1.0, -1.0) * uTexel), ne = At(uv + vec2(1.0, -1.0) * uTexel);
  vec3 sw = At(uv + vec2(-1.0, 1.0) * uTexel), se = At(uv + vec2(1.0, 1.0) * uTexel);
  float lm = Luma(m), lnw = Luma(nw), lne = Luma(ne), lsw = Luma(sw), lse = Luma(se);
  float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
  float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
  if (hi - lo < max(0.04, hi * 0.125)) {
    oColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
  float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (At(uv + dir * (1.0 / 3.0 - 0.5)) + At(uv + dir * (2.0 / 3.0 - 0.5)));
  vec3 b = a * 0.5 + 0.25 * (At(uv - dir * 0.5) + At(uv + dir * 0.5));
  float lb = Luma(b);
  oColor = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

// Describes one float attribute of the buffer now bound to GL_ARRAY_BUFFER and stores that in the
// bound vertex array, so both must be bound first. `offset` counts bytes from the start of a
// vertex.
void Attrib(GLuint index, GLint count, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

constexpr GLuint kInstanceWorld = 4, kInstanceNormal = 8, kInstanceColor = 11;

// Points the instance attributes of the bound vertex array at `offset` in the bound array buffer
// (ES 3.0 has no base instance, so each batch moves the pointers instead).
void PointInstances(std::size_t offset) {
  constexpr GLsizei stride = sizeof(MeshInstance);
  // One pointer per matrix column, each 16 bytes after the last, since a vertex attribute holds at
  // most four floats.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kInstanceWorld + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(MeshInstance, world) + c * sizeof(glm::vec4)));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(kInstanceNormal + c, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(MeshInstance, normal) + c * sizeof(glm::vec3)));
  glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset + offsetof(MeshInstance, color)));
}

constexpr int kShadowMapSize = 1024;

// An orthographic box along the light around the part of the view within `distance` of the eye.
// Its centre moves in whole shadow-map texels, so shadow edges do not crawl as the camera moves.
glm::mat4 LightViewProj(const RenderFrame& f, float aspect, glm::vec3& centreOut, float& radiusOut) {
  const CameraDesc& c = f.camera;
  // Staying at least one unit beyond the near plane keeps the slice from collapsing when the
  // shadow distance is tiny or zero; `distance` is also a divisor below.
  const float distance = std::max(f.light.shadowDistance, c.nearPlane + 1.f);
  const float tanY = std::tan(glm::radians(c.fovDegrees) * 0.5f), tanX = tanY * aspect;
  const glm::vec3 fwd = c.rotation * glm::vec3(0, 0, 1);
  // The bounding sphere of the view's slice from the eye to `distance`.
  const float farHalf = distance * std::sqrt(1.f + tanX * tanX + tanY * tanY);
  // The expression reduces to farHalf² / (2 · distance), the point on the view axis equally far
  // from the eye and the far corners; the min keeps it inside the slice. With distance 10 and both
  // tangents 0.5, farHalf² is 150, so along = 7.5 and the radius is 7.5. With both tangents 1,
  // farHalf² is 300: 15 is cut to 10 and the radius is √200, about 14.1.
  const float along = std::min(distance, 0.5f * (distance + (farHalf * farHalf - distance * distance) / distance));
  glm::vec3 centre = c.position + fwd * along;
  float radius = std::sqrt(std::max(farHalf * farHalf + along * along - 2.f * along * distance, along * along));
  // Rounding up can only enlarge the sphere, so the slice still fits: 7.5 becomes 8, and 14.1
  // becomes 15.
  radius = std::ceil(radius);
  centreOut = centre;
  radiusOut = radius;
  const glm::vec3 dir = glm::normalize(f.light.direction);
  // A view matrix cannot be built when the up vector is parallel to the view direction, so a
  // nearly vertical light uses z as its up axis.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const float back = radius + 60.f;  // room for casters behind the slice (a tall tower, a bridge)
  glm::mat4 view = glm::lookAtLH(centre - dir * back, centre, up);
  const float texel = 2.f * radius / static_cast<float>(kShadowMapSize);
  glm::vec4 origin = view * glm::vec4(centre, 1);
  const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
  view = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0)) * view;
  // The light's eye sits `back` units before the centre, so the far side of the sphere is at back
  // + radius. With radius 15 that is 75 + 15 = 90 units of depth.
  return glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, back + radius) * view;
}

}  // namespace

// Needs a current ES 3.0 context. Returns null when Init fails, which happens when one of the
// shaders does not build; a missing shadow map is not a failure.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string fontPath) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(std::move(fontPath)));
  if (!r->Init()) return nullptr;
  return r;
}

// textCache_ is constructed from fonts_, so fonts_ has to be declared before it in the class:
// members are initialised in declaration order, not in the order written here.
GlRenderer::GlRenderer(std::string fontPath) : fonts_(std::move(fontPath)), textCache_(fonts_) {}

// The delete calls go to the current context, so the renderer has to be destroyed while its
// context still exists and is current. Names that are 0, such as shadowFbo_ after its set-up
// failed, are ignored by GL.
GlRenderer::~GlRenderer() {
  meshes_.ForEach([](GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  });
  textures_.ForEach([](GpuTexture& t) { glDeleteTextures(1, &t.id); });
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &shadowTex_);
  glDeleteFramebuffers(1, &shadowFbo_);
  ReleaseSceneTarget();
  glDeleteSamplers(1, &repeatSampler_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteVertexArrays(1, &colorVao_);
  glDeleteBuffers(1, &colorVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteBuffers(1, &instanceVbo_);
}

// Builds the programs first and stops at the first that fails, before any other GL object is made.
// The sky's vertex shader is used twice, since edge smoothing also needs one triangle covering the
// target.
bool GlRenderer::Init() {
  if (!meshShader_.Build("mesh", kMeshVs, kMeshFs) || !colorShader_.Build("color", kColorVs, kColorFs) ||
      !uiShader_.Build("ui", kUiVs, kUiFs) || !depthShader_.Build("depth", kDepthVs, kDepthFs) ||
      !skyShader_.Build("sky", kSkyVs, kSkyFs) || !edgeShader_.Build("edges", kSkyVs, kEdgeFs)) {
    return false;
  }
  // These lists fill the uniform structs by position, so their order has to follow the order of
  // the struct fields; a swap would compile and send values to the wrong uniform.
  mu_ = {meshShader_.Uniform("uViewProj"), meshShader_.Uniform("uShading"),  meshShader_.Uniform("uLightDir"),
         meshShader_.Uniform("uLightColor"), meshShader_.Uniform("uAmbient"), meshShader_.Uniform("uCamPos"),
         meshShader_.Uniform("uFog"),      meshShader_.Uniform("uFogColor"), meshShader_.Uniform("uTex"),
         meshShader_.Uniform("uUvScale"),  meshShader_.Uniform("uShadowMap"), meshShader_.Uniform("uShadowMat"),
         meshShader_.Uniform("uShadow")};
  du_ = {depthShader_.Uniform("uLightViewProj")};
  eu_ = {edgeShader_.Uniform("uScene"), edgeShader_.Uniform("uTexel")};
  su_ = {skyShader_.Uniform("uInvViewProj"), skyShader_.Uniform("uCamPos"), skyShader_.Uniform("uZenith"),
         skyShader_.Uniform("uHorizon"), skyShader_.Uniform("uGround")};
  cu_ = {colorShader_.Uniform("uViewProj"), colorShader_.Uniform("uMode")};
  uu_ = {uiShader_.Uniform("uCanvas"), uiShader_.Uniform("uTex"), uiShader_.Uniform("uText")};

  // One white texel stands in wherever there is no texture. Multiplying by it leaves the vertex
  // colour as it is, so untextured draws need no shader of their own.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mip levels, so a plain one is set. A 1x1 image is its
  // own full mip chain, which is why the texel also works under the mipmapping repeatSampler_.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // A sampler object overrides the wrap and filter settings stored in a texture. Mesh passes bind
  // this one to tile their textures, while the same textures stay clamped elsewhere.
  glGenSamplers(1, &repeatSampler_);
  // One mip level per lookup: half the texel reads of trilinear, which shows on software GL.
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);

  // The shadow map: depth compared in the sampler, filtered, so one tap already blends 2x2.
  // Sixteen bits over the sun's short box are finer than its texels, at half the memory of 24
  // (which software GL keeps in 32).
  glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup returns how much of the 2x2 texels lies at or beyond the
  // reference depth: 1 is fully lit, 0 fully shadowed. ES 3.0 also allows linear filtering on a
  // depth texture only in this mode.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  // The framebuffer holds depth alone, so colour drawing and reading are both turned off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Warning("Renderer: no shadow map on this context; drawing without shadows");
    // A zero shadowFbo_ is what Render tests to skip shadows. The texture itself is kept, so
    // DrawMeshes can still bind it to the shadow sampler.
    glDeleteFramebuffers(1, &shadowFbo_);
    shadowFbo_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Stays without attributes: the full-screen triangle takes its corners from gl_VertexID. The sky
  // and the edge pass both draw with it.
  glGenVertexArrays(1, &skyVao_);

  // Has to exist before the first CreateMesh, which records this buffer in each mesh's vertex
  // array.
  glGenBuffers(1, &instanceVbo_);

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
  Attrib(4, 4, sizeof(UiVertex), offsetof(UiVertex, fill));
  glBindVertexArray(0);

  // Room for 682 quads at six vertices each before the vectors first have to grow.
  colorVerts_.reserve(4096);
  uiVerts_.reserve(4096);
  if (const GLubyte* v = glGetString(GL_VERSION)) Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(v));
  return true;
}

// Uploads the mesh once as static data and records its whole vertex layout in one vertex array,
// including the instance attributes read from the shared instanceVbo_. Drawing then only has to
// move the instance pointers. An empty mesh still gets a handle, with no indices to draw.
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
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Enables locations 4 to 11, the columns of both matrices and the colour. A divisor of 1
  // advances them once per instance instead of once per vertex.
  for (GLuint a = kInstanceWorld; a <= kInstanceColor; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  PointInstances(0);
  // The index buffer binding is part of the vertex array, so it is made while g.vao is bound, and
  // the array is unbound only afterwards.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(mesh.indices.size());
  // The sphere is centred on the bounding box and reaches the farthest vertex, which is never
  // larger than the sphere around the box's corners. BatchMeshes moves it into the world for
  // culling.
  const Bounds b = mesh.ComputeBounds();
  g.centre = b.Center();
  for (const MeshVertex& v : mesh.vertices) g.radius = std::max(g.radius, glm::length(v.position - g.centre));
  g.bytes = mesh.vertices.size() * sizeof(MeshVertex) + mesh.indices.size() * sizeof(std::uint32_t);
  bufferBytes_ += g.bytes;
  // Uploads happen between frames, so their bytes wait here until the next Render puts them in its
  // statistics.
  pendingUpload_ += g.bytes;
  return {meshes_.Add(g)};
}

// An unknown or already released handle does nothing, so the byte count is lowered once per mesh.
void GlRenderer::ReleaseMesh(MeshHandle mesh) {
  if (GpuMesh* g = meshes_.Find(mesh.id)) {
    glDeleteVertexArrays(1, &g->vao);
    glDeleteBuffers(1, &g->vbo);
    glDeleteBuffers(1, &g->ibo);
    bufferBytes_ -= g->bytes;
    meshes_.Remove(mesh.id);
  }
}

// Expects tightly packed RGBA rows, four bytes per pixel. An empty image gives the null handle,
// which later draws as white.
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
  const std::uint64_t base = static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) * 4;
  // A 256x256 image has 262144 base bytes and counts as 349525 with its mips. Only the base is
  // added to pendingUpload_, because GL generates the smaller levels itself.
  t.bytes = base * 4 / 3;  // the mip chain adds a third
  textureBytes_ += t.bytes;
  pendingUpload_ += base;
  return {textures_.Add(t)};
}

void GlRenderer::ReleaseTexture(TextureHandle texture) {
  if (GpuTexture* t = textures_.Find(texture.id)) {
    glDeleteTextures(1, &t->id);
    textureBytes_ -= t->bytes;
    textures_.Remove(texture.id);
  }
}

glm::ivec2 GlRenderer::TextureSize(TextureHandle texture) const {
  const GpuTexture* t = textures_.Find(texture.id);
  return t ? t->size : glm::ivec2(0);
}

// Fills the buffer currently bound to GL_ARRAY_BUFFER, and `capacity` must be the counter that
// belongs to it. Sent 6000, 4000 and then 9000 bytes, it allocates on the first and third calls,
// and the third adds 3000 to streamBytes_. Vertex arrays refer to the buffer by name, so they stay
// valid when its store is replaced.
void GlRenderer::Stream(const void* data, std::size_t bytes, std::size_t& capacity) {
  // The buffer grows to the largest frame and is then overwritten in place, as a phone's driver
  // prefers to a new store each frame.
  if (bytes > capacity) {
    streamBytes_ += bytes - capacity;
    capacity = bytes;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  stats_.bytesUploaded += bytes;
}

// Estimates the memory of the renderer's own targets. With the 1024 shadow map (2097152 bytes) and
// a 540x960 scene target at 8 bytes per pixel (4147200), the total is 6244356, including the white
// texel.
std::uint64_t GlRenderer::TargetBytes() const {
  constexpr std::uint64_t kShadowTexel = 2, kColourTexel = 4, kDepthTexel = 4;
  const std::uint64_t shadow = shadowTex_ ? kShadowMapSize * kShadowMapSize * kShadowTexel : 0;
  const std::uint64_t pixels = static_cast<std::uint64_t>(sceneSize_.x) * static_cast<std::uint64_t>(sceneSize_.y);
  return shadow + (sceneFbo_ ? pixels * (kColourTexel + kDepthTexel) : 0) + 4;  // + the white texel
}

// Books the time since the previous lap to `pass`. GL only queues commands, so glFinish waits
// until they are done; without it the cost would land in a later pass. That wait slows the frame,
// so it happens only with passTiming_ on.
void GlRenderer::Lap(FramePass pass) {
  if (!passTiming_) return;
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  stats_.passMs[static_cast<int>(pass)] += std::chrono::duration<float, std::milli>(now - lapStart_).count();
  lapStart_ = now;
}

// Never yields 0: a null handle and one whose texture was released both give the white texel, so
// drawing can go on.
unsigned GlRenderer::TextureId(TextureHandle t) const {
  if (!t) return white_;
  const GpuTexture* g = textures_.Find(t.id);
  return g ? g->id : white_;
}

// Draws one frame into the window's framebuffer but does not show it. The statistics are cleared
// here except for the frame counter, so the numbers read afterwards belong to this frame.
void GlRenderer::Render(const RenderFrame& f) {
  const std::uint64_t frames = stats_.frames + 1;
  stats_ = RenderStats{};
  stats_.frames = frames;
  // At least one pixel each way: a window of zero size would otherwise lead to zero-sized targets
  // and division by zero.
  viewport_ = glm::max(f.viewport, glm::ivec2(1));

  stats_.bytesUploaded = pendingUpload_;
  pendingUpload_ = 0;
  if (passTiming_) {
    glFinish();  // what came before this frame is not its cost
    lapStart_ = std::chrono::steady_clock::now();
  }

  sceneTarget_ = smoothEdges_ ? SceneTarget(viewport_) : 0;
  // Comes after SceneTarget, which can bind a texture with a direct GL call that state_ does not
  // see. The same holds for what happened between frames, such as texture uploads.
  state_.Forget();
  state_.ResetCounts();
  glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_);
  glViewport(0, 0, viewport_.x, viewport_.y);
  glDisable(GL_SCISSOR_TEST);
  // glClear obeys the depth mask and the scissor box, so both are reset first; with depth writes
  // off, the old depth would survive. It ignores the viewport, which is why the whole frame gets
  // the clear colour.
  state_.DepthWrite(true);
  const auto& cc = f.camera.clearColor;
  glClearColor(cc.r, cc.g, cc.b, cc.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // The 3D pass keeps to the camera's rect; what lies outside it keeps the clear colour.
  const glm::ivec4 view = ViewportRect(f.camera, viewport_);
  glViewport(view.x, view.y, view.z, view.w);
  const float aspect = static_cast<float>(view.z) / static_cast<float>(view.w);
  const glm::mat4 viewProj = ProjectionMatrix(f.camera, aspect) * ViewMatrix(f.camera);

  state_.DepthTest(true);
  // The sky is drawn at depth 1, the same value the buffer is cleared to, so a strict less-than
  // test would reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  state_.Blend(false);
  frame_ = &f;
  const bool shadows = f.light.shadows && shadowFbo_;
  // Computed before batching because BatchMeshes culls the shadow casters against this matrix. At
  // this point it leads to the light's clip space; DrawShadowMap later changes it for sampling.
  if (shadows) shadowMat_ = LightViewProj(f, aspect, shadowCentre_, shadowRadius_);
  const auto batching = std::chrono::steady_clock::now();
  BatchMeshes(f, viewProj, shadows);
  stats_.batchingMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - batching).count();
  Lap(FramePass::Batching);
  // Byte offsets into the shared instance buffer, in the order BatchMeshes writes it: shadow,
  // opaque, translucent. With 10 shadow and 20 opaque instances, the translucent ones start at
  // instance 30.
  const std::size_t opaqueBase = shadowBatches_.Instances().size() * sizeof(MeshInstance);
  const std::size_t translucentBase = opaqueBase + opaqueBatches_.Instances().size() * sizeof(MeshInstance);
  if (shadows) {
    shadowFrame_ = DrawShadowMap();
    Lap(FramePass::Shadow);
    // The shadow pass set its own viewport, so the camera's rect has to be put back.
    glViewport(view.x, view.y, view.z, view.w);
  } else {
    shadowFrame_ = false;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from the front (left-handed)
  DrawMeshes(f, viewProj, opaqueBatches_, opaqueBase);
  Lap(FramePass::Opaque);
  if (f.sky.enabled) DrawSky(f, viewProj);
  Lap(FramePass::Sky);

  state_.Blend(true);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Translucent surfaces are still tested against the opaque depth but do not write their own, so
  // one cannot hide another drawn after it.
  state_.DepthWrite(false);
  DrawMeshes(f, viewProj, translucentBatches_, translucentBase);
  Lap(FramePass::Translucent);
  // Line strips and particles are built on the fly and a strip's winding depends on where the
  // camera is, so culling could drop them.
  glDisable(GL_CULL_FACE);
  DrawLinesAndParticles(f, viewProj);
  Lap(FramePass::Effects);

  state_.DepthTest(false);
  glViewport(0, 0, viewport_.x, viewport_.y);  // the smoothing pass and the UI cover the window
  // Without a scene target, the 3D passes have already drawn into the window. With one, this
  // copies the result there and leaves the window bound, so the UI is drawn on top at full
  // sharpness.
  if (sceneTarget_) SmoothEdges();
  Lap(FramePass::EdgeSmoothing);
  DrawUi(f);
  Lap(FramePass::Ui);
  // Puts shared GL state back to plain values before the overlay draws and before the next texture
  // upload.
  glDisable(GL_SCISSOR_TEST);
  state_.DepthWrite(true);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  textCache_.EndFrame();

  // Counts are collected before the overlay runs, so its own drawing is not part of them.
  const GlStateCounts& changes = state_.Counts();
  stats_.programChanges = changes.programs;
  stats_.textureChanges = changes.textures;
  stats_.blendDepthChanges = changes.blendDepth;
  stats_.bytesUploaded += textCache_.TakeUploadedBytes();
  stats_.textureBytes = textureBytes_ + textCache_.HeldBytes() + TargetBytes();
  stats_.bufferBytes = bufferBytes_ + streamBytes_;

  if (overlay_) overlay_->Render();
}

// Sorts the frame's meshes into three sets of instanced batches and uploads all their instances.
// It leaves instanceVbo_ bound to GL_ARRAY_BUFFER, and DrawBatch depends on that.
void GlRenderer::BatchMeshes(const RenderFrame& f, const glm::mat4& viewProj, bool shadows) {
  spheres_.resize(f.meshes.size());
  for (std::size_t i = 0; i < f.meshes.size(); ++i) {
    const MeshDraw& d = f.meshes[i];
    const GpuMesh* g = meshes_.Find(d.mesh.id);
    if (!g) {
      // spheres_ runs parallel to f.meshes, so a missing mesh keeps its slot, marked by a negative
      // radius.
      spheres_[i].radius = -1;
      ++stats_.skipped;
      continue;
    }
    const glm::mat3 m(d.world);
    // The longest axis of the matrix gives the scale, so under rotation and uneven scaling the
    // sphere still covers the mesh: scaled by (1, 2, 3), a radius of 0.5 becomes 1.5.
    const float scale = std::max({glm::length(m[0]), glm::length(m[1]), glm::length(m[2])});
    spheres_[i] = {glm::vec3(d.world * glm::vec4(g->centre, 1)), g->radius * scale};
  }
  const glm::vec3 eye = f.camera.position;
  const Frustum view(viewProj);
  if (shadows) {
    // Shadow casters are culled against the light's box, not the camera's view, since something
    // off screen can still throw a shadow into it.
    shadowBatches_.Build(f.meshes, spheres_, BatchPass::Shadow, Frustum(shadowMat_), shadowCentre_);
  } else {
    // Built from nothing so that no instances from an earlier frame stay in the list; they would
    // shift the offsets of the other two sets.
    shadowBatches_.Build({}, {}, BatchPass::Shadow, view, eye);
  }
  opaqueBatches_.Build(f.meshes, spheres_, BatchPass::Opaque, view, eye);
  translucentBatches_.Build(f.meshes, spheres_, BatchPass::Translucent, view, eye);
  stats_.culled = opaqueBatches_.Culled() + translucentBatches_.Culled();

  // Every pass's instances in one buffer, sent before the first draw reads it.
  const std::size_t bytes = (shadowBatches_.Instances().size() + opaqueBatches_.Instances().size() +
                             translucentBatches_.Instances().size()) *
                            sizeof(MeshInstance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (bytes > instanceVboBytes_) {
    streamBytes_ += bytes - instanceVboBytes_;
    instanceVboBytes_ = bytes;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
  }
  std::size_t at = 0;
  // The order of this list is the buffer layout that Render computes its base offsets from; change
  // both together.
  for (const MeshBatcher* b : {&shadowBatches_, &opaqueBatches_, &translucentBatches_}) {
    const std::size_t n = b->Instances().size() * sizeof(MeshInstance);
    if (n) glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(n), b->Instances().data());
    at += n;
  }
  stats_.bytesUploaded += bytes;
}

// Draws all instances of one batch in a single call. `base` is the byte offset of the pass and
// b.first the batch's first instance within it. instanceVbo_ must be the bound array buffer,
// because PointInstances aims the attributes at whatever is bound.
void GlRenderer::DrawBatch(const MeshBatch& b, const GpuMesh& g, std::size_t base) {
  glBindVertexArray(g.vao);
  PointInstances(base + b.first * sizeof(MeshInstance));
  glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
  ++stats_.drawCalls;
}

// Renders the casters' depth from the light and returns whether there were any; on false the mesh
// shader skips the shadow lookup.
bool GlRenderer::DrawShadowMap() {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  state_.DepthWrite(true);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces: planes and open meshes cast too; the offset keeps lit faces off their own depth.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.f);
  state_.UseProgram(depthShader_.Program());
  glUniformMatrix4fv(du_.lightViewProj, 1, GL_FALSE, glm::value_ptr(shadowMat_));
  // Casters are what touches the light's box: what lies outside it cannot shade what is in it.
  for (const MeshBatch& b : shadowBatches_.Batches()) {
    // b.draw indexes the frame's mesh list and names one draw that stands for the whole batch.
    const GpuMesh* g = meshes_.Find(frame_->meshes[b.draw].mesh.id);
    if (!g) continue;
    DrawBatch(b, *g, 0);
    ++stats_.shadowDrawCalls;
    stats_.shadowTriangles += static_cast<std::uint32_t>(g->indexCount / 3) * b.count;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_);
  // From light clip space to the map's 0..1 texture space.
  shadowMat_ = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f)) * shadowMat_;
  return !shadowBatches_.Batches().empty();
}

// Returns a framebuffer of exactly this size, reusing the old one until the size changes. A return
// of 0 is the window's own framebuffer, so after a failure the frame is still drawn, just without
// smoothing.
unsigned GlRenderer::SceneTarget(glm::ivec2 size) {
  if (sceneFbo_ && sceneSize_ == size) return sceneFbo_;
  ReleaseSceneTarget();
  glGenTextures(1, &sceneColor_);
  glBindTexture(GL_TEXTURE_2D, sceneColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &sceneDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &sceneFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Warning("Renderer: no off-screen target on this context; drawing without edge smoothing");
    ReleaseSceneTarget();
    // Switched off so that the failing set-up and its warning are not repeated on each frame.
    smoothEdges_ = false;
    return 0;
  }
  sceneSize_ = size;
  return sceneFbo_;
}

// Works on a half-built target too. Clearing the names and the size makes the next SceneTarget
// call build afresh and keeps TargetBytes from counting a target that is gone.
void GlRenderer::ReleaseSceneTarget() {
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneColor_) glDeleteTextures(1, &sceneColor_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
  sceneSize_ = glm::ivec2(0);
}

// Draws the scene texture over the whole window through the edge shader. The binding to
// framebuffer 0 comes first, since a texture must not be read while it is also the target being
// drawn to.
void GlRenderer::SmoothEdges() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The result replaces what is in the window, so blending is off for this draw and set up again
  // below for the UI.
  state_.Blend(false);
  state_.DepthWrite(false);
  state_.UseProgram(edgeShader_.Program());
  glUniform1i(eu_.scene, 0);
  // The step to the neighbouring pixel in texture space, 1/540 by 1/960 on a 540x960 frame.
  glUniform2f(eu_.texel, 1.f / static_cast<float>(viewport_.x), 1.f / static_cast<float>(viewport_.y));
  state_.BindTexture(0, sceneColor_);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  state_.Blend(true);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Runs between the opaque and translucent passes and hands back the culling and depth-write state
// it found there.
void GlRenderer::DrawSky(const RenderFrame& f, const glm::mat4& viewProj) {
  state_.DepthWrite(false);
  glDisable(GL_CULL_FACE);
  state_.UseProgram(skyShader_.Program());
  // The shader uses the inverse to carry a point on the far plane back into the world and
  // subtracts the eye to get the view direction.
  const glm::mat4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(su_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(su_.camPos, 1, glm::value_ptr(f.camera.position));
  glUniform3fv(su_.zenith, 1, glm::value_ptr(f.sky.zenith));
  glUniform3fv(su_.horizon, 1, glm::value_ptr(f.sky.horizon));
  glUniform3fv(su_.ground, 1, glm::value_ptr(f.sky.ground));
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glEnable(GL_CULL_FACE);
  state_.DepthWrite(true);
}

// Used for both opaque and translucent batches; the caller sets blending and depth writes. `base`
// must be the offset of this batcher's instances in the shared buffer.
void GlRenderer::DrawMeshes(const RenderFrame& f, const glm::mat4& viewProj, const MeshBatcher& batches,
                            std::size_t base) {
  if (batches.Batches().empty()) return;
  state_.UseProgram(meshShader_.Program());
  glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  const glm::vec3 lightDir = glm::normalize(f.light.direction);
  glUniform3fv(mu_.lightDir, 1, glm::value_ptr(lightDir));
  glUniform3fv(mu_.lightColor, 1, glm::value_ptr(f.light.color));
  glUniform3fv(mu_.ambient, 1, glm::value_ptr(f.light.ambient));
  glUniform3fv(mu_.camPos, 1, glm::value_ptr(f.camera.position));
  glUniform3fv(mu_.fogColor, 1, glm::value_ptr(f.fog.color));
  glUniform1i(mu_.tex, 0);
  glUniform1i(mu_.shadowMap, 1);
  glUniformMatrix4fv(mu_.shadowMat, 1, GL_FALSE, glm::value_ptr(shadowMat_));
  // Packs four values for the shader: on or off, strength, texel size and fade distance. The
  // shadow fades out over the last fifth of that distance, so with 50 units it starts to weaken at
  // 40.
  glUniform4f(mu_.shadow, shadowFrame_ ? 1.f : 0.f, std::clamp(f.light.shadowStrength, 0.f, 1.f),
              1.f / static_cast<float>(kShadowMapSize), f.light.shadowDistance);
  state_.BindTexture(1, shadowTex_);
  glBindSampler(0, repeatSampler_);
  for (const MeshBatch& b : batches.Batches()) {
    const MeshDraw& d = f.meshes[b.draw];
    const GpuMesh* g = meshes_.Find(d.mesh.id);
    if (!g) continue;
    // Material values come from the batch's representative draw and apply to all its instances;
    // what differs between instances is in the instance data.
    glUniform1i(mu_.shading, static_cast<int>(d.material.shading));
    glUniform2fv(mu_.uvScale, 1, glm::value_ptr(d.material.uvScale));
    // Fog needs both the frame's switch and the material's, so single materials can opt out.
    const bool fog = f.fog.enabled && d.material.fog;
    glUniform3f(mu_.fog, f.fog.start, f.fog.end, fog ? 1.0f : 0.0f);
    state_.BindTexture(0, TextureId(d.material.texture));
    DrawBatch(b, *g, base);
    stats_.meshDraws += b.count;
    stats_.triangles += static_cast<std::uint32_t>(g->indexCount / 3) * b.count;
  }
  // The sampler would go on overriding unit 0, and the edge pass and UI sprites would then repeat
  // at their borders instead of clamping.
  glBindSampler(0, 0);
}

// Builds lines and particles into one vertex list, uploads it once and draws it as two ranges:
// lines first, then particles. Expects blending on and depth writes off, and leaves them so.
void GlRenderer::DrawLinesAndParticles(const RenderFrame& f, const glm::mat4& viewProj) {
  colorVerts_.clear();
  const glm::vec3 cam = f.camera.position;
  // Lines: a strip facing the camera, widened sideways at each point.
  for (const LineDraw& l : f.lines) {
    const auto pts = f.Points(l);
    // A strip needs at least one segment; n points give n - 1 segments of six vertices each.
    if (pts.size() < 2) continue;
    ++stats_.lines;
    glm::vec3 prevL{0}, prevR{0};
    for (std::size_t i = 0; i < pts.size(); ++i) {
      // Inner points use the direction from the previous to the next point, which lets
      // neighbouring segments share an edge at a bend. The ends clamp the indices: the first uses
      // p1 - p0, the last its own segment.
      const glm::vec3 tangent = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
      glm::vec3 side = glm::cross(tangent, cam - pts[i]);
      const float len = glm::length(side);
      // Half the width goes to each side, so a width of 2 moves the edges by 1. When points
      // coincide or the line runs straight at the camera, the cross product has almost no length
      // and the x axis is used rather than dividing by nearly zero.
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
  // Marks where the particle vertices begin in the shared list.
  const std::size_t lineVerts = colorVerts_.size();
  // Particles: squares spanned by the camera's right and up axes.
  const glm::vec3 right = f.camera.rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = f.camera.rotation * glm::vec3(0, 1, 0);
  for (const ParticleDraw& p : f.particles) {
    // Half the size along each camera axis, so the square always faces the screen and `size` is
    // its full side length.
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
  state_.UseProgram(colorShader_.Program());
  glUniformMatrix4fv(cu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(colorVao_);
  glBindBuffer(GL_ARRAY_BUFFER, colorVbo_);
  Stream(colorVerts_.data(), colorVerts_.size() * sizeof(ColorVertex), colorVboBytes_);
  if (lineVerts > 0) {
    // The route lies on the ground: it writes depth so it does not flicker with itself.
    state_.DepthWrite(true);
    glUniform1i(cu_.mode, 0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVerts));
    ++stats_.drawCalls;
    state_.DepthWrite(false);
  }
  // The particles' range starts at lineVerts. Depth writes are off again here, so the soft edges
  // do not cut holes into particles behind them.
  if (colorVerts_.size() > lineVerts) {
    glUniform1i(cu_.mode, 1);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(lineVerts), static_cast<GLsizei>(colorVerts_.size() - lineVerts));
    ++stats_.drawCalls;
  }
}

// Appends two triangles for one rectangle. `uv` holds left, top, right and bottom. Call SetUiState
// for the same slot first: it may flush, and the quad must join the batch that has its texture.
void GlRenderer::PushUiQuad(UiSlot slot, const UiRect& r, const glm::vec4& uv, glm::vec4 color, FillMode fill,
                            float amount, bool fromEnd, float rotationDegrees) {
  // The shader's vFill: fill mode, amount, reversed, and which texture to read. The mode is sent
  // as its enum value, so FillMode's numbering has to match the numbers tested in kUiFs.
  const glm::vec4 fillv(static_cast<float>(fill), std::clamp(amount, 0.0f, 1.0f), fromEnd ? 1.0f : 0.0f,
                        slot == UiSlot::Text ? 1.0f : 0.0f);
  uiUsed_[static_cast<int>(slot)] = true;
  glm::vec2 p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  // Turns the corners about the centre of the rectangle. As y points down, positive angles go
  // clockwise: at 90 degrees, an offset of (1, 0) becomes (0, 1). The local coordinates stay
  // unrotated, so a partial fill turns with the quad.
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

// Draws the collected quads with the two current textures and starts a new batch. DrawUi must have
// bound the UI program, vertex array and buffer. The used flags are cleared even when there is
// nothing to draw.
void GlRenderer::FlushUi() {
  uiUsed_[0] = uiUsed_[1] = false;
  if (uiVerts_.empty()) return;
  state_.BindTexture(1, uiTextures_[1]);
  state_.BindTexture(0, uiTextures_[0]);
  Stream(uiVerts_.data(), uiVerts_.size() * sizeof(UiVertex), uiVboBytes_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVerts_.size()));
  ++stats_.drawCalls;
  ++stats_.uiDrawCalls;
  uiVerts_.clear();
}

// Ends the batch only if the next quad cannot join it. Sprite A, text page P and sprite A again
// share one draw call; sprite B then flushes, because slot 0 is in use with A. Flushing before the
// change matters: the waiting quads still need the old texture and clip.
void GlRenderer::SetUiState(UiSlot slot, unsigned texture, const UiRect& clip, const RenderFrame& f) {
  const bool sameClip = clip.x == uiClip_.x && clip.y == uiClip_.y && clip.w == uiClip_.w && clip.h == uiClip_.h;
  const int s = static_cast<int>(slot);
  // A batch keeps one sprite texture and one text page; it ends when a used one must change.
  if (uiTextures_[s] != texture) {
    if (uiUsed_[s]) FlushUi();
    uiTextures_[s] = texture;
  }
  if (sameClip) return;
  FlushUi();
  uiClip_ = clip;
  // An empty rectangle stands for no clipping, not for hiding everything.
  if (clip.Empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const float sx = static_cast<float>(viewport_.x) / f.canvasSize.x;
  const float sy = static_cast<float>(viewport_.y) / f.canvasSize.y;
  glEnable(GL_SCISSOR_TEST);
  // GL counts scissor rows from the bottom, so y is flipped. With a 540x960 canvas on a 1080x1920
  // viewport, the clip (10, 20, 100, 50) becomes x 20, y 1920 - 140 = 1780, width 200 and height
  // 100.
  glScissor(static_cast<GLint>(std::floor(clip.x * sx)),
            static_cast<GLint>(std::floor(static_cast<float>(viewport_.y) - (clip.y + clip.h) * sy)),
            static_cast<GLsizei>(std::ceil(clip.w * sx)), static_cast<GLsizei>(std::ceil(clip.h * sy)));
}

// Walks f.ui in order, which is also the painting order: depth testing is off, so later items
// cover earlier ones. A canvas without area is skipped, since its size is divided by below.
void GlRenderer::DrawUi(const RenderFrame& f) {
  if (f.ui.empty() || f.canvasSize.x <= 0 || f.canvasSize.y <= 0) return;
  state_.UseProgram(uiShader_.Program());
  glUniform2f(uu_.canvas, f.canvasSize.x, f.canvasSize.y);
  glUniform1i(uu_.tex, 0);
  glUniform1i(uu_.text, 1);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glDisable(GL_SCISSOR_TEST);
  uiVerts_.clear();
  // Both slots start with a valid texture because the shader reads both, even when a batch holds
  // only sprites or only text.
  uiTextures_[0] = uiTextures_[1] = white_;
  uiUsed_[0] = uiUsed_[1] = false;
  uiClip_ = UiRect{};
  // Texts rasterise at the size they appear on screen, so they stay sharp in any window.
  const float sx = static_cast<float>(viewport_.x) / f.canvasSize.x;
  const float sy = static_cast<float>(viewport_.y) / f.canvasSize.y;
  for (const UiItem& item : f.ui) {
    if (item.kind == UiItemKind::Quad) {
      const UiQuad& q = f.quads[item.index];
      ++stats_.uiQuads;
      if (q.rect.Empty() || q.color.a <= 0) continue;
      // A released texture counts as skipped, yet the quad is still drawn, with the white texel.
      if (q.texture && !textures_.Find(q.texture.id)) ++stats_.skipped;
      SetUiState(UiSlot::Sprite, TextureId(q.texture), q.clip, f);
      PushUiQuad(UiSlot::Sprite, q.rect, q.texture ? q.uv : glm::vec4(0, 0, 1, 1), q.color, q.fill, q.fillAmount,
                 q.fillFromEnd, q.rotationDegrees);
      continue;
    }
    const UiText& t = f.texts[item.index];
    ++stats_.uiTexts;
    if (t.textLength == 0 || t.color.a <= 0) continue;
    // Font size and wrap width are converted to screen pixels, where a wrap of 0 means no
    // wrapping. The resulting texture size is divided by the same scales to get back to canvas
    // units.
    const int px = FontLibrary::PixelSize(t.fontSize * sy);
    const int wrap = t.wrap ? static_cast<int>(t.rect.w * sx) : 0;
    const auto runs = f.Runs(t);
    const GlTextTexture* tex = textCache_.Get(f.Text(t), px, wrap, t.align, runs, t.color);
    if (!tex) continue;
    const float w = static_cast<float>(tex->width) / sx, h = static_cast<float>(tex->height) / sy;
    UiRect r{t.rect.x, t.rect.y, w, h};
    // Puts the block inside its rectangle: a text 100 wide in a rectangle of 300 moves right by
    // 100 when centred and by 200 when right-aligned.
    if (t.align == TextAlign::Center) r.x += (t.rect.w - w) * 0.5f;
    if (t.align == TextAlign::Right) r.x += t.rect.w - w;
    if (t.valign == TextVAlign::Middle) r.y += (t.rect.h - h) * 0.5f;
    if (t.valign == TextVAlign::Bottom) r.y += t.rect.h - h;
    // Keep glyphs on whole pixels so they are not blurred by filtering.
    r.x = std::round(r.x * sx) / sx;
    r.y = std::round(r.y * sy) / sy;
    SetUiState(UiSlot::Text, tex->texture, t.clip, f);
    // Text with coloured runs carries its colours in the texture, so only the alpha is applied
    // here; tinting it as well would colour it twice.
    const glm::vec4 tint = runs.empty() ? t.color : glm::vec4(1, 1, 1, t.color.a);
    PushUiQuad(UiSlot::Text, r, tex->uv, tint, FillMode::None, 1, false, 0);
  }
  // The last batch has had no change of state to push it out, so it is drawn here.
  FlushUi();
}

// Reads back the last rendered frame from the bound framebuffer, which is the window's after
// Render. Call it before the buffers are swapped, because a swap leaves the back buffer's contents
// undefined.
Image GlRenderer::ReadPixels() const {
  Image img;
  img.width = viewport_.x;
  img.height = viewport_.y;
  img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  img.FlipRows();  // GL rows start at the bottom, PNG rows at the top
  // Blending also changes the framebuffer's alpha, so it is set to opaque; otherwise the saved
  // picture could have see-through areas.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

// Returns false and logs an error when the image is empty or the file cannot be written.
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

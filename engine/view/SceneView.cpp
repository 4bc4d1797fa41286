/*
 * Builds a RenderFrame from the world and passes it to the renderer, timing the two halves
 * separately. Render calls Collect, which clears the frame and fills it in a fixed order: the
 * viewport is used by the camera step, and the canvas size set by the UI step is used by the
 * overlay step. Mesh, texture and model lookups go through caches owned here, and their answers
 * are also kept on the components, so unchanged objects skip the lookup. Scratch lists are members
 * shared between steps and overwritten by each use.
 */
#include "engine/view/SceneView.h"

#include <time.h>

#include <chrono>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/view/Light.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ModelAsset.h"
#include "engine/view/ModelRenderer.h"
#include "engine/view/UiFrameWriter.h"

namespace eng {

namespace {

// How a unit mesh is stretched to fill the renderer's size box (capsules keep round caps: their
// mesh carries the length, the scale only the diameter).
Vec3 ShapeScale(const MeshRenderer& r, float& aspect) {
  // Aspect stays 1 except for capsules. A capsule of size (1, 3, 1) gives aspect 3 and scale (1,
  // 1, 1), so the height is not applied twice. A zero width avoids the division and is then
  // rejected by Visible.
  aspect = 1;
  switch (r.shape) {
    // A plane ignores size.y, so a height of 0 does not make Visible drop it.
    case MeshShape::Plane: return {r.size.x, 1.f, r.size.z};
    case MeshShape::Capsule:
      aspect = r.size.x > 0 ? r.size.y / r.size.x : 1.f;
      return {r.size.x, r.size.x, r.size.z};
    default: return r.size;
  }
}

// Only an exact zero on some axis hides an object; negative sizes pass and mirror it.
bool Visible(const Vec3& s) { return s.x != 0 && s.y != 0 && s.z != 0; }

// CPU time of this thread: what drawing costs here, without the waits for a GPU (or for a
// software driver's rasteriser threads).
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

// The three sources capture this and are stored in caches that are members of the view, so they
// live no longer than the view does.
SceneView::SceneView(World& world, Renderer& renderer, Platform* platform)
    : world_(world), renderer_(renderer), platform_(platform), meshes_(renderer), models_(renderer), textures_(renderer),
      measurer_(renderer.Fonts()) {
  // Assets may be added to the world after the view, so they are looked up at first use.
  meshes_.SetTextSource([this](const std::string& key, std::string& text, std::string& err) {
    Assets* a = Assets::Of(&world_);
    if (!a) {
      err = "the world has no asset system";
      return false;
    }
    return a->ReadTextNow(key, text, err);
  });
  textures_.SetByteSource([this](const std::string& key, std::string& bytes, std::string& err) {
    Assets* a = Assets::Of(&world_);
    if (!a) {
      err = "the world has no asset system";
      return false;
    }
    return a->ReadTextNow(key, bytes, err);
  });
  models_.SetSource([this](const std::string& key, std::string& err) -> const Model* {
    Assets* a = Assets::Of(&world_);
    if (!a) {
      err = "the world has no asset system";
      return nullptr;
    }
    // The cast also covers a failed lookup, since dynamic_cast of null gives null. The model
    // returned is a pointer into the asset, not a copy.
    auto* m = dynamic_cast<ModelAsset*>(a->FindAssetNow(key, typeid(ModelAsset)));  // logs why not
    return m ? &m->model : nullptr;
  });
  frame_.meshes.reserve(256);
  points_.reserve(256);
  nodeWorld_.reserve(64);
}

SceneView::~SceneView() = default;

void SceneView::SetScreenSize(glm::ivec2 windowPixels, glm::ivec2 drawablePixels) {
  window_ = windowPixels;
  drawable_ = drawablePixels;
}

glm::ivec2 SceneView::WindowSize() const {
  if (platform_) return platform_->ScreenSize();
  if (window_.x > 0 && window_.y > 0) return window_;
  return {Screen::width, Screen::height};
}

// Without a platform or a set drawable size, one window unit counts as one pixel.
glm::ivec2 SceneView::DrawableSize() const {
  if (platform_) return platform_->DrawableSize();
  if (drawable_.x > 0 && drawable_.y > 0) return drawable_;
  return WindowSize();
}

// The lookup repeats on each call until the world has a UI system. After that the pointer is kept,
// and the text measurer is handed over just that once.
UiEventSystem* SceneView::Ui() {
  if (!ui_) {
    ui_ = world_.GetSystem<UiEventSystem>();
    if (ui_) ui_->SetTextMeasurer(&measurer_);
  }
  return ui_;
}

void SceneView::Input() {
  UiEventSystem* ui = Ui();
  if (!ui) return;
  const glm::vec2 screen(WindowSize());
  // The size is sent only when it changes. uiScreen_ starts at zero, so the first usable size gets
  // through, while an empty window leaves the canvases at their last size.
  if (screen != uiScreen_ && screen.x > 0 && screen.y > 0) {
    uiScreen_ = screen;
    ui->SetScreenSize(screen);
  }
  const FingerState& f = eng::Input::finger;
  if (f.pressed && !f.down) {
    // Down and up inside one frame: still a tap.
    ui->PointerDown(f.position);
    ui->PointerUp(f.position);
  } else {
    ui->SetPointer(f.down, f.position);
  }
}

void SceneView::Render() {
  if (!collectFrames) {
    // The size is clamped to at least 1 by 1, so a window without area never gives the camera a
    // zero dimension.
    if (Camera* cam = Camera::main(&world_)) cam->SetPixelSize(Vec2(glm::max(DrawableSize(), glm::ivec2(1))));
    return;
  }
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  Collect(frame_);
  const auto t1 = Clock::now();
  // Read after Collect, so the CPU figure covers the renderer call alone.
  const double cpu0 = ThreadCpuSeconds();
  renderer_.Render(frame_);
  collectSeconds_ = std::chrono::duration<double>(t1 - t0).count();
  submitSeconds_ = std::chrono::duration<double>(Clock::now() - t1).count();
  submitCpuSeconds_ = ThreadCpuSeconds() - cpu0;
}

void SceneView::Collect(RenderFrame& f) {
  f.Clear();
  f.viewport = glm::max(DrawableSize(), glm::ivec2(1));
  CollectCamera(f);
  CollectLight(f);
  f.fog = fog;
  f.sky = sky;
  CollectMeshes(f);
  CollectModels(f);
  CollectEffects(f);
  CollectUi(f);
  CollectOverlay(f);
}

void SceneView::CollectCamera(RenderFrame& f) {
  Camera* cam = Camera::main(&world_);
  if (!cam) {
    if (!warnedNoCamera_) Log::Warning("SceneView: no camera tagged MainCamera; drawing from the default eye");
    warnedNoCamera_ = true;
    f.camera = CameraDesc{};
    return;
  }
  // Finding a camera arms the warning again, so losing it later logs once more. The orthographic
  // warning below is given once in the view's life.
  warnedNoCamera_ = false;
  if (cam->orthographic && !warnedOrtho_) {
    Log::Warning("SceneView: orthographic cameras are drawn with a perspective of their field of view");
    warnedOrtho_ = true;
  }
  const Transform* t = cam->transform();
  f.camera.position = t->position();
  f.camera.rotation = t->rotation();
  f.camera.fovDegrees = cam->fieldOfView;
  f.camera.nearPlane = cam->nearClipPlane;
  f.camera.farPlane = cam->farClipPlane;
  f.camera.clearColor = cam->clearColor;
  // The camera gets this frame's viewport before its pixel rect is read; keep that order.
  cam->SetPixelSize(Vec2(f.viewport));
  f.camera.pixelRect = glm::ivec4(cam->pixelRect());
}

void SceneView::CollectLight(RenderFrame& f) {
  const Light* l = Light::Find(&world_);
  if (!l) {
    f.light = LightDesc{};
    return;
  }
  f.light.direction = l->transform()->forward();
  // Intensity is folded into the colour here: colour 0.5 at intensity 2 reaches the renderer as 1.
  // The alpha of both colours is dropped.
  f.light.color = Vec3(l->color) * l->intensity;
  f.light.ambient = Vec3(l->ambient);
  f.light.shadows = l->shadows;
  f.light.shadowStrength = l->shadowStrength;
  f.light.shadowDistance = l->shadowDistance;
}

// The answer is kept on the component with the inputs that produced it, and reused while they all
// match. An empty handle never matches, so that lookup is tried again on the next call.
MeshHandle SceneView::ResolveMesh(MeshRenderer& r, float aspect) {
  auto& c = r.resolved_;
  const bool custom = r.shape == MeshShape::Custom;
  // Quantised before the comparison because the stored aspect is quantised too; comparing the raw
  // value could miss on each frame.
  if (aspect != 1) aspect = MeshCache::QuantizeAspect(aspect);
  if (c.owner == &meshes_ && c.handle && c.shape == r.shape && c.segments == r.segments && c.aspect == aspect &&
      (!custom || c.mesh == r.mesh))
    return c.handle;
  c.owner = &meshes_;
  c.shape = r.shape;
  c.segments = r.segments;
  c.aspect = aspect;
  if (custom) c.mesh = r.mesh;
  c.handle = custom ? meshes_.Custom(r.mesh) : meshes_.Primitive(r.shape, r.segments, aspect);
  c.textureResolved = false;  // a new owner means another renderer's textures too
  return c.handle;
}

TextureHandle SceneView::ResolveTexture(MeshRenderer& r) {
  auto& c = r.resolved_;
  // The flag is needed because an empty handle is a valid answer, meaning no texture, and cannot
  // also mean "not looked up yet".
  if (c.textureResolved && c.textureKey == r.texture) return c.texture;
  c.textureKey = r.texture;
  c.texture = textures_.Get(r.texture);
  c.textureResolved = true;
  return c.texture;
}

void SceneView::CollectMeshes(RenderFrame& f) {
  for (MeshRenderer* r : MeshRenderer::Enabled()) {
    // The enabled list is not limited to one world, so objects of other worlds are skipped here.
    if (r->world() != &world_ || !r->isActiveAndEnabled()) continue;
    Material m;
    m.color = r->DrawColor();
    // Invisible objects leave before the resolve calls, so they cause no mesh to be built and no
    // texture to be loaded.
    if (m.color.a <= 0) continue;
    float aspect = 1;
    const Vec3 scale = ShapeScale(*r, aspect);
    if (!Visible(scale)) continue;
    const MeshHandle mesh = ResolveMesh(*r, aspect);
    m.texture = ResolveTexture(*r);
    m.shading = r->shading;
    m.fog = r->fog;
    m.castShadows = r->castShadows;
    m.uvScale = r->textureScale;
    // The size is applied first, along the object's own axes, and then the object's transform.
    f.AddMesh(mesh, m, glm::scale(r->transform()->localToWorldMatrix(), scale));
  }
}

const GpuModel* SceneView::ResolveModel(ModelRenderer& r) {
  auto& c = r.resolved_;
  if (c.owner == &models_ && c.gpu && c.model == r.model) return c.gpu;
  c.owner = &models_;
  c.model = r.model;
  c.gpu = models_.Get(r.model);
  // An index of -2 marks a node name not yet looked up. Indices belong to one model, so a change
  // of model or view resets them all.
  for (auto& p : r.poses_) p.index = -2;
  return c.gpu;
}

void SceneView::CollectModels(RenderFrame& f) {
  for (ModelRenderer* r : ModelRenderer::Enabled()) {
    if (r->world() != &world_ || !r->isActiveAndEnabled()) continue;
    const Vec4 tint = r->DrawColor();
    if (tint.a <= 0 || !Visible(r->scale)) continue;
    const GpuModel* gpu = ResolveModel(*r);
    const glm::mat4 root = glm::scale(r->transform()->localToWorldMatrix(), r->scale);
    const std::vector<glm::mat4>* nodes = &gpu->rest;
    if (!r->poses_.empty()) {
      // Turned nodes: the hierarchy is walked again with their extra rotations.
      for (auto& p : r->poses_)
        if (p.index == -2) p.index = gpu->FindNode(p.node);
      // One scratch list serves each posed model in turn, so its matrices must be used before the
      // next model is reached.
      nodeWorld_.resize(gpu->nodes.size());
      for (std::size_t i = 0; i < gpu->nodes.size(); ++i) {
        const ModelNode& n = gpu->nodes[i];
        // Extra rotations multiply on the right of the rest rotation, so they turn the node about
        // its own axes. Several poses on one node combine in list order.
        Quat rot = n.rotation;
        for (const auto& p : r->poses_)
          if (p.index == static_cast<int>(i)) rot = rot * p.rotation;
        const glm::mat4 local = glm::scale(glm::translate(glm::mat4(1), n.translation) * glm::mat4_cast(rot), n.scale);
        // Reads the parent's matrix from this same pass, so parents must come before their
        // children in the node list.
        nodeWorld_[i] = n.parent >= 0 ? nodeWorld_[static_cast<std::size_t>(n.parent)] * local : local;
      }
      nodes = &nodeWorld_;
    }
    for (const GpuModel::Part& part : gpu->parts) {
      Material m = part.material;
      // Tint multiplies the part's colour, alpha included: 0.5 under a tint of 0.5 draws at 0.25.
      // A part that ends at zero is skipped without affecting the others.
      m.color *= tint;
      if (m.color.a <= 0) continue;
      m.fog = r->fog;
      m.castShadows = r->castShadows;
      f.AddMesh(part.mesh, m, root * (*nodes)[static_cast<std::size_t>(part.node)]);
    }
  }
}

namespace {
// Effects are drawn from objects of this world in a live, activated scene (as its walk used to).
bool DrawnHere(const Component* c, const World* w) {
  if (c->world() != w || !c->isActiveAndEnabled()) return false;
  const Scene* s = c->gameObject()->scene();
  return s && s->IsLive() && s->activated;
}
}  // namespace

void SceneView::CollectEffects(RenderFrame& f) {
  // The enabled lists, not a walk with casts over every component of the world.
  for (LineRenderer* line : LineRenderer::Enabled()) {
    if (!DrawnHere(line, &world_)) continue;
    line->GetWorldPositions(points_);
    if (points_.size() < 2) continue;
    // Repeating the first point closes the loop: three points become four, giving three pieces.
    if (line->loop) points_.push_back(points_.front());
    const bool even = line->startWidth == line->endWidth && line->startColor == line->endColor;
    if (even) {
      f.AddLine(points_, line->startWidth, line->startColor);
      continue;
    }
    // The frame's lines have one width and colour each: a graded line goes piece by piece.
    const float pieces = static_cast<float>(points_.size() - 1);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
      // Samples the gradient at the middle of each piece. Three pieces are drawn with t of 1/6,
      // 1/2 and 5/6.
      const float t = (static_cast<float>(i) + 0.5f) / pieces;
      f.AddLine(std::span<const Vec3>(points_).subspan(i, 2), line->WidthAt(t), line->ColorAt(t));
    }
  }
  for (ParticleSystem* ps : ParticleSystem::Enabled()) {
    if (!DrawnHere(ps, &world_)) continue;
    for (const Particle& p : ps->Particles()) f.AddParticle(ps->WorldPosition(p), p.size, p.color);
  }
}

void SceneView::CollectUi(RenderFrame& f) {
  const glm::vec2 screen(glm::max(WindowSize(), glm::ivec2(1)));
  // Without a canvas the overlay still needs canvas units: the reference width across the window.
  uiList_.canvasSize = {1080.f, 1080.f * screen.y / screen.x};
  if (UiEventSystem* ui = Ui()) {
    ui->BuildDrawList(uiList_);
    UiFrameWriter::Append(uiList_, f, textures_);
  }
  f.canvasSize = uiList_.canvasSize;
}

void SceneView::CollectOverlay(RenderFrame& f) {
  // Runs before the labels are read, so that labels added during this call are drawn in the same
  // frame.
  world_.RunOverlayGui();
  auto& labels = OverlayGui::labels;
  if (labels.empty()) return;
  const glm::vec2 screen(glm::max(WindowSize(), glm::ivec2(1)));
  // Converts window units to canvas units. With a 1080 wide canvas on a 540 wide window k.x is 2,
  // so a label at x 10 lands at 20. Font sizes follow the vertical factor.
  const glm::vec2 k = f.canvasSize / screen;
  for (const auto& l : labels) {
    const UiRect r{l.rect.x * k.x, l.rect.y * k.y, l.rect.z * k.x, l.rect.w * k.y};
    if (l.background.a > 0) f.AddQuad(r, l.background);
    if (l.text.empty()) continue;
    if (l.centred)
      f.AddText(l.text, r, static_cast<float>(l.fontSize) * k.y, l.color, TextAlign::Center, TextVAlign::Middle);
    else
      f.AddText(l.text, r, static_cast<float>(l.fontSize) * k.y, l.color);
  }
  // The label list is shared, static state; left uncleared, these labels would be drawn again next
  // frame.
  OverlayGui::Clear();
}

}  // namespace eng

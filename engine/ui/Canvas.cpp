#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEventSystem.h"

namespace eng {

namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// What a node passes down to its children during a canvas pass.
struct NodeState {
  UiFrame frame;
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  UiRectF clip;
};

// Pre-order walk over the active objects below a canvas. visit(obj, state) sees each node with
// its own state filled; objects without a RectTransform share their parent's rect. A nested
// canvas is its own root and is skipped here.
// A hit test (hitTest true) leaves out a subtree the pointer passes through: nothing in it can be
// hit, and the world labels are many small canvases walked on every touch.
template <class Visit>
void Walk(SceneObject* obj, const NodeState& parent, bool isRoot, Visit& visit, bool hitTest) {
  if (!obj->activeInHierarchy()) return;
  if (!isRoot && obj->GetComponent<Canvas>()) return;
  NodeState s = parent;
  if (auto* g = obj->GetComponent<CanvasGroup>(); g && g->enabled()) {
    s.alpha *= g->alpha;
    s.blocks = s.blocks && g->blocksRaycasts;
  }
  if (hitTest && !s.blocks) return;
  for (auto& c : obj->components()) {
    if (auto* b = ComponentCast<UiBehaviour>(c.get()); b && b->isActiveAndEnabled()) b->OnCanvasRefresh();
  }
  if (!isRoot)
    if (auto* rt = obj->GetComponent<RectTransform>()) s.frame = rt->FrameIn(parent.frame);
  visit(obj, s);
  if (auto* m = obj->GetComponent<RectMask>(); m && m->enabled()) {
    const UiRectF r = s.frame.CanvasRect();
    s.clip = s.clipped ? UiRectF::Intersect(s.clip, r) : r;
    s.clipped = true;
  }
  for (Transform* child : obj->transform()->children()) Walk(child->gameObject(), s, false, visit, hitTest);
}

}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& b) {
  b.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFactor() const {
  const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize_.x <= 0 || screenSize_.y <= 0)
    return 1.f;
  const float lw = std::log2(screenSize_.x / referenceResolution.x);
  const float lh = std::log2(screenSize_.y / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::CanvasSize() const { return screenSize_ / ScaleFactor(); }

UiFrame Canvas::RootFrame() const {
  const Vec2 size = CanvasSize();
  return {UiRectF{0, 0, size.x, size.y}, UiSpace{}};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  const float k = ScaleFactor();
  return {screen.x / k, (screenSize_.y - screen.y) / k};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
  const float k = ScaleFactor();
  return {canvas.x * k, screenSize_.y - canvas.y * k};
}

void Canvas::Draw(UiDrawList& out, UiTextMeasurer& measurer, float unit) const {
  NodeState root;
  root.frame = RootFrame();
  UiEmitContext ctx(out, measurer);
  ctx.canvasHeight = root.frame.rect.h;
  ctx.unit = unit;
  auto visit = [&ctx](SceneObject* obj, const NodeState& s) {
    for (auto& c : obj->components()) {
      auto* g = ComponentCast<Graphic>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      ctx.source = obj;
      ctx.rect = s.frame.CanvasRect();
      ctx.scale = s.frame.space.scale;
      ctx.alpha = s.alpha;
      ctx.clipped = s.clipped;
      ctx.clip = s.clip;
      g->Emit(ctx);
    }
  };
  Walk(gameObject(), root, true, visit, false);
}

UiHit Canvas::Raycast(Vec2 p) const {
  NodeState root;
  root.frame = RootFrame();
  UiHit top;
  // The walk is in draw order, so the last hit is the one drawn on top.
  auto visit = [&top, p](SceneObject* obj, const NodeState& s) {
    if (!s.blocks || (s.clipped && !s.clip.Contains(p))) return;
    for (auto& c : obj->components()) {
      auto* g = ComponentCast<Graphic>(c.get());
      if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
      if (s.frame.CanvasRect().Contains(p)) top = {g, obj};
    }
  };
  Walk(gameObject(), root, true, visit, true);
  return top;
}

const std::vector<Canvas*>& Canvas::Enabled() { return Registry(); }

void Canvas::OnEnable() {
  if (auto* events = world()->GetSystem<UiEventSystem>()) screenSize_ = events->ScreenSize();
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

}  // namespace eng

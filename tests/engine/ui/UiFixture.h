#pragma once
// A world with the UI event system and one canvas whose window is exactly the reference
// resolution (one window pixel per canvas pixel), plus helpers to build rect-transform trees and
// to point at a widget in window pixels.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/UiModule.h"

namespace ui_test {

using namespace eng;

struct Layout {
  Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, pos{0.f}, size{100.f};
};

inline Layout At(Vec2 pos, Vec2 size) { return Layout{Vec2{0.5f}, Vec2{0.5f}, Vec2{0.5f}, pos, size}; }
inline Layout Stretch() { return Layout{Vec2{0.f}, Vec2{1.f}, Vec2{0.5f}, Vec2{0.f}, Vec2{0.f}}; }

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    ui = world.AddSystem<UiEventSystem>(world);
    ui->SetScreenSize({1080, 1920});
    canvasObj = world.CreateObject("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvas = canvasObj->AddComponent<Canvas>();
  }

  SceneObject* Node(const char* name, SceneObject* parent, const Layout& l) {
    SceneObject* o = world.CreateObject(name, (parent ? parent : canvasObj)->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = l.anchorMin;
    rt->anchorMax = l.anchorMax;
    rt->pivot = l.pivot;
    rt->anchoredPosition = l.pos;
    rt->sizeDelta = l.size;
    return o;
  }
  template <class T>
  T* Add(const char* name, SceneObject* parent, const Layout& l) {
    return Node(name, parent, l)->AddComponent<T>();
  }

  // The window point over the centre of an object's rect.
  Vec2 CenterOf(SceneObject* o) const {
    return canvas->CanvasToScreen(o->GetComponent<RectTransform>()->WorldRect().center());
  }
  // A window point at a canvas point.
  Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

  void Tap(Vec2 screen) {
    ui->PointerDown(screen);
    ui->PointerUp(screen);
  }
  // A press moved to `to` in steps, then released there.
  void Drag(Vec2 from, Vec2 to, int steps = 4) {
    ui->PointerDown(from);
    for (int i = 1; i <= steps; ++i) ui->PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
    ui->PointerUp(to);
  }

  World world;
  UiEventSystem* ui = nullptr;
  SceneObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace ui_test

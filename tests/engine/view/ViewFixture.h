#pragma once
// A world with a scene view over the bookkeeping renderer, a 540 × 960 window, and helpers to
// place objects with view components.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/World.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SceneView.h"

namespace view_test {

using namespace eng;

class ViewFixture : public ::testing::Test {
 protected:
  ViewFixture() {
    view = world.AddSystem<SceneView>(world, renderer);
    view->SetScreenSize({540, 960}, {540, 960});
  }

  void Frame() { world.Tick(1.0 / 60.0); }

  Camera* AddCamera(Vec3 pos = {0, 5, -10}, Vec3 euler = {20, 0, 0}) {
    SceneObject* o = world.CreateObject("Main Camera");
    o->tag = "MainCamera";
    o->transform()->SetLocalPosition(pos);
    o->transform()->SetLocalEulerAngles(euler);
    return o->AddComponent<Camera>();
  }

  MeshRenderer* AddMesh(const char* name, MeshShape shape, Vec3 pos = Vec3(0.f), Vec3 size = Vec3(1.f)) {
    SceneObject* o = world.CreateObject(name);
    o->transform()->SetLocalPosition(pos);
    auto* r = o->AddComponent<MeshRenderer>();
    r->shape = shape;
    r->size = size;
    return r;
  }

  NullRenderer renderer;  // outlives the world: the view gives its meshes back on the way out
  World world;
  SceneView* view = nullptr;
};

}  // namespace view_test

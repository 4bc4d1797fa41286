#pragma once
// Turns the world into the renderer's frame once per frame, in the render phase: the main
// camera, the light, every enabled MeshRenderer and ModelRenderer, line renderers and particle systems, then every
// canvas's UI and the overlay labels on top. In the input phase it feeds the finger to the UI
// event system and keeps the canvases at the window's size; it also gives the UI the renderer's
// font to measure text with.
//
// The frame, the UI draw list and the scratch lists keep their capacity, and meshes and textures
// are built once per shape or key, so a steady frame allocates nothing here.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/scene/World.h"
#include "engine/ui/UiDrawList.h"
#include "engine/view/FontTextMeasurer.h"
#include "engine/view/MeshCache.h"
#include "engine/view/ModelCache.h"
#include "engine/view/TextureCache.h"

namespace eng {

class Renderer;
class Platform;
class UiEventSystem;
class MeshRenderer;
class ModelRenderer;
class SceneObject;

class SceneView : public WorldSystem {
 public:
  // Sizes come from the platform when given; otherwise from SetScreenSize, or Screen's. The
  // renderer (and the platform) must outlive the world: the view releases its meshes and textures
  // when the world drops its systems.
  SceneView(World& world, Renderer& renderer, Platform* platform = nullptr);
  ~SceneView() override;

  void SetScreenSize(glm::ivec2 windowPixels, glm::ivec2 drawablePixels);
  glm::ivec2 WindowSize() const;
  glm::ivec2 DrawableSize() const;

  // Fog and sky are properties of the view, not of any object.
  FogDesc fog;
  SkyDesc sky;
  // False when nothing is ever drawn (headless runs): Render then only keeps the main camera's
  // pixel size, which the game reads; Input still feeds the finger to the UI.
  bool collectFrames = true;

  void Input() override;
  void Render() override;

  // Fills frame from the world as it stands now (what Render hands to the renderer).
  void Collect(RenderFrame& frame);
  const RenderFrame& LastFrame() const { return frame_; }
  // Wall time of the last Render: building the frame, then the renderer handing it to GL (with a
  // software driver that includes the driver's vertex work, which runs on this thread).
  double LastCollectSeconds() const { return collectSeconds_; }
  double LastSubmitSeconds() const { return submitSeconds_; }
  double LastSubmitCpuSeconds() const { return submitCpuSeconds_; }  // this thread's CPU time of it

  MeshCache& Meshes() { return meshes_; }
  ModelCache& Models() { return models_; }
  TextureCache& Textures() { return textures_; }
  Renderer& renderer() { return renderer_; }

 private:
  UiEventSystem* Ui();
  void CollectCamera(RenderFrame& f);
  void CollectLight(RenderFrame& f);
  void CollectMeshes(RenderFrame& f);
  void CollectModels(RenderFrame& f);
  void CollectEffects(RenderFrame& f);
  void CollectUi(RenderFrame& f);
  void CollectOverlay(RenderFrame& f);
  MeshHandle ResolveMesh(MeshRenderer& r, float aspect);
  TextureHandle ResolveTexture(MeshRenderer& r);
  const GpuModel* ResolveModel(ModelRenderer& r);

  World& world_;
  Renderer& renderer_;
  Platform* platform_;
  glm::ivec2 window_{0}, drawable_{0};
  MeshCache meshes_;
  ModelCache models_;
  TextureCache textures_;
  FontTextMeasurer measurer_;
  UiEventSystem* ui_ = nullptr;
  glm::vec2 uiScreen_{0.f};
  bool warnedNoCamera_ = false, warnedOrtho_ = false;

  RenderFrame frame_;
  double collectSeconds_ = 0, submitSeconds_ = 0, submitCpuSeconds_ = 0;
  UiDrawList uiList_;
  std::vector<Vec3> points_;
  std::vector<glm::mat4> nodeWorld_;  // posed nodes of one model
};

}  // namespace eng

#include "engine/view/ViewModule.h"

#include "engine/assets/AssetKindRegistry.h"
#include "engine/render/GltfReader.h"
#include "engine/scene/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/view/Light.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ModelAsset.h"
#include "engine/view/ModelRenderer.h"
#include "engine/view/Mover.h"
#include "engine/view/Spinner.h"
#include "engine/view/TriggerTint.h"

namespace eng {

namespace {

// Kind "model": a glTF file. A texture it cannot read leaves its material plain (logged); a file
// that cannot be read at all fails here and the asset system puts the stand-in in its place.
std::shared_ptr<Object> LoadModel(Assets&, const std::string& path, const AssetEntry&, std::string& err) {
  Model m;
  std::vector<std::string> warnings;
  const bool ok = GltfReader::Read(path, m, err, warnings);
  for (const std::string& w : warnings) Log::Error(w);
  if (!ok) return nullptr;
  return std::make_shared<ModelAsset>(std::move(m));
}

}  // namespace

void RegisterViewModule() {
  auto& r = ComponentRegistry::Instance();
  r.Register<MeshRenderer>("MeshRenderer");
  r.Register<Light>("Light");
  r.Register<Spinner>("Spinner");
  r.Register<Mover>("Mover");
  r.Register<TriggerTint>("TriggerTint");
  r.Register<ModelRenderer>("ModelRenderer");
  auto& kinds = AssetKindRegistry::Instance();
  kinds.Register("model", LoadModel);
  kinds.RegisterStandIn("model", [](const AssetEntry&) { return std::make_shared<ModelAsset>(Model::Fallback()); });
}

}  // namespace eng

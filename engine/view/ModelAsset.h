#pragma once
// The asset of kind "model": a glTF file read into a Model. Loaded once per key by the asset
// system; the scene view uploads it for every ModelRenderer that names the key.
#include "engine/render/Model.h"
#include "engine/scene/Handle.h"

namespace eng {

class ModelAsset : public Object {
 public:
  explicit ModelAsset(Model m) : model(std::move(m)) {}
  Model model;
};

}  // namespace eng

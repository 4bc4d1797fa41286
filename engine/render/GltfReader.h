#pragma once
// Reads glTF 2.0 models (binary .glb, or .gltf with its files beside it) through tinygltf into a
// Model: triangle primitives with normals, uvs and vertex colours, base-colour materials and
// textures, and the node hierarchy of the file's scene.
//
// glTF is right-handed (+y up, models face +z); the engine is left-handed, so x is mirrored on the
// way in and triangles are rewound to keep their front faces.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Model.h"

namespace eng {

class GltfReader {
 public:
  // False, with err naming the file, when the file cannot be used as a model (unreadable,
  // damaged, cut short, needing an extension we do not read, nothing to draw). A texture that
  // cannot be read only leaves its material untextured; that goes to warnings, naming both files.
  static bool Read(const std::string& path, Model& out, std::string& err, std::vector<std::string>& warnings);
  static bool ReadMemory(const std::uint8_t* data, std::size_t size, const std::string& name, Model& out,
                         std::string& err, std::vector<std::string>& warnings);

  // Never fails: errors and warnings go to the log, and a file that cannot be read gives
  // Model::Fallback().
  static Model Load(const std::string& path);
};

}  // namespace eng

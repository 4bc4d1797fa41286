#pragma once
// Renderer-owned resources are named by small ids; 0 is "none". Ids stay valid until released,
// so the scene side can keep them in components without holding GL objects.
#include <cstdint>

namespace eng {

struct MeshHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const MeshHandle&) const = default;
};

struct TextureHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TextureHandle&) const = default;
};

}  // namespace eng

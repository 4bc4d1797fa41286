#pragma once
// RGBA8 images on the CPU: PNG (and the other stb_image formats) in, PNG out.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom

  bool Empty() const { return width <= 0 || height <= 0; }
  // Errors (missing file, not an image) leave the image empty and fill error.
  static Image Load(const std::string& path, std::string& error);
  static Image Decode(const std::uint8_t* data, std::size_t size, std::string& error);
  bool SavePng(const std::string& path) const;
  void FlipRows();
};

}  // namespace eng

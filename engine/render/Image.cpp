/*
 * Converts between encoded image files and RGBA8 pixels through stb: both readers hand the raw stb
 * buffer to one helper, which copies it into the image and frees it.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

// The codecs come from Debian's libstb (linked), so no implementation is compiled here.
#include <stb_image.h>
#include <stb_image_write.h>

namespace eng {

namespace {
// Takes ownership of pixels. Null means decoding failed, so the image stays empty and error gets
// stb's reason.
Image FromStb(unsigned char* pixels, int w, int h, std::string& error) {
  Image img;
  if (!pixels) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode image";
    return img;
  }
  img.width = w;
  img.height = h;
  // Widened before multiplying so the product is not computed in int; a 2x3 image copies 2 * 3 * 4
  // = 24 bytes.
  img.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return img;
}
}  // namespace

Image Image::Load(const std::string& path, std::string& error) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);  // before w, h are read
  Image img = FromStb(pixels, w, h, error);
  if (img.Empty()) error = path + ": " + error;
  return img;
}

Image Image::Decode(const std::uint8_t* data, std::size_t size, std::string& error) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand to RGBA whatever the source has; n only receives the source's
  // channel count.
  unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
  return FromStb(pixels, w, h, error);
}

bool Image::SavePng(const std::string& path) const {
  if (Empty()) return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

void Image::FlipRows() {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Half the height is enough: with 5 rows, 0 swaps with 4, 1 with 3, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
  }
}

}  // namespace eng

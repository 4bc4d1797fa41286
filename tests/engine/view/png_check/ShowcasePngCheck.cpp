// Checks a screenshot of the showcase scene: its size, that it is a picture at all, and that the
// colours the scene is built to show are where they must be: the ground along the bottom, the UI
// strip across the top, the trigger pad in its "reached" colour once the courier box entered it.
// Usage: showcase_png_check FILE WIDTH HEIGHT. Prints what it counted; exit 0 when all hold.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/render/Image.h"

namespace {

struct Rgb {
  int r, g, b;
};

// Scene colours through 8-bit channels (linear values times 255, unlit so no light changes them).
constexpr Rgb kGround{51, 140, 64};
constexpr Rgb kStrip{26, 36, 115};
constexpr Rgb kReached{230, 26, 204};

bool Near(const std::uint8_t* p, Rgb c, int tol = 4) {
  return std::abs(p[0] - c.r) <= tol && std::abs(p[1] - c.g) <= tol && std::abs(p[2] - c.b) <= tol;
}

// Share of the pixels in rows [y0, y1) that are near c.
double Share(const eng::Image& img, int y0, int y1, Rgb c, long& count) {
  count = 0;
  long total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < img.width; ++x, ++total)
      if (Near(&img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4], c))
        ++count;
  return total ? static_cast<double>(count) / static_cast<double>(total) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  std::string err;
  const eng::Image img = eng::Image::Load(argv[1], err);
  if (img.Empty()) {
    std::fprintf(stderr, "FAIL cannot read the screenshot: %s\n", err.c_str());
    return 1;
  }
  int failures = 0;
  auto check = [&](bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
  };

  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  check(img.width == w && img.height == h,
        "size " + std::to_string(img.width) + "x" + std::to_string(img.height) + " (want " + std::to_string(w) + "x" +
            std::to_string(h) + ")");

  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < img.rgba.size() && colours.size() < 1000; i += 4)
    colours.insert(static_cast<std::uint32_t>(img.rgba[i]) << 16 | static_cast<std::uint32_t>(img.rgba[i + 1]) << 8 |
                   img.rgba[i + 2]);
  check(colours.size() >= 50, "distinct colours: " + std::to_string(colours.size()) + " (want at least 50)");

  long n = 0;
  const double ground = Share(img, img.height * 95 / 100, img.height, kGround, n);
  check(ground >= 0.4, "ground colour in the bottom 5% of rows: " + std::to_string(ground * 100) + "%");
  const double strip = Share(img, 0, img.height * 5 / 100, kStrip, n);
  check(strip >= 0.3, "UI strip colour in the top 5% of rows: " + std::to_string(strip * 100) + "%");
  Share(img, 0, img.height, kReached, n);
  check(n >= 300, "trigger pad in its reached colour: " + std::to_string(n) + " pixels (want at least 300)");

  std::printf("%d passed, %d failed\n", 5 - failures, failures);
  return failures ? 1 : 0;
}

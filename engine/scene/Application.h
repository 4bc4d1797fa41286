#pragma once
// Application-wide settings and requests that scripts make and the platform layer carries out:
// frame rate, running in the background, screen size and resolution requests, quitting, and
// the immediate-mode labels of the debug overlay.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Mathf.h"

namespace eng {

class Application {
 public:
  static inline int targetFrameRate = 60;
  static inline bool runInBackground = true;
  static inline bool quitRequested = false;
  static void Quit() { quitRequested = true; }
};

class Screen {
 public:
  // In pixels; the platform keeps them current.
  static inline int width = 1080;
  static inline int height = 1920;
  static inline int sleepTimeout = 0;
  static constexpr int NeverSleep = -1;
  // A full-screen resolution request. Headless platforms apply it at once; a window applies it
  // when it can (a desktop window keeps its own size).
  static inline bool applyRequestsAtOnce = true;
  static void SetResolution(int w, int h, bool fullScreen) {
    requestedWidth = w;
    requestedHeight = h;
    requestedFullScreen = fullScreen;
    if (applyRequestsAtOnce) {
      width = w;
      height = h;
    }
  }
  static inline int requestedWidth = 0, requestedHeight = 0;
  static inline bool requestedFullScreen = false;
};

// Labels drawn by OnOverlayGui hooks during the overlay pass; the renderer draws and clears them.
class OverlayGui {
 public:
  struct Label {
    Vec4 rect;  // x, y, width, height in window pixels from the top-left
    std::string text;
    Vec4 color;
    int fontSize;
    bool centred = false;      // the text in the middle of the rect, else from its top-left
    Vec4 background{0.f};      // filled behind the text when not transparent
  };
  static void DrawLabel(const Vec4& rect, const std::string& text, const Vec4& color, int fontSize,
                        bool centred = false, const Vec4& background = Vec4(0.f)) {
    // Last frame's texts give their storage back, so a steady overlay allocates nothing.
    std::string t;
    if (!spare.empty()) {
      t = std::move(spare.back());
      spare.pop_back();
    }
    t.assign(text);
    labels.push_back({rect, std::move(t), color, fontSize, centred, background});
  }
  // A filled rectangle (an overlay's backdrop or a button), drawn in order with the labels.
  static void DrawBox(const Vec4& rect, const Vec4& color) { DrawLabel(rect, {}, Vec4(0.f), 0, false, color); }
  // Empties labels, keeping the texts' storage for the next frame's.
  static void Clear() {
    for (auto& l : labels) spare.push_back(std::move(l.text));
    labels.clear();
  }
  static inline std::vector<Label> labels;
  static inline std::vector<std::string> spare;
};

}  // namespace eng

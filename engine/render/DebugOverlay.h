#pragma once
// The Dear ImGui overlay (frame rate, tuning panel) drawn on top of each frame. The app gives it
// the SDL window and GL context, forwards raw SDL events, and sets what to draw.
#include <functional>

union SDL_Event;
struct SDL_Window;

namespace eng {

class DebugOverlay {
 public:
  DebugOverlay(SDL_Window* window, void* glContext);
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  // Set once; called inside the ImGui frame, so it may use any ImGui widget.
  void SetDraw(std::function<void()> draw) { draw_ = std::move(draw); }
  void SetVisible(bool visible) { visible_ = visible; }
  bool Visible() const { return visible_; }

  // True when the overlay wants this event (the finger is over a panel, a field has focus).
  bool ProcessEvent(const SDL_Event& e);
  // GlRenderer calls this at the end of a frame.
  void Render();

 private:
  std::function<void()> draw_;
  bool visible_ = true;
};

}  // namespace eng

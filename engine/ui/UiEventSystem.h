#pragma once
// Turns pointer input into UI events. Feed it the finger in window pixels (origin top-left) with
// PointerDown / PointerMove / PointerUp, or once a frame with SetPointer(down, position), and
// typed text with TextInput / Backspace / Submit. Each press is raycast over every enabled canvas
// of the world (highest sort order first, topmost raycast target within a canvas); events go to
// the first widget on the hit object or its ancestors that wants them:
//   - click: when the press comes up over the same click widget it went down on;
//   - drag: begin once the finger has moved dragThreshold pixels (at once for sliders), then
//     drag and end; a drag taken by another widget (a scroll view under a button) cancels the
//     press, so a scroll never clicks;
//   - select: a press selects the widget that takes selection (input fields) and deselects the
//     previous one; text input goes to the selected widget.
// It also owns the screen size the canvases scale to, and builds the frame's UI draw list.
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTextMeasurer.h"

namespace eng {

class UiEventSystem : public WorldSystem {
 public:
  explicit UiEventSystem(World& world) : world_(world) { canvases_.reserve(8); }

  // ---- set-up ----
  // Applied to every canvas of the world now, and to canvases enabled later.
  void SetScreenSize(Vec2 windowPixels);
  Vec2 ScreenSize() const { return screen_; }
  // Null goes back to the estimate; the measurer must outlive its use here.
  void SetTextMeasurer(UiTextMeasurer* m) { measurer_ = m; }
  UiTextMeasurer& TextMeasurer() const { return measurer_ ? *measurer_ : EstimateTextMeasurer::Shared(); }
  float dragThreshold = 10;  // window pixels

  // ---- input ----
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp(Vec2 screen);
  // The finger's state this frame; sends the down / move / up it implies.
  void SetPointer(bool down, Vec2 screen);
  // Ends a press without a click (focus lost, the finger left the window).
  void CancelPointer();
  void TextInput(std::string_view utf8);
  void Backspace();
  // Enter: the selected widget is told, then deselected (an input field ends its edit).
  void Submit();

  // ---- queries ----
  UiHit Raycast(Vec2 screen) const;
  SceneObject* RaycastTop(Vec2 screen) const { return Raycast(screen).object; }
  bool IsPointerOverUI(Vec2 screen) const { return Raycast(screen).graphic != nullptr; }
  bool PointerIsDown() const { return down_; }
  const PointerEventData& Pointer() const { return data_; }

  // ---- selection ----
  UiBehaviour* Selected() const;
  // Selects the first widget on obj (or its ancestors) that takes selection; null deselects.
  void SetSelected(SceneObject* obj);
  bool WantsTextInput() const;
  // Raised with true when a widget that takes typed text gains focus, false when none has it:
  // the platform starts and stops text input (the on-screen keyboard) on it.
  Event<bool> onTextInputWanted;

  // ---- drawing ----
  // Clears out, then every enabled canvas of the world in sort order (lowest first).
  void BuildDrawList(UiDrawList& out) const;

  // Drops a selection that has gone inactive.
  void Input() override;

 private:
  const std::vector<Canvas*>& Canvases() const;
  static UiBehaviour* FindHandler(SceneObject* obj, unsigned bit);
  static bool Live(const Ref<UiBehaviour>& r) { return r && r->isActiveAndEnabled(); }
  void Select(UiBehaviour* b);
  void UpdateTextWanted();
  void EndPress(bool allowClick);

  World& world_;
  Vec2 screen_{540.f, 960.f};
  UiTextMeasurer* measurer_ = nullptr;
  mutable std::vector<Canvas*> canvases_;

  bool down_ = false;
  PointerEventData data_;
  Ref<UiBehaviour> clickHandler_;
  Ref<UiBehaviour> selected_;
  bool textWanted_ = false;
};

}  // namespace eng

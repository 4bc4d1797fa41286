/*
 * Follows one pointer and one selection, and keeps the canvases sorted for both hit tests and
 * drawing. PointerDown finds the press, click and drag handlers, PointerMove may hand the gesture
 * to the drag handler, and EndPress delivers the closing events and clears all three. Handlers are
 * held as references and tested with Live before use, because a callback can disable or destroy a
 * widget in the middle of a gesture.
 */
#include "engine/ui/UiEventSystem.h"

#include <utility>

#include "engine/ui/Graphic.h"

namespace eng {

// Refills and returns one shared vector, so the result holds only until the next call. Setting the
// screen size here is how a canvas enabled later receives it.
const std::vector<Canvas*>& UiEventSystem::Canvases() const {
  canvases_.clear();
  for (Canvas* c : Canvas::Enabled())
    if (c->world() == &world_ && c->isActiveAndEnabled()) {
      c->SetScreenSize(screen_);
      canvases_.push_back(c);
    }
  // Insertion sort: stable (equal orders keep enabling order) and, unlike std::stable_sort,
  // never allocates; there are only a few canvases.
  for (std::size_t i = 1; i < canvases_.size(); ++i)
    for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j)
      std::swap(canvases_[j - 1], canvases_[j]);
  return canvases_;
}

void UiEventSystem::SetScreenSize(Vec2 windowPixels) {
  screen_ = windowPixels;
  Canvases();
}

UiHit UiEventSystem::Raycast(Vec2 screen) const {
  const auto& cs = Canvases();
  // Walks backwards because the canvas drawn last lies on top and must be hit first.
  for (auto it = cs.rbegin(); it != cs.rend(); ++it)
    if (UiHit h = (*it)->Raycast((*it)->ScreenToCanvas(screen))) return h;
  return {};
}

void UiEventSystem::BuildDrawList(UiDrawList& out) const {
  out.Clear();
  const auto& cs = Canvases();
  if (cs.empty()) return;
  // Canvases normally share one scale; one that differs is converted into the first one's units.
  const float listScale = cs.front()->ScaleFactor();
  out.canvasSize = cs.front()->CanvasSize();
  // With a first canvas at scale 0.5, one at scale 1 draws 2 list units for each of its pixels.
  for (const Canvas* c : cs) c->Draw(out, TextMeasurer(), c->ScaleFactor() / listScale);
}

UiBehaviour* UiEventSystem::FindHandler(SceneObject* obj, unsigned bit) {
  for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject()->components()) {
      auto* b = ComponentCast<UiBehaviour>(c.get());
      // A disabled component is passed over, and the search goes on to the parents.
      if (b && b->isActiveAndEnabled() && (b->EventMask() & bit)) return b;
    }
  }
  return nullptr;
}

void UiEventSystem::PointerDown(Vec2 screen) {
  // A second down without an up closes the old press with no click.
  if (down_) EndPress(false);
  down_ = true;
  data_ = PointerEventData{};
  data_.position = data_.pressPosition = screen;
  const UiHit hit = Raycast(screen);
  data_.pointerPress = hit.object;
  SceneObject* obj = hit.object;

  UiBehaviour* sel = FindHandler(obj, UiBehaviour::kSelect);
  // Selection moves before the press is delivered, so the old widget has been deselected by the
  // time OnPointerDown runs.
  if (sel != Selected()) Select(sel);

  if (UiBehaviour* h = FindHandler(obj, UiBehaviour::kPointerDown)) {
    data_.pressHandler = h;
    h->OnPointerDown(data_);
  }
  clickHandler_ = FindHandler(obj, UiBehaviour::kClick);
  data_.dragHandler = FindHandler(obj, UiBehaviour::kDrag);
}

void UiEventSystem::PointerMove(Vec2 screen) {
  data_.delta = screen - data_.position;
  data_.position = screen;
  if (!down_) return;
  if (!data_.dragging && Live(data_.dragHandler)) {
    const float threshold = data_.dragHandler->UseDragThreshold() ? dragThreshold : 0.f;
    const float moved = glm::length(screen - data_.pressPosition);
    // Distance counts from the press point, so slow movement adds up: 6 pixels and then 12 passes
    // a threshold of 10 on the second move. The test for more than 0 keeps a zero threshold from
    // starting a drag without movement.
    if (moved > 0 && moved >= threshold) {
      UiBehaviour* drag = data_.dragHandler.get();
      SceneObject* dragObj = drag->gameObject();
      // Another widget took the gesture (a scroll view under a button): the press is over
      // without a click.
      if (data_.pressHandler && data_.pressHandler->gameObject() != dragObj) {
        if (Live(data_.pressHandler)) data_.pressHandler->OnPointerUp(data_);
        data_.pressHandler.reset();
      }
      if (clickHandler_ && clickHandler_->gameObject() != dragObj) clickHandler_.reset();
      data_.dragging = true;
      drag->OnBeginDrag(data_);
    }
  }
  // The move that begins a drag also sends its first OnDrag.
  if (data_.dragging && Live(data_.dragHandler)) data_.dragHandler->OnDrag(data_);
}

void UiEventSystem::PointerUp(Vec2 screen) {
  if (!down_) return;
  // The last position goes out first, so a drag ends there and the click test uses the release
  // point.
  if (screen != data_.position) PointerMove(screen);
  EndPress(true);
}

void UiEventSystem::EndPress(bool allowClick) {
  // Cleared before the callbacks, so a handler that calls CancelPointer does not end the press
  // twice.
  down_ = false;
  if (Live(data_.pressHandler)) data_.pressHandler->OnPointerUp(data_);
  if (allowClick && Live(clickHandler_) &&
      FindHandler(RaycastTop(data_.position), UiBehaviour::kClick) == clickHandler_.get())
    clickHandler_->OnPointerClick(data_);
  if (data_.dragging && Live(data_.dragHandler)) data_.dragHandler->OnEndDrag(data_);
  data_.dragging = false;
  data_.pressHandler.reset();
  data_.dragHandler.reset();
  clickHandler_.reset();
}

void UiEventSystem::SetPointer(bool down, Vec2 screen) {
  if (down && !down_)
    PointerDown(screen);
  else if (down && screen != data_.position)
    PointerMove(screen);
  else if (!down && down_)
    PointerUp(screen);
}

void UiEventSystem::CancelPointer() {
  if (down_) EndPress(false);
}

UiBehaviour* UiEventSystem::Selected() const { return selected_.get(); }

void UiEventSystem::SetSelected(SceneObject* obj) { Select(FindHandler(obj, UiBehaviour::kSelect)); }

void UiEventSystem::Select(UiBehaviour* b) {
  UiBehaviour* old = selected_.get();
  if (old == b) return;
  // Stored before the callbacks, so Selected() inside them already gives the new widget.
  selected_ = b;
  if (old) old->OnDeselect();
  if (b) b->OnSelect();
  UpdateTextWanted();
}

bool UiEventSystem::WantsTextInput() const { return Live(selected_) && selected_->WantsTextInput(); }

void UiEventSystem::UpdateTextWanted() {
  const bool want = WantsTextInput();
  // Moving between two widgets that both take text raises nothing, so text input is not stopped
  // and restarted.
  if (want == textWanted_) return;
  textWanted_ = want;
  onTextInputWanted.Raise(want);
}

void UiEventSystem::TextInput(std::string_view utf8) {
  if (Live(selected_)) selected_->OnTextInput(utf8);
}

void UiEventSystem::Backspace() {
  if (Live(selected_)) selected_->OnBackspace();
}

void UiEventSystem::Submit() {
  if (!Live(selected_)) return;
  selected_->OnSubmit();
  Select(nullptr);
}

void UiEventSystem::Input() {
  if (selected_ && !Live(selected_)) Select(nullptr);
  if (!selected_.get()) selected_.reset();
  // Asked again here because a widget's answer can change while it stays selected.
  UpdateTextWanted();
}

}  // namespace eng

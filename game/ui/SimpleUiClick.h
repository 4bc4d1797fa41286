#pragma once
// Turns a click on its UI element (or on a child that takes no click itself) into a callback list.
#include "engine/scene/Event.h"
#include "engine/ui/UiBehaviour.h"

namespace mc {

class SimpleUiClick : public eng::UiBehaviour {
 public:
  eng::Event<eng::PointerEventData&> OnClick;

  unsigned EventMask() const override { return kClick; }
  void OnPointerClick(eng::PointerEventData& e) override { OnClick.Raise(e); }
};

}  // namespace mc

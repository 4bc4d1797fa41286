#pragma once
// The UI module's face: every widget header, and its one registration: the widgets' component
// types under the names templates use. It owns no asset kind.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"

namespace eng {

// Canvas, CanvasGroup, RectTransform, RectMask, Image (UiImage), RawImage, Text, RichText,
// Button, Slider, Toggle, ToggleGroup, ScrollRect, InputField.
void RegisterUiModule();

}  // namespace eng

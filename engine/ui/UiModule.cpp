/*
 * Ties each UI component type to the string that templates name it by, in the shared component
 * registry, so a C++ class can be renamed freely while changing a string breaks content that uses
 * it.
 */
#include "engine/ui/UiModule.h"

#include "engine/scene/Reflection.h"

namespace eng {

void RegisterUiModule() {
  auto& r = ComponentRegistry::Instance();
  r.Register<Canvas>("Canvas");
  r.Register<CanvasGroup>("CanvasGroup");
  r.Register<RectTransform>("RectTransform");
  r.Register<RectMask>("RectMask");
  r.Register<UiImage>("Image");
  r.Register<RawImage>("RawImage");
  r.Register<Text>("Text");
  r.Register<RichText>("RichText");
  r.Register<Button>("Button");
  r.Register<Slider>("Slider");
  r.Register<Toggle>("Toggle");
  r.Register<ToggleGroup>("ToggleGroup");
  r.Register<ScrollRect>("ScrollRect");
  r.Register<InputField>("InputField");
}

}  // namespace eng

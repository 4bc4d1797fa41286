#pragma once
// One flag of the flag grid: shows its sprite and reports it when clicked.
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace mc {

class FlagItem : public eng::Component {
 public:
  using Callback = std::function<void(const std::string&)>;

  eng::Ref<eng::UiImage> flagIcon;

  static void Reflect(eng::TypeBuilder<FlagItem>& b) { b.Field("flagIcon", &FlagItem::flagIcon); }

  void SetData(const std::string& sprite, Callback cb);
  void OnClick();

  void OnDestroyed() override;

 private:
  eng::Ref<eng::Button> button;
  Callback callback;
};

}  // namespace mc

#pragma once
// Puts the text of `key` (the text table, Texts) into the label on the same object when it is
// made, and again whenever the player changes the language.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"

namespace mc {

class LocalizedText : public eng::Component {
 public:
  std::string key;

  static void Reflect(eng::TypeBuilder<LocalizedText>& b) { b.Field("key", &LocalizedText::key); }

  void Apply();

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  eng::Ref<eng::Text> label_;
};

}  // namespace mc

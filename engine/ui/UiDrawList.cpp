/*
 * Quads and texts sit in separate arrays, while items records their common paint order by kind and
 * index.
 */
#include "engine/ui/UiDrawList.h"

namespace eng {

void UiDrawList::Clear() {
  quads.clear();
  texts.clear();
  runs.clear();
  items.clear();
  pool.clear();
}

UiStringRange UiDrawList::AddString(std::string_view s) {
  UiStringRange r{static_cast<std::uint32_t>(pool.size()), static_cast<std::uint32_t>(s.size())};
  pool.append(s);
  return r;
}

UiDrawQuad& UiDrawList::AddQuad(const SceneObject* source) {
  items.push_back({UiDrawKind::Quad, static_cast<std::uint32_t>(quads.size()), source});
  // The reference lasts only until the next AddQuad, which may move the array.
  return quads.emplace_back();
}

UiDrawText& UiDrawList::AddText(const SceneObject* source) {
  items.push_back({UiDrawKind::Text, static_cast<std::uint32_t>(texts.size()), source});
  UiDrawText& t = texts.emplace_back();
  // Runs share one array, so a text's runs must all be added before the next text.
  t.firstRun = static_cast<std::uint32_t>(runs.size());
  return t;
}

void UiDrawList::AddRun(const UiDrawRun& run) {
  runs.push_back(run);
  if (!texts.empty()) texts.back().runCount++;
}

}  // namespace eng

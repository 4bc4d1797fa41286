// The content catalog (catalog.json). Any text is read or refused with a reason; a catalog that
// reads keeps only paths inside the content folder and writes back to one that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/AssetCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto catalog = eng::AssetCatalog::Parse(text, error);
  if (!catalog) {
    if (error.empty()) std::abort();  // refused without saying why
    return 0;
  }
  for (auto& [key, e] : catalog->Entries())
    if (!eng::AssetCatalog::IsSafeRelativePath(e.file)) std::abort();
  auto again = eng::AssetCatalog::Parse(catalog->ToJson(), error);
  if (!again || again->version != catalog->version || again->Entries().size() != catalog->Entries().size()) std::abort();
  for (auto& [key, e] : catalog->Entries()) {
    const eng::AssetEntry* b = again->Find(key);
    if (!b || b->file != e.file || b->kind != e.kind || b->sha256 != e.sha256) std::abort();
  }
  return 0;
}

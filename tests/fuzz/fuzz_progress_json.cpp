// The player's progress record as stored text. Any text is read or refused; what is read writes
// back to text that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/save/PlayerSaveData.h"
#include "game/save/PlayerSaveDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  mc::PlayerSaveData record;
  std::string error;
  if (!mc::PlayerSaveDataJson::FromJson(text, record, error)) return 0;
  const std::string written = mc::PlayerSaveDataJson::ToJson(record);
  mc::PlayerSaveData again;
  if (!mc::PlayerSaveDataJson::FromJson(written, again, error)) std::abort();  // we cannot read what we wrote
  if (mc::PlayerSaveDataJson::ToJson(again) != written) std::abort();      // the text does not round-trip
  return 0;
}

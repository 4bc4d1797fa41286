// The save database file as it comes off the disk: the compressed container, then the payload
// of keys and values it decodes to. Any bytes must be refused or read, never crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/Log.h"
#include "game/save/CacheResource.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  // The payload reader on its own, so it is reached without a valid LZMA stream in front.
  mc::CacheResource::DeserializeSaveData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  // The codec refuses a header that asks for more than a save can be before it allocates.
  if (auto payload = mc::CacheResource::Unzip(bytes)) mc::CacheResource::DeserializeSaveData(*payload);
  mc::CacheResource::_data.clear();
  return 0;
}

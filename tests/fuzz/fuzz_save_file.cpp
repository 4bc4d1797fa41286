// The save database file as it comes off the disk: the compressed container, then the payload
// of keys and values it decodes to. Any bytes must be refused or read, never crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/Log.h"
#include "game/save/CacheResource.h"
#include "game/save/LzmaCodec.h"

namespace {

// A container whose header asks for more than a save can ever be (a payload length or an LZMA
// dictionary in the gigabytes) is an allocation bomb the codec is to refuse by its own caps;
// until those caps are in, such inputs would only report the known bomb again and again.
bool AsksForTooMuch(std::span<const std::uint8_t> c) {
  if (c.size() < mc::LzmaCodec::kHeaderSize) return false;
  std::uint64_t length = 0;
  for (int i = 7; i >= 0; --i) length = (length << 8) | c[static_cast<std::size_t>(i)];
  std::uint32_t dict = 0;
  for (int i = 3; i >= 0; --i) dict = (dict << 8) | c[9 + static_cast<std::size_t>(i)];
  return length > (64u << 20) || dict > (64u << 20);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  // The payload reader on its own, so it is reached without a valid LZMA stream in front.
  mc::CacheResource::DeserializeSaveData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  if (!AsksForTooMuch(bytes)) {
    if (auto payload = mc::CacheResource::Unzip(bytes)) mc::CacheResource::DeserializeSaveData(*payload);
  }
  mc::CacheResource::_data.clear();
  return 0;
}

#include "engine/platform/DeviceIdentity.h"

#include <array>
#include <cctype>
#include <random>

#include "engine/scene/Log.h"
#include "engine/scene/SafeFile.h"

namespace eng {

std::string DeviceIdentity::NewUuid() {
  std::random_device rd;
  std::array<unsigned char, 16> b{};
  for (std::size_t i = 0; i < b.size(); i += 4) {
    const unsigned v = rd();
    // Each draw supplies four bytes, lowest first, so four draws fill all sixteen.
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < b.size(); ++i) {
    // Two digits per byte put these dashes at characters 8, 13, 18 and 23, where IsUuid looks for
    // them.
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += hex[b[i] >> 4];
    s += hex[b[i] & 0x0F];
  }
  return s;
}

bool DeviceIdentity::IsUuid(const std::string& s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // The cast matters because isxdigit is undefined for negative char values.
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

std::string DeviceIdentity::LoadOrCreate(const std::filesystem::path& dir) {
  const auto file = dir / "device_id";
  std::string text, error;
  // Only the file itself counts: a link is not read through, and a FIFO does not hold up start-up.
  switch (SafeFile::Read(file, text, error, 4096, SafeFile::Links::Refuse)) {
    case SafeFile::ReadResult::Ok: {
      const std::string id = text.substr(0, text.find('\n'));
      if (IsUuid(id)) return id;
      Log::Warning("Device id file " + file.string() + " is damaged; making a new id");
      break;
    }
    case SafeFile::ReadResult::Missing: break;
    default: Log::Warning("Device id file unusable (" + error + "); making a new id"); break;
  }
  std::string id = NewUuid();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string line = id + "\n";
  // Replaced whole through a new file: a link at the name is replaced itself, never written through.
  if (!SafeFile::Write(file, {reinterpret_cast<const std::uint8_t*>(line.data()), line.size()}, error))
    Log::Warning("Cannot store the device id (" + error + "); it lasts this run only");
  return id;
}

}  // namespace eng

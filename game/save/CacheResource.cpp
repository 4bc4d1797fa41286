#include "game/save/CacheResource.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/scene/SafeFile.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"
#include "game/save/ByteStream.h"
#include "game/save/LocalClock.h"
#include "game/save/LzmaCodec.h"
#include "game/save/SerializeUtils.h"

namespace mc {
namespace {

constexpr std::uint8_t kBom[] = {0xEF, 0xBB, 0xBF};
// A database file compresses at most kMaxPayloadSize bytes; an incompressible payload grows by
// a little under 2 %, so twice the payload cap bounds every file a save writes.
constexpr std::size_t kMaxDatabaseFileSize = 2 * LzmaCodec::kMaxPayloadSize;
constexpr std::size_t kMaxKeyFileSize = LzmaCodec::kMaxPayloadSize;
constexpr int kMinTrailer = 32;
constexpr int kMaxTrailer = 127;

std::string& DeviceId() {
  static std::string id = "desktop";
  return id;
}

// The trailer is noise that makes two saves of the same data differ; it is not gameplay
// randomness, so it does not draw from the game's seeded source.
std::mt19937& TrailerRandom() {
  static std::mt19937 rng{std::random_device{}()};
  return rng;
}

std::string TimeSuffix() {
  using namespace std::chrono;
  const LocalClock::TimePoint now = LocalClock::Now();
  const local_days day = floor<days>(now);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> hms{now - day};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return buf;
}

}  // namespace

// The application's data folder is the game's own setting (Global); the save database keeps its
// folder inside it.
void CacheResource::SetPersistentDataPath(std::string path) { Global::SetPersistentDataPath(path); }

std::string CacheResource::PersistentDataPath() { return Global::PersistentDataPath(); }

std::string CacheResource::CacheFileDir() { return Global::CacheFileDir(); }

void CacheResource::SetDeviceIdentifier(std::string id) { DeviceId() = std::move(id); }

void CacheResource::CheckCacheDir(bool saveInOne_) {
  saveInOne = saveInOne_;
  std::error_code ec;
  std::filesystem::create_directories(CacheFileDir(), ec);
  if (ec) LogUtils::LogErrorFormat("Cannot create the save folder {0}: {1}", CacheFileDir(), ec.message());
  // A run starts from what its own folder holds; entries still in memory belong to an earlier run.
  _data.clear();
  if (saveInOne) LoadDB();
}

std::string* CacheResource::Find(const std::string& name_) {
  for (auto& [key, value] : _data)
    if (key == name_) return &value;
  return nullptr;
}

bool CacheResource::Save(const std::string& name_, const std::string& content_) {
  if (!saveInOne) return SaveFile(name_, content_);
  if (std::string* value = Find(name_))
    *value = content_;
  else
    _data.emplace_back(name_, content_);
  return true;
}

std::optional<std::string> CacheResource::Load(const std::string& name_) {
  if (saveInOne) {
    if (const std::string* value = Find(name_)) return *value;
    return std::nullopt;
  }
  const std::string path = CalculationPath(name_);
  std::vector<std::uint8_t> bytes;
  std::string error;
  switch (eng::SafeFile::Read(path, bytes, error, kMaxKeyFileSize)) {
    case eng::SafeFile::ReadResult::Missing:
      return std::string();
    case eng::SafeFile::ReadResult::Error:
    case eng::SafeFile::ReadResult::TooLarge: {
      // Moved aside so that the next save cannot replace what may still be recoverable.
      const std::string kept = MoveAside(path, false);
      LogUtils::LogErrorFormat("Cannot read the save file ({0}); kept as {1}, starting from defaults", error,
                               kept);
      return std::string();
    }
    case eng::SafeFile::ReadResult::Ok:
      break;
  }
  std::size_t skip = 0;
  if (bytes.size() >= 3 && bytes[0] == kBom[0] && bytes[1] == kBom[1] && bytes[2] == kBom[2]) skip = 3;
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

std::string CacheResource::DatabasePath() { return CacheFileDir() + DataName; }

bool CacheResource::SaveDB(std::int64_t timestamp_) {
  const std::vector<std::uint8_t> payload = SerializeSaveData(timestamp_);
  const auto zipped = Zip(payload);
  if (!zipped) return false;
  std::string error;
  if (!eng::SafeFile::Write(DatabasePath(), *zipped, error)) {
    LogUtils::LogErrorFormat("Saving the database failed: {0}", error);
    return false;
  }
  return true;
}

bool CacheResource::LoadDB() {
  const std::string path = DatabasePath();
  std::vector<std::uint8_t> bytes;
  std::string error;
  const eng::SafeFile::ReadResult read = eng::SafeFile::Read(path, bytes, error, kMaxDatabaseFileSize);
  if (read == eng::SafeFile::ReadResult::Missing) return true;
  if (read == eng::SafeFile::ReadResult::Ok && bytes.empty()) {
    // No save writes an empty file (the old one stays until the new one is complete), so this
    // one was cut by something else; it holds nothing, and the store is kept as it is.
    const std::string kept = MoveAside(path, false);
    LogUtils::LogWarningFormat("{0} is empty; kept as {1}, the store is left as it is", DataName,
                               kept.empty() ? std::string("(could not be moved)") : kept);
    return true;
  }

  _data.clear();
  if (read == eng::SafeFile::ReadResult::Ok) {
    std::string reason;
    std::vector<std::uint8_t> payload;
    if (!LzmaCodec::Decompress(bytes, payload, reason))
      error = reason;
    else if (!DeserializeSaveData(std::move(payload)))
      error = "payload truncated, empty, not ended by its trailer, or a key repeated";
    else
      return true;
  }
  // Starting from an empty store is safe only if the next save cannot overwrite the damaged
  // file, so it is moved aside first.
  _data.clear();
  const std::string kept = MoveAside(path, false);
  // A file that could not be read at all (no permission, a FIFO, a folder) may be perfectly
  // good; only one whose bytes were read and failed is called damaged.
  LogUtils::LogErrorFormat(read == eng::SafeFile::ReadResult::Error
                               ? "{0} cannot be read ({1}); kept as {2}, starting from defaults"
                               : "{0} is damaged ({1}); kept as {2}, starting from defaults",
                           DataName, error, kept.empty() ? std::string("(could not be moved)") : kept);
  return false;
}

bool CacheResource::SaveFile(const std::string& fileName_, const std::string& content_) {
  const std::string path = CalculationPath(fileName_);
  LogUtils::Log("path");
  std::vector<std::uint8_t> bytes(std::begin(kBom), std::end(kBom));
  bytes.insert(bytes.end(), content_.begin(), content_.end());
  std::string error;
  if (!eng::SafeFile::Write(path, bytes, error)) {
    ++failedWrites_;
    LogUtils::LogErrorFormat("Saving {0} failed: {1}", fileName_, error);
    return false;
  }
  return true;
}

std::string CacheResource::CalculationPath(const std::string& fileName_) {
  if (saveInOne) return eng::Format("{0}{1}", CacheFileDir(), fileName_);
  return eng::Format("{0}{1}{2}", CacheFileDir(), fileName_, ".txt");
}

void CacheResource::KeepDamagedCopy(const std::string& name_) {
  const std::string path = saveInOne ? DatabasePath() : CalculationPath(name_);
  const std::string kept = MoveAside(path, true);
  if (!kept.empty()) LogUtils::LogWarningFormat("A copy of the damaged {0} is kept as {1}", name_, kept);
}

std::string CacheResource::MoveAside(const std::string& path, bool copy) {
  std::error_code ec;
  // Names, not what links at them lead to: a link at a free-looking name is not free.
  auto taken = [&ec](const std::string& p) { return std::filesystem::exists(std::filesystem::symlink_status(p, ec)); };
  if (!taken(path)) return {};
  const std::string base = path + ".corrupt-" + TimeSuffix();
  std::string target = base;
  for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);
  if (copy)
    std::filesystem::copy_file(path, target, ec);
  else
    std::filesystem::rename(path, target, ec);
  if (ec) {
    LogUtils::LogErrorFormat("Cannot keep {0} as {1}: {2}", path, target, ec.message());
    return {};
  }
  return target;
}

std::vector<std::uint8_t> CacheResource::SerializeSaveData(std::int64_t timestamp_) {
  ByteStream stream;
  SerializeUtils::WriteString(stream, DeviceId());
  SerializeUtils::WriteLong(stream, timestamp_);
  SerializeUtils::WriteShort(stream, static_cast<std::int16_t>(_data.size()));
  for (const auto& [key, value] : _data) {
    SerializeUtils::WriteString(stream, key);
    SerializeUtils::WriteString(stream, value);
  }
  std::mt19937& rng = TrailerRandom();
  const int trailer = std::uniform_int_distribution<int>(kMinTrailer, kMaxTrailer)(rng);
  SerializeUtils::WriteInt(stream, trailer);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < trailer; ++i) SerializeUtils::WriteByte(stream, byte(rng));
  return stream.TakeBytes();
}

bool CacheResource::DeserializeSaveData(std::vector<std::uint8_t> bytes) {
  ByteStream stream(std::move(bytes));
  uuid = SerializeUtils::ReadString(stream);
  cacheTime = SerializeUtils::ReadLong(stream);
  const int count = SerializeUtils::ReadShort(stream);
  // Every save holds the progress record, so a store with no key is damage (a payload of
  // zeros reads as exactly that), not a first start.
  if (stream.Failed() || count <= 0) return false;
  for (int i = 0; i < count; ++i) {
    std::string key = SerializeUtils::ReadString(stream);
    std::string value = SerializeUtils::ReadString(stream);
    if (stream.Failed() || Find(key)) return false;
    _data.emplace_back(std::move(key), std::move(value));
  }
  // The trailer's bytes are noise, but its length says where the payload ends: a payload cut
  // or padded anywhere after the last key fails here.
  const int trailer = SerializeUtils::ReadInt(stream);
  return !stream.Failed() && trailer >= kMinTrailer && trailer <= kMaxTrailer &&
         stream.Remaining() == static_cast<std::size_t>(trailer);
}

std::optional<std::vector<std::uint8_t>> CacheResource::Zip(std::span<const std::uint8_t> buf) {
  std::vector<std::uint8_t> out;
  std::string error;
  if (!LzmaCodec::Compress(buf, out, error)) {
    LogUtils::LogErrorFormat("Compressing the database failed: {0}", error);
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> CacheResource::Unzip(std::span<const std::uint8_t> buf) {
  std::vector<std::uint8_t> out;
  std::string error;
  if (!LzmaCodec::Decompress(buf, out, error)) {
    LogUtils::LogErrorFormat("Decompressing failed: {0}", error);
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> CacheResource::StringZip(const std::string& str) {
  return Zip({reinterpret_cast<const std::uint8_t*>(str.data()), str.size()});
}

std::optional<std::string> CacheResource::StringUnzip(std::span<const std::uint8_t> buf) {
  auto bytes = Unzip(buf);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace mc

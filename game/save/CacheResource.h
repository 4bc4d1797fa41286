#pragma once
// The save database: string values under string keys, kept on disk under
// "<persistent data dir>/GameCache/" in one of two modes fixed at start-up.
//  - one-file mode: keys live in memory and SaveDB writes them all, compressed, to "db.data";
//  - per-key mode: every Save writes "<key>.txt" (UTF-8 with a byte-order mark) at once.
// Every write replaces its file atomically (see eng::SafeFile). A database file that cannot be
// read or decoded is renamed aside with a ".corrupt-<time>" suffix, logged as an error, and the
// game goes on from an empty store, so a damaged file is never overwritten by the next save.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace mc {

class CacheResource {
 public:
  static inline bool saveInOne = false;
  static constexpr const char* DataName = "db.data";
  static inline std::int64_t cacheTime = 0;
  static inline std::string uuid;
  // Keys in insertion order, which is the order the database file lists them in.
  static inline std::vector<std::pair<std::string, std::string>> _data;

  // Where the platform keeps the application's files (the same as Global's); the app sets it
  // from --data-dir, tests from a temporary folder. Until set it is the desktop's per-user data
  // folder.
  static void SetPersistentDataPath(std::string path);
  static std::string PersistentDataPath();
  // The persistent data path followed by "/GameCache/".
  static std::string CacheFileDir();
  // Any stable per-device string; only written into the database file.
  static void SetDeviceIdentifier(std::string id);

  // Fixes the mode and creates the cache folder. In one-file mode it also loads the database
  // file, so the progress record read by the game systems' Init sees the stored data.
  static void CheckCacheDir(bool saveInOne_);

  static bool Save(const std::string& name_, const std::string& content_);
  // One-file mode: the value or no value for an absent key. Per-key mode: the file's text, or
  // the empty string when there is no file.
  static std::optional<std::string> Load(const std::string& name_);

  // Writes every key to the database file. False (and an error in the log) when the file
  // could not be written; the previous file is then still intact.
  static bool SaveDB(std::int64_t timestamp_);
  // Replaces the keys with the database file's. A missing file changes nothing and counts as
  // success; an empty one changes nothing either but is set aside with a warning (a save never
  // writes one). A damaged one is set aside, leaves the store empty and returns false.
  static bool LoadDB();

  static bool SaveFile(const std::string& fileName_, const std::string& content_);
  // How many SaveFile writes have failed since the program started (a save's caller compares
  // the count before and after to learn whether every key it saved reached the disk).
  static std::uint64_t FailedKeyWrites() { return failedWrites_; }
  static std::string CalculationPath(const std::string& fileName_);

  // Keeps a copy of the file that holds `name_` (the database file in one-file mode) beside it
  // with a ".corrupt-<time>" suffix, for a value that was read but could not be used.
  static void KeepDamagedCopy(const std::string& name_);

  static std::vector<std::uint8_t> SerializeSaveData(std::int64_t timestamp_);
  // Fills uuid, cacheTime and the keys. False for a truncated payload, a repeated key, no key at
  // all or a trailer that is not the one every save ends with (a length 32…127 and exactly
  // that many bytes), in which case the keys read before the fault stay in the store.
  static bool DeserializeSaveData(std::vector<std::uint8_t> bytes);

  static std::optional<std::vector<std::uint8_t>> Zip(std::span<const std::uint8_t> buf);
  static std::optional<std::vector<std::uint8_t>> Unzip(std::span<const std::uint8_t> buf);
  static std::optional<std::vector<std::uint8_t>> StringZip(const std::string& str);
  static std::optional<std::string> StringUnzip(std::span<const std::uint8_t> buf);

 private:
  static inline std::uint64_t failedWrites_ = 0;
  static std::string* Find(const std::string& name_);
  static std::string DatabasePath();
  // Renames `path` to a free "<path>.corrupt-<time>" name; returns the new name or empty.
  static std::string MoveAside(const std::string& path, bool copy);
};

}  // namespace mc

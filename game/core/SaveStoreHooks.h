#pragma once
// How start-up and the game manager reach the save database, which sits above core: app/ points
// these at it at start-up. Unset (core alone in a test), nothing reaches the disk.
#include <cstdint>
#include <functional>

namespace mc {

struct SaveStoreHooks {
  static inline std::function<void(bool saveInOne)> checkCacheDir;   // fixes the mode, makes the folder
  static inline std::function<void()> loadDB;                        // one-file mode, at login
  static inline std::function<bool(std::int64_t timestamp)> saveDB;  // one-file mode; false: not written
  // Per-key mode writes each key as it is saved: how many of those writes have failed so far.
  static inline std::function<std::uint64_t()> failedKeyWrites;

  static void CheckCacheDir(bool saveInOne_) {
    if (checkCacheDir) checkCacheDir(saveInOne_);
  }
  static void LoadDB() {
    if (loadDB) loadDB();
  }
  static bool SaveDB(std::int64_t timestamp_) { return !saveDB || saveDB(timestamp_); }
  static std::uint64_t FailedKeyWrites() { return failedKeyWrites ? failedKeyWrites() : 0; }
};

}  // namespace mc

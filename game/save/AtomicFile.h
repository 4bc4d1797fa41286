#pragma once
// Whole-file reads and crash-safe whole-file writes. A write goes to "<path>.tmp", is flushed to
// the disk, and only then renamed over the target, so a crash or a full disk during a save
// leaves either the old file or the new one, never a missing or half-written one. The temporary
// file is always created new (never opened through a link or over an existing file): whatever
// stands at its name from an interrupted save or put there by someone else is removed first.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace mc {

class AtomicFile {
 public:
  enum class ReadResult { Ok, Missing, Error, TooLarge };

  static std::filesystem::path TempPathFor(const std::filesystem::path& path);

  // Replaces `path` with `bytes`. On failure the previous file is untouched, the temporary
  // file is removed and `error` says what failed.
  static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string& error);
  // Reads the whole file; a file longer than `maxSize` is not read (TooLarge).
  static ReadResult Read(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                         std::string& error, std::size_t maxSize = SIZE_MAX);
};

}  // namespace mc

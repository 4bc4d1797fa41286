#pragma once
// Reading and writing the files of a folder someone else may also write to (the data folder, the
// content folder) without being led elsewhere or stopped by what stands at a name.
//  - Reads open without blocking and take only regular files: a FIFO, a device or a folder at
//    the name is an error at once, never a read that waits for ever.
//  - Whole-file writes go to "<path>.tmp", are flushed to the disk and only then renamed over
//    the target, so a crash or a full disk leaves either the old file or the new one. The
//    temporary file is always created new (never opened through a link or over an existing
//    file), and the rename replaces a link at the target itself, never what it points to.
//  - Appends (logs) open the file itself, never through a link; whatever else stands at the name
//    is moved aside first, and the file is created fresh.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace eng {

class SafeFile {
 public:
  enum class ReadResult { Ok, Missing, Error, TooLarge };
  // Whether a symbolic link at the name is read through (content folders may hold links inside
  // themselves; the caller checks where they lead) or refused as not the file itself.
  enum class Links { Follow, Refuse };

  static std::filesystem::path TempPathFor(const std::filesystem::path& path);

  // Replaces `path` with `bytes`. On failure the previous file is untouched, the temporary
  // file is removed and `error` says what failed.
  static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string& error);
  // Reads the whole file; a file longer than `maxSize` is not read (TooLarge). Anything but a
  // regular file is an Error naming what it is.
  static ReadResult Read(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                         std::string& error, std::size_t maxSize = SIZE_MAX, Links links = Links::Follow);
  static ReadResult Read(const std::filesystem::path& path, std::string& out, std::string& error,
                         std::size_t maxSize = SIZE_MAX, Links links = Links::Follow);

  // Opens `path` for appending: the regular file at the name, or a new one. A link, a FIFO, a
  // folder or anything else at the name is renamed to a free "<path>.moved-<n>" first and
  // `moved` says where it went (empty when nothing was moved). Returns the descriptor, or -1
  // with `error` set.
  static int OpenForAppend(const std::filesystem::path& path, std::string& moved, std::string& error);

  // Called after every Write that replaced its file. A platform whose storage is not the disk
  // itself (a browser copies its folder into IndexedDB) commits on it; null calls nothing.
  using ReplacedHook = void (*)(const std::filesystem::path& path);
  static void SetReplacedHook(ReplacedHook hook) { replacedHook_ = hook; }
  // What stands at `path` without following a link: "a symbolic link", "a FIFO", "a folder", ...
  static std::string KindOf(const std::filesystem::path& path);

 private:
  static inline ReplacedHook replacedHook_ = nullptr;
};

}  // namespace eng

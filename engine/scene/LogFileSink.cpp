/*
 * Appends formatted log lines to a file descriptor and starts a new file when the next line would
 * pass the size limit. The running size is read from the file at opening and then advanced by each
 * completed write. A negative descriptor means no file is open, and lines are then dropped.
 */
#include "engine/scene/LogFileSink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/scene/SafeFile.h"

namespace eng {

LogFileSink::LogFileSink(std::filesystem::path path, std::size_t maxSize, int maxFiles)
    : path_(std::move(path)), maxSize_(maxSize), maxFiles_(maxFiles) {
  Open();
}

LogFileSink::~LogFileSink() {
  if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path LogFileSink::RotatedName(const std::filesystem::path& path, int index) {
  std::filesystem::path p = path.parent_path() / path.stem();
  p += "." + std::to_string(index);
  p += path.extension();
  return p;
}

void LogFileSink::Open() {
  std::string moved;
  fd_ = SafeFile::OpenForAppend(path_, moved, error_);
  if (!moved.empty()) notice_ = "The log file's place " + path_.string() + " held no regular file; moved to " + moved;
  struct stat st {};
  // Appending to an existing file must count what it already holds towards the limit.
  size_ = fd_ >= 0 && ::fstat(fd_, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

void LogFileSink::Rotate() {
  ::close(fd_);
  fd_ = -1;
  // rename moves names, never what a link points to; the newest becomes ".1".
  std::error_code ec;
  // Works from the oldest down so each name is free before it is needed: with 3, ".2" becomes ".3"
  // (replacing the old one), then ".1" becomes ".2". Errors are ignored, as early rotations have
  // no older files to move.
  for (int i = maxFiles_; i > 1; --i) std::filesystem::rename(RotatedName(path_, i - 1), RotatedName(path_, i), ec);
  std::filesystem::rename(path_, RotatedName(path_, 1), ec);
  Open();
}

void LogFileSink::sink_it_(const spdlog::details::log_msg& msg) {
  if (fd_ < 0) return;
  spdlog::memory_buf_t line;
  formatter_->format(msg, line);
  // An empty file takes even an oversized line, since rotating would not make it fit.
  if (size_ > 0 && size_ + line.size() > maxSize_ && maxFiles_ > 0) {
    Rotate();
    if (fd_ < 0) return;
  }
  std::size_t done = 0;
  while (done < line.size()) {
    // write may accept only part of the line, so the loop continues from what was taken.
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // a full disk loses log lines, never the game
    }
    done += static_cast<std::size_t>(n);
  }
  size_ += done;
}

}  // namespace eng

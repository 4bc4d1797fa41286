#include "game/save/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace mc {
namespace {

// Takes errno first: building the message may allocate, which is free to change errno.
std::string Errno(const std::string& what, const std::filesystem::path& path) {
  const int err = errno;
  return what + " " + path.string() + ": " + std::strerror(err);
}

bool WriteFully(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here does not undo a completed write.
void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Creates `tmp` as a new file. O_EXCL refuses any entry already at the name and O_NOFOLLOW
// any link, so the save bytes can only land in a file made here. A stale entry (a file, a link,
// a folder) is cleared once and the creation tried again; if something reappears at once, the
// write fails rather than go through it.
int CreateNew(const std::filesystem::path& tmp, std::string& error) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(tmp.c_str(), kFlags, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST || attempt > 0) break;
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(tmp, ec);
    if (std::filesystem::is_directory(st))
      std::filesystem::remove_all(tmp, ec);  // does not follow links inside it
    else
      std::filesystem::remove(tmp, ec);  // a link itself, never its target
    if (ec) {
      error = "cannot clear the stale " + tmp.string() + ": " + ec.message();
      return -1;
    }
  }
  error = Errno("cannot create", tmp);
  return -1;
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& path) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  return tmp;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       std::string& error) {
  const std::filesystem::path tmp = TempPathFor(path);
  const int fd = CreateNew(tmp, error);
  if (fd < 0) return false;
  bool ok = WriteFully(fd, bytes);
  if (!ok) error = Errno("cannot write", tmp);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = Errno("cannot flush", tmp);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = Errno("cannot close", tmp);
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = Errno("cannot replace", path);
  }
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(tmp, ec);  // the file made above, not followed
    return false;
  }
  SyncDirectory(path.parent_path());
  return true;
}

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                                        std::string& error, std::size_t maxSize) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    error = Errno("cannot open", path);
    return ReadResult::Error;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > maxSize) {
    ::close(fd);
    error = path.string() + " holds " + std::to_string(st.st_size) + " bytes, more than the " +
            std::to_string(maxSize) + " it may";
    return ReadResult::TooLarge;
  }
  if (S_ISREG(st.st_mode)) out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buf[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Errno("cannot read", path);
      ::close(fd);
      out.clear();
      return ReadResult::Error;
    }
    if (out.size() + static_cast<std::size_t>(n) > maxSize) {  // grew while being read
      ::close(fd);
      out.clear();
      error = path.string() + " holds more than the " + std::to_string(maxSize) + " bytes it may";
      return ReadResult::TooLarge;
    }
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return ReadResult::Ok;
}

}  // namespace mc

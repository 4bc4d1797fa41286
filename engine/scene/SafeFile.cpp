#include "engine/scene/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace eng {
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

std::string KindOfMode(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISREG(mode)) return "a regular file";
  return "a special file";
}

}  // namespace

std::filesystem::path SafeFile::TempPathFor(const std::filesystem::path& path) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  return tmp;
}

bool SafeFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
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
  if (replacedHook_) replacedHook_(path);
  return true;
}

SafeFile::ReadResult SafeFile::Read(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                                    std::string& error, std::size_t maxSize, Links links) {
  out.clear();
  // Non-blocking, so a FIFO at the name answers at once instead of waiting for a writer.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    if (errno == ELOOP && links == Links::Refuse) {
      error = path.string() + " is a symbolic link, not the file itself; not read through";
      return ReadResult::Error;
    }
    error = Errno("cannot open", path);
    return ReadResult::Error;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = Errno("cannot inspect", path);
    ::close(fd);
    return ReadResult::Error;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    error = path.string() + " is " + KindOfMode(st.st_mode) + ", not a regular file; not read";
    return ReadResult::Error;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (static_cast<std::uint64_t>(st.st_size) > maxSize) {
    ::close(fd);
    error = path.string() + " holds " + std::to_string(st.st_size) + " bytes, more than the " +
            std::to_string(maxSize) + " it may";
    return ReadResult::TooLarge;
  }
  out.reserve(static_cast<std::size_t>(st.st_size));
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

SafeFile::ReadResult SafeFile::Read(const std::filesystem::path& path, std::string& out, std::string& error,
                                    std::size_t maxSize, Links links) {
  std::vector<std::uint8_t> bytes;
  const ReadResult r = Read(path, bytes, error, maxSize, links);
  out.assign(bytes.begin(), bytes.end());
  return r;
}

int SafeFile::OpenForAppend(const std::filesystem::path& path, std::string& moved, std::string& error) {
  moved.clear();
  // O_NOFOLLOW refuses a link, O_NONBLOCK keeps a FIFO from waiting for a reader.
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(path.c_str(), kFlags, 0644);
    if (fd >= 0) {
      struct stat st {};
      if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
      }
      ::close(fd);
    } else if (errno != ELOOP && errno != ENXIO && errno != EISDIR && errno != EWOULDBLOCK) {
      error = Errno("cannot open", path);
      return -1;
    }
    if (attempt > 0) break;
    // Not a regular file: out of the way, kept for whoever put it there, and a new file made.
    const std::string kind = KindOf(path);
    std::error_code ec;
    std::filesystem::path target;
    for (int n = 1;; ++n) {
      target = path;
      target += ".moved-" + std::to_string(n);
      if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec))) break;
    }
    std::filesystem::rename(path, target, ec);  // renames the entry itself, never a link's target
    if (ec) {
      error = path.string() + " is " + kind + " and cannot be moved aside: " + ec.message();
      return -1;
    }
    moved = target.string() + " (it was " + kind + ")";
  }
  error = path.string() + " is not a regular file even after moving it aside";
  return -1;
}

std::string SafeFile::KindOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "missing";
  return KindOfMode(st.st_mode);
}

}  // namespace eng

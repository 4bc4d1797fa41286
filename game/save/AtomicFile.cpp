#include "game/save/AtomicFile.h"

#include <fcntl.h>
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

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& path) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  return tmp;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       std::string& error) {
  const std::filesystem::path tmp = TempPathFor(path);
  // A stale temporary file from an interrupted save is simply overwritten.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Errno("cannot create", tmp);
    return false;
  }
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
    std::filesystem::remove(tmp, ec);
    return false;
  }
  SyncDirectory(path.parent_path());
  return true;
}

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                                        std::string& error) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    error = Errno("cannot open", path);
    return ReadResult::Error;
  }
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
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return ReadResult::Ok;
}

}  // namespace mc

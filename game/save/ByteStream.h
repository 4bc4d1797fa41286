#pragma once
// An in-memory byte stream: writes append at the end, reads advance a cursor from the start.
// Reading past the end yields zero bytes and sets Failed(), so a damaged payload is detected
// once, after parsing, instead of at every read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mc {

class ByteStream {
 public:
  ByteStream() = default;
  explicit ByteStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  void Write(const std::uint8_t* data, std::size_t count) { bytes_.insert(bytes_.end(), data, data + count); }
  void Write(std::uint8_t b) { bytes_.push_back(b); }

  // Copies `count` bytes to `out`; on a short stream copies what is left, zero-fills the rest
  // and marks the stream failed.
  bool Read(std::uint8_t* out, std::size_t count);

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool Failed() const { return failed_; }
  void MarkFailed() { failed_ = true; }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace mc

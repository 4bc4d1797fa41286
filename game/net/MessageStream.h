#pragma once
// A read-only cursor over one received message (the 4-byte id, then the data). It views the
// connection's receive buffer, so it is valid only while the receive event runs.
#include <cstddef>
#include <cstdint>
#include <span>

namespace mc {

class MessageStream {
 public:
  explicit MessageStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::span<const std::uint8_t> Data() const { return bytes_; }
  int Length() const { return static_cast<int>(bytes_.size()); }
  int Position() const { return static_cast<int>(pos_); }
  void SetPosition(int position);
  int Remaining() const { return static_cast<int>(bytes_.size() - pos_); }

  // Copies up to out.size() bytes from the cursor; returns how many were copied.
  int Read(std::span<std::uint8_t> out);
  // A big-endian signed 32-bit value; 0 (and the cursor at the end) when fewer than 4 bytes are left.
  std::int32_t ReadInt32();

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace mc

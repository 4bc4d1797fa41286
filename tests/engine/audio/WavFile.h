/*
 * Builds a complete WAV image in memory, a 44-byte header followed by interleaved samples, so that
 * a test can hand the bytes straight to a clip or save them with the file helper.
 */
#pragma once
// Writes a small 16-bit PCM WAV (a sine tone) for clip tests.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace audio_test {

inline std::vector<std::uint8_t> MakeWav(int rate, int channels, float seconds) {
  // The fraction of a frame is cut off. At 22050 Hz, 0.2 s gives 4410 frames, which for one
  // channel is 8820 data bytes.
  const auto frames = static_cast<std::uint32_t>(static_cast<float>(rate) * seconds);
  const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
  std::vector<std::uint8_t> b;
  // Reserved up front: GCC 12 at -O2 misreads the growth of a one-byte-at-a-time vector as an overflow.
  b.reserve(44 + dataBytes);
  // WAV numbers are little-endian, so the low byte goes first whatever the host's byte order.
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tag("RIFF");
  // The RIFF size leaves out the tag and this field itself: 44 header bytes less 8 is 36.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(static_cast<std::uint16_t>(channels));
  put32(static_cast<std::uint32_t>(rate));
  put32(static_cast<std::uint32_t>(rate * channels * 2));
  put16(static_cast<std::uint16_t>(channels * 2));
  put16(16);
  tag("data");
  put32(dataBytes);
  for (std::uint32_t f = 0; f < frames; ++f) {
    // A peak of 8000 stays well inside the 16-bit range, and each channel gets the same sample.
    const auto s = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * f / rate));
    for (int c = 0; c < channels; ++c) put16(static_cast<std::uint16_t>(s));
  }
  return b;
}

// Replaces an existing file; a failed open or write is not reported to the caller.
inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace audio_test

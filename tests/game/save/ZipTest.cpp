#include <gtest/gtest.h>
#include <lzma.h>

#include "game/save/CacheResource.h"
#include "game/save/LzmaCodec.h"
#include "tests/support/LogCapture.h"

namespace {

using mc::CacheResource;
using Bytes = std::vector<std::uint8_t>;

Bytes Payload(std::size_t n) {
  Bytes p(n);
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>((i * 7) % 13);
  return p;
}

// Decodes with liblzma's own ".lzma" reader, whose header is the same two fields in the
// other order (properties first, then the length), so the file is checked by a decoder
// that shares nothing with ours but the library.
Bytes DecodeAsLzmaAlone(const Bytes& file) {
  Bytes alone(file.begin() + 8, file.begin() + 13);
  alone.insert(alone.end(), file.begin(), file.begin() + 8);
  alone.insert(alone.end(), file.begin() + 13, file.end());
  lzma_stream strm = LZMA_STREAM_INIT;
  EXPECT_EQ(LZMA_OK, lzma_alone_decoder(&strm, UINT64_MAX));
  Bytes out(1 << 20);
  strm.next_in = alone.data();
  strm.avail_in = alone.size();
  strm.next_out = out.data();
  strm.avail_out = out.size();
  EXPECT_EQ(LZMA_STREAM_END, lzma_code(&strm, LZMA_FINISH));
  out.resize(out.size() - strm.avail_out);
  lzma_end(&strm);
  return out;
}

// Strict raw decode: LZMA1EXT without the end-marker flag rejects a stream that has one.
bool DecodesWithoutEndMarker(const Bytes& file, std::size_t length) {
  lzma_options_lzma opt{};
  lzma_lzma_preset(&opt, 6);
  opt.dict_size = 1u << 22;
  opt.lc = 3, opt.lp = 0, opt.pb = 2;
  opt.ext_flags = 0;
  opt.ext_size_low = static_cast<std::uint32_t>(length);
  opt.ext_size_high = 0;
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
  lzma_stream strm = LZMA_STREAM_INIT;
  if (lzma_raw_decoder(&strm, filters) != LZMA_OK) return false;
  Bytes out(length + 16);
  strm.next_in = file.data() + 13;
  strm.avail_in = file.size() - 13;
  strm.next_out = out.data();
  strm.avail_out = out.size();
  const lzma_ret r = lzma_code(&strm, LZMA_FINISH);
  const bool ok = r == LZMA_STREAM_END && out.size() - strm.avail_out == length;
  lzma_end(&strm);
  return ok;
}

TEST(SaveZip, HeaderIsLengthLittleEndianThenProperties) {
  const Bytes payload = Payload(300);
  const auto file = CacheResource::Zip(payload);
  ASSERT_TRUE(file);
  ASSERT_GT(file->size(), 13u);
  EXPECT_EQ((Bytes{0x2C, 0x01, 0, 0, 0, 0, 0, 0, 0x5D, 0x00, 0x00, 0x40, 0x00}),
            Bytes(file->begin(), file->begin() + 13));
  EXPECT_EQ(payload, DecodeAsLzmaAlone(*file));
  EXPECT_TRUE(DecodesWithoutEndMarker(*file, payload.size()));
  EXPECT_EQ(payload, CacheResource::Unzip(*file));
}

TEST(SaveZip, RoundTripsSizesAndText) {
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{300000}}) {
    const auto file = CacheResource::Zip(Payload(n));
    ASSERT_TRUE(file) << n;
    EXPECT_EQ(Payload(n), CacheResource::Unzip(*file)) << n;
  }
  const auto text = CacheResource::StringZip("{\"PlayerName\":\"我\"}");
  ASSERT_TRUE(text);
  EXPECT_EQ("{\"PlayerName\":\"我\"}", CacheResource::StringUnzip(*text));
}

// The encoder sizes its window to the payload; the file must still be exactly what the window
// its header announces (4 MiB) would have made, or other readers of the format could differ.
TEST(SaveZip, StreamMatchesTheAnnouncedFourMebibyteWindow) {
  for (std::size_t n : {std::size_t{1}, std::size_t{530}, std::size_t{70000}, std::size_t{300000}}) {
    Bytes payload(n);
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < n; ++i) {
      x = x * 1103515245u + 12345u;
      payload[i] = static_cast<std::uint8_t>((x >> 16) % 23 + (i % 97 == 0 ? 100 : 0));
    }
    lzma_options_lzma opt{};
    lzma_lzma_preset(&opt, LZMA_PRESET_DEFAULT);
    opt.dict_size = 1u << 22;
    opt.lc = 3, opt.lp = 0, opt.pb = 2, opt.nice_len = 32, opt.mf = LZMA_MF_BT4;
    opt.mode = LZMA_MODE_NORMAL;
    opt.ext_flags = 0;
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream strm = LZMA_STREAM_INIT;
    ASSERT_EQ(LZMA_OK, lzma_raw_encoder(&strm, filters));
    Bytes body(n + 4096);
    strm.next_in = payload.data();
    strm.avail_in = payload.size();
    strm.next_out = body.data();
    strm.avail_out = body.size();
    ASSERT_EQ(LZMA_STREAM_END, lzma_code(&strm, LZMA_FINISH));
    body.resize(body.size() - strm.avail_out);
    lzma_end(&strm);

    const auto file = CacheResource::Zip(payload);
    ASSERT_TRUE(file) << n;
    EXPECT_EQ(body, Bytes(file->begin() + 13, file->end())) << n;
  }
}

TEST(SaveZip, AcceptsAStreamThatEndsWithAnEndMarker) {
  const Bytes payload = Payload(1000);
  lzma_options_lzma opt{};
  lzma_lzma_preset(&opt, 6);
  opt.dict_size = 1u << 22;
  lzma_stream strm = LZMA_STREAM_INIT;
  ASSERT_EQ(LZMA_OK, lzma_alone_encoder(&strm, &opt));  // .lzma always ends with the marker
  Bytes alone(payload.size() + 1024);
  strm.next_in = payload.data();
  strm.avail_in = payload.size();
  strm.next_out = alone.data();
  strm.avail_out = alone.size();
  ASSERT_EQ(LZMA_STREAM_END, lzma_code(&strm, LZMA_FINISH));
  alone.resize(alone.size() - strm.avail_out);
  lzma_end(&strm);

  Bytes file;
  for (int i = 0; i < 8; ++i) file.push_back(static_cast<std::uint8_t>(payload.size() >> (8 * i)));
  file.insert(file.end(), alone.begin(), alone.begin() + 5);
  file.insert(file.end(), alone.begin() + 13, alone.end());
  EXPECT_EQ(payload, CacheResource::Unzip(file));
}

TEST(SaveZip, DamagedContainersFailWithAnError) {
  testing_support::LogCapture logs;
  const Bytes good = *CacheResource::Zip(Payload(5000));
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Bytes longer = good;
  longer[0] = static_cast<std::uint8_t>(longer[0] + 1);  // announces more than the stream holds
  Bytes badProps = good;
  badProps[8] = 0xE1;
  Bytes garbage = good;
  for (std::size_t i = 13; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 31);
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {{"short header", Bytes(good.begin(), good.begin() + 10)},
               {"truncated stream", truncated},
               {"length beyond stream", longer},
               {"invalid properties", badProps},
               {"garbage stream", garbage}};
  for (const auto& c : cases) {
    EXPECT_FALSE(CacheResource::Unzip(c.file)) << c.name;
  }
  EXPECT_EQ(5u, logs.Lines().size());
}

}  // namespace

namespace {

// A file in the save's layout made by liblzma's own ".lzma" writer (which ends the stream with a
// marker, as the reader allows), so sizes the game's writer refuses can still be put on disk.
Bytes SaveLayoutOf(const Bytes& payload, std::uint64_t announced) {
  lzma_options_lzma opt{};
  lzma_lzma_preset(&opt, 0);
  opt.dict_size = 1u << 22;
  lzma_stream strm = LZMA_STREAM_INIT;
  EXPECT_EQ(LZMA_OK, lzma_alone_encoder(&strm, &opt));
  Bytes alone(payload.size() + 4096);
  strm.next_in = payload.data();
  strm.avail_in = payload.size();
  strm.next_out = alone.data();
  strm.avail_out = alone.size();
  EXPECT_EQ(LZMA_STREAM_END, lzma_code(&strm, LZMA_FINISH));
  alone.resize(alone.size() - strm.avail_out);
  lzma_end(&strm);
  Bytes file;
  for (int i = 0; i < 8; ++i) file.push_back(static_cast<std::uint8_t>(announced >> (8 * i)));
  file.insert(file.end(), alone.begin(), alone.begin() + 5);
  file.insert(file.end(), alone.begin() + 13, alone.end());
  return file;
}

}  // namespace

// A damaged or edited header must not make the reader reserve what it announces.
TEST(SaveZip, RefusesLengthsAndWindowsNoSaveHas) {
  testing_support::LogCapture logs;
  constexpr std::size_t kCap = mc::LzmaCodec::kMaxPayloadSize;
  const Bytes atCap(kCap, 0);
  const Bytes overCap(kCap + 1, 0);
  Bytes bigWindow = SaveLayoutOf(Payload(500), 500);
  for (int i = 0; i < 4; ++i) bigWindow[9 + static_cast<std::size_t>(i)] = 0xFF;  // 4 GiB
  const struct {
    const char* name;
    Bytes file;
    bool readable;
  } cases[] = {
      {"the largest payload a save may hold", SaveLayoutOf(atCap, kCap), true},
      {"one byte more", SaveLayoutOf(overCap, kCap + 1), false},
      {"a length of 4 GiB", SaveLayoutOf(overCap, std::uint64_t{1} << 32), false},
      {"a window of 4 GiB", bigWindow, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = CacheResource::Unzip(c.file);
    EXPECT_EQ(c.readable, out.has_value());
    if (out) {
      EXPECT_EQ(kCap, out->size());
    }
  }
  // The writer never makes a file that its reader would refuse.
  EXPECT_TRUE(CacheResource::Zip(atCap));
  EXPECT_FALSE(CacheResource::Zip(overCap));
}

#include "game/save/LzmaCodec.h"

#include <lzma.h>

#include <algorithm>
#include <bit>

namespace mc {
namespace {

constexpr std::uint8_t kProperties = (2 * 5 + 0) * 9 + 3;  // (pb * 5 + lp) * 9 + lc

std::string CodeName(lzma_ret r) {
  switch (r) {
    case LZMA_MEM_ERROR:
      return "out of memory";
    case LZMA_OPTIONS_ERROR:
      return "unsupported options";
    case LZMA_DATA_ERROR:
      return "corrupt data";
    case LZMA_BUF_ERROR:
      return "truncated data";
    case LZMA_PROG_ERROR:
      return "invalid arguments";
    default:
      return "liblzma error " + std::to_string(static_cast<int>(r));
  }
}

// Runs a prepared coder over `in` until it reports the end of the stream, growing `out` in
// steps: a damaged length field then costs no more memory than the data really decodes to.
lzma_ret RunCoder(lzma_stream& strm, std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out,
                  std::size_t limit) {
  constexpr std::size_t kStep = 64 * 1024;
  strm.next_in = in.data();
  strm.avail_in = in.size();
  std::size_t produced = 0;
  for (;;) {
    if (produced == out.size() && out.size() < limit)
      out.resize(std::min(limit, produced + std::max(kStep, produced / 2)));
    strm.next_out = out.data() + produced;
    strm.avail_out = out.size() - produced;
    // liblzma answers LZMA_BUF_ERROR once no progress is possible, which ends the loop on
    // truncated input or on output past the limit.
    const lzma_ret r = lzma_code(&strm, LZMA_FINISH);
    produced = out.size() - strm.avail_out;
    if (r == LZMA_STREAM_END) break;
    if (r != LZMA_OK) return r;
  }
  out.resize(produced);
  return LZMA_STREAM_END;
}

}  // namespace

bool LzmaCodec::Compress(std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& out,
                         std::string& error) {
  if (payload.size() > kMaxPayloadSize) {
    error = "payload of " + std::to_string(payload.size()) + " bytes is over the " +
            std::to_string(kMaxPayloadSize) + "-byte limit of a save";
    return false;
  }
  lzma_options_lzma opt{};
  if (lzma_lzma_preset(&opt, LZMA_PRESET_DEFAULT)) {
    error = "no default LZMA preset";
    return false;
  }
  // The classic encoder defaults, which the header's property bytes announce. No match can reach
  // further back than the payload's own start, so a window just large enough for the payload
  // codes the same bytes as the announced 4 MiB one while sparing the encoder from setting up
  // (and clearing) a 4 MiB match finder for a record of a few hundred bytes.
  opt.dict_size = std::clamp(std::bit_ceil(static_cast<std::uint32_t>(
                                 std::min<std::size_t>(payload.size(), kDictionarySize))),
                             static_cast<std::uint32_t>(LZMA_DICT_SIZE_MIN), kDictionarySize);
  opt.lc = 3;
  opt.lp = 0;
  opt.pb = 2;
  opt.nice_len = 32;
  opt.mf = LZMA_MF_BT4;
  opt.mode = LZMA_MODE_NORMAL;
  opt.ext_flags = 0;  // no end marker
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};

  lzma_stream strm = LZMA_STREAM_INIT;
  lzma_ret r = lzma_raw_encoder(&strm, filters);
  if (r != LZMA_OK) {
    error = CodeName(r);
    return false;
  }
  std::vector<std::uint8_t> body;
  r = RunCoder(strm, payload, body, SIZE_MAX);
  lzma_end(&strm);
  if (r != LZMA_STREAM_END) {
    error = CodeName(r);
    return false;
  }

  out.clear();
  out.reserve(kHeaderSize + body.size());
  const std::uint64_t length = payload.size();
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  out.push_back(kProperties);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(kDictionarySize >> (8 * i)));
  out.insert(out.end(), body.begin(), body.end());
  return true;
}

bool LzmaCodec::Decompress(std::span<const std::uint8_t> container, std::vector<std::uint8_t>& out,
                           std::string& error) {
  out.clear();
  if (container.size() < kHeaderSize) {
    error = "file shorter than its header";
    return false;
  }
  std::uint64_t length = 0;
  for (int i = 7; i >= 0; --i) length = (length << 8) | container[static_cast<std::size_t>(i)];
  if (static_cast<std::int64_t>(length) < 0) {
    error = "negative payload length";
    return false;
  }
  if (length > kMaxPayloadSize) {
    error = "announced payload of " + std::to_string(length) + " bytes is over the " +
            std::to_string(kMaxPayloadSize) + "-byte limit of a save";
    return false;
  }
  std::uint8_t d = container[8];
  if (d >= 9 * 5 * 5) {
    error = "invalid LZMA properties";
    return false;
  }
  lzma_options_lzma opt{};
  opt.lc = d % 9;
  d /= 9;
  opt.lp = d % 5;
  opt.pb = d / 5;
  opt.dict_size = 0;
  for (int i = 3; i >= 0; --i)
    opt.dict_size = (opt.dict_size << 8) | container[9 + static_cast<std::size_t>(i)];
  if (opt.dict_size > kMaxDictionarySize) {
    error = "announced dictionary of " + std::to_string(opt.dict_size) + " bytes is over the " +
            std::to_string(kMaxDictionarySize) + "-byte window of a save";
    return false;
  }
  // No match reaches back past the payload's start, so a window as long as the payload decodes
  // the same stream; the decoder then allocates a few kilobytes instead of the announced 4 MiB.
  const std::uint32_t needed = std::bit_ceil(static_cast<std::uint32_t>(std::max<std::uint64_t>(length, 1)));
  opt.dict_size = std::max<std::uint32_t>(LZMA_DICT_SIZE_MIN, std::min(opt.dict_size, needed));
  // A stream written with an end marker after the payload is accepted too.
  opt.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
  opt.ext_size_low = static_cast<std::uint32_t>(length);
  opt.ext_size_high = static_cast<std::uint32_t>(length >> 32);
  if (length == 0) return true;  // an empty payload needs no decoding

  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
  lzma_stream strm = LZMA_STREAM_INIT;
  lzma_ret r = lzma_raw_decoder(&strm, filters);
  if (r != LZMA_OK) {
    error = "invalid LZMA properties (" + CodeName(r) + ")";
    return false;
  }
  r = RunCoder(strm, container.subspan(kHeaderSize), out, static_cast<std::size_t>(length));
  lzma_end(&strm);
  if (r != LZMA_STREAM_END || out.size() != length) {
    error = r == LZMA_STREAM_END ? "stream ended before the announced length" : CodeName(r);
    out.clear();
    return false;
  }
  return true;
}

}  // namespace mc

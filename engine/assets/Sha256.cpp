/*
 * Computes SHA-256 through libsodium, in one call for bytes in memory and in chunks for files, and
 * writes the result as hex. Comparison first requires both texts to be well-formed digests, so
 * malformed text never matches anything.
 */
#include "engine/assets/Sha256.h"

#include <sodium.h>

#include <cctype>
#include <fstream>
#include <vector>

namespace eng {
namespace {

// High four bits first: the byte 0xa3 becomes "a3".
std::string Hex(const unsigned char* d, unsigned n) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (unsigned i = 0; i < n; ++i) {
    out.push_back(kDigits[d[i] >> 4]);
    out.push_back(kDigits[d[i] & 15]);
  }
  return out;
}

// libsodium asks to be set up once before first use; its SHA-256 is the same code on the
// desktop and in the browser.
bool SodiumReady() {
  // A static local is initialised once even when several threads arrive together. sodium_init
  // returns 1 if it was already set up, which also counts as ready.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

std::string Sha256::Of(std::string_view bytes) {
  unsigned char d[crypto_hash_sha256_BYTES];
  SodiumReady();
  crypto_hash_sha256(d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return Hex(d, sizeof d);
}

std::optional<std::string> Sha256::OfFile(const std::string& path, std::string& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err = path + ": cannot open the file";
    return std::nullopt;
  }
  if (!SodiumReady()) {
    err = "SHA-256 is not available";
    return std::nullopt;
  }
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  std::vector<char> buf(64 * 1024);
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    // The last read usually comes up short and sets the fail bit, yet its bytes still count: a 100
    // KiB file is hashed as 65536 and then 36864 bytes.
    if (in.gcount() > 0)
      crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(buf.data()),
                                static_cast<unsigned long long>(in.gcount()));
  }
  // End of file also ends the loop; only bad() means a real read error, where the digest would
  // cover just part of the file.
  if (in.bad()) {
    err = path + ": read error";
    return std::nullopt;
  }
  unsigned char d[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&state, d);
  return Hex(d, sizeof d);
}

bool Sha256::IsDigest(std::string_view text) {
  if (text.size() != 64) return false;
  // The cast matters because isxdigit is undefined for negative char values.
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool Sha256::Same(std::string_view a, std::string_view b) {
  // Even identical texts fail here if they are not digests. It also makes the lengths equal, so
  // b[i] stays in range below.
  if (!IsDigest(a) || !IsDigest(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace eng

#pragma once
// Blocking downloads through libcurl for worker threads: https, file, and plain http to this
// machine only (a catalog fetched over plain http from elsewhere could be swapped in transit,
// and its digests with it). TLS peers are verified; HTTP error statuses are failures.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class HttpFetch {
 public:
  struct Options {
    // Bytes received so far and the expected total (0 when the server did not say).
    std::function<void(std::int64_t now, std::int64_t total)> progress;
    // Set from another thread to abort the transfer.
    const std::atomic<bool>* cancel = nullptr;
    std::int64_t maxBytes = 256ll << 20;
    long connectTimeoutSeconds = 10;
    // Aborts when less than 1 byte a second arrives for this long.
    long stallSeconds = 30;
  };

  // False with err naming the URL and the reason.
  static bool Get(const std::string& url, std::string& body, std::string& err, const Options& options);
  static bool Get(const std::string& url, std::string& body, std::string& err) { return Get(url, body, err, Options{}); }

  // Whether a URL may be fetched at all (scheme and host policy above); err says why not.
  static bool IsAllowedUrl(const std::string& url, std::string& err);
  // `relativePath` (a safe relative file path) resolved against the folder of `baseUrl`, each
  // path segment percent-encoded. Empty with err set on failure.
  static std::string Resolve(const std::string& baseUrl, const std::string& relativePath, std::string& err);
};

}  // namespace eng

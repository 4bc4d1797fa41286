/*
 * Wraps libcurl behind static calls that keep no state between them beyond the one-time library
 * setup. Get first puts the URL through IsAllowedUrl, then runs the transfer on the calling
 * thread, where OnData grows the caller's string and OnProgress reports and looks for a cancel
 * request. Both callbacks reach the caller's data through one Transfer on Get's stack. Resolve
 * only builds a URL, so its result still meets the policy check when it is given to Get.
 */
#include "engine/assets/HttpFetch.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace eng {
namespace {

// Runs curl's process-wide setup once even when several workers arrive together; the others wait
// until it has finished. Get has no call of its own because IsAllowedUrl makes it first.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct EasyFree {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct StrFree {
  void operator()(char* s) const { curl_free(s); }
};
using CurlStr = std::unique_ptr<char, StrFree>;

CurlStr Part(CURLU* u, CURLUPart what) {
  char* s = nullptr;
  if (curl_url_get(u, what, &s, 0) != CURLUE_OK) return nullptr;
  return CurlStr(s);
}

struct Transfer {
  std::string* body;
  const HttpFetch::Options* options;
  bool tooBig = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Tested before appending, so body never grows past maxBytes: with a limit of 100 and 90 bytes
  // held, a chunk of 10 is kept and one of 11 stops the transfer. This also covers a server that
  // announces no size.
  if (static_cast<std::int64_t>(t->body->size() + n) > t->options->maxBytes) {
    t->tooBig = true;
    return 0;  // makes curl stop with a write error
  }
  t->body->append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // A nonzero return makes curl end with CURLE_ABORTED_BY_CALLBACK, which Get reports as
  // cancelled.
  if (t->options->cancel && t->options->cancel->load()) return 1;
  if (t->options->progress) t->options->progress(dlnow, dltotal);
  return 0;
}

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host == "[::1]" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

bool HttpFetch::IsAllowedUrl(const std::string& url, std::string& err) {
  GlobalInit();
  std::unique_ptr<CURLU, UrlFree> u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    err = "'" + url + "' is not a valid URL";
    return false;
  }
  CurlStr scheme = Part(u.get(), CURLUPART_SCHEME);
  const std::string s = scheme ? scheme.get() : "";
  if (s == "https" || s == "file") return true;
  if (s == "http") {
    CurlStr host = Part(u.get(), CURLUPART_HOST);
    if (host && IsLoopback(host.get())) return true;
    err = "'" + url + "': plain http is only accepted from this machine; use https";
    return false;
  }
  err = "'" + url + "': only https:// and file:// URLs are supported";
  return false;
}

std::string HttpFetch::Resolve(const std::string& baseUrl, const std::string& relativePath, std::string& err) {
  GlobalInit();
  std::unique_ptr<CURL, EasyFree> easy(curl_easy_init());
  std::string encoded;
  size_t start = 0;
  // Segments are encoded one by one because escaping the whole path would turn its slashes into
  // %2F. For 'art/big tree.png' and a base path of /content/catalog.json the result is
  // /content/art/big%20tree.png. A '?' or '#' in a file name is escaped too, so it cannot start a
  // query or fragment.
  while (true) {
    const size_t slash = relativePath.find('/', start);
    const std::string seg = relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    CurlStr e(curl_easy_escape(easy.get(), seg.c_str(), static_cast<int>(seg.size())));
    if (!e) {
      err = "cannot encode '" + relativePath + "'";
      return {};
    }
    encoded += e.get();
    if (slash == std::string::npos) break;
    encoded += '/';
    start = slash + 1;
  }
  std::unique_ptr<CURLU, UrlFree> u(curl_url());
  // Setting a relative URL on a handle that holds one resolves it like a link on that page.
  if (!u || curl_url_set(u.get(), CURLUPART_URL, baseUrl.c_str(), 0) != CURLUE_OK ||
      curl_url_set(u.get(), CURLUPART_URL, encoded.c_str(), 0) != CURLUE_OK) {
    err = "cannot resolve '" + relativePath + "' against '" + baseUrl + "'";
    return {};
  }
  CurlStr full = Part(u.get(), CURLUPART_URL);
  if (!full) {
    err = "cannot resolve '" + relativePath + "' against '" + baseUrl + "'";
    return {};
  }
  return full.get();
}

bool HttpFetch::Get(const std::string& url, std::string& body, std::string& err, const Options& options) {
  body.clear();
  if (!IsAllowedUrl(url, err)) return false;
  std::unique_ptr<CURLU, UrlFree> u(curl_url());
  curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0);
  CurlStr scheme = Part(u.get(), CURLUPART_SCHEME);

  std::unique_ptr<CURL, EasyFree> easy(curl_easy_init());
  if (!easy) {
    err = url + ": cannot start a transfer";
    return false;
  }
  Transfer t{&body, &options};
  char errbuf[CURL_ERROR_SIZE] = {0};
  CURL* c = easy.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Only the URL's own scheme; redirects may only go to https.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, scheme.get());
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // Without this the page sent with an HTTP 404 would count as a successful download.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  // Curl calls the progress function only with NOPROGRESS off, and cancelling depends on that
  // call.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  const CURLcode rc = curl_easy_perform(c);
  if (rc == CURLE_OK) return true;
  // tooBig is needed because a refusal by OnData reaches this point as a general write error.
  if (t.tooBig || rc == CURLE_FILESIZE_EXCEEDED) {
    err = url + ": larger than " + std::to_string(options.maxBytes) + " bytes";
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    err = url + ": cancelled";
  } else {
    err = url + ": " + (errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc)));
  }
  // Drops a partial body so that a caller cannot take it for a whole file.
  body.clear();
  return false;
}

}  // namespace eng

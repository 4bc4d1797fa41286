/*
 * Converts between catalog text and a map of entries by key, and decides which file names an entry
 * may carry. Read fetches the text and hands it to Parse, which fills a local catalog and returns
 * it only when every member has passed, so a caller never gets a half-read one. ToJson writes the
 * same shape back.
 */
#include "engine/assets/AssetCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/scene/SafeFile.h"

namespace eng {

std::optional<AssetCatalog> AssetCatalog::Read(const std::string& path, std::string& error) {
  std::string text;
  if (SafeFile::Read(path, text, error) != SafeFile::ReadResult::Ok) {
    error = path + ": cannot open the catalog" + (error.empty() ? "" : " (" + error + ")");
    return std::nullopt;
  }
  auto c = Parse(text, error);
  // Parse knows only the text, so its reason gets the file's path here.
  if (!c) error = path + ": " + error;
  return c;
}

std::optional<AssetCatalog> AssetCatalog::Parse(const std::string& text, std::string& error) {
  // With exceptions off, bad JSON comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the catalog is not a JSON object";
    return std::nullopt;
  }
  AssetCatalog c;
  // Typed reads (value() throws on a mistyped member): a damaged catalog is an error, not a throw.
  if (auto v = j.find("version"); v != j.end()) {
    if (!v->is_number_integer()) {
      error = "the catalog's \"version\" is not an integer";
      return std::nullopt;
    }
    c.version = v->get<int>();
  }
  // A missing version leaves 0, but a missing asset list is an error; an empty list is accepted.
  auto assets = j.find("assets");
  if (assets == j.end() || !assets->is_object()) {
    error = "the catalog has no \"assets\" object";
    return std::nullopt;
  }
  for (auto& [key, v] : assets->items()) {
    if (!v.is_object() || !v.contains("file") || !v["file"].is_string()) {
      error = "asset '" + key + "' has no \"file\"";
      return std::nullopt;
    }
    for (const char* member : {"kind", "sha256"}) {
      if (auto m = v.find(member); m != v.end() && !m->is_string()) {
        error = "asset '" + key + "' has a \"" + member + "\" that is not a string";
        return std::nullopt;
      }
    }
    AssetEntry e;
    e.key = key;
    e.file = v["file"].get<std::string>();
    // An entry without a kind counts as "json"; one without a digest keeps an empty string.
    e.kind = v.value("kind", std::string("json"));
    e.sha256 = v.value("sha256", std::string());
    if (!IsSafeRelativePath(e.file)) {
      error = "asset '" + key + "' names a file outside the content folder: " + e.file;
      return std::nullopt;
    }
    c.entries_[key] = std::move(e);
  }
  return c;
}

std::string AssetCatalog::ToJson() const {
  nlohmann::ordered_json j;
  j["version"] = version;
  nlohmann::ordered_json a = nlohmann::ordered_json::object();
  // Entries come out in key order, because the map is sorted.
  for (auto& [k, e] : entries_) a[k] = {{"file", e.file}, {"kind", e.kind}, {"sha256", e.sha256}};
  j["assets"] = a;
  return j.dump(1);
}

const AssetEntry* AssetCatalog::Find(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

bool AssetCatalog::IsSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos)
    return false;
  size_t start = 0;
  // The bound includes path.size() so a trailing slash is caught: "scenes/" gives "scenes", then
  // start is 7, the length, and the empty last part is refused.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace eng

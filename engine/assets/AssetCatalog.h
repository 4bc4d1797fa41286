#pragma once
// The list of every asset key with its file (relative to the content folder), kind and SHA-256.
//   { "version": 3, "assets": { "Main": { "file": "scenes/Main.json", "kind": "scene",
//                                         "sha256": "..." }, ... } }
#include <map>
#include <optional>
#include <string>

namespace eng {

struct AssetEntry {
  std::string key;
  std::string file;
  std::string kind;
  std::string sha256;
};

class AssetCatalog {
 public:
  // Reads a catalog file; on failure returns nullopt and puts the reason in error.
  static std::optional<AssetCatalog> Read(const std::string& path, std::string& error);
  static std::optional<AssetCatalog> Parse(const std::string& text, std::string& error);
  std::string ToJson() const;

  const AssetEntry* Find(const std::string& key) const;
  void Put(AssetEntry e) { entries_[e.key] = std::move(e); }
  const std::map<std::string, AssetEntry>& Entries() const { return entries_; }
  int version = 0;

  // A relative path that stays inside the content folder: no absolute paths, no "..", no empty
  // parts, no backslashes.
  static bool IsSafeRelativePath(const std::string& path);

 private:
  std::map<std::string, AssetEntry> entries_;
};

}  // namespace eng

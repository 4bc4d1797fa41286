#pragma once
// A content folder built by a test: files written under a root with their catalog entries
// (digests computed from what was written), and the catalog.json to go with them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Sha256.h"

namespace testing_support {

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ContentFolder {
 public:
  explicit ContentFolder(std::filesystem::path root) : root_(std::move(root)) {}
  const std::filesystem::path& Root() const { return root_; }
  eng::AssetCatalog& Catalog() { return catalog_; }

  ContentFolder& Add(const std::string& key, const std::string& file, const std::string& bytes,
                     const std::string& kind = "json") {
    WriteFile(root_ / file, bytes);
    catalog_.Put({key, file, kind, eng::Sha256::Of(bytes)});
    return *this;
  }
  // Writes catalog.json with the entries added so far.
  ContentFolder& Publish(int version) {
    catalog_.version = version;
    WriteFile(root_ / "catalog.json", catalog_.ToJson());
    return *this;
  }

 private:
  std::filesystem::path root_;
  eng::AssetCatalog catalog_;
};

}  // namespace testing_support

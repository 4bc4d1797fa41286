#pragma once
// A fresh directory under the system temp folder, removed with everything in it at the end.
#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string Str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The source tree's root (for tests that read the real assets).
std::filesystem::path SourceDir();

}  // namespace testing_support

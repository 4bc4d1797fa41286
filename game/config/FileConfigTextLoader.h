#pragma once
// Reads a table as the file <contentRoot>/assets/config/<key>.json and answers at once.
#include <filesystem>
#include <functional>
#include <string>

namespace mc {

class FileConfigTextLoader {
 public:
  explicit FileConfigTextLoader(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

  std::filesystem::path PathOf(const std::string& key) const;
  void operator()(const std::string& key, const std::function<void(const std::string* text)>& done) const;

 private:
  std::filesystem::path root_;
};

}  // namespace mc

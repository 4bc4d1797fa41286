#pragma once
// Puts downloaded files into the content folder all together or not at all. Files are verified
// and written into a staging folder inside the content folder (same file system, so every move
// is an atomic rename); Commit moves them in, then replaces catalog.json last. A failure at any
// point leaves the content folder as it was. A crash in the middle of Commit leaves a journal
// beside the moved-aside old files; Recover (run by Begin, and by the asset system before it
// reads the catalog) puts the folder back as it was before that commit, or finishes clearing
// up after one whose catalog was already replaced. The old files are never thrown away first.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class ContentStage {
 public:
  static constexpr const char* kFolder = ".staging";
  static constexpr const char* kCatalog = "catalog.json";
  static constexpr const char* kJournal = "journal";  // inside the staging folder

  explicit ContentStage(std::filesystem::path contentDir);
  // Removes the staging folder (with whatever a failed update left in it).
  ~ContentStage();
  ContentStage(const ContentStage&) = delete;
  ContentStage& operator=(const ContentStage&) = delete;

  // A fresh, empty staging folder, once what an interrupted commit left is recovered. False
  // (the staging folder kept as it is) when it cannot be.
  bool Begin(std::string& err);
  // Undoes or completes a commit that a crash interrupted (see above); true when there was
  // nothing to do or it is done.
  static bool Recover(const std::filesystem::path& contentDir, std::string& err);
  // Told of each step of Commit ("aside", "placed", "catalog"), for crash tests.
  std::function<void(std::string_view step)> onStep;
  // Checks that `file` may be written (see CheckTarget) and that bytes hash to sha256, then
  // stages them. Nothing is staged on failure.
  bool Add(const std::string& file, std::string_view bytes, const std::string& sha256, std::string& err);
  // Moves every staged file into place, then writes catalogJson as catalog.json.
  bool Commit(const std::string& catalogJson, std::string& err);
  std::size_t StagedCount() const { return staged_.size(); }

  // A relative path the content folder may receive: safe (no "..", not absolute), not the
  // catalog or the staging folder, and not below a symbolic link that could lead outside.
  static bool CheckTarget(const std::filesystem::path& contentDir, const std::string& file, std::string& err);

 private:
  bool WriteFile(const std::filesystem::path& path, std::string_view bytes, std::string& err);
  void Rollback(const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& moved,
                const std::vector<std::filesystem::path>& placed, const std::vector<std::filesystem::path>& madeDirs);

  std::filesystem::path contentDir_;
  std::filesystem::path stage_;
  std::vector<std::string> staged_;
};

}  // namespace eng

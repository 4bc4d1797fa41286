/*
 * Verifies and collects files in a staging folder, then swaps them into the content folder by
 * renames. The caller runs Begin, then Add for each file, then Commit, which works from the list
 * of names that Add built up. Commit writes a journal first and replaces the catalog last, so
 * comparing the journal's digest with the catalog on disk tells Recover which side of that last
 * rename an interrupted run stopped on.
 */
#include "engine/assets/ContentStage.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Sha256.h"
#include "engine/scene/SafeFile.h"

namespace eng {

namespace fs = std::filesystem;

// stage_ is built from the member, not from the parameter, which has been moved from by then. This
// relies on contentDir_ being declared before stage_ in the class.
ContentStage::ContentStage(fs::path contentDir) : contentDir_(std::move(contentDir)), stage_(contentDir_ / kFolder) {}

ContentStage::~ContentStage() {
  std::error_code ec;
  fs::remove_all(stage_, ec);
}

// The journal: the new catalog's digest, the staged files one a line, then kJournalEnd. A
// journal without its last line was cut short before any file moved.
namespace {
constexpr const char* kJournalEnd = "-- end --";
}  // namespace

bool ContentStage::Recover(const fs::path& contentDir, std::string& err) {
  const fs::path stage = contentDir / kFolder;
  const fs::path journal = stage / kJournal;
  std::error_code ec;
  // symlink_status looks at the name itself, so even a dangling link counts as present. With no
  // journal, leftover staged files are not touched here; Begin clears them.
  if (!fs::exists(fs::symlink_status(journal, ec))) return true;
  // Read without waiting: a FIFO at either name is no journal and no catalog.
  std::string text;
  SafeFile::Read(journal, text, err);
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Two lines is the smallest whole journal: the digest and the end mark, as Commit writes it when
  // no file was staged.
  const bool complete = lines.size() >= 2 && lines.back() == kJournalEnd;
  // "-" is not a digest, so Same answers false and a missing catalog is handled like an old one:
  // the files are put back.
  std::string current = "-";
  if (std::string catalog; SafeFile::Read(contentDir / kCatalog, catalog, err) == SafeFile::ReadResult::Ok)
    current = Sha256::Of(catalog);
  err.clear();
  if (complete && !Sha256::Same(lines.front(), current)) {
    // The catalog is still the old one: every file goes back to how that catalog lists it.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
      // The bounds skip the digest and the end mark: with the lines digest, a, b, end, i takes the
      // values 1 and 2.
      const std::string& file = lines[i];
      if (!AssetCatalog::IsSafeRelativePath(file)) continue;
      const fs::path dest = contentDir / file, old = stage / "old" / file, fresh = stage / "new" / file;
      // The two staging subfolders tell how far this file got. A copy in old/ goes back over
      // whatever is at dest; no old copy but one still in new/ means the file was never moved, so
      // dest is left alone.
      if (fs::exists(fs::symlink_status(old, ec))) {
        fs::rename(old, dest, ec);
        if (ec) {
          err = dest.string() + ": cannot put back the file an interrupted update moved aside: " + ec.message();
          return false;
        }
      } else if (!fs::exists(fs::symlink_status(fresh, ec))) {
        fs::remove(dest, ec);  // placed by the update, with no older file to go back to
      }
    }
  }
  fs::remove_all(stage, ec);
  if (ec) {
    err = stage.string() + ": cannot clear the staging folder: " + ec.message();
    return false;
  }
  return true;
}

bool ContentStage::Begin(std::string& err) {
  std::error_code ec;
  staged_.clear();
  if (!Recover(contentDir_, err)) return false;
  // Must come after Recover, because old/ may hold the only copy of files that an interrupted
  // commit moved aside.
  fs::remove_all(stage_, ec);
  // create_directories returns false when the folder already exists, so this also catches a
  // staging folder that was not really cleared.
  if (!fs::create_directories(stage_ / "new", ec) || ec) {
    err = (stage_ / "new").string() + ": cannot create the staging folder: " + ec.message();
    return false;
  }
  return true;
}

bool ContentStage::CheckTarget(const fs::path& contentDir, const std::string& file, std::string& err) {
  if (!AssetCatalog::IsSafeRelativePath(file)) {
    err = "'" + file + "' would leave the content folder";
    return false;
  }
  const fs::path rel(file);
  const std::string first = rel.begin()->string();
  // The first path part is compared with the staging folder, so anything below it is refused,
  // while the catalog must match as a whole: "maps/catalog.json" is allowed.
  if (first == kFolder || file == kCatalog) {
    err = "'" + file + "' names a file the updater keeps for itself";
    return false;
  }
  // Every folder on the way must be a real folder: a link could point anywhere.
  fs::path at = contentDir;
  std::error_code ec;
  for (auto it = rel.begin(); it != rel.end(); ++it) {
    at /= *it;
    const fs::file_status st = fs::symlink_status(at, ec);
    if (ec || !fs::exists(st)) break;  // nothing there yet: created as a plain folder later
    if (fs::is_symlink(st)) {
      err = "'" + file + "' goes through the symbolic link " + at.string();
      return false;
    }
    // For "a/b/c.png", a and b have to be folders if they exist, while c.png may be an existing
    // file to replace.
    const bool last = std::next(it) == rel.end();
    if (last && fs::is_directory(st)) {
      err = "'" + file + "' is a folder in the content folder";
      return false;
    }
    if (!last && !fs::is_directory(st)) {
      err = "'" + file + "': " + at.string() + " is not a folder";
      return false;
    }
  }
  return true;
}

bool ContentStage::WriteFile(const fs::path& path, std::string_view bytes, std::string& err) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Tested after close, which flushes the last buffered bytes, so a full disk shows up here as
  // well as a failed open or write.
  if (!out) {
    err = path.string() + ": cannot write";
    return false;
  }
  return true;
}

bool ContentStage::Add(const std::string& file, std::string_view bytes, const std::string& sha256, std::string& err) {
  if (!CheckTarget(contentDir_, file, err)) return false;
  const std::string got = Sha256::Of(bytes);
  // Same is also false when the expected text is not 64 hex digits, so a file with a malformed
  // digest is never staged.
  if (!Sha256::Same(got, sha256)) {
    err = "'" + file + "' failed its SHA-256 check (expected " + sha256 + ", got " + got + ")";
    return false;
  }
  if (!WriteFile(stage_ / "new" / file, bytes, err)) return false;
  // Recorded only after the write succeeded, since Commit expects a file in new/ for each name in
  // the list.
  staged_.push_back(file);
  return true;
}

void ContentStage::Rollback(const std::vector<std::pair<fs::path, fs::path>>& moved, const std::vector<fs::path>& placed,
                            const std::vector<fs::path>& madeDirs) {
  std::error_code ec;
  // Placed files go first to free their names for the old ones. Errors are ignored so that one
  // failed step does not stop the rest.
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) fs::remove(*it, ec);
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) fs::rename(it->second, it->first, ec);
  // Backwards, because parents were recorded before children: a/b has to go before a can be empty.
  for (auto it = madeDirs.rbegin(); it != madeDirs.rend(); ++it) fs::remove(*it, ec);  // only if still empty
}

bool ContentStage::Commit(const std::string& catalogJson, std::string& err) {
  std::vector<std::pair<fs::path, fs::path>> moved;  // old file -> where it waits
  std::vector<fs::path> placed, madeDirs;
  std::error_code ec;
  const fs::path journal = stage_ / kJournal;
  auto fail = [&](const std::string& what) {
    err = what;
    Rollback(moved, placed, madeDirs);
    fs::remove(journal, ec);
    return false;
  };
  auto step = [this](std::string_view name) {
    if (onStep) onStep(name);
  };
  {
    std::string text = Sha256::Of(catalogJson) + "\n";
    for (const std::string& file : staged_) text += file + "\n";
    text += std::string(kJournalEnd) + "\n";
    // Nothing has moved yet, so there is nothing to roll back. A journal cut short here lacks its
    // end mark, and Recover then moves no files.
    if (!WriteFile(journal, text, err)) return false;
  }
  for (const std::string& file : staged_) {
    // Checked again: the folder may have changed while the files were downloading.
    if (!CheckTarget(contentDir_, file, err)) return fail(err);
    const fs::path dest = contentDir_ / file;
    fs::path dir = contentDir_;
    const fs::path parent = fs::path(file).parent_path();
    // Folders are made one level at a time, not with create_directories, so that each new one is
    // recorded for Rollback and existing ones are not.
    for (const fs::path& part : parent) {
      dir /= part;
      if (fs::exists(fs::symlink_status(dir, ec))) continue;
      if (!fs::create_directory(dir, ec)) return fail(dir.string() + ": cannot create: " + ec.message());
      madeDirs.push_back(dir);
    }
    if (fs::exists(fs::symlink_status(dest, ec))) {
      const fs::path backup = stage_ / "old" / file;
      fs::create_directories(backup.parent_path(), ec);
      fs::rename(dest, backup, ec);
      if (ec) return fail(dest.string() + ": cannot move aside: " + ec.message());
      moved.push_back({dest, backup});
      step("aside");
    }
    fs::rename(stage_ / "new" / file, dest, ec);
    if (ec) return fail(dest.string() + ": cannot move into place: " + ec.message());
    placed.push_back(dest);
    step("placed");
  }
  const fs::path tmp = stage_ / "catalog.json.new";
  if (!WriteFile(tmp, catalogJson, err)) return fail(err);
  // The point of no return: before this rename Recover undoes the moves, after it Recover only
  // clears the staging folder. The catalog was written in full under another name first, so no
  // half-written one appears.
  fs::rename(tmp, contentDir_ / kCatalog, ec);
  if (ec) return fail((contentDir_ / kCatalog).string() + ": cannot replace: " + ec.message());
  step("catalog");
  // The backups in old/ stay until the destructor or the next Begin removes them.
  fs::remove(journal, ec);
  staged_.clear();
  return true;
}

}  // namespace eng

/*
 * Compares snapshots of the folder's regular files and asks the page to persist them when two
 * differ.
 */
#include "app/web/DataFolderSync.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <system_error>
#include <utility>

namespace app {

// Look reads folder_, so folder_ must stay declared before seen_.
DataFolderSync::DataFolderSync(std::filesystem::path folder) : folder_(std::move(folder)), seen_(Look()) {}

DataFolderSync::Files DataFolderSync::Look() const {
  namespace fs = std::filesystem;
  Files files;
  std::error_code ec;
  // An error ends the walk quietly, leaving the files found so far.
  for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string path = it->path().string();
    if (path.find(".log") != std::string::npos) continue;  // motocourier.log and its rotations
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    files[path] = {static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtime),
                   static_cast<long long>(st.st_ino)};
  }
  return files;
}

bool DataFolderSync::CommitIfChanged() {
  Files now = Look();
  if (now == seen_) return false;
  // The new snapshot is kept before the request, so one change asks only once.
  seen_ = std::move(now);
  EM_ASM(if (Module.persistData) Module.persistData(););
  return true;
}

}  // namespace app

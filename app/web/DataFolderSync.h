#pragma once
// Keeps the browser's copy of the data folder current. The folder lives in memory and the page
// copies it to IndexedDB on request (host_bridge.js, persistData); after each frame this looks
// whether a file in it is new, gone or changed since the last look, and if so asks for the
// copy, so every save reaches IndexedDB on the frame it is written. Saves are written to a new
// file and renamed over the old one, so a new file number shows a save even when its size and
// time (whole seconds) are the same. The log is left out of the look: it grows with every line
// and would copy the folder every frame; it is copied along with the next save.
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace app {

class DataFolderSync {
 public:
  // Remembers what the folder holds now (just read from IndexedDB) without copying it.
  explicit DataFolderSync(std::filesystem::path folder);
  // True when something changed and the copy was asked for.
  bool CommitIfChanged();

 private:
  using Files = std::map<std::string, std::tuple<long long, long long, long long>>;  // size, time, number
  Files Look() const;

  std::filesystem::path folder_;
  Files seen_;
};

}  // namespace app

/*
 * Reads a table file whole and calls `done` before returning, so callers must be ready for the
 * answer inside their own request.
 */
#include "game/config/FileConfigTextLoader.h"

#include <fstream>
#include <sstream>

#include "game/core/LogUtils.h"

namespace mc {

std::filesystem::path FileConfigTextLoader::PathOf(const std::string& key) const {
  return root_ / "assets" / "config" / (key + ".json");
}

void FileConfigTextLoader::operator()(const std::string& key,
                                      const std::function<void(const std::string* text)>& done) const {
  const std::filesystem::path path = PathOf(key);
  // Binary mode hands the bytes on without newline translation.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    // The same warning the resource manager gives for any asset that does not arrive.
    LogUtils::LogWarningFormat("Instance {0} failed!", key);
    LogUtils::LogErrorFormat("cannot read {0}", path.string());
    if (done) done(nullptr);
    return;
  }
  // The text is local, so the pointer given to `done` is valid only during that call. An empty
  // file arrives as an empty text, not as nullptr.
  const std::string s = text.str();
  if (done) done(&s);
}

}  // namespace mc

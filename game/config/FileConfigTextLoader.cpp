#include "game/config/FileConfigTextLoader.h"

#include "engine/scene/SafeFile.h"
#include "game/core/LogUtils.h"

namespace mc {

std::filesystem::path FileConfigTextLoader::PathOf(const std::string& key) const {
  return root_ / "assets" / "config" / (key + ".json");
}

void FileConfigTextLoader::operator()(const std::string& key,
                                      const std::function<void(const std::string* text)>& done) const {
  const std::filesystem::path path = PathOf(key);
  std::string s, error;
  // Without waiting: a FIFO at the name is an error, not a start-up that hangs.
  if (eng::SafeFile::Read(path, s, error) != eng::SafeFile::ReadResult::Ok) {
    // The same warning the resource manager gives for any asset that does not arrive.
    LogUtils::LogWarningFormat("Instance {0} failed!", key);
    LogUtils::LogErrorFormat("cannot read {0}", path.string());
    if (done) done(nullptr);
    return;
  }
  if (done) done(&s);
}

}  // namespace mc

/*
 * Gives each save test an empty store in a folder of its own and clocks that the test moves by
 * hand, plus helpers that read and write whole files as raw bytes.
 */
#include "tests/game/save/SaveTestFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace save_test {

using mc::CacheResource;

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  // directory_iterator promises no order, so the names are sorted to let a test compare the whole
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

void SaveFixture::SetUp() {
  CacheResource::SetPersistentDataPath(tmp.Str());
  CacheResource::_data.clear();
  CacheResource::saveInOne = false;
  CacheResource::uuid.clear();
  CacheResource::cacheTime = 0;
  // Both lambdas read the fixture's members at each call, so Wait moves the clocks without hooking
  // them again.
  mc::LocalClock::SetNow([this] { return now; });
  mc::LocalClock::SetElapsed([this] { return elapsed; });
}

void SaveFixture::TearDown() {
  // The hooks hold this fixture's address, so they must be gone before it is destroyed.
  mc::LocalClock::SetNow(nullptr);
  mc::LocalClock::SetElapsed(nullptr);
  CacheResource::_data.clear();
  CacheResource::SetPersistentDataPath("");
}

void SaveFixture::StartIn(bool saveInOne) { CacheResource::CheckCacheDir(saveInOne); }

}  // namespace save_test

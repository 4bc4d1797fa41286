/*
 * Claims a randomly named directory and deletes its tree on destruction, and locates the source
 * root.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <random>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("mc-test-" + std::to_string(rd()));
    std::error_code ec;
    // False when the name already exists, so another number is drawn instead of sharing that
    // directory.
    if (std::filesystem::create_directory(path_, ec)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path SourceDir() {
  if (const char* dir = std::getenv("MC_SOURCE_DIR")) return dir;
  return std::filesystem::current_path();
}

}  // namespace testing_support

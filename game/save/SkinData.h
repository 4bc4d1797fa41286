#pragma once
// One skin's unlock state in the progress record.

namespace mc {

struct SkinData {
  int Id = 0;
  bool open = false;
  bool operator==(const SkinData&) const = default;
};

}  // namespace mc

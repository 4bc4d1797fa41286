#pragma once
// One breakable piece of an irrigation arm: its whole and its broken version.
#include <string>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace mc {

struct OIData {
  std::string name;  // the whole piece's object name
  int id = 0;        // index into the arm's arrays
  eng::Ref<eng::SceneObject> intact;
  eng::Ref<eng::SceneObject> broken;
};

}  // namespace mc

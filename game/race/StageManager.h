#pragma once
// The stage layout component on a stage template's root: route, lanes and points.
#include "engine/scene/Component.h"

namespace mc {

class StageManager : public eng::Component {
 public:
};

}  // namespace mc

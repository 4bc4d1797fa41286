#pragma once
// Base of the rider's input components; the game manager finds the one on its own object.
#include "engine/scene/Component.h"

namespace mc {

class PlayerInputController : public eng::Component {};

}  // namespace mc

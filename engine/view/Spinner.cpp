/*
 * Scales the rate by the frame's time: 90 degrees per second over 0.5 seconds turns 45.
 */
#include "engine/view/Spinner.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace eng {

void Spinner::OnUpdate() { transform()->Rotate(degreesPerSecond * world()->time().deltaTime); }

}  // namespace eng

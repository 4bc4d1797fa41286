#pragma once

namespace mc {

// Registers every component type of the game under its name, for templates and scenes.
void RegisterGameComponents();

}  // namespace mc

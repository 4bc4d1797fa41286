#pragma once

namespace mc {

// Lists the game systems in registry order and connects the hooks through which the lower game
// folders reach the higher ones (the save database, the configuration tables, the player's
// progress, the home screens). Called at start-up, before the first scene; calling it again
// sets the same list and hooks.
void RegisterGameSystems();

}  // namespace mc

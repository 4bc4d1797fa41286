#pragma once
// Registers every engine module's component types and asset kinds, each through the module's
// own Register...Module call. What boots the engine (the game, benches, tests that load shipped
// content) calls this once, before its game registers its own types.
namespace eng {
void RegisterEngineModules();
}

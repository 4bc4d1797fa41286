#pragma once
// The lowest engine module includes nothing of the engine.
#include <vector>

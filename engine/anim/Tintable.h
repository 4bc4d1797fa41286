#pragma once
// Tintable moved to the scene module, so UI graphics can be tinted by an animator too.
#include "engine/scene/Tintable.h"

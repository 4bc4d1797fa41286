#pragma once
#include "game/core/Core.h"
#include "engine/render/Render.h"

#pragma once
#include "engine/scene/Scene.h"
#include "game/core/Core.h"

#pragma once
#include "game/core/Core.h"
#include "game/mystery/Thing.h"

#pragma once
#include "game/core/Core.h"

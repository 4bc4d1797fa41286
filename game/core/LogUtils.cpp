#include "game/core/LogUtils.h"

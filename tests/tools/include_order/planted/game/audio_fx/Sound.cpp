#include "game/core/Core.h"
#include "game/host/Host.h"
#include "game/../game/ui/Panel.h"

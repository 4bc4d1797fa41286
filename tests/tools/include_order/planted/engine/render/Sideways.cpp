#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

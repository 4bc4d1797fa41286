#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/view/View.h"

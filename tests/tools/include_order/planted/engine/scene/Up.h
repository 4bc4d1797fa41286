#pragma once
#include "engine/scene/Scene.h"
#include "engine/view/View.h"

#pragma once
#include "engine/view/View.h"
#include "game/screens/HomePanel.h"

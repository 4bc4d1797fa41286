#include "engine/view/View.h"
#include "game/core/Core.h"
#include "game/ui/Panel.h"
// #include "game/screens/Home.h" is only a comment

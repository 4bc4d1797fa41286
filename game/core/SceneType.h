#pragma once

namespace mc {

// The UI scene a level declares; a panel of scene All belongs to every scene.
enum class SceneType : int { None = 0, Login = 1, Main = 2, All = 10 };

}  // namespace mc

/*
 * Creates the table containers, has them load through one replaceable text loader, and counts
 * arrivals until the whole set is in. LoadAllConfigs calls Load on each container, which comes
 * back through LoadConfigFile to loader_; the answer is parsed, counted, and then handed to the
 * container to copy. The loader may answer inside the call or on a later frame, so callers need to
 * watch IsLoaded instead of expecting rows on return.
 */
#include "game/config/ConfigManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include "game/config/AttributeLevelConfigContainer.h"
#include "game/config/FileConfigTextLoader.h"
#include "game/config/GlobalConfigContainer.h"
#include "game/config/MotoSkinConfigContainer.h"
#include "game/config/RandomNameConfigContainer.h"
#include "game/config/RewardConfigContainer.h"
#include "game/config/SkinConfigContainer.h"
#include "game/config/StageConfigContainer.h"

namespace mc {
namespace {

// Live managers in construction order. Being local to the function, the list exists before the
// first constructor adds to it.
std::vector<ConfigManager*>& Live() {
  static std::vector<ConfigManager*> live;
  return live;
}

template <class T>
ConfigManager::ContainerType Entry(const char* name) {
  // The typeid is also the key in `containers`, so both GetContainer forms find the same object.
  return {std::type_index(typeid(T)), name,
          []() -> std::unique_ptr<BaseDataContainer> { return std::make_unique<T>(); }};
}

}  // namespace

const std::vector<ConfigManager::ContainerType>& ConfigManager::ContainerTypes() {
  static const std::vector<ContainerType> types = {
      Entry<AttributeLevelConfigContainer>("AttributeLevelConfigContainer"),
      Entry<GlobalConfigContainer>("GlobalConfigContainer"),
      Entry<MotoSkinConfigContainer>("MotoSkinConfigContainer"),
      Entry<RandomNameConfigContainer>("RandomNameConfigContainer"),
      Entry<RewardConfigContainer>("RewardConfigContainer"),
      Entry<SkinConfigContainer>("SkinConfigContainer"),
      Entry<StageConfigContainer>("StageConfigContainer"),
  };
  return types;
}

ConfigManager::ConfigManager() {
  SetContentRoot(std::filesystem::current_path());
  Live().push_back(this);
}

ConfigManager::~ConfigManager() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// With managers A then B alive this answers B, and A again once B is destroyed. A manager created
// here registers itself in its constructor, so the next call finds it.
ConfigManager* ConfigManager::Instance() {
  if (!Live().empty()) return Live().back();
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  eng::SceneObject* o = w->CreateObject("ConfigManager");
  w->DontDestroyOnLoad(o);
  return o->AddComponent<ConfigManager>();
}

void ConfigManager::OnCreate() {
  // The tables are read once at boot and used by every later scene: the store outlives the boot
  // scene like the other managers.
  if (!transform()->parent()) world()->DontDestroyOnLoad(gameObject());
  eng::Assets* assets = eng::Assets::Of(world());
  if (!assets) return;
  // Replaces whatever loader was set earlier, so a custom one has to be set after OnCreate.
  loader_ = [assets](const std::string& key, std::function<void(const std::string*)> done) {
    assets->LoadText(
        key, [done](const std::string& text) { done(&text); },
        [done](const std::string& k, const std::string&) {
          LogUtils::LogWarningFormat("Instance {0} failed!", k);
          done(nullptr);
        });
  };
}

void ConfigManager::SetTextLoader(ConfigTextLoader loader) { loader_ = std::move(loader); }

void ConfigManager::SetContentRoot(const std::filesystem::path& contentRoot) {
  FileConfigTextLoader files(contentRoot);
  // The lambda keeps its own copy of `files`, since the local one ends with this function.
  loader_ = [files](const std::string& key, std::function<void(const std::string*)> done) {
    files(key, done);
  };
}

BaseDataContainer* ConfigManager::GetContainer(std::type_index type) {
  auto it = containers.find(type);
  if (it != containers.end()) return it->second.get();
  for (const auto& t : ContainerTypes()) {
    if (t.type != type) continue;
    auto made = t.make();
    // Needed before Load, which only logs an error when the container has no manager.
    made->manager = this;
    return containers.emplace(type, std::move(made)).first->second.get();
  }
  return nullptr;
}

void ConfigManager::LoadAllConfigs() {
  if (_isInLoading || _isLoaded) return;
  _isInLoading = true;
  const auto& types = ContainerTypes();
  // Set before the loop because a file loader answers inside Load, so CountLoaded can already run
  // there and needs the final total.
  _total = static_cast<int>(types.size());
  if (_total == 0) {
    _isInLoading = false;
    _isLoaded = true;
    return;
  }
  for (const auto& t : types) {
    if (BaseDataContainer* c = GetContainer(t.type)) {
      c->Load();
    } else {
      LogUtils::LogErrorFormat("load config by {0} error:", t.name);
      CountLoaded();
    }
  }
}

void ConfigManager::CountLoaded() {
  _cur += 1;
  // With seven tables the sixth arrival leaves _cur at 6 and loading on; the seventh flips both
  // flags together.
  if (_cur == _total) {
    _isInLoading = false;
    _isLoaded = true;
  }
}

}  // namespace mc

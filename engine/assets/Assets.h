#pragma once
// The asset system: every asset is reached by its key in the catalog. Loads and instancing are
// asynchronous in the engine's sense: requests made in one frame complete at the start of a
// later frame, on the main thread, through their success or failure callback. Templates, scenes,
// text and data assets are read here; the other kinds through the loaders their modules
// registered (AssetKindRegistry).
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ContentUpdater.h"
#include "engine/assets/DataAsset.h"
#include "engine/scene/World.h"

namespace eng {

class Assets : public WorldSystem {
 public:
  // What one template or scene may be: far above the largest the game ships (about 1,000 objects
  // and 200 KB for the longest stage), far below what stalls a frame or takes gigabytes. Beyond
  // any of them it is refused before anything of it is built.
  static constexpr std::size_t kMaxTemplateFileBytes = 4u << 20;
  static constexpr std::size_t kMaxTemplateObjects = 20000;  // nested template copies included
  static constexpr int kMaxTemplateDepth = 64;

  using Fail = std::function<void(const std::string& key, const std::string& error)>;

  explicit Assets(World& world);
  ~Assets() override;

  // The world's asset system, if one was added.
  static Assets* Of(World* w);
  World& world() const { return world_; }

  // Reads <contentDir>/catalog.json. False (and an error in the log) if it is missing or bad.
  // Every file is checked against the catalog's SHA-256 (where the entry lists one) when it is
  // read; one that differs, or that lies outside the content folder through a link, is refused
  // with an error naming it.
  bool Initialize(const std::string& contentDir);
  const std::string& ContentDir() const { return contentDir_; }
  const AssetCatalog& Catalog() const { return catalog_; }
  bool Has(const std::string& key) const { return catalog_.Find(key) != nullptr; }
  std::string PathOf(const AssetEntry& e) const { return contentDir_ + "/" + e.file; }

  // ---- asynchronous requests ----
  void LoadText(const std::string& key, std::function<void(const std::string& text)> done, Fail fail);
  template <class T>
  void LoadAsset(const std::string& key, std::function<void(T*)> done, Fail fail) {
    Enqueue([this, key, done = std::move(done), fail = std::move(fail)] {
      std::string err;
      Object* o = LoadObjectNow(
          key, typeid(T), [] { return MakeData<T>(); }, err);
      T* t = dynamic_cast<T*>(o);
      if (!t)
        Report(key, err.empty() ? "asset '" + key + "' is not of the asked type" : err, fail);
      else if (done)
        done(t);
    });
  }
  void Instantiate(const std::string& key, Transform* parent, std::function<void(SceneObject*)> done,
                   Fail fail);
  void Instantiate(const std::string& key, const Vec3& pos, const Quat& rot, Transform* parent,
                   std::function<void(SceneObject*)> done, Fail fail);
  // Replaces every loaded scene (the persistent one stays) with the scene `key`.
  void LoadScene(const std::string& key, bool activateOnLoad, std::function<void(Scene*)> done, Fail fail);
  void ActivateScene(Scene* scene, std::function<void()> done);
  void ReleaseScene(Scene* scene);
  // Releases an instance made by Instantiate and destroys it.
  void ReleaseInstance(SceneObject* obj);
  void Release(const std::string& key);

  // ---- synchronous access for loaders and tools ----
  // The template's prototype (read once, kept in the template store), or null with err set.
  const SceneObject* TemplateNow(const std::string& key, std::string& err);
  // The checked bytes of any asset's file (text, a texture, ...): the one road every kind's
  // file takes, loaders' too.
  bool ReadTextNow(const std::string& key, std::string& text, std::string& err);
  Object* FindAssetNow(const std::string& key, const std::type_info& want);

  // The global exception hook: every failed operation is reported here too.
  void SetExceptionHandler(std::function<void(const std::string& operation, const std::string& error)> h) {
    exceptionHandler_ = std::move(h);
  }
  std::size_t PendingCount() const { return queue_.size(); }

  // The remote content source; without one set there are never updates.
  void SetContentUpdater(std::unique_ptr<ContentUpdater> u) { updater_ = std::move(u); }
  ContentUpdater& Updater() { return *updater_; }
  // Re-reads the catalog after an update replaced files; cached assets stay as loaded.
  bool ReloadCatalog();

  void DeliverAsync() override;

 private:
  template <class T>
  static std::shared_ptr<Object> MakeData() {
    if constexpr (std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>)
      return std::make_shared<T>();
    else
      return nullptr;
  }
  void Enqueue(std::function<void()> fn) { queue_.push_back(std::move(fn)); }
  void Report(const std::string& key, const std::string& err, const Fail& fail);
  // Resolves {"asset": key} while a template or scene is read; load failures go to errors.
  std::function<Object*(const std::string&, const std::type_info&)> AssetFinder(
      std::vector<std::string>& errors);
  Object* LoadObjectNow(const std::string& key, const std::type_info& want,
                        const std::function<std::shared_ptr<Object>()>& makeData, std::string& err);
  // The file of an entry, if it may be read: it resolves to a place inside the content folder
  // (a link leading outside is not followed). Empty with err set otherwise.
  std::string CheckedPath(const AssetEntry& e, std::string& err) const;
  // The objects `node` builds, its template copies counted whole; false with err set past the
  // limits above (or when a template it copies cannot be loaded).
  bool CountObjects(const Json& node, const std::string& path, int depth, std::size_t& count, std::string& err);
  // Reads an entry's file after CheckedPath and checks its digest: false with err set.
  bool ReadCheckedNow(const AssetEntry& e, std::string& bytes, std::string& err) const;
  // Whether bytes with this digest are the entry's file as the catalog lists it.
  bool DigestMatches(const AssetEntry& e, const std::string& path, const std::string& digest, std::string& err) const;

  World& world_;
  std::string contentDir_;
  AssetCatalog catalog_;
  std::vector<std::shared_ptr<Object>> standIns_;  // kept for as long as references may hold them
  std::filesystem::path contentRoot_;  // the content folder with every link resolved
  std::map<std::string, Ref<SceneObject>> templates_;
  std::map<std::string, std::size_t> templateObjects_;  // objects each loaded template builds
  std::map<std::string, std::shared_ptr<Object>> objects_;
  std::vector<std::string> loadingTemplates_;
  std::deque<std::function<void()>> queue_;
  std::function<void(const std::string&, const std::string&)> exceptionHandler_;
  std::unique_ptr<ContentUpdater> updater_ = std::make_unique<NoRemoteContent>();
};

}  // namespace eng

/*
 * Turns catalog keys into text, prototypes, scenes and asset objects. The callback-taking requests
 * only queue a closure; DeliverAsync runs it later, and it does its work through the synchronous
 * loaders, which read files by way of ReadCheckedNow. Prototypes are cached in templates_ and
 * other objects in objects_ until Release, while text and scenes are read again for each request.
 * Initialize must succeed first, since before it the catalog is empty and no key is found.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <optional>

#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/ContentStage.h"
#include "engine/assets/Sha256.h"
#include "engine/assets/TemplateReader.h"
#include "engine/scene/Log.h"
#include "engine/scene/SafeFile.h"

namespace eng {
Assets::Assets(World& world) : world_(world) {}
Assets::~Assets() = default;

Assets* Assets::Of(World* w) { return w ? w->GetSystem<Assets>() : nullptr; }

bool Assets::Initialize(const std::string& contentDir) {
  contentDir_ = contentDir;
  // An update that a crash interrupted is undone first, so the catalog read next matches the files.
  if (std::string recoverErr; !ContentStage::Recover(contentDir, recoverErr)) Log::Error(recoverErr);
  std::error_code ec;
  // CheckedPath compares resolved paths, so the root has to be resolved too, or a content folder
  // reached through a link would refuse all its own files. If it can't be resolved, the plain
  // absolute path is used.
  contentRoot_ = std::filesystem::canonical(contentDir, ec);
  if (ec) contentRoot_ = std::filesystem::absolute(contentDir, ec).lexically_normal();
  std::string err;
  auto c = AssetCatalog::Read(contentDir + "/catalog.json", err);
  if (!c) {
    Log::Error(err);
    if (exceptionHandler_) exceptionHandler_("Initialize", err);
    return false;
  }
  catalog_ = std::move(*c);
  return true;
}

bool Assets::ReloadCatalog() {
  std::string err;
  // Read into a local first, so a bad catalog leaves the current one in use.
  auto c = AssetCatalog::Read(contentDir_ + "/catalog.json", err);
  if (!c) {
    Log::Error(err);
    return false;
  }
  catalog_ = std::move(*c);
  return true;
}

void Assets::DeliverAsync() {
  // Only what was asked before this frame: requests made by these callbacks wait a frame.
  const size_t n = queue_.size();
  // The empty test matters when a callback itself calls DeliverAsync and drains the queue before
  // this loop has counted to n.
  for (size_t i = 0; i < n && !queue_.empty(); ++i) {
    // Taken off the queue before it runs, so a callback that adds requests or asks for
    // PendingCount sees a queue without itself.
    auto fn = std::move(queue_.front());
    queue_.pop_front();
    fn();
  }
}

// The one exit for failed requests: the log first, then the global hook, then the caller's own
// callback; the last two may be empty.
void Assets::Report(const std::string& key, const std::string& err, const Fail& fail) {
  Log::Error(err);
  if (exceptionHandler_) exceptionHandler_(key, err);
  if (fail) fail(key, err);
}

std::string Assets::CheckedPath(const AssetEntry& e, std::string& err) const {
  const std::string path = PathOf(e);
  std::error_code ec;
  // Also fails when the file doesn't exist, so a missing file is reported here, before a read is
  // tried.
  const std::filesystem::path real = std::filesystem::canonical(path, ec);
  if (ec) {
    err = path + ": cannot open the file of asset '" + e.key + "'";
    return {};
  }
  // Compared part by part, so "/content-old" does not pass for "/content".
  auto [end, at] = std::mismatch(contentRoot_.begin(), contentRoot_.end(), real.begin(), real.end());
  // Stopping before the root's end means some part of it differs. With root /srv/content, the file
  // /srv/content/a.json matches all root parts and passes, while /srv/content-old/a.json stops at
  // "content" and is refused.
  if (end != contentRoot_.end()) {
    err = path + ": the file of asset '" + e.key + "' leads outside the content folder (to " + real.string() +
          "); a link there is not followed";
    return {};
  }
  return path;
}

bool Assets::DigestMatches(const AssetEntry& e, const std::string& path, const std::string& digest,
                           std::string& err) const {
  // A hand-written catalog (tests, a developer's folder) may leave digests out; the generator
  // and every update write one for each file, and a listed one must match.
  if (e.sha256.empty()) return true;
  if (!Sha256::Same(digest, e.sha256)) {
    err = path + ": the file of asset '" + e.key + "' does not match its SHA-256 in the catalog (expected " +
          e.sha256 + ", got " + digest + "); refused";
    return false;
  }
  return true;
}

// Place first, digest second: a file that resolves outside the content folder isn't opened at all.
// On a digest mismatch bytes is already filled, so callers must go by the result.
bool Assets::ReadCheckedNow(const AssetEntry& e, std::string& bytes, std::string& err) const {
  const std::string path = CheckedPath(e, err);
  if (path.empty()) return false;
  // Read once, without waiting on a FIFO or a device at the name, and checked as read: what a
  // loader is handed next is the file whose digest matched.
  std::string readErr;
  if (SafeFile::Read(path, bytes, readErr) != SafeFile::ReadResult::Ok) {
    err = path + ": cannot open the file of asset '" + e.key + "' (" + readErr + ")";
    return false;
  }
  return DigestMatches(e, path, Sha256::Of(bytes), err);
}

bool Assets::ReadTextNow(const std::string& key, std::string& text, std::string& err) {
  const AssetEntry* e = catalog_.Find(key);
  if (!e) {
    err = "No asset with key '" + key + "' in the catalog";
    return false;
  }
  return ReadCheckedNow(*e, text, err);
}

void Assets::LoadText(const std::string& key, std::function<void(const std::string&)> done, Fail fail) {
  Enqueue([this, key, done = std::move(done), fail = std::move(fail)] {
    std::string text, err;
    if (!ReadTextNow(key, text, err))
      Report(key, err, fail);
    else if (done)
      done(text);
  });
}

// Loads a prototype once and answers from the cache afterwards. Nested templates come back in here
// through CountObjects and opt.resolveTemplate, so one call can load a whole tree of them. Only a
// successful build is cached; a failed key is tried again next time.
const SceneObject* Assets::TemplateNow(const std::string& key, std::string& err) {
  // The Ref is tested as well as the key: a prototype destroyed elsewhere leaves an empty Ref, and
  // the template is then built anew.
  if (auto it = templates_.find(key); it != templates_.end() && it->second) return it->second.get();
  const AssetEntry* e = catalog_.Find(key);
  if (!e) {
    err = "No asset with key '" + key + "' in the catalog";
    return nullptr;
  }
  // The list holds the templates being loaded further up the call stack. If A contains B and B
  // contains A, the second request for A ends here instead of recursing without end.
  if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), key) != loadingTemplates_.end()) {
    err = "template '" + key + "' contains itself";
    return nullptr;
  }
  std::string text;
  if (!ReadTextNow(key, text, err)) return nullptr;
  const std::string path = PathOf(*e);
  if (text.size() > kMaxTemplateFileBytes) {
    err = path + ": " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxTemplateFileBytes) +
          " a template may have; refused";
    return nullptr;
  }
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    err = path + ": not valid JSON";
    return nullptr;
  }
  // Must come before CountObjects, which already loads nested templates and needs the cycle test
  // to work. Each way out from here has to pop the key again, or later loads would take it for a
  // cycle.
  loadingTemplates_.push_back(key);
  std::size_t objects = 0;
  // Counted before Build, so an oversized template is refused before its own objects are made,
  // though templates it names may already be loaded by then.
  if (!CountObjects(j, path, 0, objects, err)) {
    loadingTemplates_.pop_back();
    return nullptr;
  }
  TemplateReader::Options opt;
  opt.file = path;
  opt.resolveTemplate = [this](const std::string& k, std::string& er) { return TemplateNow(k, er); };
  std::vector<std::string> assetErrors;
  opt.findAsset = AssetFinder(assetErrors);
  std::vector<std::string> errors;
  SceneObject* root = TemplateReader::Build(world_, j, opt, errors);
  loadingTemplates_.pop_back();
  if (!root) {
    // Nested loads may have left text in err; the collected lines replace it, the reader's first
    // and then the reasons assets failed.
    err.clear();
    for (auto& line : errors) err += (err.empty() ? "" : "\n") + line;
    for (auto& line : assetErrors) err += "\n" + line;
    return nullptr;
  }
  // The template store is spared by LoadScene, so prototypes outlive a scene change.
  world_.Place(root, nullptr, world_.TemplateStore());
  templates_[key] = root;
  // Lets CountObjects add this template as one number wherever another one copies it.
  templateObjects_[key] = objects;
  return root;
}

// Adds the objects under node to count, which the caller starts at 0 and may share between several
// roots. A plain node is 1; a template copy is that template's stored total, plus any children
// listed beside it. A root with one plain child and one copy of a 5-object template gives 1 + 1 +
// 5 = 7.
bool Assets::CountObjects(const Json& node, const std::string& path, int depth, std::size_t& count, std::string& err) {
  if (depth > kMaxTemplateDepth) {
    err = path + ": objects nested more than " + std::to_string(kMaxTemplateDepth) + " deep; refused";
    return false;
  }
  if (!node.is_object()) return true;  // the reader reports what is not an object
  std::size_t own = 1;
  if (auto t = node.find("template"); t != node.end() && t->is_string()) {
    const std::string key = t->get<std::string>();
    // A template that cannot be loaded is the reader's error to report; it counts as one object.
    if (std::string ignored; TemplateNow(key, ignored))
      if (auto it = templateObjects_.find(key); it != templateObjects_.end()) own = it->second;
  }
  count += own;
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
    for (const Json& kid : *kids) {
      // Stops walking siblings once over the limit; the test after the loop reports it.
      if (count > kMaxTemplateObjects) break;
      if (!CountObjects(kid, path, depth + 1, count, err)) return false;
    }
  if (count > kMaxTemplateObjects) {
    err = path + ": builds more than the " + std::to_string(kMaxTemplateObjects) + " objects a template may; refused";
    return false;
  }
  return true;
}

// The returned function keeps a reference to errors, so that vector must live as long as the
// reader uses the function.
std::function<Object*(const std::string&, const std::type_info&)> Assets::AssetFinder(
    std::vector<std::string>& errors) {
  // The reference only says "not found"; why a referenced asset failed (a bad controller file,
  // a missing key) belongs in the same report.
  return [this, &errors](const std::string& k, const std::type_info& t) -> Object* {
    std::string e;
    // The asked type is known only at run time here, so no empty data asset can be made: a data
    // asset resolves only if it is already cached, other kinds through a registered loader or as a
    // template.
    Object* o = LoadObjectNow(
        k, t, [] { return std::shared_ptr<Object>(); }, e);
    if (o) return o;
    // A listed asset of a kind with a stand-in: the template loads without it.
    const AssetEntry* entry = catalog_.Find(k);
    const AssetKindRegistry::StandIn* makeStandIn =
        entry ? AssetKindRegistry::Instance().FindStandIn(entry->kind) : nullptr;
    if (makeStandIn) {
      if (std::shared_ptr<Object> standIn = (*makeStandIn)(*entry)) {
        Log::Error((e.empty() ? PathOf(*entry) + ": asset '" + k + "' could not be loaded" : e) +
                   "; the template that refers to it goes on without it");
        standIn->name = k;
        // The caller gets a raw pointer, so this list is what keeps the object alive. It isn't put
        // in objects_, so the next request for the key tries the real file again.
        standIns_.push_back(standIn);
        return standIn.get();
      }
    }
    if (!e.empty()) errors.push_back(e);
    return nullptr;
  };
}

// For references inside data assets: with no error list to add to, a failure goes to the log and
// the result is null.
Object* Assets::FindAssetNow(const std::string& key, const std::type_info& want) {
  std::string err;
  Object* o = LoadObjectNow(
      key, want, [] { return std::shared_ptr<Object>(); }, err);
  if (!o && !err.empty()) Log::Error(err);
  return o;
}

// Tries the cache, then the template kind, then a registered loader, then a data asset from
// makeData. The result isn't checked against want; LoadAsset does that with its dynamic_cast.
Object* Assets::LoadObjectNow(const std::string& key, const std::type_info& want,
                              const std::function<std::shared_ptr<Object>()>& makeData, std::string& err) {
  (void)want;
  // Looked up before the catalog, which is why an object already loaded stays the same after
  // ReloadCatalog.
  if (auto it = objects_.find(key); it != objects_.end()) return it->second.get();
  const AssetEntry* e = catalog_.Find(key);
  if (!e) {
    err = "No asset with key '" + key + "' in the catalog";
    return nullptr;
  }
  if (e->kind == "template") {
    // A reference to a template resolves to its prototype root.
    return const_cast<SceneObject*>(TemplateNow(key, err));
  }
  std::shared_ptr<Object> obj;
  if (const AssetKindRegistry::Loader* load = AssetKindRegistry::Instance().Find(e->kind)) {
    // The loader reads the file itself, so it is checked first, the same way as every file.
    if (std::string bytes; ReadCheckedNow(*e, bytes, err)) obj = (*load)(*this, PathOf(*e), *e, err);
  } else if (auto data = makeData()) {
    std::string text;
    if (!ReadTextNow(key, text, err)) return nullptr;
    Json j = Json::parse(text, nullptr, false);
    LoadContext ctx;
    ctx.file = PathOf(*e);
    ctx.findAsset = [this](const std::string& k, const std::type_info& t) { return FindAssetNow(k, t); };
    if (j.is_discarded()) {
      err = ctx.file + ": not valid JSON";
      return nullptr;
    }
    // The cast holds because MakeData returns an object only for types derived from DataAsset.
    const bool ok = static_cast<DataAsset*>(data.get())->Read(j, ctx);
    ctx.RunDeferred();
    // Errors are looked at after RunDeferred, so those it adds also fail the load.
    if (!ok || !ctx.Errors().empty()) {
      for (auto& line : ctx.Errors()) err += (err.empty() ? "" : "\n") + line;
      if (err.empty()) err = ctx.file + ": could not be read";
      return nullptr;
    }
    obj = data;
  } else {
    err = "Asset '" + key + "' of kind '" + e->kind + "' has no loader";
    return nullptr;
  }
  if (!obj) return nullptr;
  obj->name = key;
  // Reached only on success, so a failed load leaves nothing behind in the cache.
  objects_[key] = obj;
  return obj.get();
}

void Assets::Instantiate(const std::string& key, Transform* parent, std::function<void(SceneObject*)> done,
                         Fail fail) {
  // The parent may be destroyed while the request waits. The Ref then reads as empty, and
  // hasParent tells that apart from a request made without a parent, which is valid.
  Ref<Transform> p(parent);
  const bool hasParent = parent != nullptr;
  Enqueue([this, key, p, hasParent, done = std::move(done), fail = std::move(fail)] {
    std::string err;
    const SceneObject* proto = TemplateNow(key, err);
    if (!proto) return Report(key, err, fail);
    if (hasParent && !p)
      return Report(key, "the parent of '" + key + "' was destroyed before it was instanced", fail);
    SceneObject* o = world_.Instantiate(proto, p.get());
    if (done) done(o);
  });
}

void Assets::Instantiate(const std::string& key, const Vec3& pos, const Quat& rot, Transform* parent,
                         std::function<void(SceneObject*)> done, Fail fail) {
  Ref<Transform> p(parent);
  const bool hasParent = parent != nullptr;
  Enqueue([this, key, pos, rot, p, hasParent, done = std::move(done), fail = std::move(fail)] {
    std::string err;
    const SceneObject* proto = TemplateNow(key, err);
    if (!proto) return Report(key, err, fail);
    if (hasParent && !p)
      return Report(key, "the parent of '" + key + "' was destroyed before it was instanced", fail);
    SceneObject* o = world_.Instantiate(proto, pos, rot, p.get());
    if (done) done(o);
  });
}

void Assets::LoadScene(const std::string& key, bool activateOnLoad, std::function<void(Scene*)> done,
                       Fail fail) {
  Enqueue([this, key, activateOnLoad, done = std::move(done), fail = std::move(fail)] {
    std::string text, err;
    if (!ReadTextNow(key, text, err)) return Report(key, err, fail);
    // Find can't return null here: ReadTextNow has just found the same key.
    const std::string path = PathOf(*catalog_.Find(key));
    if (text.size() > kMaxTemplateFileBytes)
      return Report(key, path + ": more than the " + std::to_string(kMaxTemplateFileBytes) + " bytes a scene may have; refused",
                    fail);
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Report(key, path + ": not a JSON object", fail);
    // One total for the whole scene, so the object limit covers all its roots together.
    std::size_t objects = 0;
    for (const Json& o : j.value("objects", Json::array()))
      if (!CountObjects(o, path, 0, objects, err)) return Report(key, err, fail);
    // Single mode: everything loaded goes, except what was kept across loads.
    std::vector<Scene*> old;
    // Listed before the new scene is created, so it can't end up among those to unload.
    for (auto& s : world_.scenes())
      if (s.get() != world_.PersistentScene() && s.get() != world_.TemplateStore()) old.push_back(s.get());
    // Built asleep and woken as a whole, so every object of the scene exists when the first
    // creation hook runs (a manager may look for another one placed after it).
    Scene* scene = world_.CreateScene(key, false);
    TemplateReader::Options opt;
    opt.file = path;
    opt.resolveTemplate = [this](const std::string& k, std::string& er) { return TemplateNow(k, er); };
    std::vector<std::string> assetErrors;
    opt.findAsset = AssetFinder(assetErrors);
    std::vector<std::string> errors;
    if (!TemplateReader::BuildScene(world_, j.value("objects", Json::array()), scene, opt, errors)) {
      // Only the new scene is dropped; the old ones haven't been touched yet, so a failed load
      // leaves the world's current scenes in place.
      world_.UnloadScene(scene);
      std::string all;
      for (auto& line : errors) all += (all.empty() ? "" : "\n") + line;
      for (auto& line : assetErrors) all += "\n" + line;
      return Report(key, all, fail);
    }
    // Unloading waits until the build has succeeded and comes before the new scene is activated.
    for (Scene* s : old) world_.UnloadScene(s);
    if (activateOnLoad) world_.ActivateScene(scene, true);
    if (done) done(scene);
  });
}

void Assets::ActivateScene(Scene* scene, std::function<void()> done) {
  Ref<Scene> s(scene);
  Enqueue([this, s, done = std::move(done)] {
    // A scene that is gone by its turn is skipped, and done isn't called.
    if (!s) return;
    world_.ActivateScene(s.get(), true);
    if (done) done();
  });
}

void Assets::ReleaseScene(Scene* scene) {
  if (scene) world_.UnloadScene(scene);
}

void Assets::ReleaseInstance(SceneObject* obj) {
  if (obj) world_.Destroy(obj);
}

// Forgets the key in both caches, so the next request reads the file again. Loads hand out raw
// pointers, so an object obtained earlier stays valid only if something else shares ownership of
// it.
void Assets::Release(const std::string& key) {
  objects_.erase(key);
  templateObjects_.erase(key);
  if (auto it = templates_.find(key); it != templates_.end()) {
    // The Ref may already be empty if the prototype was destroyed elsewhere; the map entry goes
    // either way.
    if (it->second) world_.Destroy(it->second.get());
    templates_.erase(it);
  }
}

}  // namespace eng

/*
 * Supports loading components from JSON: it collects errors with their location, keeps the table
 * of component types and turns written references into object pointers. Field readers queue their
 * references through Defer while the tree is being built. RunDeferred then calls ResolveRef for
 * them, which searches from root, so root must be set and the tree complete by then.
 */
#include "engine/scene/Reflection.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void LoadContext::Error(const std::string& what) {
  // A full message reads like: level.json: object 'A/B', field 'speed': expected a number.
  std::string where = file.empty() ? std::string("<memory>") : file;
  where += ": object '" + (objectPath.empty() ? std::string(".") : objectPath) + "'";
  if (!field.empty()) where += ", field '" + field + "'";
  errors_.push_back(where + ": " + what);
}

// Queued reference readers hold raw pointers to the fields they fill, so components and vectors
// must not move between reading and this call.
void LoadContext::RunDeferred() {
  // The list is moved out first so that a function calling Defer can't invalidate the loop; what
  // it adds waits for the next RunDeferred.
  auto list = std::move(deferred_);
  deferred_.clear();
  for (auto& d : list) {
    // Location is restored per entry, so an error found now still names the field that queued it.
    objectPath = d.objectPath;
    field = d.field;
    d.fn(*this);
  }
  field.clear();
}

SceneObject* LoadContext::FindObject(const std::string& path) const {
  if (!root) return nullptr;
  if (path.empty() || path == ".") return root;
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

ComponentTypeInfo& ComponentRegistry::Add(std::unique_ptr<ComponentTypeInfo> info) {
  // Registering twice (several test programs, repeated set-up) keeps the first entry.
  if (auto it = byName_.find(info->name); it != byName_.end()) return *it->second;
  ComponentTypeInfo* raw = info.get();
  // Both maps hold plain pointers into objects owned by types_. They stay valid when that vector
  // grows, because only the unique_ptrs move.
  byName_[raw->name] = raw;
  byType_[raw->type] = raw;
  types_.push_back(std::move(info));
  return *raw;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}
const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}
// typeid on a reference yields the object's real class, so a subclass that was not registered
// itself gives null, even if its base is registered.
const ComponentTypeInfo* ComponentRegistry::Of(const Component& c) const { return Find(std::type_index(typeid(c))); }
std::vector<const ComponentTypeInfo*> ComponentRegistry::All() const {
  std::vector<const ComponentTypeInfo*> out;
  for (auto& t : types_) out.push_back(t.get());
  return out;
}

namespace detail {

// An array of the wrong length leaves out untouched. Each element must also fit a float, so 1e39
// is rejected.
void ReadFloats(const Json& j, float* out, int n, LoadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) {
    ctx.Error("expected an array of " + std::to_string(n) + " numbers");
    return;
  }
  for (int i = 0; i < n; ++i) {
    float v = 0.f;
    // The type test comes first because NumberFits calls get, which throws on a value that is not
    // a number.
    if (!j[static_cast<size_t>(i)].is_number() || !NumberFits(j[static_cast<size_t>(i)], v)) {
      ctx.Error("expected an array of " + std::to_string(n) + " numbers");
      return;
    }
    out[i] = v;
  }
}

// An "asset" entry wins over "ref" when both are present. Each null return has already reported
// its error, so callers need not add one.
Object* ResolveRef(const Json& j, const std::type_info& want, LoadContext& ctx,
                   const std::function<Object*(SceneObject*)>& pick) {
  if (!j.is_object()) {
    ctx.Error("expected {\"ref\": path} or {\"asset\": key}");
    return nullptr;
  }
  if (auto a = j.find("asset"); a != j.end()) {
    if (!a->is_string()) {
      ctx.Error("asset key must be a string");
      return nullptr;
    }
    // Without a findAsset callback each asset key is reported as not found.
    Object* o = ctx.findAsset ? ctx.findAsset(a->get<std::string>(), want) : nullptr;
    if (!o) ctx.Error("asset '" + a->get<std::string>() + "' not found");
    return o;
  }
  auto r = j.find("ref");
  if (r == j.end() || !r->is_string()) {
    ctx.Error("expected {\"ref\": path} or {\"asset\": key}");
    return nullptr;
  }
  const std::string path = r->get<std::string>();
  SceneObject* so = ctx.FindObject(path);
  if (!so) {
    ctx.Error("no object at path '" + path + "'");
    return nullptr;
  }
  Object* found = nullptr;
  if (auto c = j.find("component"); c != j.end() && c->is_string()) {
    const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(c->get<std::string>());
    if (!info) {
      ctx.Error(c->get<std::string>() + " has no component type");
      return nullptr;
    }
    for (auto& comp : so->components())
      if (std::type_index(typeid(*comp)) == info->type) {
        found = comp.get();
        break;
      }
  } else {
    found = pick(so);
  }
  if (!found) ctx.Error("object '" + path + "' has nothing of type " + want.name());
  return found;
}

std::string WriteRef(const Object* o) { return o ? o->name : std::string(); }

}  // namespace detail
}  // namespace eng

/*
 * Turns a JSON node into a detached tree of scene objects, carrying on past errors where it can so
 * that one run lists many of them. Build runs one Reader over the tree: Node makes an object,
 * applies its members, transform and components, then calls itself for the children. One load
 * context serves the whole pass; it holds the path and field that errors are reported under, and
 * the error list that decides the outcome. A single error discards the tree, and BuildScene
 * extends that rule to all its roots before placing them.
 */
#include "engine/assets/TemplateReader.h"

#include <cstdint>

namespace eng {
namespace {

// Deeper trees than this are not content: the reader recurses once per level.
constexpr int kMaxDepth = 256;

// Lives for a single Build call, since it holds the world and options by reference. Its methods
// return no verdict: an error recorded in ctx is what makes Build fail, so reading may continue
// after one.
struct Reader {
  World& world;
  const TemplateReader::Options& options;
  LoadContext ctx;

  void Fail(const std::string& path, const std::string& what) {
    ctx.objectPath = path;
    ctx.field.clear();
    ctx.Error(what);
  }
  void FailField(const std::string& path, const std::string& field, const std::string& what) {
    ctx.objectPath = path;
    ctx.field = field;
    ctx.Error(what);
    ctx.field.clear();
  }

  // A member read as a string. nlohmann's value() throws on a mistyped member, which would end
  // the program; here a wrong type is a load error and the fallback is used.
  std::string StringMember(const Json& n, const char* key, const std::string& fallback, const std::string& path,
                           const std::string& field) {
    auto it = n.find(key);
    if (it == n.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    FailField(path, field, "expected a string");
    return fallback;
  }
  // Optional typed members (tag, layer, active, enabled): wrong types are errors, not ignored.
  const Json* Typed(const Json& n, const char* key, bool (Json::*is)() const noexcept, const char* what,
                    const std::string& path, const std::string& field) {
    auto it = n.find(key);
    if (it == n.end()) return nullptr;
    // Null stands for both absent and mistyped, so in either case callers leave the object's value
    // alone; only the second records an error.
    if (((*it).*is)()) return &*it;
    FailField(path, field, std::string("expected ") + what);
    return nullptr;
  }

  void ReadTransform(const Json& t, SceneObject* o, const std::string& path) {
    if (!t.is_object()) {
      Fail(path, "\"transform\" must be an object");
      return;
    }
    // Codecs report through ctx alone, so path and field must be set before each Read.
    ctx.objectPath = path;
    Vec3 v{0.f};
    if (auto p = t.find("position"); p != t.end()) {
      ctx.field = "transform.position";
      // Starting from the current value means that whatever the codec leaves unwritten stays as
      // the object, perhaps a template copy, already had it.
      v = o->transform()->localPosition();
      FieldCodec<Vec3>::Read(*p, v, ctx);
      o->transform()->SetLocalPosition(v);
    }
    if (auto e = t.find("euler"); e != t.end()) {
      ctx.field = "transform.euler";
      v = Vec3(0.f);
      FieldCodec<Vec3>::Read(*e, v, ctx);
      o->transform()->SetLocalEulerAngles(v);
    }
    if (auto s = t.find("scale"); s != t.end()) {
      ctx.field = "transform.scale";
      v = o->transform()->localScale();
      FieldCodec<Vec3>::Read(*s, v, ctx);
      o->transform()->SetLocalScale(v);
    }
    ctx.field.clear();
  }

  void ReadComponents(const Json& list, SceneObject* o, const std::string& path) {
    if (!list.is_array()) {
      Fail(path, "\"components\" must be an array");
      return;
    }
    auto& registry = ComponentRegistry::Instance();
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& c = list[i];
      const std::string at = "components[" + std::to_string(i) + "]";
      if (!c.is_object()) {
        FailField(path, at, "a component entry must be a JSON object");
        continue;
      }
      const std::string type = StringMember(c, "type", std::string(), path, at + ".type");
      const ComponentTypeInfo* info = registry.Find(type);
      if (!info || !info->create) {
        Fail(path, (type.empty() ? std::string("a component without \"type\"") : type) + " has no component type");
        continue;
      }
      std::unique_ptr<Component> comp = info->create();
      // Set before AddComponent, so the component is attached with its flag already decided; its
      // fields are read after attaching.
      if (const Json* en = Typed(c, "enabled", &Json::is_boolean, "a boolean", path, type + ".enabled"))
        comp->SetEnabled(en->get<bool>());
      Component* raw = o->AddComponent(std::move(comp));
      auto fields = c.find("fields");
      if (fields == c.end()) continue;
      if (!fields->is_object()) {
        Fail(path, type + ": \"fields\" must be an object");
        continue;
      }
      for (auto& [name, value] : fields->items()) {
        ctx.objectPath = path;
        ctx.field = type + "." + name;
        // An unknown name is an error, so a misspelt field fails the load instead of leaving a
        // default unnoticed.
        const FieldInfo* f = info->FindField(name);
        if (!f) {
          ctx.Error(type + " has no field '" + name + "'");
          continue;
        }
        f->read(raw, value, ctx);
      }
      ctx.field.clear();
    }
  }

  // Set by Node as soon as the root exists and before its children are read, because their error
  // paths begin with it.
  std::string rootName;

  // relPath is the path below the root ("" for the root itself); errors show it after the root's
  // name, references use it as it is.
  SceneObject* Node(const Json& n, Transform* parent, const std::string& relPath, int depth = 0) {
    const bool isRoot = parent == nullptr;
    // Below a root named Box, the object Knob inside Lid has relPath "Lid/Knob" and is shown as
    // "Box/Lid/Knob". The root's own name is not settled yet, so its early errors can have an
    // empty path.
    const std::string where = isRoot ? relPath : rootName + "/" + relPath;
    if (!n.is_object()) {
      Fail(where, "an object entry must be a JSON object");
      return nullptr;
    }
    // The root has depth 0, so depth 256 is still read and 257 is refused before an object is made
    // for it.
    if (depth > kMaxDepth) {
      Fail(where, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
      return nullptr;
    }
    std::string name = StringMember(n, "name", std::string(), where, "name");
    SceneObject* o = nullptr;
    if (auto t = n.find("template"); t != n.end()) {
      if (!t->is_string()) {
        FailField(where, "template", "expected a string (a template key)");
        return nullptr;
      }
      const std::string key = t->get<std::string>();
      std::string err;
      const SceneObject* proto = options.resolveTemplate ? options.resolveTemplate(key, err) : nullptr;
      if (!proto) {
        Fail(isRoot ? (name.empty() ? key : name) : where, "template '" + key + "' could not be used" + (err.empty() ? "" : ": " + err));
        return nullptr;
      }
      // The copy then takes the same path as a new object: tag, layer and transform override it,
      // while components and children are added to what it already has.
      o = world.Instantiate(proto, parent);
      o->name = name.empty() ? proto->name : name;
    } else {
      if (name.empty()) name = "GameObject";
      o = world.CreateDetached(name);
      if (parent) world.Place(o, parent);
    }
    if (isRoot) rootName = o->name;
    const std::string shown = isRoot ? o->name : where;
    if (const Json* tag = Typed(n, "tag", &Json::is_string, "a string", shown, "tag")) o->tag = tag->get<std::string>();
    if (const Json* layer = Typed(n, "layer", &Json::is_number_integer, "an integer", shown, "layer")) {
      // Read at 64 bits so the range is tested before narrowing: 4294967296 taken as a 32-bit int
      // would become 0, a valid layer.
      const auto v = layer->get<std::int64_t>();
      if (v < 0 || v > 31) FailField(shown, "layer", "expected a layer from 0 to 31");
      else o->layer = static_cast<int>(v);
    }
    if (auto tr = n.find("transform"); tr != n.end()) ReadTransform(*tr, o, shown);
    if (auto comps = n.find("components"); comps != n.end()) ReadComponents(*comps, o, shown);
    if (auto kids = n.find("children"); kids != n.end()) {
      if (!kids->is_array()) {
        Fail(shown, "\"children\" must be an array");
      } else {
        for (auto& k : *kids) {
          // Only for the path in error texts and references; Node reports mistyped members.
          std::string childName = "?";
          if (k.is_object()) {
            auto nm = k.find("name");
            auto tp = k.find("template");
            if (nm != k.end() && nm->is_string()) childName = nm->get<std::string>();
            else if (tp != k.end() && tp->is_string()) childName = tp->get<std::string>();
            else childName = "GameObject";
          }
          // The result can be dropped: a child is attached to its parent inside the call, and a
          // null one has recorded an error that makes Build discard the tree.
          Node(k, o->transform(), relPath.empty() ? childName : relPath + "/" + childName, depth + 1);
        }
      }
    }
    // The active flag last, so a template authored inactive is built completely first.
    if (const Json* a = Typed(n, "active", &Json::is_boolean, "a boolean", shown, "active")) o->SetActive(a->get<bool>());
    return o;
  }
};

}  // namespace

SceneObject* TemplateReader::Build(World& world, const Json& node, const Options& options,
                                   std::vector<std::string>& errors) {
  Reader r{world, options, {}, {}};
  r.ctx.file = options.file;
  r.ctx.findAsset = options.findAsset;
  SceneObject* root = r.Node(node, nullptr, "");
  r.ctx.root = root;
  // Deferred work waits until the whole tree exists and ctx.root is set; its errors join the same
  // list and count below.
  if (root) r.ctx.RunDeferred();
  errors.insert(errors.end(), r.ctx.Errors().begin(), r.ctx.Errors().end());
  if (!r.ctx.Errors().empty()) {
    if (root) world.Destroy(root);
    return nullptr;
  }
  return root;
}

bool TemplateReader::BuildScene(World& world, const Json& objects, Scene* scene, const Options& options,
                                std::vector<std::string>& errors) {
  if (!objects.is_array()) {
    errors.push_back(options.file + ": \"objects\" must be an array");
    return false;
  }
  std::vector<SceneObject*> roots;
  bool ok = true;
  // A failed root does not end the loop, so the problems of later ones are listed too. If the
  // second of three is bad, the first and third are built, then destroyed, and the scene gains
  // nothing. An empty array succeeds.
  for (auto& n : objects) {
    SceneObject* r = Build(world, n, options, errors);
    if (!r) ok = false;
    else roots.push_back(r);
  }
  if (!ok) {
    for (SceneObject* r : roots) world.Destroy(r);
    return false;
  }
  for (SceneObject* r : roots) world.Place(r, nullptr, scene);
  return true;
}

}  // namespace eng

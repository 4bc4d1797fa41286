#include "engine/assets/TemplateReader.h"

namespace eng {
namespace {

struct Reader {
  World& world;
  const TemplateReader::Options& options;
  LoadContext ctx;

  void Fail(const std::string& path, const std::string& what) {
    ctx.objectPath = path;
    ctx.field.clear();
    ctx.Error(what);
  }

  void ReadTransform(const Json& t, SceneObject* o, const std::string& path) {
    if (!t.is_object()) {
      Fail(path, "\"transform\" must be an object");
      return;
    }
    ctx.objectPath = path;
    Vec3 v{0.f};
    if (auto p = t.find("position"); p != t.end()) {
      ctx.field = "transform.position";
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
      const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
      const ComponentTypeInfo* info = registry.Find(type);
      if (!info || !info->create) {
        Fail(path, (type.empty() ? std::string("a component without \"type\"") : type) + " has no component type");
        continue;
      }
      std::unique_ptr<Component> comp = info->create();
      if (auto en = c.find("enabled"); en != c.end() && en->is_boolean()) comp->SetEnabled(en->get<bool>());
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

  std::string rootName;

  // relPath is the path below the root ("" for the root itself); errors show it after the root's
  // name, references use it as it is.
  SceneObject* Node(const Json& n, Transform* parent, const std::string& relPath) {
    const bool isRoot = parent == nullptr;
    const std::string where = isRoot ? relPath : rootName + "/" + relPath;
    if (!n.is_object()) {
      Fail(where, "an object entry must be a JSON object");
      return nullptr;
    }
    std::string name = n.value("name", std::string());
    SceneObject* o = nullptr;
    if (auto t = n.find("template"); t != n.end()) {
      const std::string key = t->is_string() ? t->get<std::string>() : std::string();
      std::string err;
      const SceneObject* proto = options.resolveTemplate ? options.resolveTemplate(key, err) : nullptr;
      if (!proto) {
        Fail(isRoot ? (name.empty() ? key : name) : where, "template '" + key + "' could not be used" + (err.empty() ? "" : ": " + err));
        return nullptr;
      }
      o = world.Instantiate(proto, parent);
      o->name = name.empty() ? proto->name : name;
    } else {
      if (name.empty()) name = "GameObject";
      o = world.CreateDetached(name);
      if (parent) world.Place(o, parent);
    }
    if (isRoot) rootName = o->name;
    const std::string shown = isRoot ? o->name : where;
    if (auto tag = n.find("tag"); tag != n.end() && tag->is_string()) o->tag = tag->get<std::string>();
    if (auto layer = n.find("layer"); layer != n.end() && layer->is_number_integer()) o->layer = layer->get<int>();
    if (auto tr = n.find("transform"); tr != n.end()) ReadTransform(*tr, o, shown);
    if (auto comps = n.find("components"); comps != n.end()) ReadComponents(*comps, o, shown);
    if (auto kids = n.find("children"); kids != n.end()) {
      if (!kids->is_array()) {
        Fail(shown, "\"children\" must be an array");
      } else {
        for (auto& k : *kids) {
          const std::string childName = k.is_object() ? k.value("name", k.value("template", std::string("GameObject"))) : "?";
          Node(k, o->transform(), relPath.empty() ? childName : relPath + "/" + childName);
        }
      }
    }
    // The active flag last, so a template authored inactive is built completely first.
    if (auto a = n.find("active"); a != n.end() && a->is_boolean()) o->SetActive(a->get<bool>());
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

// An object template as the asset system reads it: any JSON text must build a tree or fail with
// errors, never crash, and a tree that built must be destroyable. The component types here cover
// every kind of field a template can set (numbers, enums, strings, vectors, rotations, lists,
// nested records, references in the tree and to assets), and one nested template is known.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/TemplateReader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

enum class Mood : int { Calm = 0, Angry = 3 };

struct Inner {
  int a = 0;
  std::string b;
  std::vector<float> c;
  static void Reflect(eng::TypeBuilder<Inner>& t) { t.Field("a", &Inner::a).Field("b", &Inner::b).Field("c", &Inner::c); }
};

struct FuzzPart : eng::Component {
  int count = 0;
  float speed = 0;
  bool on = false;
  Mood mood = Mood::Calm;
  std::string label;
  eng::Vec2 v2{0.f};
  eng::Vec3 v3{0.f};
  eng::Vec4 v4{0.f};
  eng::Quat rot{1.f, 0.f, 0.f, 0.f};
  std::vector<int> ints;
  std::vector<std::string> names;
  Inner inner;
  std::vector<Inner> inners;
  static void Reflect(eng::TypeBuilder<FuzzPart>& t) {
    t.Field("count", &FuzzPart::count)
        .Field("speed", &FuzzPart::speed)
        .Field("on", &FuzzPart::on)
        .Field("mood", &FuzzPart::mood)
        .Field("label", &FuzzPart::label)
        .Field("v2", &FuzzPart::v2)
        .Field("v3", &FuzzPart::v3)
        .Field("v4", &FuzzPart::v4)
        .Field("rot", &FuzzPart::rot)
        .Field("ints", &FuzzPart::ints)
        .Field("names", &FuzzPart::names)
        .Field("inner", &FuzzPart::inner)
        .Field("inners", &FuzzPart::inners);
  }
};

struct FuzzLink : eng::Component {
  eng::Ref<eng::Transform> target;
  eng::Ref<eng::SceneObject> object;
  eng::Ref<FuzzPart> part;
  std::vector<eng::Ref<eng::Transform>> targets;
  static void Reflect(eng::TypeBuilder<FuzzLink>& t) {
    t.Field("target", &FuzzLink::target)
        .Field("object", &FuzzLink::object)
        .Field("part", &FuzzLink::part)
        .Field("targets", &FuzzLink::targets);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetConsole(false);
  eng::ComponentRegistry::Instance().Register<FuzzPart>("FuzzPart");
  eng::ComponentRegistry::Instance().Register<FuzzLink>("FuzzLink");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const eng::Json j = eng::Json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  eng::World world;
  std::vector<std::string> errors;
  eng::TemplateReader::Options prototypeOptions;
  prototypeOptions.file = "Proto.json";
  const eng::Json proto = eng::Json::parse(R"({"name":"Proto","components":[{"type":"FuzzPart"}],
                                              "children":[{"name":"Kid"}]})");
  eng::SceneObject* prototype = eng::TemplateReader::Build(world, proto, prototypeOptions, errors);
  if (!prototype) std::abort();

  eng::TemplateReader::Options options;
  options.file = "Fuzz.json";
  options.resolveTemplate = [prototype](const std::string& key, std::string& err) -> const eng::SceneObject* {
    if (key == "Proto") return prototype;
    err = "no template " + key;
    return nullptr;
  };
  options.findAsset = [prototype](const std::string& key, const std::type_info&) -> eng::Object* {
    return key == "Proto" ? prototype : nullptr;
  };
  eng::SceneObject* root = eng::TemplateReader::Build(world, j, options, errors);
  if (root == nullptr && errors.empty()) std::abort();  // failed without saying why
  if (root) world.Destroy(root);
  // Scenes read the same objects as a list of roots.
  if (j.is_object() && j.contains("objects")) {
    eng::Scene* scene = world.CreateScene("Fuzz", false);
    errors.clear();
    if (!eng::TemplateReader::BuildScene(world, j["objects"], scene, options, errors) && errors.empty()) std::abort();
  }
  return 0;
}

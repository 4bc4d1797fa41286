// Instancing copies a tree: "(Clone)" on the root, reflected fields copied, references inside the
// template pointing at the copies, creation hooks during the call.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

// Covers the kinds of field a copy has to handle: plain values, a string, single references and a
// list of references. The counter creates is not reflected, so a copy starts it at 0 and not at
// the template's value.
struct Bag : Component {
  int count = 0;
  float speed = 1.f;
  std::string label;
  Ref<SceneObject> target;     // inside the template
  Ref<Transform> outside;      // outside the template
  // Held as the base type, so the remapping has to find the matching component in the copy and not
  // merely the matching object.
  std::vector<Ref<Component>> parts;
  int creates = 0;
  void OnCreate() override { ++creates; }
  static void Reflect(TypeBuilder<Bag>& b) {
    // These strings are also the keys by which the JSON test looks fields up, so renaming one here
    // changes what FindField accepts.
    b.Field("count", &Bag::count)
        .Field("speed", &Bag::speed)
        .Field("label", &Bag::label)
        .Field("target", &Bag::target)
        .Field("outside", &Bag::outside)
        .Field("parts", &Bag::parts);
  }
};
struct Part : Component {
  int value = 0;
  static void Reflect(TypeBuilder<Part>& b) { b.Field("value", &Part::value); }
};
// Kept out of the registry below, so instancing meets a component it has no type information for.
struct Unregistered : Component {};

struct Registration {
  Registration() {
    ComponentRegistry::Instance().Register<Bag>("Bag");
    ComponentRegistry::Instance().Register<Part>("Part");
  }
};
// Runs before the tests, which need both types registered to copy them or find them by name.
const Registration registration;

}  // namespace

TEST(SceneInstancing, CopiesFieldsAndRemapsInnerReferences) {
  World world;
  SceneObject* outside = world.CreateObject("Outside");
  SceneObject* tpl = world.CreateDetached("Box");
  SceneObject* tip = world.CreateDetached("Tip");
  // The tip must be under the template before the copy is made: being inside that tree is what
  // separates the remapped target from the untouched outside reference.
  world.Place(tip, tpl->transform());
  auto* bag = tpl->AddComponent<Bag>();
  auto* part = tip->AddComponent<Part>();
  bag->count = 5;
  bag->speed = 2.5f;
  bag->label = "箱子";
  bag->target = tip;
  bag->outside = outside->transform();
  bag->parts = {part};
  part->value = 7;
  EXPECT_EQ(bag->creates, 0) << "a template outside every scene never wakes";

  SceneObject* copy = world.Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Box(Clone)");
  auto* cb = copy->GetComponent<Bag>();
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->creates, 1) << "creation hook during the call";
  EXPECT_EQ(cb->count, 5);
  EXPECT_FLOAT_EQ(cb->speed, 2.5f);
  EXPECT_EQ(cb->label, "箱子");
  // Looked up by name under the copy, so the checks below compare against the copied tip and not
  // the template's own.
  SceneObject* copyTip = copy->transform()->Find("Tip")->gameObject();
  EXPECT_EQ(copyTip->name, "Tip") << "only the root is renamed";
  EXPECT_EQ(cb->target.get(), copyTip);
  EXPECT_EQ(cb->outside.get(), outside->transform()) << "outside references stay";
  ASSERT_EQ(cb->parts.size(), 1u);
  EXPECT_EQ(cb->parts[0].get(), copyTip->GetComponent<Part>());
  EXPECT_EQ(copyTip->GetComponent<Part>()->value, 7);
}

TEST(SceneInstancing, InactiveTemplateGivesInactiveCopyCreatedLater) {
  World world;
  SceneObject* tpl = world.CreateDetached("T");
  tpl->AddComponent<Bag>();
  tpl->SetActive(false);
  // This overload also sets the pose. The position is already right while the copy sleeps, and
  // OnCreate waits for the first activation.
  SceneObject* copy = world.Instantiate(tpl, Vec3(1, 2, 3), Quaternion::identity);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->GetComponent<Bag>()->creates, 0);
  EXPECT_FLOAT_EQ(copy->transform()->position().y, 2.f);
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Bag>()->creates, 1);
}

TEST(SceneInstancing, UnregisteredComponentIsReportedAndSkipped) {
  // Has to exist before Instantiate runs, or the message would not be captured.
  testing_support::LogCapture logs;
  World world;
  SceneObject* tpl = world.CreateDetached("T");
  tpl->AddComponent<Unregistered>();
  tpl->AddComponent<Part>();
  SceneObject* copy = world.Instantiate(tpl);
  // One component remains, the Part added after the unknown one, so skipping does not end the
  // copying. The transform is not counted in components().
  EXPECT_EQ(copy->components().size(), 1u);
  EXPECT_EQ(logs.Lines().size(), 1u);
  EXPECT_NE(logs.Lines()[0].text.find("has no component type"), std::string::npos);
}

TEST(SceneReflection, ReadsFieldsAndReportsWhereABadOneIs) {
  World world;
  SceneObject* root = world.CreateDetached("Root");
  world.Place(world.CreateDetached("Child"), root->transform());
  auto* bag = root->AddComponent<Bag>();
  const ComponentTypeInfo* info = ComponentRegistry::Instance().Find("Bag");
  ASSERT_NE(info, nullptr);
  // File, object path and field name together form the location in an error message, and root is
  // the object from which "ref" paths are followed.
  LoadContext ctx;
  ctx.file = "assets/templates/Box.json";
  ctx.objectPath = "Root";
  ctx.root = root;
  // Two good entries and two bad ones: speed has the wrong type, and outside names a child that
  // does not exist.
  const Json fields = Json::parse(R"({"count": 3, "speed": "fast", "target": {"ref": "Child"},
                                      "outside": {"ref": "Missing"}})");
  for (auto& [k, v] : fields.items()) {
    // Set before each read, since a failure is reported under the field name current at that time.
    ctx.field = k;
    // The result of FindField is used without a check, so the JSON above may hold reflected names
    // only.
    info->FindField(k)->read(bag, v, ctx);
  }
  // References are resolved after the fields have been read. This is why the error for speed comes
  // first in the list and the one for outside second.
  ctx.RunDeferred();
  EXPECT_EQ(bag->count, 3);
  EXPECT_FLOAT_EQ(bag->speed, 1.f) << "a bad value keeps the default";
  EXPECT_EQ(bag->target->name, "Child");
  ASSERT_EQ(ctx.Errors().size(), 2u);
  EXPECT_EQ(ctx.Errors()[0], "assets/templates/Box.json: object 'Root', field 'speed': expected a number");
  EXPECT_EQ(ctx.Errors()[1], "assets/templates/Box.json: object 'Root', field 'outside': no object at path 'Missing'");
}

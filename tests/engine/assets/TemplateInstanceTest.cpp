// Templates instanced by key: nested templates and references inside the tree come out pointing
// at the copies, the answer comes on a later frame, and a malformed template fails with an
// error that names the file, the object and the field.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/engine/assets/TestComponents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using testing_support::ContentFolder;
using testing_support::TestBuddy;
using testing_support::TestProbe;

namespace {

// Follows Assets::Instantiate from template JSON on disk to a live copy or an error callback. A
// test adds its templates to the content folder and then calls Publish, which writes the folder
// out and initializes Assets on it, so nothing added later is covered. After that it asks for an
// instance by key and ticks one frame before looking at the outcome. The static TestProbe
// counters, reset in SetUp, show whether anything woke.
const char* kInner = R"({ "name": "Inner",
  "components": [ { "type": "TestBuddy", "fields": { "power": 7 } } ],
  "children": [ { "name": "Core", "transform": { "position": [0, 1, 0] } } ] })";

// Reference paths start below the root, at its children. Slot/Inner/Core runs through an object
// whose content comes from InnerTpl, so it can resolve only once the nested template has been
// expanded. A ref alone names an object, here for a Transform field; adding "component" picks a
// component on that object.
const char* kOuter = R"({ "name": "Outer", "tag": "Crate",
  "components": [ { "type": "TestProbe", "fields": {
      "count": 3, "label": "hi",
      "target": { "ref": "Slot/Inner/Core" },
      "buddy": { "ref": "Slot/Inner", "component": "TestBuddy" } } } ],
  "children": [ { "name": "Slot", "children": [
      { "name": "Inner", "template": "InnerTpl", "transform": { "position": [5, 0, 0] } } ] } ] })";

class TemplateInstanceTest : public ::testing::Test {
 protected:
  testing_support::LogCapture log;
  testing_support::TempDir tmp;
  ContentFolder content{tmp.Path()};
  eng::World world;
  eng::Assets* assets = world.AddSystem<eng::Assets>(world);

  void SetUp() override {
    testing_support::RegisterTestComponents();
    world.CreateScene("Level");
  }
  // Kept out of SetUp because each test has its own templates, and they must be added first.
  void Publish() {
    content.Publish(1);
    ASSERT_TRUE(assets->Initialize(tmp.Str()));
  }
};

TEST_F(TemplateInstanceTest, ANestedTemplateWithInnerReferencesIsInstancedOnALaterFrame) {
  content.Add("InnerTpl", "templates/Inner.json", kInner, "template").Add("Outer", "templates/Outer.json", kOuter, "template");
  Publish();
  eng::SceneObject* made = nullptr;
  std::string failed;
  assets->Instantiate("Outer", nullptr, [&](eng::SceneObject* o) { made = o; },
                      [&](const std::string&, const std::string& e) { failed = e; });
  EXPECT_FALSE(made) << "answered in the frame it was asked";
  world.Tick(1.0 / 60.0);
  // Prints the text from the failure callback, so a failed load shows its reason instead of just a
  // null pointer.
  ASSERT_TRUE(made) << failed;

  EXPECT_EQ(made->name, "Outer(Clone)");
  EXPECT_EQ(made->tag, "Crate");
  EXPECT_TRUE(made->activeInHierarchy());
  auto* probe = made->GetComponent<TestProbe>();
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(probe->label, "hi");
  // References point into this copy, not into the template it came from.
  eng::Transform* core = made->transform()->Find("Slot/Inner/Core");
  ASSERT_TRUE(core);
  // Compares pointers, since a reference left on the prototype would have the same name and values
  // and pass any other check.
  EXPECT_EQ(probe->target.get(), core);
  ASSERT_TRUE(probe->buddy);
  EXPECT_EQ(probe->buddy->gameObject(), made->transform()->Find("Slot/Inner")->gameObject());
  EXPECT_EQ(probe->buddy->power, 7);
  // Core's parent is Inner, and kInner gives Inner no position, so x = 5 can only come from the
  // entry in kOuter that places the nested template.
  EXPECT_FLOAT_EQ(core->parent()->localPosition().x, 5.f);
  // Only the copy woke: the prototypes in the template store never do.
  EXPECT_EQ(TestProbe::created, 1);

  // A second instance is a separate copy with its own references.
  eng::SceneObject* second = nullptr;
  // With no failure callback given, a failed load would show up as second staying null.
  assets->Instantiate("Outer", nullptr, [&](eng::SceneObject* o) { second = o; }, nullptr);
  world.Tick(1.0 / 60.0);
  ASSERT_TRUE(second);
  EXPECT_NE(second, made);
  // Had the two copies shared references, this target would be the Core of the first copy.
  EXPECT_EQ(second->GetComponent<TestProbe>()->target.get(), second->transform()->Find("Slot/Inner/Core"));
}

TEST_F(TemplateInstanceTest, AMalformedTemplateFailsNamingTheFileTheObjectAndTheField) {
  // Every string in mentions must appear in the one error text that the case produces.
  struct Case {
    const char* name;
    const char* json;
    std::vector<const char*> mentions;
  };
  // Objects are named by their path from the root, as in Bad/Kid. An object without a usable name
  // still gets a label: "." for the root and GameObject for a child. A component whose type cannot
  // be read is named by its index, as in components[0].type, and otherwise by its type, as in
  // TestBuddy.enabled. The value 4294967296 is 2 to the power 32, a whole number just too large
  // for 32 bits, so it tests the range separately from the fraction 2.5.
  const Case cases[] = {
      {"bad field type", R"({ "name": "Bad", "components": [ { "type": "TestProbe", "fields": { "count": "three" } } ] })",
       {"object 'Bad'", "field 'TestProbe.count'", "expected a number"}},
      {"unknown component type",
       R"({ "name": "Bad", "children": [ { "name": "Kid", "components": [ { "type": "NoSuchThing" } ] } ] })",
       {"object 'Bad/Kid'", "NoSuchThing has no component type"}},
      {"reference to a missing path",
       R"({ "name": "Bad", "children": [ { "name": "Kid", "components": [
            { "type": "TestProbe", "fields": { "target": { "ref": "Nope/Gone" } } } ] } ] })",
       {"object 'Bad/Kid'", "field 'TestProbe.target'", "no object at path 'Nope/Gone'"}},
      {"missing nested template", R"({ "name": "Bad", "children": [ { "name": "Kid", "template": "Missing" } ] })",
       {"object 'Bad/Kid'", "template 'Missing'"}},
      {"not JSON", "{ \"name\": ", {"not valid JSON"}},
      // Members of the wrong type are load errors, not a throw out of the JSON library.
      {"root name not a string", R"({ "name": 5 })", {"object '.'", "field 'name'", "expected a string"}},
      {"child name not a string", R"({ "name": "Bad", "children": [ { "name": 5 } ] })",
       {"object 'Bad/GameObject'", "field 'name'", "expected a string"}},
      {"template key not a string", R"({ "name": "Bad", "children": [ { "name": "Kid", "template": 7 } ] })",
       {"object 'Bad/Kid'", "field 'template'", "expected a string"}},
      {"component type not a string", R"({ "name": "Bad", "components": [ { "type": 3 } ] })",
       {"object 'Bad'", "field 'components[0].type'", "expected a string"}},
      {"component entry not an object", R"({ "name": "Bad", "components": [ 3 ] })",
       {"object 'Bad'", "field 'components[0]'", "must be a JSON object"}},
      {"enabled not a boolean", R"({ "name": "Bad", "components": [ { "type": "TestBuddy", "enabled": "no" } ] })",
       {"object 'Bad'", "field 'TestBuddy.enabled'", "expected a boolean"}},
      {"tag not a string", R"({ "name": "Bad", "tag": [] })", {"object 'Bad'", "field 'tag'", "expected a string"}},
      {"layer not an integer", R"({ "name": "Bad", "layer": "x" })", {"field 'layer'", "expected an integer"}},
      {"layer out of range", R"({ "name": "Bad", "layer": 99 })", {"field 'layer'", "from 0 to 31"}},
      // Numbers the field cannot hold: converting them would be undefined, not just wrong.
      {"integer field beyond int", R"({ "name": "Bad", "components": [ { "type": "TestProbe", "fields": { "count": 8.9e66 } } ] })",
       {"field 'TestProbe.count'", "expected a whole number that fits the field"}},
      {"integer field given 64 bits", R"({ "name": "Bad", "components": [ { "type": "TestProbe", "fields": { "count": 4294967296 } } ] })",
       {"field 'TestProbe.count'", "expected a whole number that fits the field"}},
      {"integer field given a fraction", R"({ "name": "Bad", "components": [ { "type": "TestProbe", "fields": { "count": 2.5 } } ] })",
       {"field 'TestProbe.count'", "expected a whole number that fits the field"}},
      {"vector beyond float", R"({ "name": "Bad", "transform": { "position": [1e300, 0, 0] } })",
       {"object 'Bad'", "field 'transform.position'", "expected an array of 3 numbers"}},
      {"active not a boolean", R"({ "name": "Bad", "active": "yes" })",
       {"object 'Bad'", "field 'active'", "expected a boolean"}},
  };
  const size_t count = std::size(cases);
  // Key and file both derive from the index, so case 0 is Bad0 in templates/Bad0.json and no two
  // cases share a file.
  auto keyOf = [](size_t i) { return "Bad" + std::to_string(i); };
  auto fileOf = [&](size_t i) { return "templates/" + keyOf(i) + ".json"; };
  // All the malformed files go into a single catalog. Initialize still has to succeed with them
  // present, so each error belongs to the request for its own key and not to start-up.
  for (size_t i = 0; i < count; ++i) content.Add(keyOf(i), fileOf(i), cases[i].json, "template");
  Publish();
  // Taken after Publish and before the first request, so whatever the failed requests leave behind
  // shows up as a difference at the end.
  const std::size_t objectsBefore = world.ObjectCount();
  for (size_t i = 0; i < count; ++i) {
    const Case& tc = cases[i];
    // Adds the case name to each failure message in this pass, because all the cases share the
    // same lines.
    SCOPED_TRACE(tc.name);
    const std::string key = keyOf(i);
    // The full path on disk is expected in the error, not just the path relative to the content
    // folder.
    const std::string file = (tmp.Path() / fileOf(i)).string();
    bool made = false, failed = false;
    std::string failedKey, error, hooked;
    // Set again on each pass because the handler writes to this pass's own hooked variable through
    // a reference.
    assets->SetExceptionHandler([&](const std::string& op, const std::string&) { hooked = op; });
    assets->Instantiate(key, nullptr, [&](eng::SceneObject*) { made = true; },
                        [&](const std::string& k, const std::string& e) {
                          failed = true;
                          failedKey = k;
                          error = e;
                        });
    EXPECT_FALSE(failed) << "failed in the frame it was asked";
    world.Tick(1.0 / 60.0);
    EXPECT_FALSE(made);
    // Stops the whole test when no failure came, since the checks below read values that only the
    // failure callback sets.
    ASSERT_TRUE(failed);
    EXPECT_EQ(failedKey, key);
    EXPECT_EQ(hooked, key) << "the exception hook hears of every failure";
    EXPECT_NE(error.find(file), std::string::npos) << error;
    for (const char* m : tc.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    // The text handed to the callback must also be in the log at error level, so a caller that
    // passes no failure callback still leaves a trace.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, error));
  }
  // Half-built trees are gone once the frame ends.
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(world.ObjectCount(), objectsBefore);
  // Several cases contain a TestProbe, yet none may wake: a tree that fails to build must not run
  // OnCreate on the parts that were fine.
  EXPECT_EQ(TestProbe::created, 0);
}

TEST_F(TemplateInstanceTest, AKeyThatIsNotInTheCatalogFailsWithTheKey) {
  // Nothing was added, so the catalog has no entries and the lookup itself is what fails.
  Publish();
  std::string error;
  assets->Instantiate("Nothing", nullptr, nullptr, [&](const std::string&, const std::string& e) { error = e; });
  world.Tick(1.0 / 60.0);
  EXPECT_NE(error.find("'Nothing'"), std::string::npos) << error;
}

}  // namespace

// The race parts still authored as shapes take their models: on a hand-built prototype, and on
// the shipped templates through the asset system's finisher as the game installs it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RaceFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Mathf.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ModelRenderer.h"
#include "game/race/ModelLooks.h"
#include "game/race/RoadsideProps.h"
#include "game/race/WheelSpin.h"

namespace race_test {
namespace {

// Gives an object the plain shape a part is authored with, which is the state ModelLooks expects
// to find before it swaps anything.
eng::MeshRenderer* Shape(eng::SceneObject* o, eng::MeshShape shape, eng::Vec3 size, eng::Vec4 colour) {
  auto* m = o->AddComponent<eng::MeshRenderer>();
  m->shape = shape;
  m->size = size;
  m->color = colour;
  return m;
}

TEST(ModelLooks, PartsOfKnownNamesDrawTheirModelInTheShapesBox) {
  eng::RegisterEngineModules();
  mc::RegisterGameComponents();
  eng::World world;
  // Kept detached, outside the running world, because the swap has to work on a prototype that no
  // frame has touched.
  eng::SceneObject* bike = world.CreateDetached("Moto_07");
  bike->AddComponent<eng::BoxCollider>();
  eng::SceneObject* body = world.CreateObject("Body", bike->transform());
  eng::MeshRenderer* bodyShape = Shape(body, eng::MeshShape::Box, {0.45f, 0.35f, 0.98f}, {0.9f, 0.2f, 0.2f, 1.f});
  eng::SceneObject* wheel = world.CreateObject("FrontWheel", bike->transform());
  Shape(wheel, eng::MeshShape::Cylinder, {0.6f, 0.18f, 0.6f}, {0.1f, 0.1f, 0.1f, 1.f});
  // A name with no model of its own. It is the control: its shape must stay on and no model may be
  // added.
  eng::SceneObject* odd = world.CreateObject("Sticker", bike->transform());
  eng::MeshRenderer* oddShape = Shape(odd, eng::MeshShape::Box, eng::Vec3(0.1f), eng::Vec4(1.f));

  mc::ModelLooks::Apply("Moto_07", *bike);

  // The old shape is switched off rather than removed, so its size and colour can still be read
  // from the object afterwards.
  EXPECT_FALSE(bodyShape->enabled());
  auto* bodyModel = body->GetComponent<eng::ModelRenderer>();
  ASSERT_NE(bodyModel, nullptr);
  EXPECT_EQ(bodyModel->model, "MotoBody");
  // The shape's size becomes the model's scale, so the model fills the box the shape was authored
  // with.
  EXPECT_EQ(bodyModel->scale, eng::Vec3(0.45f, 0.35f, 0.98f));
  EXPECT_EQ(bodyModel->color, eng::Vec4(0.9f, 0.2f, 0.2f, 1.f));  // the paint tints it
  auto* wheelModel = wheel->GetComponent<eng::ModelRenderer>();
  ASSERT_NE(wheelModel, nullptr);
  EXPECT_EQ(wheelModel->color, eng::Vec4(1.f));  // the tyre keeps its own colours
  EXPECT_TRUE(oddShape->enabled());
  EXPECT_EQ(odd->GetComponent<eng::ModelRenderer>(), nullptr);
  EXPECT_NE(bike->GetComponent<eng::BoxCollider>(), nullptr);
  auto* spin = bike->GetComponent<mc::WheelSpin>();
  ASSERT_NE(spin, nullptr);
  ASSERT_EQ(spin->wheels.size(), 1u);
  // Half the wheel shape's width of 0.6. A wrong radius would make the wheels turn too fast or too
  // slowly for the distance ridden.
  EXPECT_FLOAT_EQ(spin->radius, 0.3f);

  // A second pass (a template read again) adds nothing.
  mc::ModelLooks::Apply("Moto_07", *bike);
  std::vector<eng::ModelRenderer*> models;
  body->GetComponents(models);
  EXPECT_EQ(models.size(), 1u);
}

// The lookup needs parent and name together. "Limb" is an arm part under a shoulder and a "Leg"
// under a hip, and "LeftHand" takes a model under an elbow but none directly under a character.
TEST(ModelLooks, TheSameNameMeansDifferentPartsUnderDifferentParents) {
  struct Case {
    const char* parent;
    const char* name;
    const char* model;  // null: not swapped, or only hidden
  } cases[] = {
      {"Moto_01", "Body", "MotoBody"},     {"Figure", "Body", "Torso"},      {"Crossing", "Body", nullptr},
      {"LeftShoulder", "Limb", "Limb"},    {"RightHip", "Limb", "Leg"},      {"Helmet", "Visor", nullptr},
      {"RoadBox_02", "Box", "Crate"},      {"Delivery_3", "House", "House"}, {"CargoMoney_01", "Bill_4", "Bill"},
      {"LeftElbow", "LeftHand", "Hand"},   {"Chara_12", "LeftHand", nullptr},
  };
  for (const Case& c : cases) {
    const char* got = mc::ModelLooks::ModelFor(c.parent, c.name);
    // Null is written as "-" first, since a std::string cannot be built from a null pointer and
    // comparing the bare pointers would compare addresses, not text.
    EXPECT_EQ(std::string(got ? got : "-"), std::string(c.model ? c.model : "-")) << c.parent << "/" << c.name;
  }
}

class ShippedLooks : public RaceFixture {
 protected:
  // Set in the constructor, after the base has made the assets and before a test body loads a
  // stage or rider, so the templates those tests read pass through the finisher.
  ShippedLooks() { assets->SetTemplateFinisher(mc::ModelLooks::Apply); }
};

// A key missing from the catalogue would leave a part with its shape switched off and no model to
// draw. The roadside props add 15 keys, three kinds in five zones.
TEST_F(ShippedLooks, EveryModelTheSwapsNameIsInTheCatalog) {
  for (const std::string& key : mc::ModelLooks::ModelKeys()) EXPECT_TRUE(assets->Has(key)) << key;
  for (mc::MapType zone : {mc::MapType::Zone1, mc::MapType::Zone2, mc::MapType::Zone3, mc::MapType::Zone4,
                           mc::MapType::Zone5})
    for (const char* kind : {"Tree_", "Fence_", "Lamp_"}) {
      const std::string key = kind + std::string(mc::RoadsideProps::ZoneName(zone));
      EXPECT_TRUE(assets->Has(key)) << key;
    }
}

TEST_F(ShippedLooks, TheRidersBikeRollsItsWheelsAndTheStageGetsItsProps) {
  mc::StageManager* stage = LoadStage("1_City");
  ASSERT_NE(stage, nullptr);
  auto* props = stage->GetComponent<mc::RoadsideProps>();
  ASSERT_NE(props, nullptr);
  mc::PlayerController* rider = LoadRider(stage);
  ASSERT_NE(rider, nullptr);
  // The prop count is read after two frames, not straight after loading, so the props have had
  // time to be laid.
  Frames(2);
  EXPECT_GT(props->Count(), 20u);
  auto* spin = rider->m_moto->GetComponent<mc::WheelSpin>();
  ASSERT_NE(spin, nullptr);
  ASSERT_FALSE(spin->wheels.empty());
  // The wheel that turns must also be the one that took the model, or a bare shape would roll
  // unseen.
  EXPECT_NE(spin->wheels[0]->gameObject()->GetComponent<eng::ModelRenderer>(), nullptr);
  // Read before the finger goes down. A second of riding then has to change it, which ties the
  // wheel spin to the real bike's movement.
  const float before = spin->Angle();
  Press();
  Hold(60);
  EXPECT_NE(spin->Angle(), before);
}

}  // namespace
}  // namespace race_test

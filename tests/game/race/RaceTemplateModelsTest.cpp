// The shipped race templates draw their models themselves: the parts of the bikes, bodies, cargo,
// money, customers and houses that have a model draw it, and no shape is left among them but the
// few parts no model covers. A generator that goes back to a box for such a part fails here,
// naming the template and the part.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RaceFixture.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ModelRenderer.h"
#include "game/race/BoxItemToMoneyPoint.h"
#include "game/race/RoadsideProps.h"
#include "game/race/WheelSpin.h"

namespace race_test {
namespace {

std::string PathBelow(const eng::SceneObject& o, const eng::SceneObject& root) {
  std::string path = o.name;
  for (const eng::Transform* t = o.transform(); t->gameObject() != &root && t->parent();) {
    t = t->parent();
    path = t->gameObject()->name + "/" + path;
  }
  return path;
}

// What a tree draws: the models it names, and the parts still drawn by a primitive shape.
struct Drawn {
  std::set<std::string> models;
  std::vector<std::pair<std::string, std::string>> shapes;  // (part name, path)
};

Drawn DrawnBy(const eng::SceneObject& root) {
  Drawn d;
  std::vector<eng::ModelRenderer*> models;
  root.GetComponentsInChildren(models, true);
  for (auto* m : models)
    if (m->enabled()) d.models.insert(m->model);
  std::vector<eng::MeshRenderer*> shapes;
  root.GetComponentsInChildren(shapes, true);
  for (auto* s : shapes)
    if (s->enabled() && s->mesh.empty())
      d.shapes.emplace_back(s->gameObject()->name, PathBelow(*s->gameObject(), root));
  return d;
}

class ShippedModels : public RaceFixture {
 protected:
  // The shipped templates whose key starts with the prefix.
  std::vector<std::string> Templates(const std::string& prefix = "") const {
    std::vector<std::string> keys;
    for (const auto& [key, e] : assets->Catalog().Entries())
      if (e.kind == "template" && key.rfind(prefix, 0) == 0) keys.push_back(key);
    return keys;
  }
  const eng::SceneObject* Template(const std::string& key) {
    std::string err;
    const eng::SceneObject* t = assets->TemplateNow(key, err);
    EXPECT_NE(t, nullptr) << key << ": " << err;
    return t;
  }
};

// Each family draws at least these models, and no shape but the parts listed.
struct Family {
  const char* prefix;
  std::vector<std::string> models;
  std::vector<std::string> shapesLeft;
};

void ExpectDrawn(const std::string& what, const eng::SceneObject& root, const Family& f) {
  const Drawn d = DrawnBy(root);
  for (const std::string& m : f.models) EXPECT_TRUE(d.models.count(m)) << what << " draws no " << m;
  for (const auto& [name, path] : d.shapes)
    EXPECT_TRUE(std::find(f.shapesLeft.begin(), f.shapesLeft.end(), name) != f.shapesLeft.end())
        << what << ": " << path << " still draws a shape";
}

TEST_F(ShippedModels, BikesBodiesCargoAndPeopleDrawModelsNotShapes) {
  const Family families[] = {
      // The fork and bar are thin rods; the cargo bike's crate is a see-through box.
      {"Moto_", {"MotoBody", "MotoSeat", "Wheel", "MotoLamp", "MotoRack"}, {"Fork", "Handlebar", "Crate"}},
      {"Chara_", {"Torso", "Helmet", "Crate", "Limb", "Leg", "Hand"}, {"Neck"}},
      {"Customer_", {"Torso", "HeadWithHair", "Limb", "Leg"}, {}},
      {"CargoBox_", {"Crate"}, {}},
      {"RoadBox_", {"Crate"}, {}},
      {"CargoMoney_", {"Bill"}, {}},
      {"PickupMoneyStack", {"BillStack"}, {}},
      {"Npc_", {"Torso", "Head", "Limb", "Leg"}, {}},
      {"CarDriver_", {"Torso", "Head", "Limb"}, {}},
  };
  for (const Family& f : families) {
    const std::vector<std::string> keys = Templates(f.prefix);
    EXPECT_FALSE(keys.empty()) << "no template starts with " << f.prefix;
    for (const std::string& key : keys)
      if (const eng::SceneObject* t = Template(key)) ExpectDrawn(key, *t, f);
  }
}

TEST_F(ShippedModels, EveryDeliveryPointDrawsItsHouseAndDoor) {
  const Family point{"", {"House", "Door"}, {"Pad", "Marker"}};
  int stages = 0;
  for (const std::string& key : Templates()) {
    const eng::SceneObject* t = Template(key);
    if (!t || !t->GetComponent<mc::StageManager>()) continue;
    ++stages;
    std::vector<mc::BoxItemToMoneyPoint*> points;
    t->GetComponentsInChildren(points, true);
    for (auto* p : points) ExpectDrawn(key + "/" + p->gameObject()->name, *p->gameObject(), point);
  }
  EXPECT_GT(stages, 25);
}

TEST_F(ShippedModels, EveryBikeRollsItsWheelsAndEveryStageDressesItsRoad) {
  for (const std::string& key : Templates()) {
    const eng::SceneObject* t = Template(key);
    if (!t) continue;
    if (t->GetComponent<mc::StageManager>()) {
      EXPECT_NE(t->GetComponent<mc::RoadsideProps>(), nullptr) << key;
    }
    if (key.rfind("Moto_", 0) != 0) continue;
    auto* spin = t->GetComponent<mc::WheelSpin>();
    ASSERT_NE(spin, nullptr) << key;
    ASSERT_EQ(spin->wheels.size(), 2u) << key;
    for (const auto& wheel : spin->wheels) {
      ASSERT_TRUE(wheel) << key;
      auto* drawn = wheel->gameObject()->GetComponent<eng::ModelRenderer>();
      ASSERT_NE(drawn, nullptr) << key << ": " << wheel->gameObject()->name;
      EXPECT_EQ(drawn->model, "Wheel") << key;
      // Rolling without slipping: the wheel turns by the distance over the radius it is drawn at.
      EXPECT_FLOAT_EQ(spin->radius, drawn->scale.x * 0.5f) << key;
    }
  }
}

TEST_F(ShippedModels, EveryModelATemplateNamesIsInTheCatalog) {
  std::set<std::string> named;
  for (const std::string& key : Templates()) {
    if (const eng::SceneObject* t = Template(key)) {
      const Drawn d = DrawnBy(*t);
      named.insert(d.models.begin(), d.models.end());
    }
  }
  EXPECT_GT(named.size(), 20u);
  for (mc::MapType zone :
       {mc::MapType::Zone1, mc::MapType::Zone2, mc::MapType::Zone3, mc::MapType::Zone4, mc::MapType::Zone5})
    for (const char* kind : {"Tree_", "Fence_", "Lamp_"})
      named.insert(kind + std::string(mc::RoadsideProps::ZoneName(zone)));
  for (const std::string& m : named) {
    const eng::AssetEntry* e = assets->Catalog().Find(m);
    ASSERT_NE(e, nullptr) << m;
    EXPECT_EQ(e->kind, "model") << m;
  }
}

TEST_F(ShippedModels, TheRidersBikeRollsItsWheelsAndTheStageGetsItsProps) {
  mc::StageManager* stage = LoadStage("1_City");
  ASSERT_NE(stage, nullptr);
  auto* props = stage->GetComponent<mc::RoadsideProps>();
  ASSERT_NE(props, nullptr);
  mc::PlayerController* rider = LoadRider(stage);
  ASSERT_NE(rider, nullptr);
  Frames(2);
  EXPECT_GT(props->Count(), 20u);
  auto* spin = rider->m_moto->GetComponent<mc::WheelSpin>();
  ASSERT_NE(spin, nullptr);
  const float before = spin->Angle();
  Press();
  Hold(60);
  EXPECT_NE(spin->Angle(), before);
}

}  // namespace
}  // namespace race_test

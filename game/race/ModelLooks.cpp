/*
 * Walks a prototype's tree and swaps primitive shapes for models, looking up each part's name and
 * its parent's in kLooks. Apply runs Dress over the tree, then adds WheelSpin where the key fits
 * Moto_* and RoadsideProps where there is a StageManager. ModelFor and ModelKeys read the same
 * table, so a new row reaches all of them.
 */
#include "game/race/ModelLooks.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ModelRenderer.h"
#include "game/race/RoadsideProps.h"
#include "game/race/StageManager.h"
#include "game/race/WheelSpin.h"

namespace mc {
namespace {

// A name pattern: exact, or with a '*' at the start or the end standing for anything.
bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty() || pattern == "*") return true;
  if (pattern.front() == '*') {
    pattern.remove_prefix(1);
    // The length test must come first: with a name shorter than the pattern the unsigned
    // difference would wrap and substr would throw. The star may stand for nothing, so "*Hand"
    // also accepts "Hand".
    return name.size() >= pattern.size() && name.substr(name.size() - pattern.size()) == pattern;
  }
  if (pattern.back() == '*') {
    pattern.remove_suffix(1);
    return name.substr(0, pattern.size()) == pattern;
  }
  return pattern == name;
}

struct Look {
  const char* parent;  // pattern for the parent's name; "" for any
  const char* name;    // pattern for the part's own name
  const char* model;   // null: the part is drawn by its neighbour's model and only hides
  bool tint;           // the shape's colour tints the model (white surfaces take it)
};

// First match wins. The parts of the bikes, rider bodies, cargo, customers and houses.
constexpr Look kLooks[] = {
    {"Moto_*", "Body", "MotoBody", true},
    {"Moto_*", "Seat", "MotoSeat", true},
    {"Moto_*", "FrontWheel", "Wheel", false},
    {"Moto_*", "RearWheel", "Wheel", false},
    {"Moto_*", "Headlight", "MotoLamp", false},
    {"Moto_*", "CargoRack", "MotoRack", true},
    {"Moto_*", "Fairing", "MotoFairing", true},
    {"Moto_*", "Tank", "MotoTank", true},
    {"Chara_*", "Torso", "Torso", true},
    {"Chara_*", "Helmet", "Helmet", true},
    {"Helmet", "Visor", nullptr, false},
    {"Chara_*", "Backpack", "Crate", true},
    {"", "*Arm_Mesh", "Limb", true},
    {"", "*Fore_Mesh", "Limb", true},
    {"", "*Leg_Mesh", "Leg", true},
    {"*Elbow", "*Hand", "Hand", true},
    {"Figure", "Body", "Torso", true},
    {"Figure", "Head", "HeadWithHair", true},
    {"*Shoulder", "Limb", "Limb", true},
    {"*Hip", "Limb", "Leg", true},
    {"", "CargoBox_*", "Crate", true},
    {"CargoBox_*", "Tape", nullptr, false},
    {"RoadBox_*", "Box", "Crate", true},
    {"RoadBox_*", "Tape", nullptr, false},
    {"", "Bill_*", "Bill", true},
    {"PickupMoneyStack", "Bills", "BillStack", false},
    {"PickupMoneyStack", "Band", nullptr, false},
    {"", "House", "House", true},
    {"", "Door", "Door", false},
};

const Look* Find(std::string_view parent, std::string_view name) {
  for (const Look& l : kLooks)
    if (Matches(l.name, name) && (l.parent[0] == '\0' || Matches(l.parent, parent))) return &l;
  return nullptr;
}

void Dress(eng::SceneObject& o, std::string_view parent) {
  // An enabled shape without a mesh counts as a primitive. The swap disables it, so a second pass
  // would leave the part alone.
  if (auto* shape = o.GetComponent<eng::MeshRenderer>(); shape && shape->enabled() && shape->mesh.empty()) {
    if (const Look* look = Find(parent, o.name)) {
      // Switched off, not removed: AddWheelSpin still reads the wheel's size from it.
      shape->SetEnabled(false);
      if (look->model) {
        auto* m = o.AddComponent<eng::ModelRenderer>();
        m->model = look->model;
        m->scale = shape->size;
        m->fog = shape->fog;
        m->castShadows = true;
        if (look->tint) m->color = shape->color;
      }
    }
  }
  // Children are visited below swapped parts too, with the part's name as their parent; that is
  // how the Visor under a Helmet finds its hiding row.
  for (eng::Transform* c : o.transform()->children()) Dress(*c->gameObject(), o.name);
}

// The bike's wheels, to be turned by the distance it covers.
void AddWheelSpin(eng::SceneObject& bike) {
  std::vector<eng::Transform*> wheels;
  float radius = 0.f;
  for (const char* name : {"FrontWheel", "RearWheel"}) {
    eng::Transform* t = bike.transform()->Find(name);
    if (!t) continue;
    wheels.push_back(t);
    // The radius is half the shape's width, so 0.7 gives 0.35. The rear wheel is read last and
    // wins when both have a shape; with neither, WheelSpin keeps its own radius.
    if (auto* shape = t->gameObject()->GetComponent<eng::MeshRenderer>()) radius = shape->size.x * 0.5f;
  }
  if (wheels.empty() || bike.GetComponent<WheelSpin>()) return;
  auto* spin = bike.AddComponent<WheelSpin>();
  for (eng::Transform* t : wheels) spin->wheels.emplace_back(t);
  if (radius > 0.f) spin->radius = radius;
}

}  // namespace

const char* ModelLooks::ModelFor(const std::string& parent, const std::string& name) {
  // Null has two meanings here: no row fits and the part stays as it is, or the row only hides it.
  const Look* l = Find(parent, name);
  return l ? l->model : nullptr;
}

std::vector<std::string> ModelLooks::ModelKeys() {
  std::vector<std::string> keys;
  // Several rows share a model, such as Crate, so each is looked up before it is added; the keys
  // come out in table order.
  for (const Look& l : kLooks)
    if (l.model && std::find(keys.begin(), keys.end(), l.model) == keys.end()) keys.emplace_back(l.model);
  return keys;
}

void ModelLooks::Apply(const std::string& key, eng::SceneObject& prototype) {
  Dress(prototype, "");
  if (Matches("Moto_*", key)) AddWheelSpin(prototype);
  if (prototype.GetComponent<StageManager>() && !prototype.GetComponent<RoadsideProps>())
    prototype.AddComponent<RoadsideProps>();
}

}  // namespace mc

#pragma once
// Gives the race templates that are still drawn with primitive shapes their models: a part drawn
// by a box, sphere or cylinder keeps its object, pose, colliders and animator, and draws the
// model of its kind in the same box instead (the models fill a unit box, so the shape's size
// becomes the model's scale). Applied once to each template's prototype as it is read, so every
// copy, pooled or not, is born with it and a riding frame does nothing for it.
//
// The bikes also get a WheelSpin that turns their wheels with the distance they cover, and the
// stages a RoadsideProps that dresses their road with the zone's props.
#include <string>
#include <vector>

namespace eng {
class SceneObject;
}

namespace mc {

class ModelLooks {
 public:
  // Replaces the primitives it knows in the prototype's tree; the rest stay as they are.
  static void Apply(const std::string& key, eng::SceneObject& prototype);
  // The model a part of that name (under a parent of that name) takes, or null.
  static const char* ModelFor(const std::string& parent, const std::string& name);
  // Every model the swaps name, once each.
  static std::vector<std::string> ModelKeys();
};

}  // namespace mc

#pragma once
// Builds object trees from the JSON form of templates and scenes (see docs/content.md):
//   { "name": "Box", "tag": "BoxItem", "active": true, "layer": 0,
//     "transform": { "position": [0,0,0], "euler": [0,90,0], "scale": [1,1,1] },
//     "components": [ { "type": "BoxCollider", "enabled": true, "fields": { "size": [1,1,1] } } ],
//     "children": [ { ... }, { "name": "Marker", "template": "WaypointMarker" } ] }
// A child with "template" is a copy of that template (its own name, transform and active flag
// may be overridden). The tree is built outside every scene, so nothing wakes while it is read.
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace eng {

class TemplateReader {
 public:
  struct Options {
    std::string file;
    // The prototype of another template, or null with err set.
    std::function<const SceneObject*(const std::string& key, std::string& err)> resolveTemplate;
    std::function<Object*(const std::string& key, const std::type_info& want)> findAsset;
  };

  // Returns the detached root, or null when anything was malformed; every problem is listed in
  // errors as "<file>: object '<path>', field '<field>': <what>".
  static SceneObject* Build(World& world, const Json& node, const Options& options, std::vector<std::string>& errors);
  // Several roots (a scene's "objects" array), each placed at the root of scene.
  static bool BuildScene(World& world, const Json& objects, Scene* scene, const Options& options,
                         std::vector<std::string>& errors);
};

}  // namespace eng

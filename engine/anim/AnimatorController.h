#pragma once
// The data behind an Animator: parameters, states with tracks and events, and transitions.
// One controller is shared by every animator that plays it (it is an asset).
//
// JSON format (every member but "states" optional):
//   {
//     "parameters": [ { "name": "up", "type": "trigger" },          // trigger | bool | float | int
//                     { "name": "Speed", "type": "float", "default": 0 } ],
//     "defaultState": "Idle",                                       // else the first state
//     "states": [
//       { "name": "Rise", "length": 1.5, "loop": false, "speed": 1,
//         "tracks": [                                              // child path "" = the object itself
//           { "path": "Deck", "property": "rotation",              // position | rotation (Euler degrees)
//             "keys": [ { "time": 0, "value": [0, 0, 0] },         //  | scale | active | color
//                       { "time": 1.5, "value": [-30, 0, 0] } ] },
//           { "path": "Lamp", "property": "active", "keys": [ { "time": 0, "value": false } ] },
//           { "path": "Lamp", "property": "color", "keys": [ { "time": 0, "value": [1, 0, 0, 1] } ] } ],
//         "events": [ { "time": 1.5, "message": "AnimationEvent", "arg": "UpOver" } ] } ],
//     "transitions": [
//       { "from": "Idle", "to": "Rise",                            // "from": "Any" = from every state
//         "conditions": [ { "param": "up" },                       // trigger / bool: "if" (default), "ifNot"
//                         { "param": "Speed", "mode": "greater", "value": 0.1 } ],  // greater | less
//         "exitTime": 0.9 } ]                                      //  | equals | notEqual; exitTime in
//   }                                                              //  state lengths (optional)
// Controller files are assets of kind "animator" (assets/anim/*.json), referenced from an
// Animator's "controller" field as {"asset": "Key"}.
// A state's length defaults to its last key or event time. Positions and scales interpolate
// linearly, rotations per Euler component, colours per channel; "active" steps. An event sends
// its message (with "arg" as a std::string, float or int when given) to the animator's object.
#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Mathf.h"

namespace eng {

enum class AnimParamType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class TrackProperty { Position, Rotation, Scale, Active, Color };

struct AnimParam {
  std::string name;
  AnimParamType type = AnimParamType::Float;
  float defaultValue = 0;
};

struct AnimCondition {
  int param = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimKey {
  float time = 0;
  Vec4 value{0.f};
};

struct AnimTrack {
  std::string path;
  TrackProperty property = TrackProperty::Position;
  std::vector<AnimKey> keys;  // sorted by time, at least one
};

struct AnimEvent {
  float time = 0;
  std::string message;
  std::any arg;
};

struct AnimState {
  std::string name;
  float length = 1;
  bool loop = false;
  float speed = 1;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // sorted by time
};

struct AnimTransition {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  bool toSelf = false;  // an any-state transition may re-enter the state it leads to
};

class AnimatorController : public Object {
 public:
  // Null when the data has no usable state; each bad entry (unknown state or parameter, bad
  // property) is logged with origin and skipped.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& origin);
  // The strict reading for controller files: every problem is appended to errors as
  // "<file>: field '<json path>': <what>" (e.g. "states[0].tracks[1].property") and any problem
  // gives null, so a file that would play other than authored does not load at all.
  static std::shared_ptr<AnimatorController> Read(const nlohmann::json& j, const std::string& file,
                                                  std::vector<std::string>& errors);

  int FindState(std::string_view n) const;
  int FindParam(std::string_view n) const;

  std::vector<AnimParam> parameters;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  int defaultState = 0;
};

}  // namespace eng

/*
 * Turns JSON into a controller whose transitions and conditions refer to states and parameters by
 * index. Two entry points share one parser and differ in the report callback: one logs each
 * problem and returns what could be kept, the other collects the problems and gives up the result
 * if there was one. Parameters and states are read before the default state and the transitions,
 * because those two look names up in the vectors already filled. A reader that returns false has
 * already reported why, so its caller only drops the entry and goes on.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <functional>

#include "engine/scene/Log.h"

namespace eng {
namespace {

using Json = nlohmann::json;

struct NamedParamType {
  const char* name;
  AnimParamType type;
};
constexpr NamedParamType kParamTypes[] = {{"float", AnimParamType::Float},
                                          {"int", AnimParamType::Int},
                                          {"bool", AnimParamType::Bool},
                                          {"trigger", AnimParamType::Trigger}};
struct NamedMode {
  const char* name;
  ConditionMode mode;
};
constexpr NamedMode kModes[] = {{"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
                                {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
                                {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
struct NamedProperty {
  const char* name;
  TrackProperty property;
  // How many numbers a key value holds; ReadValue checks against it, and with 1 it also accepts
  // true or false.
  int components;
};
constexpr NamedProperty kProperties[] = {{"position", TrackProperty::Position, 3},
                                         {"rotation", TrackProperty::Rotation, 3},
                                         {"scale", TrackProperty::Scale, 3},
                                         {"active", TrackProperty::Active, 1},
                                         {"color", TrackProperty::Color, 4}};

// Linear search by exact, case-sensitive name: "Float" does not match "float". The result points
// into the table itself, so the table must outlive it; null means an unknown name, which callers
// report with the text they looked for.
template <class Table>
auto Lookup(const Table& table, const std::string& n) -> const std::remove_extent_t<Table>* {
  for (auto& e : table)
    if (n == e.name) return &e;
  return nullptr;
}

// Reads a key value of n components: a number, a boolean or an array of numbers.
bool ReadValue(const Json& j, int n, Vec4& out) {
  // Clears the components a shorter value leaves alone. Since out is written before the checks
  // finish, its content means nothing when the result is false.
  out = Vec4(0.f);
  // Alpha starts opaque so that a colour may be given as three numbers: [1, 0, 0] becomes (1, 0,
  // 0, 1).
  if (n == 4) out.w = 1.f;
  if (j.is_boolean()) {
    out.x = j.get<bool>() ? 1.f : 0.f;
    return n == 1;
  }
  if (j.is_number()) {
    out.x = j.get<float>();
    return n == 1;
  }
  // The size must equal n, except that a colour takes 3 or 4. The upper bound also keeps the loop
  // below from indexing past the four components. An array of one number is accepted where n is 1.
  if (!j.is_array() || j.size() < static_cast<size_t>(n == 4 ? 3 : n) || j.size() > static_cast<size_t>(n))
    return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[static_cast<int>(i)] = j[i].get<float>();
  }
  return true;
}

// The integer test has to come before the general one, which is true for integers too: 2 is stored
// as an int, 2.0 as a float. A handler must any_cast to that exact type. Booleans, null, arrays
// and objects give an empty any, which Event rejects.
std::any ReadArg(const Json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  return {};
}

// Reads the JSON form. Every problem goes to report(where, field, what): `where` names the entry
// for a log line, `field` is its JSON path for a load error. A bad entry is skipped; the caller
// decides whether that is acceptable (code-built controllers) or a failed load (asset files).
using Report =
    std::function<void(const std::string& where, const std::string& field, const std::string& what)>;

struct Parser {
  // Held by reference, so the callback must outlive the parser; both entry points keep it in a
  // local for the whole call.
  const Report& report;

  // The result says whether the caller may go on, not whether the member was found. A missing
  // optional member returns true and leaves out untouched, so callers put the default there first.
  // A value of the wrong type fails even when the member is optional.
  bool Str(const Json& o, const char* key, const std::string& base, const std::string& where,
           std::string& out, bool required) {
    auto it = o.find(key);
    if (it == o.end()) {
      if (required) report(where, base + key, "missing");
      return !required;
    }
    if (!it->is_string()) {
      report(where, base + key, "must be a string");
      return false;
    }
    out = it->get<std::string>();
    return true;
  }
  // Same contract as Str. Integers pass as well and are converted to float.
  bool Num(const Json& o, const char* key, const std::string& base, const std::string& where, float& out,
           bool required) {
    auto it = o.find(key);
    if (it == o.end()) {
      if (required) report(where, base + key, "missing");
      return !required;
    }
    if (!it->is_number()) {
      report(where, base + key, "must be a number");
      return false;
    }
    out = it->get<float>();
    return true;
  }
  // Always optional, with the default already in out. Only true and false are accepted, so 0 or 1
  // is reported as an error.
  bool Bool(const Json& o, const char* key, const std::string& base, const std::string& where, bool& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_boolean()) {
      report(where, base + key, "must be true or false");
      return false;
    }
    out = it->get<bool>();
    return true;
  }
  // An optional array member; a missing one is empty.
  const Json* List(const Json& o, const char* key, const std::string& base, const std::string& where) {
    // Static because its address is returned and has to stay valid after the call.
    static const Json kEmpty = Json::array();
    auto it = o.find(key);
    if (it == o.end()) return &kEmpty;
    if (!it->is_array()) {
      report(where, base + key, "must be an array");
      return &kEmpty;
    }
    return &*it;
  }

  bool Parameter(const Json& p, const std::string& base, AnimParam& param) {
    if (!p.is_object()) {
      report("parameters", base, "must be an object");
      return false;
    }
    if (!Str(p, "name", base + ".", "parameters", param.name, true)) return false;
    const std::string where = "parameter " + param.name;
    // Type used when the member is left out; Str overwrites it only when one is present.
    std::string type = "float";
    if (!Str(p, "type", base + ".", where, type, false)) return false;
    const auto* t = Lookup(kParamTypes, type);
    if (!t) {
      report(where, base + ".type", "unknown type " + type);
      return false;
    }
    param.type = t->type;
    // Defaults are stored as float whatever the type, so true becomes 1 and false 0. The kind of
    // default is not matched against the declared type: a bool parameter may be given a number.
    if (auto d = p.find("default"); d != p.end()) {
      if (d->is_boolean())
        param.defaultValue = d->get<bool>() ? 1.f : 0.f;
      else if (d->is_number())
        param.defaultValue = d->get<float>();
      else {
        report(where, base + ".default", "must be a number or true/false");
        return false;
      }
    }
    return true;
  }

  // One bad key rejects the whole track, not just that key. The caller then throws away the partly
  // filled track and continues with the next one. A missing path stays "", the object itself.
  bool Track(const Json& t, const std::string& base, const std::string& stateName, AnimTrack& track) {
    if (!t.is_object()) {
      report("state " + stateName, base, "must be an object");
      return false;
    }
    if (!Str(t, "path", base + ".", "state " + stateName, track.path, false)) return false;
    const std::string where = "state " + stateName + " track " + track.path;
    std::string property;
    if (!Str(t, "property", base + ".", where, property, true)) return false;
    const auto* prop = Lookup(kProperties, property);
    if (!prop) {
      report(where, base + ".property", "unknown property " + property);
      return false;
    }
    track.property = prop->property;
    const Json* keys = List(t, "keys", base + ".", where);
    for (size_t i = 0; i < keys->size(); ++i) {
      const Json& k = (*keys)[i];
      const std::string kb = base + ".keys[" + std::to_string(i) + "]";
      if (!k.is_object()) {
        report(where, kb, "must be an object");
        return false;
      }
      AnimKey key;
      if (!Num(k, "time", kb + ".", where, key.time, true)) return false;
      auto v = k.find("value");
      if (v == k.end()) {
        report(where, kb + ".value", "missing");
        return false;
      }
      if (!ReadValue(*v, prop->components, key.value)) {
        report(where, kb + ".value", "a key value needs " + std::to_string(prop->components) + " number(s)");
        return false;
      }
      track.keys.push_back(key);
    }
    // Keeps the rule that a track has at least one key; State relies on it when it takes
    // keys.back().
    if (track.keys.empty()) {
      report(where, base + ".keys", "no keys");
      return false;
    }
    // Keys may come in any order in the data. The stable sort keeps keys with equal times in the
    // order they were written, and puts the latest one last, where State looks for the end of the
    // track.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    return true;
  }

  bool Event(const Json& e, const std::string& base, const std::string& where, AnimEvent& ev) {
    if (!e.is_object()) {
      report(where, base, "must be an object");
      return false;
    }
    if (!Num(e, "time", base + ".", where, ev.time, true)) return false;
    if (!Str(e, "message", base + ".", where, ev.message, true)) return false;
    if (auto a = e.find("arg"); a != e.end()) {
      ev.arg = ReadArg(*a);
      // An absent arg is fine and leaves ev.arg empty. Here the member exists, so an empty result
      // means its type is unsupported.
      if (!ev.arg.has_value()) {
        report(where, base + ".arg", "must be a string or a number");
        return false;
      }
    }
    return true;
  }

  bool State(const Json& s, const std::string& base, AnimState& state) {
    if (!s.is_object()) {
      report("states", base, "must be an object");
      return false;
    }
    if (!Str(s, "name", base + ".", "states", state.name, true)) return false;
    const std::string where = "state " + state.name;
    bool ok = Bool(s, "loop", base + ".", where, state.loop);
    // Num stands before "&& ok" so that it runs even after a bad "loop"; both problems are then
    // reported in one pass.
    ok = Num(s, "speed", base + ".", where, state.speed, false) && ok;
    if (!ok) return false;
    // Latest time among the accepted tracks and events; skipped ones do not count, and negative
    // times never lower it below 0.
    float last = 0;
    const Json* tracks = List(s, "tracks", base + ".", where);
    for (size_t i = 0; i < tracks->size(); ++i) {
      AnimTrack track;
      if (!Track((*tracks)[i], base + ".tracks[" + std::to_string(i) + "]", state.name, track)) continue;
      last = std::max(last, track.keys.back().time);
      state.tracks.push_back(std::move(track));
    }
    const Json* events = List(s, "events", base + ".", where);
    for (size_t i = 0; i < events->size(); ++i) {
      AnimEvent ev;
      if (!Event((*events)[i], base + ".events[" + std::to_string(i) + "]", where, ev)) continue;
      last = std::max(last, ev.time);
      state.events.push_back(std::move(ev));
    }
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    // Preset with the derived value, which Num replaces only if "length" is present. With a last
    // key at 1.5 and an event at 2 the length is 2; an explicit 3 gives 3, and an explicit 1 is
    // kept although keys lie beyond it.
    state.length = last;
    if (!Num(s, "length", base + ".", where, state.length, false)) return false;
    if (state.length <= 0.f) state.length = 1e-3f;  // a pose without motion still has a pass
    return true;
  }

  // Needs c's states and parameters complete, since names are turned into indices into those
  // vectors here. The controller is only read; the caller appends tr when the result is true.
  bool Transition(const Json& t, const std::string& base, const std::string& where, AnimatorController& c,
                  AnimTransition& tr) {
    if (!t.is_object()) {
      report(where, base, "must be an object");
      return false;
    }
    std::string from = "Any", to;
    if (!Str(t, "from", base + ".", where, from, false) || !Str(t, "to", base + ".", where, to, true))
      return false;
    // -1 stands both for any state and for a name not found, so the check below compares the text
    // as well. A missing "from" counts as "Any".
    tr.from = from == "Any" ? -1 : c.FindState(from);
    tr.to = c.FindState(to);
    if (from != "Any" && tr.from < 0) {
      report(where, base + ".from", "no state " + from);
      return false;
    }
    if (tr.to < 0) {
      report(where, base + ".to", "no state " + to);
      return false;
    }
    // A transition missing a condition would fire when it should not: any bad one drops it.
    const Json* conditions = List(t, "conditions", base + ".", where);
    for (size_t i = 0; i < conditions->size(); ++i) {
      const Json& cj = (*conditions)[i];
      const std::string cb = base + ".conditions[" + std::to_string(i) + "]";
      if (!cj.is_object()) {
        report(where, cb, "must be an object");
        return false;
      }
      AnimCondition cond;
      // A condition that names only a parameter means "if". The threshold likewise stays 0 when no
      // value is given.
      std::string pname, mode = "if";
      if (!Str(cj, "param", cb + ".", where, pname, true)) return false;
      cond.param = c.FindParam(pname);
      if (cond.param < 0) {
        report(where, cb + ".param", "no parameter " + pname);
        return false;
      }
      if (!Str(cj, "mode", cb + ".", where, mode, false)) return false;
      const auto* m = Lookup(kModes, mode);
      if (!m) {
        report(where, cb + ".mode", "unknown mode " + mode);
        return false;
      }
      cond.mode = m->mode;
      if (!Num(cj, "value", cb + ".", where, cond.threshold, false)) return false;
      tr.conditions.push_back(cond);
    }
    if (t.contains("exitTime")) {
      tr.hasExitTime = true;
      if (!Num(t, "exitTime", base + ".", where, tr.exitTime, true)) return false;
    }
    if (tr.conditions.empty() && !tr.hasExitTime) {
      // Without either it would fire every frame; waiting for the end of the pass is the
      // only reading that animates.
      tr.hasExitTime = true;
      tr.exitTime = 1.f;
    }
    return Bool(t, "toSelf", base + ".", where, tr.toSelf);
  }

  // Null only when the root is not an object or no state survives; every other problem leaves a
  // controller without the bad entries.
  std::shared_ptr<AnimatorController> Controller(const Json& j, const std::string& origin) {
    if (!j.is_object()) {
      report("root", "", "expected an object");
      return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = origin;
    const Json* params = List(j, "parameters", "", "parameters");
    for (size_t i = 0; i < params->size(); ++i) {
      AnimParam param;
      if (Parameter((*params)[i], "parameters[" + std::to_string(i) + "]", param))
        c->parameters.push_back(std::move(param));
    }
    const Json* states = List(j, "states", "", "states");
    for (size_t i = 0; i < states->size(); ++i) {
      AnimState state;
      const std::string base = "states[" + std::to_string(i) + "]";
      if (!State((*states)[i], base, state)) continue;
      // Must run before the push, or the state would find itself. Unique names keep FindState
      // unambiguous.
      if (c->FindState(state.name) >= 0) {
        report("state " + state.name, base + ".name", "defined twice; the first is kept");
        continue;
      }
      c->states.push_back(std::move(state));
    }
    if (c->states.empty()) {
      report("states", "states", "no state");
      return nullptr;
    }
    if (auto d = j.find("defaultState"); d != j.end()) {
      // A value that is not a string is dumped to text just for the message: 3 gives "no state 3".
      // The index then stays -1 and defaultState keeps its initial 0.
      const std::string n = d->is_string() ? d->get<std::string>() : d->dump();
      const int idx = d->is_string() ? c->FindState(n) : -1;
      if (idx < 0)
        report("defaultState", "defaultState", "no state " + n + "; the first state is used");
      else
        c->defaultState = idx;
    }
    const Json* transitions = List(j, "transitions", "", "transitions");
    for (size_t i = 0; i < transitions->size(); ++i) {
      AnimTransition tr;
      // Messages use the position in the data, which can be higher than the index in
      // c->transitions once an earlier entry was dropped.
      if (Transition((*transitions)[i], "transitions[" + std::to_string(i) + "]",
                     "transition " + std::to_string(i), *c, tr))
        c->transitions.push_back(std::move(tr));
    }
    return c;
  }
};

}  // namespace

// Returns a position in the vector, or -1. Transitions and defaultState store these positions, so
// reordering or erasing states afterwards would make them point at the wrong ones.
int AnimatorController::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParam(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

// The tolerant reading: the JSON path is ignored and the readable entry name is logged instead.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& origin) {
  const Report report = [&](const std::string& where, const std::string&, const std::string& what) {
    Log::ErrorF("AnimatorController {0}: {1}: {2}", origin, where, what);
  };
  return Parser{report}.Controller(j, origin);
}

std::shared_ptr<AnimatorController> AnimatorController::Read(const Json& j, const std::string& file,
                                                             std::vector<std::string>& errors) {
  // The vector may already hold errors from other files, so only growth during this call counts: 2
  // before and 2 after is a success. Even a problem the parser can work around, such as an unknown
  // default state, gives null.
  const size_t before = errors.size();
  const Report report = [&](const std::string&, const std::string& field, const std::string& what) {
    // The path is empty only for a problem with the root, where the field part is left out.
    errors.push_back(file + (field.empty() ? std::string() : ": field '" + field + "'") + ": " + what);
  };
  auto c = Parser{report}.Controller(j, file);
  return errors.size() == before ? c : nullptr;
}

}  // namespace eng

#include "engine/anim/AnimatorController.h"

#include <algorithm>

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
  int components;
};
constexpr NamedProperty kProperties[] = {{"position", TrackProperty::Position, 3},
                                         {"rotation", TrackProperty::Rotation, 3},
                                         {"scale", TrackProperty::Scale, 3},
                                         {"active", TrackProperty::Active, 1},
                                         {"color", TrackProperty::Color, 4}};

template <class Table>
auto Lookup(const Table& table, const std::string& n) -> const std::remove_extent_t<Table>* {
  for (auto& e : table)
    if (n == e.name) return &e;
  return nullptr;
}

// Reads a key value of n components: a number, a boolean or an array of numbers.
bool ReadValue(const Json& j, int n, Vec4& out) {
  out = Vec4(0.f);
  if (n == 4) out.w = 1.f;
  if (j.is_boolean()) {
    out.x = j.get<bool>() ? 1.f : 0.f;
    return n == 1;
  }
  if (j.is_number()) {
    out.x = j.get<float>();
    return n == 1;
  }
  if (!j.is_array() || j.size() < static_cast<size_t>(n == 4 ? 3 : n) || j.size() > static_cast<size_t>(n))
    return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[static_cast<int>(i)] = j[i].get<float>();
  }
  return true;
}

std::any ReadArg(const Json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  return {};
}

}  // namespace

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

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& origin) {
  auto c = std::make_shared<AnimatorController>();
  c->name = origin;
  auto fail = [&](const std::string& where, const std::string& what) {
    Log::ErrorF("AnimatorController {0}: {1}: {2}", origin, where, what);
  };
  try {
    if (!j.is_object()) {
      fail("root", "expected an object");
      return nullptr;
    }
    for (const Json& p : j.value("parameters", Json::array())) {
      AnimParam param;
      param.name = p.at("name").get<std::string>();
      const auto* t = Lookup(kParamTypes, p.value("type", std::string("float")));
      if (!t) {
        fail("parameter " + param.name, "unknown type " + p.value("type", std::string()));
        continue;
      }
      param.type = t->type;
      if (auto d = p.find("default"); d != p.end())
        param.defaultValue = d->is_boolean() ? (d->get<bool>() ? 1.f : 0.f) : d->get<float>();
      c->parameters.push_back(std::move(param));
    }

    for (const Json& s : j.value("states", Json::array())) {
      AnimState state;
      state.name = s.at("name").get<std::string>();
      state.loop = s.value("loop", false);
      state.speed = s.value("speed", 1.f);
      float last = 0;
      for (const Json& t : s.value("tracks", Json::array())) {
        AnimTrack track;
        track.path = t.value("path", std::string());
        const std::string where = "state " + state.name + " track " + track.path;
        const auto* prop = Lookup(kProperties, t.value("property", std::string()));
        if (!prop) {
          fail(where, "unknown property " + t.value("property", std::string()));
          continue;
        }
        track.property = prop->property;
        bool ok = true;
        for (const Json& k : t.value("keys", Json::array())) {
          AnimKey key;
          key.time = k.at("time").get<float>();
          if (!ReadValue(k.at("value"), prop->components, key.value)) {
            fail(where, "a key value needs " + std::to_string(prop->components) + " number(s)");
            ok = false;
            break;
          }
          track.keys.push_back(key);
        }
        if (!ok) continue;
        if (track.keys.empty()) {
          fail(where, "no keys");
          continue;
        }
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
        last = std::max(last, track.keys.back().time);
        state.tracks.push_back(std::move(track));
      }
      for (const Json& e : s.value("events", Json::array())) {
        AnimEvent ev;
        ev.time = e.at("time").get<float>();
        ev.message = e.at("message").get<std::string>();
        if (auto a = e.find("arg"); a != e.end()) ev.arg = ReadArg(*a);
        last = std::max(last, ev.time);
        state.events.push_back(std::move(ev));
      }
      std::stable_sort(state.events.begin(), state.events.end(),
                       [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
      state.length = s.value("length", last);
      if (state.length <= 0.f) state.length = 1e-3f;  // a pose without motion still has a pass
      if (c->FindState(state.name) >= 0) {
        fail("state " + state.name, "defined twice; the first is kept");
        continue;
      }
      c->states.push_back(std::move(state));
    }
    if (c->states.empty()) {
      fail("states", "no state");
      return nullptr;
    }
    if (auto d = j.find("defaultState"); d != j.end()) {
      const int idx = c->FindState(d->get<std::string>());
      if (idx < 0)
        fail("defaultState", "no state " + d->get<std::string>() + "; the first state is used");
      else
        c->defaultState = idx;
    }

    int index = 0;
    for (const Json& t : j.value("transitions", Json::array())) {
      const std::string where = "transition " + std::to_string(index++);
      AnimTransition tr;
      const std::string from = t.value("from", std::string("Any"));
      const std::string to = t.at("to").get<std::string>();
      tr.from = from == "Any" ? -1 : c->FindState(from);
      tr.to = c->FindState(to);
      if ((from != "Any" && tr.from < 0) || tr.to < 0) {
        fail(where, "no state " + (tr.to < 0 ? to : from));
        continue;
      }
      bool ok = true;
      for (const Json& cj : t.value("conditions", Json::array())) {
        AnimCondition cond;
        const std::string pname = cj.at("param").get<std::string>();
        cond.param = c->FindParam(pname);
        if (cond.param < 0) {
          fail(where, "no parameter " + pname);
          ok = false;
          break;
        }
        const auto* mode = Lookup(kModes, cj.value("mode", std::string("if")));
        if (!mode) {
          fail(where, "unknown mode " + cj.value("mode", std::string()));
          ok = false;
          break;
        }
        cond.mode = mode->mode;
        cond.threshold = cj.value("value", 0.f);
        tr.conditions.push_back(cond);
      }
      if (!ok) continue;  // a transition missing a condition would fire when it should not
      if (auto e = t.find("exitTime"); e != t.end()) {
        tr.hasExitTime = true;
        tr.exitTime = e->get<float>();
      }
      if (tr.conditions.empty() && !tr.hasExitTime) {
        // Without either it would fire every frame; waiting for the end of the pass is the
        // only reading that animates.
        tr.hasExitTime = true;
        tr.exitTime = 1.f;
      }
      tr.toSelf = t.value("toSelf", false);
      c->transitions.push_back(std::move(tr));
    }
  } catch (const nlohmann::json::exception& e) {
    fail("format", e.what());
    return nullptr;
  }
  return c;
}

}  // namespace eng

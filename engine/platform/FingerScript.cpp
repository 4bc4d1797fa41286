/*
 * Turns JSON text into a time-ordered list of finger and wheel events. Parse checks entries in
 * order and stops at the first bad one, naming its zero-based index, so a caller gets a whole
 * script or none. LoadFile feeds it a file's contents and puts the path in front of its error.
 */
#include "engine/platform/FingerScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

// A missing key, a non-number and a non-finite value all give false, so callers need one message
// for them.
bool ReadNumber(const nlohmann::json& e, const char* key, double& out) {
  auto it = e.find(key);
  if (it == e.end() || !it->is_number()) return false;
  out = it->get<double>();
  return std::isfinite(out);
}

}  // namespace

std::optional<FingerScript> FingerScript::Parse(std::string_view text, std::string& error) {
  // The last argument turns exceptions off; bad text gives a discarded value instead.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "finger script is not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
    error = "finger script needs an \"events\" array";
    return std::nullopt;
  }
  FingerScript script;
  double lastT = 0;
  const auto& events = doc["events"];
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto& e = events[i];
    const std::string where = "finger script event " + std::to_string(i);
    if (!e.is_object()) {
      error = where + " is not an object";
      return std::nullopt;
    }
    FingerScriptEvent ev;
    if (!ReadNumber(e, "t", ev.t) || ev.t < 0) {
      error = where + ": \"t\" must be a number of seconds >= 0";
      return std::nullopt;
    }
    // Equal times pass, so both fingers can act at the same moment.
    if (ev.t < lastT) {
      error = where + ": \"t\" goes back in time";
      return std::nullopt;
    }
    // A wheel entry ends here, and any finger, down or position keys in it are ignored.
    if (e.contains("wheel")) {
      double steps = 0;
      if (!ReadNumber(e, "wheel", steps)) {
        error = where + ": \"wheel\" must be a number of steps";
        return std::nullopt;
      }
      ev.isWheel = true;
      ev.wheel = static_cast<float>(steps);
      lastT = ev.t;
      script.events_.push_back(ev);
      continue;
    }
    if (auto finger = e.find("finger"); finger != e.end()) {
      // The type test comes first because get<int> throws on a string.
      if (!finger->is_number_integer() || (finger->get<int>() != 1 && finger->get<int>() != 2)) {
        error = where + ": \"finger\" must be 1 or 2";
        return std::nullopt;
      }
      ev.second = finger->get<int>() == 2;
    }
    auto down = e.find("down");
    // Without "down", a coordinate makes the entry a move: {"t": 1, "x": 5, "y": 6} is one, while
    // {"t": 1} is an error.
    const bool move = down == e.end() && (e.contains("x") || e.contains("y"));
    if (!move && (down == e.end() || !down->is_boolean())) {
      error = where + ": \"down\" must be true or false";
      return std::nullopt;
    }
    ev.move = move;
    // Testing move first keeps the end iterator from being dereferenced.
    ev.down = !move && down->get<bool>();
    double x = 0, y = 0;
    const bool hasX = e.contains("x"), hasY = e.contains("y");
    // A release may leave out its position, but giving just one coordinate is an error for every
    // kind of finger event.
    if (hasX || hasY) {
      if (!ReadNumber(e, "x", x) || !ReadNumber(e, "y", y)) {
        error = where + ": \"x\" and \"y\" must both be numbers";
        return std::nullopt;
      }
      ev.hasPosition = true;
      ev.position = {static_cast<float>(x), static_cast<float>(y)};
    } else if (ev.down || move) {
      error = where + ": a press needs \"x\" and \"y\"";
      return std::nullopt;
    }
    lastT = ev.t;
    script.events_.push_back(ev);
  }
  return script;
}

std::optional<FingerScript> FingerScript::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read finger script " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto script = Parse(ss.str(), error);
  if (!script) error = path + ": " + error;
  return script;
}

}  // namespace eng

#include "game/save/PlayerSaveDataJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/scene/Format.h"
#include "engine/scene/NumberText.h"

namespace mc {
namespace {

using Json = nlohmann::ordered_json;
using Field = std::variant<int PlayerSaveData::*, float PlayerSaveData::*, bool PlayerSaveData::*,
                           std::string PlayerSaveData::*, std::vector<SkinData> PlayerSaveData::*>;

// One table drives both directions, so the stored member order is the declaration order.
const struct {
  // The key in the stored text. Changing one makes existing saves read as if that member were
  // absent, so its value falls back to the one the caller supplied.
  const char* name;
  Field field;
} kFields[] = {
    {"Level", &PlayerSaveData::Level},
    {"StageLevel", &PlayerSaveData::StageLevel},
    {"mapType", &PlayerSaveData::mapType},
    {"PlayerName", &PlayerSaveData::PlayerName},
    {"RaceLevel", &PlayerSaveData::RaceLevel},
    {"BonusStage", &PlayerSaveData::BonusStage},
    {"Moneys", &PlayerSaveData::Moneys},
    {"firstboxLevel", &PlayerSaveData::firstboxLevel},
    {"bonusPlusLevel", &PlayerSaveData::bonusPlusLevel},
    {"speedLevel", &PlayerSaveData::speedLevel},
    {"curFreeMotoSkinProgress", &PlayerSaveData::curFreeMotoSkinProgress},
    {"curFreeSkinProgress", &PlayerSaveData::curFreeSkinProgress},
    {"curSkinId", &PlayerSaveData::curSkinId},
    {"curMotoSkinId", &PlayerSaveData::curMotoSkinId},
    {"SkinDataList", &PlayerSaveData::SkinDataList},
    {"MotoSkinDataList", &PlayerSaveData::MotoSkinDataList},
    {"outLineTime", &PlayerSaveData::outLineTime},
    {"audioSwitch", &PlayerSaveData::audioSwitch},
    {"shockSwitch", &PlayerSaveData::shockSwitch},
    {"contestUnLock", &PlayerSaveData::contestUnLock},
    {"raceNum", &PlayerSaveData::raceNum},
    {"totalTrophy", &PlayerSaveData::totalTrophy},
};

// The JSON library prints doubles in their shortest form; handing it the double nearest to
// the float's own shortest text makes it print exactly that text ("0.2", not the float's
// exact binary value 0.20000000298023224).
Json FloatNumber(float v) {
  if (!std::isfinite(v)) return Json(0.0);
  const std::string text = eng::FloatToShortest(v);
  return Json(eng::ParseDouble(text).value_or(0.0));
}

// Reads an integer member; a number it cannot hold as it is saturates or is cut to a whole
// number, with `why` saying so. False for anything that is not a number.
bool ReadInt(const Json& j, int& out, std::string& why) {
  constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) {
    out = std::numeric_limits<int>::max();
    why = "is outside the 32-bit range";
    return true;
  }
  if (j.is_number_integer()) {
    const auto i = j.get<std::int64_t>();
    out = static_cast<int>(std::clamp<std::int64_t>(i, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (out != i) why = "is outside the 32-bit range";
    return true;
  }
  if (!j.is_number_float()) return false;
  const double v = j.get<double>();
  if (v < kMin || v > kMax) {
    out = v < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    why = "is outside the 32-bit range";
  } else {
    // 3.0 is an integer written by another writer; 3.5 is not one.
    out = static_cast<int>(std::trunc(v));
    if (out != v) why = "is not a whole number";
  }
  return true;
}

// null reads like a missing member: the list keeps what it holds. An entry that is not a skin
// is dropped (the limits add back the ids the list lacks); `why` says so.
bool ReadSkins(const Json& j, std::vector<SkinData>& out, std::string& why) {
  if (j.is_null()) return true;
  if (!j.is_array()) return false;
  out.clear();
  for (const Json& e : j) {
    SkinData s;
    std::string intWhy;
    bool ok = e.is_object();
    if (auto it = ok ? e.find("Id") : e.end(); ok && it != e.end()) ok = ReadInt(*it, s.Id, intWhy) && intWhy.empty();
    if (auto it = ok ? e.find("open") : e.end(); ok && it != e.end()) {
      ok = it->is_boolean();
      if (ok) s.open = it->get<bool>();
    }
    if (ok)
      out.push_back(s);
    else
      why = "holds entries that are not skins";
  }
  return true;
}

std::string ValueText(const PlayerSaveData& d, const Field& field) {
  return std::visit(
      [&](auto member) -> std::string {
        const auto& v = d.*member;
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int>) return std::to_string(v);
        else if constexpr (std::is_same_v<V, float>) return eng::FloatToShortest(v);
        else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
        else if constexpr (std::is_same_v<V, std::string>) return "\"" + v + "\"";
        else return std::to_string(v.size()) + " entries";
      },
      field);
}

}  // namespace

// Members are added in table order and the ordered JSON type keeps that order. Floats and skin
// lists need their own branches; ints, switches and text are assigned directly.
std::string PlayerSaveDataJson::ToJson(const PlayerSaveData& data) {
  Json j = Json::object();
  for (const auto& f : kFields) {
    std::visit(
        [&](auto member) {
          const auto& v = data.*member;
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, float>) {
            j[f.name] = FloatNumber(v);
          } else if constexpr (std::is_same_v<V, std::vector<SkinData>>) {
            Json list = Json::array();
            for (const SkinData& s : v) list.push_back(Json{{"Id", s.Id}, {"open", s.open}});
            j[f.name] = std::move(list);
          } else {
            j[f.name] = v;
          }
        },
        f.field);
  }
  // A name typed by the player could hold broken UTF-8; replacing it beats failing the save.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool PlayerSaveDataJson::FromJson(std::string_view text, PlayerSaveData& out, std::string& error,
                                  std::vector<Repair>* repairs) {
  const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // One bad member costs that member only: it keeps the value it had in `out` (the first-start
  // value) or the nearest it can hold, and the rest of the record is read as usual.
  PlayerSaveData d = out;  // a member missing from the text keeps the value it has
  for (const auto& f : kFields) {
    const auto it = j.find(f.name);
    if (it == j.end()) continue;
    const Json& v = *it;
    std::string why;
    const bool ok = std::visit(
        [&](auto member) {
          auto& target = d.*member;
          using V = std::decay_t<decltype(target)>;
          if (v.is_null()) return true;  // reads like a missing member
          if constexpr (std::is_same_v<V, int>) {
            return ReadInt(v, target, why);
          } else if constexpr (std::is_same_v<V, float>) {
            if (!v.is_number()) return false;
            const double n = v.get<double>();
            if (std::abs(n) > std::numeric_limits<float>::max()) {
              target = n > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
              why = "is outside the float range";
              return true;
            }
            target = static_cast<float>(n);
            return true;
          } else if constexpr (std::is_same_v<V, bool>) {
            if (!v.is_boolean()) return false;
            target = v.get<bool>();
            return true;
          } else if constexpr (std::is_same_v<V, std::string>) {
            if (!v.is_string()) return false;
            target = v.get<std::string>();
            return true;
          } else {
            return ReadSkins(v, target, why);
          }
        },
        f.field);
    if (!ok) {
      std::visit([&](auto member) { d.*member = out.*member; }, f.field);
      why = "has the wrong type";
    }
    if (!why.empty() && repairs)
      repairs->push_back({f.name, v.dump(-1, ' ', false, Json::error_handler_t::replace), why, ValueText(d, f.field)});
  }
  out = std::move(d);
  return true;
}

}  // namespace mc

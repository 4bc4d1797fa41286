#include "game/save/PlayerSaveDataJson.h"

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

bool ReadInt(const Json& j, int& out) {
  double v = 0;
  if (j.is_number_integer()) {
    const auto i = j.get<std::int64_t>();
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
      return false;
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  if (!j.is_number_float()) return false;
  v = j.get<double>();
  // 3.0 is an integer written by another writer; 3.5 or 1e20 is not.
  if (v != std::floor(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return false;
  out = static_cast<int>(v);
  return true;
}

// null reads like a missing member: the list keeps what it holds.
bool ReadSkins(const Json& j, std::vector<SkinData>& out) {
  if (j.is_null()) return true;
  if (!j.is_array()) return false;
  out.clear();
  for (const Json& e : j) {
    if (!e.is_object()) return false;
    SkinData s;
    if (auto it = e.find("Id"); it != e.end() && !ReadInt(*it, s.Id)) return false;
    if (auto it = e.find("open"); it != e.end()) {
      if (!it->is_boolean()) return false;
      s.open = it->get<bool>();
    }
    out.push_back(s);
  }
  return true;
}

}  // namespace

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

bool PlayerSaveDataJson::FromJson(std::string_view text, PlayerSaveData& out, std::string& error) {
  const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  PlayerSaveData d = out;  // a member missing from the text keeps the value it has
  for (const auto& f : kFields) {
    const auto it = j.find(f.name);
    if (it == j.end()) continue;
    const Json& v = *it;
    const bool ok = std::visit(
        [&](auto member) {
          auto& target = d.*member;
          using V = std::decay_t<decltype(target)>;
          if constexpr (std::is_same_v<V, int>) {
            return ReadInt(v, target);
          } else if constexpr (std::is_same_v<V, float>) {
            if (!v.is_number()) return false;
            target = static_cast<float>(v.get<double>());
            return true;
          } else if constexpr (std::is_same_v<V, bool>) {
            if (!v.is_boolean()) return false;
            target = v.get<bool>();
            return true;
          } else if constexpr (std::is_same_v<V, std::string>) {
            if (v.is_null()) return true;
            if (!v.is_string()) return false;
            target = v.get<std::string>();
            return true;
          } else {
            return ReadSkins(v, target);
          }
        },
        f.field);
    if (!ok) {
      error = std::string("member ") + f.name + " has the wrong type";
      return false;
    }
  }
  out = std::move(d);
  return true;
}

}  // namespace mc

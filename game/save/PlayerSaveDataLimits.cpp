/*
 * Brings a progress record into the ranges the game accepts and makes a typed name fit to show and
 * store. Enforce runs one Enforcer over the record member by member; a value that already fits is
 * left alone, while any other is logged, replaced and noted through Changed. The order matters for
 * the skins, since a chosen skin is tested against a list that must already be rebuilt.
 * PrintableName applies the same control and length rules to a name without logging.
 */
#include "game/save/PlayerSaveDataLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/scene/Format.h"

#include "game/core/LogUtils.h"

namespace mc {
namespace {

constexpr const char* kKey = "SaveData";

// Cut to `maxBytes` at a character boundary, so the text stays valid UTF-8.
std::size_t CutAt(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // text[cut] is the first byte to be dropped. While it is a continuation byte the cut would split
  // a character, so it moves back to that character's lead byte. For the bytes 61 C3 A9 and a
  // limit of 2, A9 moves the cut to 1 and only 61 stays.
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

std::string WithoutControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) continue;
    // U+0080..U+009F, the C1 controls, are C2 80..C2 9F in UTF-8.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80) {
      // Skips the second byte as well, or a stray continuation byte would remain. C2 85 goes as a
      // pair, while C2 A9 is a printable character and stays.
      ++i;
      continue;
    }
    out += static_cast<char>(c);
  }
  return out;
}

class Enforcer {
 public:
  // Counts repairs, not members: a name that both holds control characters and is too long adds 2
  // and is listed twice in `changedMembers`.
  int changed = 0;
  // The text a member held before reading brought it into the int or float range, shown in
  // place of the read value so the one warning says what the save held.
  const std::map<std::string, std::string>* held = nullptr;
  // Optional and owned by the caller, like `held`; null means nobody wants the list.
  std::vector<std::string>* changedMembers = nullptr;

  template <class T>
  std::string Shown(const char* name, const T& value) const {
    // A Level stored as -5000000000 is read as -2147483648 and then raised to 1; the warning shows
    // the -5000000000 from the save.
    if (held)
      if (auto it = held->find(name); it != held->end()) return it->second;
    return eng::Format("{0}", value);
  }
  void Changed(const char* name) {
    ++changed;
    if (changedMembers) changedMembers->push_back(name);
  }

  void Range(const char* name, int& value, int lo, int hi) {
    // std::clamp needs lo <= hi, so an upgrade maximum must be at least 1.
    const int fixed = std::clamp(value, lo, hi);
    if (fixed == value) return;
    LogUtils::LogWarningFormat("{0}: {1} {2} is outside {3}..{4}; using {5}", kKey, name, Shown(name, value), lo, hi,
                               fixed);
    value = fixed;
    Changed(name);
  }

  void Progress(const char* name, float& value) {
    // NaN and infinities are caught first, because clamp would pass NaN through; they become 0,
    // while 1.7 becomes 1.
    const float fixed = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0.f;
    if (fixed == value) return;
    LogUtils::LogWarningFormat("{0}: {1} {2} is outside 0..1; using {3}", kKey, name, Shown(name, value), fixed);
    value = fixed;
    Changed(name);
  }

  // Entries for exactly the ids 1..count in order: unknown and repeated ids go, missing ones come
  // back locked, and the default skin is always open (it is what an unknown choice falls back to).
  void Skins(const char* name, std::vector<SkinData>& list, int count) {
    std::vector<SkinData> fixed;
    fixed.reserve(static_cast<std::size_t>(count));
    for (int id = 1; id <= count; ++id) fixed.push_back({id, id == 1});
    // Only the open flags are carried over, and one open entry among repeats is enough. With a
    // count of 3, the entries 2 open, 2 locked and 7 open give 1 open, 2 open, 3 locked.
    for (const SkinData& s : list)
      if (s.Id >= 1 && s.Id <= count && s.open) fixed[static_cast<std::size_t>(s.Id - 1)].open = true;
    if (fixed == list) return;
    LogUtils::LogWarningFormat(
        "{0}: {1} held {2} entries, not the ids 1..{3} once each; rebuilt, keeping what was open", kKey, name,
        list.size(), count);
    list = std::move(fixed);
    Changed(name);
  }

  void Choice(const char* name, int& id, const std::vector<SkinData>& list) {
    // Reads id n at index n - 1, which holds only for a list that Skins has put in order.
    const bool owned = id >= 1 && id <= static_cast<int>(list.size()) && list[static_cast<std::size_t>(id - 1)].open;
    if (owned) return;
    LogUtils::LogWarningFormat("{0}: {1} {2} is not an unlocked skin; using the default skin 1", kKey, name, id);
    id = 1;
    Changed(name);
  }

  void Text(const char* name, std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return;
    const std::size_t cut = CutAt(text, maxBytes);
    LogUtils::LogWarningFormat("{0}: {1} is {2} bytes long; cut to {3}", kKey, name, text.size(), cut);
    text.resize(cut);
    Changed(name);
  }

  void Printable(const char* name, std::string& text) {
    std::string fixed = WithoutControls(text);
    if (fixed == text) return;
    // Reached only if removing controls emptied the name; a stored name that was empty to begin
    // with has returned above.
    if (fixed.empty()) fixed = PlayerSaveData::FirstStart().PlayerName;
    LogUtils::LogWarningFormat("{0}: {1} held control characters; using \"{2}\"", kKey, name, fixed);
    text = std::move(fixed);
    Changed(name);
  }
};

}  // namespace

std::string PlayerSaveDataLimits::PrintableName(std::string_view name) {
  std::string s = WithoutControls(name);
  // Cut after the controls are gone, so they use up none of the allowed bytes.
  s.resize(CutAt(s, kMaxNameBytes));
  return s.empty() ? PlayerSaveData::FirstStart().PlayerName : s;
}

int PlayerSaveDataLimits::Enforce(PlayerSaveData& d, const std::map<std::string, std::string>* heldText,
                                  std::vector<std::string>* changedMembers) const {
  Enforcer e;
  e.held = heldText;
  e.changedMembers = changedMembers;
  e.Range("Level", d.Level, 1, kMaxCount);
  e.Range("StageLevel", d.StageLevel, 0, kMaxCount);
  e.Range("mapType", d.mapType, 1, kZoneCount);
  e.Printable("PlayerName", d.PlayerName);
  // Follows Printable, so the length is measured on the name that will be kept.
  e.Text("PlayerName", d.PlayerName, kMaxNameBytes);
  e.Range("RaceLevel", d.RaceLevel, 1, kMaxCount);
  // StageLevel mod 5 after a normal win, 1 after a bonus stage.
  e.Range("BonusStage", d.BonusStage, 0, kZoneCount - 1);
  e.Range("Moneys", d.Moneys, 0, std::numeric_limits<int>::max());
  e.Range("firstboxLevel", d.firstboxLevel, 1, maxFirstBoxLevel);
  e.Range("bonusPlusLevel", d.bonusPlusLevel, 1, maxBonusPlusLevel);
  e.Range("speedLevel", d.speedLevel, 1, maxSpeedLevel);
  e.Progress("curFreeMotoSkinProgress", d.curFreeMotoSkinProgress);
  e.Progress("curFreeSkinProgress", d.curFreeSkinProgress);
  // Both lists are rebuilt before the choices below, which index into them and fall back to skin
  // 1, always open by then.
  e.Skins("SkinDataList", d.SkinDataList, PlayerSaveData::kCharaSkinCount);
  e.Skins("MotoSkinDataList", d.MotoSkinDataList, PlayerSaveData::kMotoSkinCount);
  e.Choice("curSkinId", d.curSkinId, d.SkinDataList);
  e.Choice("curMotoSkinId", d.curMotoSkinId, d.MotoSkinDataList);
  e.Text("outLineTime", d.outLineTime, kMaxLeaveTimeBytes);
  e.Range("raceNum", d.raceNum, 0, kMaxCount);
  e.Range("totalTrophy", d.totalTrophy, 0, kMaxCount);
  return e.changed;
}

}  // namespace mc

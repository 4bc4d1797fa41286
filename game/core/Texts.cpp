/*
 * Turns a key into on-screen text by searching one table per language, each loaded at its first
 * lookup. The public calls reach tables, language and subscribers through S(), which ties them to
 * the current world's id, so they are replaced together when the world changes. Get tries the
 * current language, then Chinese, then the key itself.
 */
#include "game/core/Texts.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "game/core/LogUtils.h"

namespace mc {

namespace {

using TextMap = std::map<std::string, std::string, std::less<>>;

struct Table {
  TextMap texts;
  bool tried = false;
  bool usable = false;  // read from somewhere; a missing key is worth a line then
};

// The tables are indexed by the numeric value of Language, so a further language needs a larger
// array as well as a new enum value.
struct State {
  std::uint64_t run = 0;
  Language current = Language::Chinese;
  bool pinned = false;
  std::array<Table, 2> tables;
  std::set<std::string, std::less<>> reported;
  TextMap bareKeys;  // keys no table has, shown as themselves
  eng::Event<> changed;
};

// Without a world the run counts as 0. A changed id destroys the old state, and with it each text
// reference and Changed() event handed out from it.
State& S() {
  static std::unique_ptr<State> s;
  eng::World* w = eng::World::Current();
  const std::uint64_t run = w ? w->Id() : 0;
  if (!s || s->run != run) {
    s = std::make_unique<State>();
    s->run = run;
  }
  return *s;
}

// A table is a JSON object of key to text; anything else in it is reported and left out.
bool Read(std::string_view text, std::string_view source, TextMap& out) {
  // With exceptions off, malformed JSON comes back as a discarded value, which is not an object,
  // so the check below catches it too.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    LogUtils::LogErrorFormat("Texts: {0} is not a table of texts", source);
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string())
      out[key] = value.get<std::string>();
    else
      LogUtils::LogWarningFormat("Texts: {0}: '{1}' is not a text; left out", source, key);
  }
  return true;
}

bool ReadFromContent(const char* assetKey, TextMap& out) {
  eng::Assets* assets = eng::Assets::Of(eng::World::Current());
  if (!assets) return false;  // a world without content: nothing to read
  if (!assets->Has(assetKey)) {
    LogUtils::LogWarningFormat("Texts: no {0} table in the content", assetKey);
    return false;
  }
  std::string text, err;
  if (!assets->ReadTextNow(assetKey, text, err)) {
    LogUtils::LogErrorFormat("Texts: cannot read {0}: {1}", assetKey, err);
    return false;
  }
  return Read(text, assetKey, out);
}

// Marking the table as tried before reading means a failed load is neither repeated nor logged
// again at each lookup.
Table& TableOf(State& s, Language l) {
  Table& t = s.tables[static_cast<std::size_t>(l)];
  if (t.tried) return t;
  t.tried = true;
  if (l == Language::English) {
    t.usable = ReadFromContent(Texts::EnglishKey, t.texts);
    if (!t.usable) LogUtils::LogWarning("Texts: no English table; the texts show in Chinese");
    return t;
  }
  t.usable = ReadFromContent(Texts::ChineseKey, t.texts);
  if (!t.usable) {
    t.texts.clear();
    t.usable = Read(Texts::BuiltInChinese(), "the built-in Chinese table", t.texts);
  }
  return t;
}

const std::string* FindIn(const Table& t, std::string_view key) {
  auto it = t.texts.find(key);
  return it == t.texts.end() ? nullptr : &it->second;
}

// Both kinds of missing-text warning share one set, so a key gets at most one line per run.
void ReportOnce(State& s, std::string_view key, std::string_view line) {
  if (s.reported.contains(key)) return;
  s.reported.emplace(key);
  LogUtils::LogWarning(line);
}

}  // namespace

const std::string& Texts::Get(std::string_view key) {
  State& s = S();
  const std::string* chinese = nullptr;
  if (s.current == Language::English) {
    const Table& en = TableOf(s, Language::English);
    if (const std::string* t = FindIn(en, key)) return *t;
    chinese = FindIn(TableOf(s, Language::Chinese), key);
    // An unusable English table was already logged as a whole by TableOf, so its keys are not
    // reported one by one.
    if (chinese && en.usable)
      ReportOnce(s, key, eng::Format("Texts: no English text for '{0}'; it shows in Chinese", key));
  } else {
    chinese = FindIn(TableOf(s, Language::Chinese), key);
  }
  if (chinese) return *chinese;
  ReportOnce(s, key, eng::Format("Texts: no text for '{0}'; the key itself is shown", key));
  // The key is copied into the state because the caller's view may end after the call; map nodes
  // do not move, so the returned reference survives later insertions.
  auto it = s.bareKeys.find(key);
  if (it == s.bareKeys.end()) it = s.bareKeys.emplace(std::string(key), std::string(key)).first;
  return it->second;
}

const std::string* Texts::Find(std::string_view key) {
  State& s = S();
  return FindIn(TableOf(s, s.current), key);
}

Language Texts::Current() { return S().current; }

// The new language is stored before the event is raised, so a follower calling Get from its
// handler already receives the new text.
void Texts::Use(Language language) {
  State& s = S();
  if (s.current == language) return;
  s.current = language;
  s.changed.Raise();
}

void Texts::UseStored(Language language) {
  if (!S().pinned) Use(language);
}

// Pinning blocks only UseStored; a later Use still switches the language.
void Texts::Pin(Language language) {
  Use(language);
  S().pinned = true;
}

eng::Event<>& Texts::Changed() { return S().changed; }

}  // namespace mc

// The text table: texts by key in the chosen language, the shipped Chinese built in, a key one
// language lacks shown in Chinese, a key no table has shown as itself (each said once in the log),
// a damaged table, the command line's choice over the stored one, and labels that follow a switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/core/Texts.h"
#include "game/ui/LocalizedText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using mc::Language;
using mc::Texts;

// Runs the static text lookup against a temporary content folder and checks both the strings it
// returns and the lines it logs. Tests that need their own tables call Content first, which writes
// the files and a catalog and then starts the asset loader on the fixture's world; without that
// call the built-in Chinese answers. Lookups and language switches go through static calls, so the
// tests pass no world or loader to them.
class TextsTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  testing_support::LogCapture logs;
  eng::World world;

  // Content holding the given tables (an empty text leaves that table out of the catalog).
  void Content(const std::string& zh, const std::string& en) {
    const std::filesystem::path root = dir.Path() / "content";
    std::filesystem::create_directories(root / "config");
    std::string catalog = R"({"version": 1, "assets": {)";
    bool first = true;
    for (auto [key, text] : {std::pair{"Texts_zh", zh}, std::pair{"Texts_en", en}}) {
      if (text.empty()) continue;
      std::ofstream(root / "config" / (std::string(key) + ".json")) << text;
      catalog += std::string(first ? "" : ",") + "\"" + key + R"(": {"file": "config/)" + key + R"(.json", "kind": "json"})";
      first = false;
    }
    // The first "}" closes "assets" and the second the whole object. The temporary stream closes
    // at the end of this statement, so the catalog is on disk before Initialize reads it.
    std::ofstream(root / "catalog.json") << catalog << "}}";
    auto* assets = world.AddSystem<eng::Assets>(world);
    ASSERT_TRUE(assets->Initialize(root.string()));
  }
  int Lines(const std::string& text) const {
    int n = 0;
    // Adds one for each log line that contains the text, however often it occurs in that line.
    for (auto& l : logs.Lines()) n += l.text.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(TextsTest, AWorldWithoutContentShowsTheShippedChinese) {
  EXPECT_EQ(Texts::Current(), Language::Chinese);
  EXPECT_EQ(Texts::Format("home.level", 12), "第12关");
  EXPECT_EQ(Texts::Get("contest.won"), "比赛胜利");
  EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(TextsTest, EnglishFromTheContentWithChineseAndTheKeyAsFallbacks) {
  // English lacks "b" and gives "c" a number: the bad entry is reported by itself, while "a" from
  // the same table still works.
  Content(R"({"a": "甲", "b": "乙 {0}"})", R"({"a": "A", "c": 7})");
  EXPECT_EQ(Texts::Get("a"), "甲") << "the content's table, not the built-in one";
  Texts::Use(Language::English);
  EXPECT_EQ(Texts::Get("a"), "A");
  EXPECT_EQ(Lines("'c' is not a text"), 1);
  struct Case {
    const char* key;
    const char* shown;
    const char* logged;
  };
  for (const Case& c : {Case{"b", "乙 {0}", "no English text for 'b'; it shows in Chinese"},
                        Case{"nowhere", "nowhere", "no text for 'nowhere'; the key itself is shown"}}) {
    EXPECT_EQ(Texts::Get(c.key), c.shown);
    // The repeated lookup must give the same text without logging again, so the count below stays
    // at 1.
    EXPECT_EQ(Texts::Get(c.key), c.shown);
    EXPECT_EQ(Lines(c.logged), 1) << "said once: " << c.key;
  }
  EXPECT_EQ(Texts::Find("b"), nullptr) << "Find looks in the current language only";
}

TEST_F(TextsTest, ADamagedOrMissingTableFallsBackToChinese) {
  // The Chinese table is valid JSON but an array, and the empty English text keeps Texts_en out of
  // the catalog.
  Content("[1, 2]", "");
  EXPECT_EQ(Texts::Get("contest.won"), "比赛胜利") << "the built-in table stands in";
  EXPECT_EQ(Lines("Texts_zh is not a table of texts"), 1);
  Texts::Use(Language::English);
  EXPECT_EQ(Texts::Get("contest.won"), "比赛胜利");
  EXPECT_EQ(Lines("no English table"), 1);
  EXPECT_EQ(Lines("no English text for"), 0) << "no line per key when the whole table is missing";
}

TEST_F(TextsTest, TheCommandLineChoiceWinsOverTheStoredOneButNotOverThePlayer) {
  int changes = 0;
  Texts::Changed().Subscribe(this, [&] { ++changes; });
  Texts::Pin(Language::English);
  Texts::UseStored(Language::Chinese);
  EXPECT_EQ(Texts::Current(), Language::English);
  Texts::Use(Language::Chinese);
  EXPECT_EQ(Texts::Current(), Language::Chinese);
  // Pin to English counts one, the ignored stored choice none, and the switch back to Chinese one.
  EXPECT_EQ(changes, 2);
  // The handler refers to the local counter, so it must be removed before the test returns.
  Texts::Changed().Unsubscribe(this);
}

TEST_F(TextsTest, ALabelFollowsTheLanguage) {
  Content(R"({"t": "设置"})", R"({"t": "Settings"})");
  eng::RegisterUiModule();
  eng::SceneObject* o = world.CreateObject("Title");
  // Kept inactive until the key is set, so the label has its key when it is activated.
  o->SetActive(false);
  auto* text = o->AddComponent<eng::Text>();
  o->AddComponent<mc::LocalizedText>()->key = "t";
  o->SetActive(true);
  EXPECT_EQ(text->text, "设置");
  Texts::Use(Language::English);
  EXPECT_EQ(text->text, "Settings");
  world.Destroy(o);
  world.Tick(1.0 / 60);
  Texts::Use(Language::Chinese);  // a destroyed label is no longer told
}

// Uses no fixture because the first world must be gone before the second is built.
TEST(TextsOfANewWorld, StartInChinese) {
  {
    eng::World first;
    Texts::Use(Language::English);
  }
  eng::World second;
  EXPECT_EQ(Texts::Current(), Language::Chinese);
}

}  // namespace

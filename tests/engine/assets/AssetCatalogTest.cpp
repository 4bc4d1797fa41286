// Reading the catalog: every malformed form is an error that says what is wrong, never a throw.
#include "engine/assets/AssetCatalog.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

using eng::AssetCatalog;

namespace {

// Feeds catalog texts to AssetCatalog::Parse, and a path to Read, and checks both the result and
// the error text. Failure is an empty result with the reason in err, so callers test the result
// before using it. Good text is also written out and parsed again, and the path rule that Parse
// applies to file entries is tested on its own.
TEST(AssetCatalog, MalformedCatalogsAreErrorsThatSayWhy) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {"{ not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"version": 1})", "\"assets\""},
      {R"({"assets": []})", "\"assets\""},
      {R"({"assets": {"A": "a.json"}})", "asset 'A'"},
      {R"({"assets": {"A": {"kind": "json"}}})", "asset 'A' has no \"file\""},
      {R"({"assets": {"A": {"file": 3}}})", "asset 'A' has no \"file\""},
      {R"({"assets": {"A": {"file": "../a.json"}}})", "../a.json"},
      {R"({"assets": {"A": {"file": "/etc/passwd"}}})", "/etc/passwd"},
      {R"({"version": "3", "assets": {}})", "\"version\""},
      {R"({"assets": {"A": {"file": "a.json", "kind": 4}}})", "asset 'A'"},
      {R"({"assets": {"A": {"file": "a.json", "sha256": false}}})", "asset 'A'"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.text);
    std::string err;
    // Declared outside the macro, whose statement runs in a block of its own, so the result can be
    // checked afterwards.
    std::optional<AssetCatalog> c;
    EXPECT_NO_THROW(c = AssetCatalog::Parse(tc.text, err));
    EXPECT_FALSE(c);
    EXPECT_NE(err.find(tc.mentions), std::string::npos) << err;
  }
}

TEST(AssetCatalog, AGoodCatalogReadsWithDefaults) {
  std::string err;
  auto c = AssetCatalog::Parse(R"({"version": 4, "assets": {
      "Main": {"file": "scenes/Main.json", "kind": "scene", "sha256": "ab"},
      "Table": {"file": "tables/Table.json"}}})",
                               err);
  ASSERT_TRUE(c) << err;
  EXPECT_EQ(c->version, 4);
  ASSERT_TRUE(c->Find("Main"));
  EXPECT_EQ(c->Find("Main")->kind, "scene");
  // Table gives only its file: a missing kind reads as json and a missing hash as an empty string,
  // while a value of the wrong type is an error.
  EXPECT_EQ(c->Find("Table")->kind, "json");
  EXPECT_EQ(c->Find("Table")->sha256, "");
  EXPECT_FALSE(c->Find("Other"));
  // What it writes reads back the same.
  auto again = AssetCatalog::Parse(c->ToJson(), err);
  ASSERT_TRUE(again) << err;
  // The written texts are compared, which covers the defaults filled in for Table as well.
  EXPECT_EQ(again->ToJson(), c->ToJson());
}

TEST(AssetCatalog, AMissingFileIsAnErrorNamingIt) {
  // The folder exists but nothing is written to it, so only the file is missing.
  testing_support::TempDir tmp;
  const std::string path = (tmp.Path() / "catalog.json").string();
  std::string err;
  EXPECT_FALSE(AssetCatalog::Read(path, err));
  EXPECT_NE(err.find(path), std::string::npos) << err;
}

TEST(AssetCatalog, OnlyPathsThatStayInsideTheContentFolderAreSafe) {
  struct Case {
    const char* path;
    bool safe;
  };
  // Whole segments are judged, so the name "..." passes while "." and ".." are refused, even in
  // "./a.json", which would stay inside. Empty segments, backslashes and drive letters are refused
  // too, on every platform the test runs on.
  const Case cases[] = {
      {"a.json", true},      {"scenes/Main.json", true}, {"ui/main panel.json", true}, {"...", true},
      {"", false},           {"/abs.json", false},       {"../x", false},              {"a/../../x", false},
      {"./a.json", false},   {"a//b.json", false},       {"a/", false},                {"a\\..\\x", false},
      {"C:/x.json", false},  {"a/..", false},
  };
  for (const Case& tc : cases) EXPECT_EQ(AssetCatalog::IsSafeRelativePath(tc.path), tc.safe) << "'" << tc.path << "'";
}

}  // namespace

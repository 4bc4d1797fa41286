// The remote content source against a local HTTP server: the check, the catalog update and the
// verified all-or-nothing download, and every way the remote side can be wrong.
#include "engine/assets/RemoteContent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/scene/World.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/engine/assets/HttpTestServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using eng::AssetCatalog;
using eng::RemoteContent;
using testing_support::ContentFolder;

namespace {

// Every file below a folder with its bytes (links listed by their target).
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // Folders are recorded too, under a name ending in a slash, so that comparing two snapshots also
  // catches an empty folder left behind. Links are tested first because is_regular_file() looks
  // through a link at its target; the iterator does not descend into linked folders by default.
  std::map<std::string, std::string> out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string rel = fs::relative(it->path(), root).string();
    if (it->is_symlink()) out[rel] = "-> " + fs::read_symlink(it->path()).string();
    else if (it->is_regular_file()) out[rel] = testing_support::ReadFile(it->path());
    else out[rel + "/"] = "";
  }
  return out;
}

// Holds both sides of an update in one temporary folder: "content" is what the source installs
// into, "remote" is what the server hands out. A test changes the remote side, publishes it, then
// runs check, update and download in that order through the helpers below. The folders and the
// server are built from tmp's path, so tmp has to be declared before them.
class RemoteContentTest : public ::testing::Test {
 protected:
  testing_support::LogCapture log;
  testing_support::TempDir tmp;
  ContentFolder local{tmp.Path() / "content"};
  ContentFolder remote{tmp.Path() / "remote"};
  testing_support::HttpTestServer server{tmp.Path() / "remote"};
  eng::World world;

  // Both sides start with the same three entries, so whatever a test adds to the remote is the
  // whole difference. The remote catalog.json is not written here: each test that serves it
  // publishes it with the version it needs.
  void SetUp() override {
    local.Add("Main", "scenes/Main.json", R"({"objects":[]})", "scene")
        .Add("Box", "templates/Box.json", R"({"name":"Box"})", "template")
        .Add("Table", "tables/Table.json", R"({"rows":[1,2]})")
        .Publish(1);
    remote.Add("Main", "scenes/Main.json", R"({"objects":[]})", "scene")
        .Add("Box", "templates/Box.json", R"({"name":"Box"})", "template")
        .Add("Table", "tables/Table.json", R"({"rows":[1,2]})");
  }

  std::string CatalogUrl() const { return server.Url("/catalog.json"); }
  // Each call builds a separate source on the same local folder, so a second one has to work from
  // what is on disk and not from what the first one remembers.
  std::unique_ptr<RemoteContent> Source(const std::string& url = {}) {
    return std::make_unique<RemoteContent>(url.empty() ? CatalogUrl() : url, local.Root().string());
  }

  // Ticks 1/60 s frames (letting the workers run in real time) until done, for at most 10 s.
  template <class P>
  bool TickUntil(P done) {
    // The limit uses the steady clock, not world time, as the network and worker threads advance
    // in real time. The condition is evaluated once more after the loop, so a result that arrives
    // in the last tick still counts.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until) {
      world.Tick(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // Outcome of one check; frame is the world frame in which the callback ran and stays -1 until
  // then.
  struct Check {
    bool done = false, ok = false;
    std::vector<std::string> ids;
    std::string error;
    std::int64_t frame = -1;
  };
  // Starts a check and ticks the world until it is answered. The result sits in a shared_ptr that
  // the callback also holds, so it outlives this function if the wait times out. The first
  // expectation pins down that the callback is not run from inside the call.
  Check RunCheck(RemoteContent& rc) {
    auto c = std::make_shared<Check>();
    rc.CheckForCatalogUpdates([this, c](bool ok, std::vector<std::string> ids, std::string error) {
      *c = {true, ok, std::move(ids), std::move(error), world.time().frameCount};
    });
    EXPECT_FALSE(c->done) << "answered during the call";
    EXPECT_TRUE(TickUntil([c] { return c->done; }));
    return *c;
  }
  // Returns one list of changed keys per catalog id that was updated. With expectOk false the
  // update has to be answered as failed, which still means the callback runs.
  std::vector<std::vector<std::string>> RunUpdate(RemoteContent& rc, const std::vector<std::string>& ids,
                                                  bool expectOk = true) {
    bool done = false, ok = false;
    std::vector<std::vector<std::string>> locators;
    rc.UpdateCatalogs(ids, [&](bool k, std::vector<std::vector<std::string>> l, std::string) {
      done = true;
      ok = k;
      locators = std::move(l);
    });
    EXPECT_FALSE(done) << "answered during the call";
    EXPECT_TRUE(TickUntil([&] { return done; }));
    EXPECT_EQ(ok, expectOk);
    return locators;
  }
  // Runs a download to its end, recording every progress value seen on the way.
  std::shared_ptr<eng::DownloadOperation> RunDownload(RemoteContent& rc, const std::vector<std::string>& keys,
                                                      std::vector<float>* progress = nullptr) {
    // Progress is sampled before IsDone() is asked, on each pass of the wait, so the recorded
    // values are in time order and include one from the pass that saw the end.
    auto op = rc.DownloadDependencies(keys);
    EXPECT_TRUE(op);
    EXPECT_TRUE(TickUntil([&] {
      if (progress) progress->push_back(op->PercentComplete());
      return op->IsDone();
    }));
    return op;
  }
};

// Version and entries are equal on both sides, so the check succeeds with no ids. The exact
// request list shows that the catalog was fetched once and no content file was touched.
TEST_F(RemoteContentTest, SameCatalogHasNoUpdatesAndAnswersOnALaterFrame) {
  remote.Publish(1);
  auto rc = Source();
  const std::int64_t asked = world.time().frameCount;
  Check c = RunCheck(*rc);
  EXPECT_TRUE(c.ok) << c.error;
  EXPECT_TRUE(c.ids.empty());
  EXPECT_GT(c.frame, asked);
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/catalog.json"});
}

TEST_F(RemoteContentTest, ChangedAndNewFilesAreDownloadedVerifiedAndInstalledWithTheNewCatalog) {
  // One changed file and one new one. The space in "extra panel.json" makes the download depend on
  // the path being escaped in the URL, which the server decodes again.
  remote.Add("Box", "templates/Box.json", R"({"name":"Box","tag":"v2"})", "template")
      .Add("Extra", "ui/extra panel.json", R"({"panel":true})")
      .Publish(2);
  const std::string mainBefore = testing_support::ReadFile(local.Root() / "scenes/Main.json");
  auto rc = Source();

  Check c = RunCheck(*rc);
  ASSERT_TRUE(c.ok) << c.error;
  EXPECT_EQ(c.ids, std::vector<std::string>{RemoteContent::kCatalogId});
  auto locators = RunUpdate(*rc, c.ids);
  ASSERT_EQ(locators.size(), 1u);
  // Main and Table have the same file and digest on both sides, so they are not listed.
  EXPECT_EQ(locators[0], (std::vector<std::string>{"Box", "Extra"}));

  std::vector<float> progress;
  auto op = RunDownload(*rc, locators[0], &progress);
  ASSERT_TRUE(op->Succeeded()) << op->Error();
  EXPECT_FLOAT_EQ(op->PercentComplete(), 1.f);
  // Equal neighbours are allowed, as many frames can pass without new bytes arriving.
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << "progress went backwards";

  EXPECT_EQ(testing_support::ReadFile(local.Root() / "templates/Box.json"), R"({"name":"Box","tag":"v2"})");
  EXPECT_EQ(testing_support::ReadFile(local.Root() / "ui/extra panel.json"), R"({"panel":true})");
  EXPECT_EQ(testing_support::ReadFile(local.Root() / "scenes/Main.json"), mainBefore);
  EXPECT_FALSE(fs::exists(local.Root() / ".staging"));
  std::string err;
  auto installed = AssetCatalog::Read((local.Root() / "catalog.json").string(), err);
  ASSERT_TRUE(installed) << err;
  // Comparing the JSON text covers the version and the entries in one step.
  EXPECT_EQ(installed->ToJson(), remote.Catalog().ToJson());
  // Unchanged files were not fetched.
  for (const std::string& path : server.Requests()) EXPECT_NE(path, "/scenes/Main.json");

  // Up to date now: a second check finds nothing.
  EXPECT_TRUE(RunCheck(*rc).ids.empty());
}

// The entries match and only the version differs, 5 against 1. The check therefore reports the
// catalog while its list of changed keys is empty, and downloading that empty list is what writes
// the new catalog.json.
TEST_F(RemoteContentTest, AVersionChangeAloneRewritesTheCatalog) {
  remote.Publish(5);
  auto rc = Source();
  Check c = RunCheck(*rc);
  ASSERT_EQ(c.ids, std::vector<std::string>{RemoteContent::kCatalogId});
  auto locators = RunUpdate(*rc, c.ids);
  ASSERT_EQ(locators.size(), 1u);
  EXPECT_TRUE(locators[0].empty());
  auto op = RunDownload(*rc, locators[0]);
  ASSERT_TRUE(op->Succeeded()) << op->Error();
  std::string err;
  EXPECT_EQ(AssetCatalog::Read((local.Root() / "catalog.json").string(), err)->version, 5);
}

TEST_F(RemoteContentTest, ATamperedFileFailsAndNothingInTheContentFolderChanges) {
  // Box is fine, Table's bytes do not match its digest: Box must not be installed either.
  remote.Add("Box", "templates/Box.json", R"({"name":"Box","tag":"v2"})", "template")
      .Add("Table", "tables/Table.json", R"({"rows":[3]})")
      .Publish(2);
  // Written after Publish and past the catalog, so the published digest is still that of [3] while
  // the server sends [666].
  testing_support::WriteFile(remote.Root() / "tables/Table.json", R"({"rows":[666]})");
  const auto before = Snapshot(local.Root());
  auto rc = Source();
  Check c = RunCheck(*rc);
  ASSERT_TRUE(c.ok) << c.error;
  auto locators = RunUpdate(*rc, c.ids);
  auto op = RunDownload(*rc, locators.at(0));
  EXPECT_FALSE(op->Succeeded());
  EXPECT_NE(op->Error().find("SHA-256"), std::string::npos) << op->Error();
  EXPECT_NE(op->Error().find("Table"), std::string::npos) << op->Error();
  // The snapshot covers names as well as bytes, so neither the good Box file, a new catalog nor a
  // leftover staging folder may remain.
  EXPECT_EQ(Snapshot(local.Root()), before);
}

TEST_F(RemoteContentTest, PartOfTheChangedKeysKeepsTheOthersPendingForTheNextCheck) {
  remote.Add("Box", "templates/Box.json", R"({"name":"Box","tag":"v2"})", "template")
      .Add("Table", "tables/Table.json", R"({"rows":[3]})")
      .Publish(2);
  auto rc = Source();
  Check c = RunCheck(*rc);
  RunUpdate(*rc, c.ids);
  auto op = RunDownload(*rc, {"Box"});
  ASSERT_TRUE(op->Succeeded()) << op->Error();
  std::string err;
  auto installed = AssetCatalog::Read((local.Root() / "catalog.json").string(), err);
  ASSERT_TRUE(installed) << err;
  // The version stays at 1 because Table is still the old one; taking version 2 now would claim an
  // update that is only half installed. Box's entry has moved on, so the catalog still matches the
  // files on disk.
  EXPECT_EQ(installed->version, 1);
  EXPECT_EQ(installed->Find("Box")->sha256, remote.Catalog().Find("Box")->sha256);
  EXPECT_EQ(installed->Find("Table")->sha256, local.Catalog().Find("Table")->sha256);
  EXPECT_EQ(testing_support::ReadFile(local.Root() / "tables/Table.json"), R"({"rows":[1,2]})");

  // A new source sees only the folder as installed: Box now equals the remote entry, leaving Table
  // as the one changed key.
  auto again = Source();
  Check next = RunCheck(*again);
  ASSERT_EQ(next.ids, std::vector<std::string>{RemoteContent::kCatalogId});
  EXPECT_EQ(RunUpdate(*again, next.ids).at(0), std::vector<std::string>{"Table"});
}

// One bad entry at a time is added to an otherwise good catalog, and the whole check has to fail
// with an error that mentions the offending part.
TEST_F(RemoteContentTest, RemoteEntriesThatWouldEscapeOrCannotBeVerifiedAreRefused) {
  struct Case {
    const char* name;
    eng::AssetEntry entry;
    const char* mentions;
  };
  const std::string sha = eng::Sha256::Of("x");
  const Case cases[] = {
      {"parent dir in the file", {"Evil", "../x", "json", sha}, "../x"},
      {"absolute file", {"Evil", "/tmp/x", "json", sha}, "/tmp/x"},
      {"parent dir in the key", {"../x", "ok.json", "json", sha}, "../x"},
      {"the catalog itself", {"Evil", "catalog.json", "json", sha}, "catalog.json"},
      {"the staging folder", {"Evil", ".staging/new/x", "json", sha}, ".staging"},
      {"no digest", {"Evil", "ok.json", "json", ""}, "SHA-256"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    // A fresh copy for each case, so the bad entry of the previous case is not carried along.
    AssetCatalog bad = remote.Catalog();
    bad.Put(tc.entry);
    bad.version = 9;
    testing_support::WriteFile(remote.Root() / "catalog.json", bad.ToJson());
    // The file the "ok.json" cases point at does exist with matching bytes, so a refusal cannot
    // come from a failed fetch.
    testing_support::WriteFile(remote.Root() / "ok.json", "x");
    const auto before = Snapshot(local.Root());
    auto rc = Source();
    Check c = RunCheck(*rc);
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(c.ids.empty());
    EXPECT_NE(c.error.find(tc.mentions), std::string::npos) << c.error;
    // Nothing was asked of a refused check.
    RunUpdate(*rc, {RemoteContent::kCatalogId}, false);
    // A failed check leaves nothing to download from: the operation is still returned, but it ends
    // as failed.
    EXPECT_FALSE(RunDownload(*rc, {tc.entry.key})->Succeeded());
    EXPECT_EQ(Snapshot(local.Root()), before);
  }
}

TEST_F(RemoteContentTest, AFolderLinkInTheContentFolderIsNotFollowed) {
  const fs::path outside = tmp.Path() / "outside";
  fs::create_directories(outside);
  remote.Add("Linked", "linked/x.json", "{}").Publish(2);
  auto rc = Source();
  // The link appears after the check: the download must still refuse it.
  Check c = RunCheck(*rc);
  ASSERT_TRUE(c.ok) << c.error;
  auto locators = RunUpdate(*rc, c.ids);
  // The link takes the place of the folder that "linked/x.json" would need, so following it would
  // put the file into outside.
  fs::create_directory_symlink(outside, local.Root() / "linked");
  auto op = RunDownload(*rc, locators.at(0));
  EXPECT_FALSE(op->Succeeded());
  EXPECT_NE(op->Error().find("symbolic link"), std::string::npos) << op->Error();
  // The error alone would not show that nothing was written through the link before the refusal.
  EXPECT_TRUE(fs::is_empty(outside));

  // And a check made with the link in place refuses it at once.
  auto later = Source();
  // Here the link exists before the check, so the refusal comes one stage earlier and no update or
  // download is started.
  Check refused = RunCheck(*later);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("symbolic link"), std::string::npos) << refused.error;
}

TEST_F(RemoteContentTest, UnusableRemoteCatalogsFailTheCheckCleanly) {
  // A port that was just free: nothing listens there.
  unsigned short closedPort = 0;
  {
    // Port 0 lets the system pick a free port; the acceptor closes at the end of this block, which
    // frees the port again.
    asio::io_context io;
    asio::ip::tcp::acceptor a(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    closedPort = a.local_endpoint().port();
  }
  testing_support::WriteFile(remote.Root() / "broken.json", "{ not json");
  testing_support::WriteFile(remote.Root() / "noassets.json", R"({"version":3})");
  struct Case {
    std::string url;
    const char* mentions;
  };
  // Covers failures at different depths: no connection, an HTTP error status, a body that does not
  // parse, JSON without the assets member, and URLs turned down for their scheme or form.
  const Case cases[] = {
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/catalog.json", "127.0.0.1"},
      {server.Url("/missing/catalog.json"), "404"},
      {server.Url("/broken.json"), "not a JSON object"},
      {server.Url("/noassets.json"), "\"assets\""},
      // Refused before any connection is tried.
      {"http://content.example.invalid/catalog.json", "https"},
      {"ftp://127.0.0.1/catalog.json", "https://"},
      {"not a url", "not a valid URL"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.url);
    const auto before = Snapshot(local.Root());
    auto rc = Source(tc.url);
    Check c = RunCheck(*rc);
    EXPECT_FALSE(c.ok);
    // The text is matched loosely, by the one fragment that tells this failure from the others.
    EXPECT_NE(c.error.find(tc.mentions), std::string::npos) << c.error;
    EXPECT_EQ(Snapshot(local.Root()), before);
  }
}

TEST_F(RemoteContentTest, AFileUrlCatalogUpdatesLikeAnHttpOne) {
  remote.Add("Table", "tables/Table.json", R"({"rows":[9]})").Publish(3);
  auto rc = Source("file://" + (remote.Root() / "catalog.json").string());
  Check c = RunCheck(*rc);
  ASSERT_TRUE(c.ok) << c.error;
  auto op = RunDownload(*rc, RunUpdate(*rc, c.ids).at(0));
  ASSERT_TRUE(op->Succeeded()) << op->Error();
  EXPECT_EQ(testing_support::ReadFile(local.Root() / "tables/Table.json"), R"({"rows":[9]})");
}

// Walks through the wrong orders on a single source: download before a check, update before a
// check, then, after a good check, an update for an unknown catalog id and a download of an
// unknown key.
TEST_F(RemoteContentTest, DownloadsOutsideACheckedCatalogFail) {
  remote.Add("Table", "tables/Table.json", R"({"rows":[9]})").Publish(3);
  auto rc = Source();
  EXPECT_FALSE(RunDownload(*rc, {"Table"})->Succeeded()) << "before any check";
  RunUpdate(*rc, {RemoteContent::kCatalogId}, false);
  RunCheck(*rc);
  RunUpdate(*rc, {"elsewhere"}, false);
  auto op = RunDownload(*rc, {"NotThere"});
  EXPECT_FALSE(op->Succeeded());
  // The key has to appear in the error, so that a caller passing several keys can tell which one
  // was not found.
  EXPECT_NE(op->Error().find("NotThere"), std::string::npos) << op->Error();
}

// Compares two catalogs in memory, with no server or folder. Moved has the same digest under
// another file name and Edited another digest under the same name; both count as changed. Gone
// exists only locally and is not reported, since there is nothing to download for it. The expected
// keys are in alphabetical order, not in the order they were put.
TEST(RemoteContentKeys, ChangedKeysAreNewKeysOtherFilesAndOtherDigests) {
  const std::string a = eng::Sha256::Of("a"), b = eng::Sha256::Of("b");
  AssetCatalog local, remote;
  local.Put({"Same", "same.json", "json", a});
  local.Put({"Moved", "old.json", "json", a});
  local.Put({"Edited", "edit.json", "json", a});
  local.Put({"Upper", "upper.json", "json", a});
  local.Put({"Gone", "gone.json", "json", a});
  remote.Put({"Same", "same.json", "json", a});
  remote.Put({"Moved", "new.json", "json", a});
  remote.Put({"Edited", "edit.json", "json", b});
  std::string upper = a;
  // The same digest in capital hex digits has to compare as equal, so Upper is missing from the
  // expected keys. The cast to unsigned char is needed because toupper is undefined for negative
  // values other than EOF.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  remote.Put({"Upper", "upper.json", "json", upper});
  remote.Put({"New", "new2.json", "json", b});
  EXPECT_EQ(RemoteContent::ChangedKeys(local, remote), (std::vector<std::string>{"Edited", "Moved", "New"}));
}

// The two implementations are told apart by type: dynamic_cast gives null for the wrong one, which
// fails the expectation.
TEST(RemoteContentSetting, NoUrlMeansNoRemoteContent) {
  EXPECT_TRUE(dynamic_cast<eng::NoRemoteContent*>(RemoteContent::FromSetting("", "/x").get()));
  EXPECT_TRUE(dynamic_cast<RemoteContent*>(RemoteContent::FromSetting("https://cdn.test/c/catalog.json", "/x").get()));
}

}  // namespace

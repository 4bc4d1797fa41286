// The start-up content update end to end: the game's updater driving the remote content source
// against a local HTTP server, seen as the status panel sees it (states and progress).
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/assets/RemoteContent.h"
#include "game/core/GameInitialize.h"
#include "game/core/GameUpdate.h"
#include "game/core/InitScreenResolution.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/engine/assets/HttpTestServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace mc {
// Failure messages show state names.
inline void PrintTo(GameUpdate::UpdateState s, std::ostream* os) {
  static const char* kNames[] = {"None", "Init", "VerifyVersion", "VerifyVersionSuccess", "Download", "Finish", "Failed"};
  *os << kNames[static_cast<int>(s)];
}
}  // namespace mc

namespace fs = std::filesystem;
using mc::GameUpdate;
using State = mc::GameUpdate::UpdateState;
using testing_support::ContentFolder;
using testing_support::ReadFile;

namespace {

const char* kBoxV1 = R"({"name":"Box","tag":"v1"})";
const char* kBoxV2 = R"({"name":"Box","tag":"v2"})";

class GameUpdateFlowTest : public ::testing::Test {
 public:
  testing_support::LogCapture log;
  testing_support::TempDir tmp;
  ContentFolder local{tmp.Path() / "content"};
  ContentFolder remote{tmp.Path() / "remote"};
  testing_support::HttpTestServer server{tmp.Path() / "remote"};
  eng::World world;
  eng::Assets* assets = nullptr;
  std::vector<State> states;
  std::vector<float> progress;
  std::int64_t finishFrame = -1;

  void SetUp() override {
    local.Add("Main", "scenes/Main.json", R"({"objects":[]})", "scene")
        .Add("Box", "templates/Box.json", kBoxV1, "template")
        .Publish(1);
    remote.Add("Main", "scenes/Main.json", R"({"objects":[]})", "scene").Add("Box", "templates/Box.json", kBoxV1, "template");
    assets = world.AddSystem<eng::Assets>(world);
    ASSERT_TRUE(assets->Initialize(local.Root().string()));
  }

  // Boots as the game does: the boot component starts the updater on its first frame.
  void Boot(const std::string& remoteCatalogUrl) {
    assets->SetContentUpdater(eng::RemoteContent::FromSetting(remoteCatalogUrl, local.Root().string()));
    world.CreateObject("GameInitialize")->AddComponent<mc::GameInitialize>();
    GameUpdate* gu = GameUpdate::Instance();
    ASSERT_TRUE(gu);
    gu->UpdateStateChangedEvent.Subscribe(this, [this](State s) {
      states.push_back(s);
      if (s == State::Finish) finishFrame = world.time().frameCount;
    });
    gu->DownLoadProcessChangeEvent.Subscribe(this, [this](float v) { progress.push_back(v); });
    // Frames of 1/60 s, with real time for the download worker, until the update settles.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto settled = [gu] { return gu->CurState() == State::Finish || gu->CurState() == State::Failed; };
    while (!settled() && std::chrono::steady_clock::now() < until) {
      world.Tick(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(settled());
    // Finish starts the game a frame later; Failed must start nothing, however long we wait.
    for (int i = 0; i < 5; ++i) world.Tick(1.0 / 60.0);
  }
  bool EnteredGame() const { return world.FindObjectOfType<mc::InitScreenResolution>(true) != nullptr; }
};

TEST_F(GameUpdateFlowTest, WithoutARemoteCatalogTheUpdateFinishesAtOnce) {
  Boot("");
  EXPECT_EQ(states, (std::vector<State>{State::Init, State::VerifyVersion, State::Finish}));
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(EnteredGame());
}

TEST_F(GameUpdateFlowTest, ChangedContentIsDownloadedAndUsedAfterTheUpdate) {
  remote.Add("Box", "templates/Box.json", kBoxV2, "template").Add("Extra", "tables/Extra.json", R"({"x":1})").Publish(2);
  Boot(server.Url("/catalog.json"));
  EXPECT_EQ(states, (std::vector<State>{State::Init, State::VerifyVersion, State::Download, State::VerifyVersionSuccess,
                                        State::Finish}));
  ASSERT_FALSE(progress.empty());
  for (float v : progress) {
    EXPECT_GE(v, 0.f);
    EXPECT_LE(v, 1.f);
  }
  EXPECT_EQ(progress.back(), 1.f);
  EXPECT_TRUE(EnteredGame());

  EXPECT_EQ(ReadFile(local.Root() / "templates/Box.json"), kBoxV2);
  // The asset system reads the new catalog: the new key is known and the template is the new one.
  EXPECT_TRUE(assets->Has("Extra"));
  EXPECT_EQ(assets->Catalog().version, 2);
  std::string err;
  const eng::SceneObject* box = assets->TemplateNow("Box", err);
  ASSERT_TRUE(box) << err;
  EXPECT_EQ(box->tag, "v2");
}

// A failed step ends start-up at Failed: the game is not entered and no content file changes.
struct FailureCase {
  const char* name;
  std::string (*arrange)(GameUpdateFlowTest& t);  // returns the remote catalog URL
  std::vector<State> states;
  const char* log;
  const char* mentions;
};

class GameUpdateFailureTest : public GameUpdateFlowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GameUpdateFailureTest, StopsStartUpAndKeepsTheOldContent) {
  const FailureCase& tc = GetParam();
  const std::string url = tc.arrange(*this);
  const std::string catalogBefore = ReadFile(local.Root() / "catalog.json");
  Boot(url);
  EXPECT_EQ(states, tc.states);
  bool named = false;
  for (auto& line : log.Lines())
    named |= line.level == eng::LogLevel::Error && line.text.find(tc.log) != std::string::npos &&
             line.text.find(tc.mentions) != std::string::npos;
  EXPECT_TRUE(named) << "expected an error line \"" << tc.log << "...\" naming " << tc.mentions;
  EXPECT_FALSE(EnteredGame());
  EXPECT_EQ(ReadFile(local.Root() / "catalog.json"), catalogBefore);
  EXPECT_EQ(ReadFile(local.Root() / "templates/Box.json"), kBoxV1);
  EXPECT_FALSE(fs::exists(local.Root() / ".staging"));
  EXPECT_FALSE(fs::exists(tmp.Path() / "x"));
}

std::string ClosedPortUrl() {
  // A port that was just free: nothing listens there.
  asio::io_context io;
  asio::ip::tcp::acceptor a(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  return "http://127.0.0.1:" + std::to_string(a.local_endpoint().port()) + "/catalog.json";
}

const std::vector<State> kFailedAtCheck{State::Init, State::VerifyVersion, State::Failed};
const std::vector<State> kFailedAtDownload{State::Init, State::VerifyVersion, State::Download,
                                           State::VerifyVersionSuccess, State::Failed};

INSTANTIATE_TEST_SUITE_P(
    Cases, GameUpdateFailureTest,
    ::testing::Values(
        FailureCase{"TamperedFile",
                    [](GameUpdateFlowTest& t) {
                      t.remote.Add("Box", "templates/Box.json", kBoxV2, "template").Publish(2);
                      testing_support::WriteFile(t.remote.Root() / "templates/Box.json", R"({"name":"Box","tag":"evil"})");
                      return t.server.Url("/catalog.json");
                    },
                    kFailedAtDownload, "[GameUpdate]: Download faild!", "SHA-256"},
        FailureCase{"EntryLeavingTheContentFolder",
                    [](GameUpdateFlowTest& t) {
                      t.remote.Catalog().Put({"Evil", "../x", "json", eng::Sha256::Of("x")});
                      t.remote.Publish(2);
                      return t.server.Url("/catalog.json");
                    },
                    kFailedAtCheck, "[GameUpdate]: CheckForCatalogUpdates faild!", "../x"},
        FailureCase{"UnreachableServer", [](GameUpdateFlowTest&) { return ClosedPortUrl(); }, kFailedAtCheck,
                    "[GameUpdate]: CheckForCatalogUpdates faild!", "127.0.0.1"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace

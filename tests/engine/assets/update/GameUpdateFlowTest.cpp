// The start-up content update end to end: the game's updater driving the remote content source
// against a local HTTP server, seen as the status panel sees it (states and progress). An update
// that fails or runs out of time leaves the content as it was and the game starts on it.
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

  std::vector<std::string> failures;  // what UpdateFailedEvent carried

  // Boots as the game does: the boot component starts the updater on its first frame.
  void Boot(const std::string& remoteCatalogUrl, float timeLimit = 60.f) {
    assets->SetContentUpdater(eng::RemoteContent::FromSetting(remoteCatalogUrl, local.Root().string()));
    world.CreateObject("GameInitialize")->AddComponent<mc::GameInitialize>();
    GameUpdate* gu = GameUpdate::Instance();
    ASSERT_TRUE(gu);
    gu->updateTimeLimit = timeLimit;
    gu->UpdateFailedEvent.Subscribe(this, [this](const std::string& why) { failures.push_back(why); });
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
    // Finish starts the game a frame later, and so does a failure, on the old content.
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

// A failed step ends the update at Failed: no content file changes, the failure is raised for
// the status panel, and the game is entered on the content it had.
struct FailureCase {
  const char* name;
  std::string (*arrange)(GameUpdateFlowTest& t);  // returns the remote catalog URL
  std::vector<State> states;
  const char* log;
  const char* mentions;
  float timeLimit = 60.f;
};

class GameUpdateFailureTest : public GameUpdateFlowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GameUpdateFailureTest, KeepsTheOldContentAndStartsOnIt) {
  const FailureCase& tc = GetParam();
  const std::string url = tc.arrange(*this);
  const std::string catalogBefore = ReadFile(local.Root() / "catalog.json");
  Boot(url, tc.timeLimit);
  EXPECT_EQ(states, tc.states);
  bool named = false;
  for (auto& line : log.Lines())
    named |= line.level == eng::LogLevel::Error && line.text.find(tc.log) != std::string::npos &&
             line.text.find(tc.mentions) != std::string::npos;
  EXPECT_TRUE(named) << "expected an error line \"" << tc.log << "...\" naming " << tc.mentions;
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find(tc.mentions), std::string::npos) << failures[0];
  EXPECT_TRUE(EnteredGame());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "[GameUpdate]: starting on the content at hand"));
  // The old content is what the game reads.
  std::string err;
  const eng::SceneObject* box = assets->TemplateNow("Box", err);
  ASSERT_TRUE(box) << err;
  EXPECT_EQ(box->tag, "v1");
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

// Answers every request with a header and then one byte of body every 200 ms, for as long as
// the client stays: a download that never ends by itself.
class TrickleServer {
 public:
  TrickleServer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    Accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~TrickleServer() {
    io_.stop();
    thread_.join();
  }
  std::string Url() const {
    return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/catalog.json";
  }

 private:
  struct Client : std::enable_shared_from_this<Client> {
    explicit Client(asio::ip::tcp::socket s) : socket(std::move(s)), timer(socket.get_executor()) {}
    asio::ip::tcp::socket socket;
    asio::steady_timer timer;
    asio::streambuf in;
    std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n{";
    void Start() {
      auto self = shared_from_this();
      asio::async_read_until(socket, in, "\r\n\r\n", [self](std::error_code ec, std::size_t) {
        if (!ec) asio::async_write(self->socket, asio::buffer(self->head), [self](std::error_code e, std::size_t) {
          if (!e) self->Drip();
        });
      });
    }
    void Drip() {
      auto self = shared_from_this();
      timer.expires_after(std::chrono::milliseconds(200));
      timer.async_wait([self](std::error_code ec) {
        if (ec) return;
        asio::async_write(self->socket, asio::buffer(" ", 1), [self](std::error_code e, std::size_t) {
          if (!e) self->Drip();
        });
      });
    }
  };
  void Accept() {
    acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket s) {
      if (!ec) std::make_shared<Client>(std::move(s))->Start();
      Accept();
    });
  }
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
};

TrickleServer& Trickle() {
  static TrickleServer server;
  return server;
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
                    "[GameUpdate]: CheckForCatalogUpdates faild!", "127.0.0.1"},
        // A server that trickles its answer holds nothing up past the time limit.
        FailureCase{"TricklingServer", [](GameUpdateFlowTest&) { return Trickle().Url(); }, kFailedAtCheck,
                    "[GameUpdate]: CheckForCatalogUpdates faild!", "within the 0.5 s time limit", 0.5f}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace

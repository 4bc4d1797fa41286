// Alerts: messages shown in the shipped alert panel with their texts and closing themselves, yes/no dialogs
// answered by the button or the background that closed them (tapped through the pointer raycast), a dialog
// replaced while shown, and prompts answered by a rewarded video.
#include "UiFixture.h"
#include "game/core/TimerEventMgr.h"
#include "game/ui/AleartPanel.h"
#include "game/ui/AlertManager.h"
#include "tests/game/host/HostFixture.h"

namespace ui_test {
namespace {

using mc::AlertClickType;
using mc::AlertType;
using mc::PanelType;

// Runs alerts through the real manager and panel and checks both the screen and the callback. A
// test opens an alert through the manager, taps or lets time pass, and compares the answers
// vector, whose length shows how often the callback ran and whose values show what it heard.
// OpenAlertDialog with a callback puts a dialog on screen, while the prompt helpers with a
// callback go to a rewarded video, so the last test adds a recording host to reply. The manager
// holds a callback until it is answered or dropped, and most checks guard against a second answer.
class AlertFixture : public UiFixture {
 protected:
  mc::AlertManager* alerts = nullptr;
  std::vector<bool> answers;

  AlertFixture() {
    // Loaded up front, because the tests fetch the panel's behaviour through Panel() before any
    // alert has been opened.
    Preload({PanelType::AsyncMaskPanel, PanelType::AlertPanel}, mc::SceneType::All);
    alerts = mc::AlertManager::Instance();
  }
  mc::AleartPanel* Panel() const { return PanelBehaviour<mc::AleartPanel>(PanelType::AlertPanel); }
  bool Shown() const { return ui->IsPanelOpend(PanelType::AlertPanel); }
  mc::AlertManager::Callback Record() {
    return [this](bool yes) { answers.push_back(yes); };
  }
};

TEST_F(AlertFixture, MessagesShowTheirTextAndTheMessageLayoutClosesItselfAfterThreeSeconds) {
  mc::AleartPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(logs.Contains("AlertPanel something bind error!!"))
      << "the shipped template binds every widget";
  int closes = 0;
  panel->CloseBackEvent.Subscribe(this, [&] { ++closes; });

  alerts->OpenSimpleTips("系统还未开放!");
  ASSERT_TRUE(Shown()) << "a message opens the alert panel and plays no video";
  EXPECT_TRUE(panel->messagePanel->activeSelf());
  EXPECT_FALSE(panel->hintPanel->activeSelf());
  EXPECT_FALSE(panel->choicePanel->activeSelf());
  EXPECT_EQ(panel->labMessage->text, "系统还未开放!");
  Seconds(2.9);
  EXPECT_TRUE(Shown());
  // 2.9 + 0.2 = 3.1 seconds, just past the limit, while the check before it was just short of it.
  Seconds(0.2);
  EXPECT_FALSE(Shown()) << "closed 3 s of scaled time after it opened";
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(panel->messagePanel->activeSelf());

  // A one-button message keeps the authored button text when none is given.
  alerts->OpenYesPanel("金钱不足！", nullptr);
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(panel->hintPanel->activeSelf());
  EXPECT_EQ(panel->labHint->text, "金钱不足！");
  EXPECT_EQ(panel->labYesHint->text, "确定");
  Seconds(5);
  EXPECT_TRUE(Shown()) << "only the message layout times out";
  Tap(panel->btnYesHint->gameObject());
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(alerts->HasPendingCallback());
}

TEST_F(AlertFixture, AMessageShownWhileTheGameQuitsStaysWithoutATimer) {
  mc::AleartPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  world.SendQuit();
  ASSERT_EQ(mc::TimerEventMgr::Instance(), nullptr);
  // Calls the panel directly with the one layout that closes itself, so this is where it would ask
  // for its timer.
  panel->SetPanelInfo(AlertType::SimpleMessage, "系统还未开放!", "", "");
  EXPECT_EQ(panel->labMessage->text, "系统还未开放!");
  // Keeps the world running for a while, to show that the message without a timer does no harm in
  // later frames.
  Seconds(0.5);
}

// Which tap closes a yes/no dialog, and what its callback hears.
TEST_F(AlertFixture, AYesNoDialogIsAnsweredByTheTapThatClosedIt) {
  mc::AleartPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  enum Target { YesButton, NoButton, Background };
  // The expected answers form a list, so an empty one means the callback must not run at all,
  // which differs from an answer of false.
  struct Case {
    const char* name;
    bool backCanClick;
    Target tap;
    bool closes;
    std::vector<bool> answers;
  } cases[] = {
      {"yes", false, YesButton, true, {true}},
      {"no", false, NoButton, true, {false}},
      {"background, back-click on", true, Background, true, {false}},
      {"background, back-click off", false, Background, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers.clear();
    // Empty button texts leave the panel's own 确定 and 取消 in place, which the checks below confirm.
    alerts->OpenAlertDialog(AlertType::YesOrNoMessage, Record(), "开始吗？", "", "", c.backCanClick);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(panel->choicePanel->activeSelf());
    EXPECT_EQ(panel->labChoice->text, "开始吗？");
    EXPECT_EQ(panel->labYesChoice->text, "确定");
    EXPECT_EQ(panel->labNoChoice->text, "取消");
    // A null target stands for the background, which is tapped by canvas position because it has
    // no button.
    const eng::SceneObject* target = c.tap == YesButton  ? panel->btnYesChoice->gameObject()
                                     : c.tap == NoButton ? panel->btnNoChoice->gameObject()
                                                         : nullptr;
    if (target)
      Tap(target);
    else
      TapCanvas({40.f, 40.f});  // the dim corner, outside the dialog box
    EXPECT_EQ(Shown(), !c.closes);
    EXPECT_EQ(answers, c.answers);
    // Gives a late or repeated answer time to arrive before the list is compared again.
    Seconds(1);
    EXPECT_EQ(answers, c.answers) << "answered once";
    // With back-click off the tap leaves the dialog open, so it is closed by hand. The answers
    // have been compared by then, so closing cannot affect them.
    if (Shown()) ui->ClosePanel(PanelType::AlertPanel);
  }
}

TEST_F(AlertFixture, ADialogShownWhenAnotherArrivesIsAnsweredBeforeItIsReplaced) {
  mc::AleartPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  alerts->OpenAlertDialog(AlertType::YesOrNoMessage, Record(), "第一个", "好", "不要", true);
  EXPECT_EQ(panel->labYesChoice->text, "好");
  EXPECT_EQ(panel->labNoChoice->text, "不要");
  alerts->OpenSimpleTips("操作过于平凡，休息一下再试吧");
  // Checked before any time passes: the first dialog's callback has to run during the call that
  // replaces it, not when the new message closes.
  EXPECT_EQ(answers, std::vector<bool>{false}) << "the replaced dialog counts as dismissed";
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(panel->messagePanel->activeSelf());
  EXPECT_FALSE(panel->choicePanel->activeSelf());
  EXPECT_EQ(panel->labMessage->text, "操作过于平凡，休息一下再试吧");
  Seconds(3.1);
  EXPECT_FALSE(Shown());
  // The message closing by itself must not answer the replaced dialog a second time.
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AlertFixture, ExecuteCallbackAnswersOnceAndDropsACancelThatIsNoAnswer) {
  struct Case {
    bool cancelAsNo;
    AlertClickType click;
    std::vector<bool> answers;
  } cases[] = {
      {false, AlertClickType::Yes, {true}},
      {false, AlertClickType::No, {false}},
      {false, AlertClickType::Cancel, {}},
      {true, AlertClickType::Cancel, {false}},
  };
  for (const Case& c : cases) {
    // Adds 10 when a cancel counts as no, so the two Cancel cases print different numbers in a
    // failure.
    SCOPED_TRACE(static_cast<int>(c.click) + 10 * c.cancelAsNo);
    answers.clear();
    alerts->OpenAlertDialog(AlertType::YesOrNoMessage, Record(), "?", "", "", c.cancelAsNo);
    alerts->ExecuteCallback(c.click);
    // The second call finds no callback left, so the expected lists hold one answer at most.
    alerts->ExecuteCallback(c.click);
    EXPECT_EQ(answers, c.answers);
    EXPECT_FALSE(alerts->HasPendingCallback()) << "taken out before it runs, even when dropped";
    // ExecuteCallback is called here without a tap, so the panel is closed separately; that close
    // must not turn a dropped cancel into an answer.
    ui->ClosePanel(PanelType::AlertPanel);
    EXPECT_EQ(answers, c.answers) << "closing the panel afterwards answers nothing more";
  }
}

TEST_F(AlertFixture, APromptWithACallbackIsARewardedVideoAndOnlySuccessAnswers) {
  // Records the calls made to it and replies only when the test calls Answer, so the test decides
  // when and how a video ends.
  auto* host = world.AddSystem<host_test::RecordingHost>(world);
  world.CreateObject("SDKManager")->AddComponent<mc::SDKManager>();

  alerts->OpenYesOrNoPanel("观看广告？", Record(), "观看", "放弃", true);
  EXPECT_FALSE(Shown()) << "the video is the prompt";
  EXPECT_EQ(host->Methods(), (std::vector<std::string>{"isShowAdButton", "showRewardVideoAd"}));
  host->Answer("OnShowVideoSuccessed", "1");
  // A repeated success report finds the callback already used, so the list still holds a single
  // true.
  host->Answer("OnShowVideoSuccessed", "1");
  EXPECT_EQ(answers, std::vector<bool>{true});

  answers.clear();
  alerts->OpenYesPanel("播放广告", Record());
  host->Answer("OnShowVideoFailed", "1");
  EXPECT_TRUE(answers.empty()) << "a failed video answers nothing";

  // Two prompts before the host answers: the later one is the one answered.
  std::vector<int> which;
  // Each callback records its own number and ignores the answer, so the list shows which prompt
  // was served.
  alerts->OpenYesPanel("看广告领皮肤", [&](bool) { which.push_back(1); });
  alerts->OpenYesPanel("看广告领皮肤", [&](bool) { which.push_back(2); });
  // One success for two prompts: the second prompt took the first one's place, so only 2 is
  // recorded.
  host->Answer("OnShowVideoSuccessed", "1");
  EXPECT_EQ(which, std::vector<int>{2});
}

}  // namespace
}  // namespace ui_test

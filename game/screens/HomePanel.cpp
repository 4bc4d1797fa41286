/*
 * Runs the home screen and the frame around a race by opening and closing sub-panels in answer to
 * events. The race and mode events are bound only from OnPanelStartOpen to OnPanelStartClose,
 * while the ranking and skin reward events stay bound from creation to destruction. The flow is a
 * loop: OnRestartGame sets up the home bars, OnGameStart swaps them for the HUD, OpenRaceEnd
 * brings a result screen, and the restart event leads back to the start.
 */
#include "game/screens/HomePanel.h"

#include "engine/scene/Log.h"
#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"
#include "game/host/ADHelper.h"
#include "game/race/BattleManager.h"
#include "game/save/OfflineManager.h"
#include "game/save/PlayerManager.h"
#include "game/screens/BackKeyRouter.h"
#include "game/screens/HomePanelManager.h"
#include "game/screens/ModeChangePanel.h"
#include "game/ui/UIManager.h"

namespace mc {

namespace {
// Tolerates a missing sub-panel, so callers need no test of their own.
void Open(const eng::Ref<OpenClosePanel>& p) {
  if (p) p->Open();
}
void Close(const eng::Ref<OpenClosePanel>& p) {
  if (p) p->ClosePanel();
}
// An index past the end of the list leaves the image as it is.
void SetSprite(const eng::Ref<eng::UiImage>& img, const std::vector<std::string>& zones, std::size_t i) {
  if (img && i < zones.size()) img->sprite = zones[i];
}
}  // namespace

void HomePanel::OnCreate() {
  BasePanel::OnCreate();
  btlMgr = BattleManager::Instance();
  GameManager* gm = GameManager::Instance();
  pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  _mgr = gm ? gm->GetManager<HomePanelManager>() : nullptr;
  offlineMgr = gm ? gm->GetManager<OfflineManager>() : nullptr;
  // The first dot's sprite in the template serves as the "completed" look. It has to be saved
  // here, before FlushStep overwrites the dots.
  if (!steps.empty() && steps[0]) completeStepSprite = steps[0]->sprite;
  topPanel = m_TopBar ? m_TopBar->GetComponent<HomeTopBarPanel>() : nullptr;
  if (skinPanelBtn)
    skinPanelBtn->onClick.Subscribe(this, [] {
      if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(PanelType::SkinPanel);
      ADHelper::ShowInter2();
    });
  if (motoSkinPanelBtn)
    motoSkinPanelBtn->onClick.Subscribe(this, [] {
      if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(PanelType::MotoSkinPanel);
      ADHelper::ShowInter2();
    });
  if (settingBtn)
    settingBtn->onClick.Subscribe(this, [this] {
      // The settings are a sub-panel of this one, so they open directly and not through UIManager
      // like the two skin screens.
      Open(SettingsPanel);
      ADHelper::ShowInter2();
    });
  // Never removed before destruction: the main panel is resident and lives with the level.
  if (_mgr) _mgr->OpenRaceRankingPanelEvent.Subscribe(this, [this] { OnOpenRaceRankingPanel(); });
  if (pMgr) pMgr->SkinBonusGetEvent.Subscribe(this, [this](SkinBonusType t) { OnSkinBonusGet(t); });
}

void HomePanel::OnDestroyed() {
  offlineTimer.Cancel();
  offlineTimer.Drop();
  Unsubscribe();
  // Looked up afresh instead of using _mgr and pMgr: during shutdown the managers may be gone
  // already, and the kept raw pointers would not show it.
  GameManager* gm = GameManager::RawInstance();
  if (auto* home = gm ? gm->GetManager<HomePanelManager>() : nullptr)
    home->OpenRaceRankingPanelEvent.Unsubscribe(this);
  if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) pm->SkinBonusGetEvent.Unsubscribe(this);
  if (skinPanelBtn) skinPanelBtn->onClick.Unsubscribe(this);
  if (motoSkinPanelBtn) motoSkinPanelBtn->onClick.Unsubscribe(this);
  if (settingBtn) settingBtn->onClick.Unsubscribe(this);
  pMgr = nullptr;
  _mgr = nullptr;
  offlineMgr = nullptr;
  BasePanel::OnDestroyed();
}

void HomePanel::OnEnable() {
  eng::Log::Info("OnEnable");
  ADHelper::ShowBanner();
}

int HomePanel::Level() const { return pMgr ? pMgr->cache.Level : 0; }

void HomePanel::Subscribe() {
  if (btlMgr) {
    btlMgr->GameStartEvent.Subscribe(this, [this](StageType t) { OnGameStart(t); });
    btlMgr->GameFinishEvent.Subscribe(this, [this] { OnGameFinish(); });
    btlMgr->RestartGameEvent.Subscribe(this, [this] { OnRestartGame(); });
    btlMgr->GameOverEvent.Subscribe(this, [this] { OnGameOver(); });
  }
  if (_mgr) {
    _mgr->ChangeGameModeEvent.Subscribe(this, [this](StageType t) { OnChangeGameMode(t); });
    _mgr->StartContestTickingEvent.Subscribe(this, [this](int n) { OnStartContestTicking(n); });
    _mgr->RaceTickEvent.Subscribe(this, [this](int n) { OnRaceTick(n); });
  }
}

// Runs a second time when a closed panel is destroyed. btlMgr is a Ref and can be tested as it
// stands; the home manager is kept as a raw pointer and is therefore looked up again.
void HomePanel::Unsubscribe() {
  if (btlMgr) {
    btlMgr->GameStartEvent.Unsubscribe(this);
    btlMgr->GameFinishEvent.Unsubscribe(this);
    btlMgr->RestartGameEvent.Unsubscribe(this);
    btlMgr->GameOverEvent.Unsubscribe(this);
  }
  GameManager* gm = GameManager::RawInstance();
  if (auto* home = gm ? gm->GetManager<HomePanelManager>() : nullptr) {
    home->ChangeGameModeEvent.Unsubscribe(this);
    home->StartContestTickingEvent.Unsubscribe(this);
    home->RaceTickEvent.Unsubscribe(this);
  }
}

void HomePanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  // Sub-panels hide themselves on their first frame, which has not come yet when the main panel
  // is opened right after it was made: hide the closed ones now, or they flash for a frame.
  for (auto* p :
       {&m_TopBar, &m_AttributeBar, &m_RightBar, &m_LeftBar, &GamePanel, &ResultPanel, &SettingsPanel,
        &ModeUnLockPanel, &OfflinePanel, &SettlementRaceRankPanel, &RaceRankingPanel, &SkinResultPanel})
    if (*p && !(*p)->IsOpen) (*p)->gameObject()->SetActive(false);
  Subscribe();
  // Called directly, so the first display takes the same path as each later restart.
  OnRestartGame();
}

// Offers the login bonus one second after the panel has opened. Cancelling the earlier timer keeps
// a quick reopening from offering it twice.
void HomePanel::OnPanelOpenFinish() {
  if (!offlineMgr || !offlineMgr->LoginBonus) return;
  offlineTimer.Cancel();
  eng::Ref<HomePanel> self(this);
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) return;  // shutting down
  offlineTimer = TimerHandle(timers->Add(
      OFFLINE_PANEL_DELAY,
      [self] {
        if (!self) return;
        self->offlineTimer.Drop();
        // Without the offline screen the flag stays, so the bonus is offered once there is one.
        if (!self->OfflinePanel || !self->offlineMgr) return;
        self->OfflinePanel->Open();
        // Cleared only once the screen has been opened, so closing the panel early does not lose
        // the offer.
        self->offlineMgr->LoginBonus = false;
      },
      TimeType::Scaled));
}

void HomePanel::OnPanelStartClose() { Unsubscribe(); }

void HomePanel::OnPanelCloseFinish() {
  Close(m_TopBar);
  Close(m_RightBar);
  Close(m_AttributeBar);
}

bool HomePanel::OnBackKey() {
  // The screens over the home screen and the race, the later ones first.
  for (auto* p : {&SkinResultPanel, &RaceRankingPanel, &SettlementRaceRankPanel, &ModeUnLockPanel, &OfflinePanel,
                  &SettingsPanel, &ResultPanel}) {
    // The first open screen in the list gets the key and the search ends. The key counts as used
    // whatever that screen returns, and even if it has no BasePanel to ask.
    if (!*p || !(*p)->IsOpen) continue;
    if (BasePanel* screen = (*p)->GetComponent<BasePanel>()) screen->OnBackKey();
    return true;
  }
  if (GamePanel && GamePanel->IsOpen) return true;
  BackKeyRouter::AskToQuit();
  return true;
}

void HomePanel::OnRestartGame() {
  const int z = pMgr ? static_cast<int>(pMgr->CurMapType) : 0;
  // Map zones count from 1, sprites from 0. Zone 3 shows zones[2] with zones[3] as the next; zone
  // 5 shows zones[4] and wraps round to zones[0]. Zone 0 is treated like zone 1.
  SetSprite(curZoneImg, zones, static_cast<std::size_t>(z == 0 ? 0 : z - 1));
  SetSprite(nextZoneImg, zones, static_cast<std::size_t>(z == 0 ? 1 : (z >= 5 ? 0 : z)));
  Close(GamePanel);
  swipeTip.Show();
  if (topPanel) topPanel->RestartGame();
  Open(m_TopBar);
  Open(m_RightBar);
  FlushStep();
  if (Level() >= ATTRIBUTE_BAR_LEVEL) Open(m_AttributeBar);
  if (Level() >= MODE_BAR_LEVEL) Open(m_LeftBar);
  // The contest is announced once, the first time level 6 is reached.
  if (Level() == MODE_BAR_LEVEL && pMgr && !pMgr->cache.contestUnLock && ModeUnLockPanel) {
    // Reached only if the panel exists; without it the flag stays unset. The cache entry stops a
    // repeat at the next restart on the same level.
    ModeUnLockPanel->Open();
    pMgr->cache.contestUnLock = true;
    pMgr->SetFlag("contestUnLock");  // on disk at once: a quit now must not offer it again
  }
}

void HomePanel::FlushStep() {
  // Level 7 gives 6 % 5 = 1: dot 0 is complete, dot 1 current, the rest default. The added cycle
  // keeps the index in range for level 0, where -1 % 5 is -1 in C++ and becomes 4.
  stepIndex = ((Level() - 1) % STEPS_PER_CYCLE + STEPS_PER_CYCLE) % STEPS_PER_CYCLE;
  for (std::size_t j = 0; j < steps.size(); ++j) {
    if (!steps[j]) continue;
    const int i = static_cast<int>(j);
    steps[j]->sprite =
        i < stepIndex ? completeStepSprite : (i == stepIndex ? curStepSprite : defaultStepSprite);
  }
}

void HomePanel::OnGameStart(StageType type) {
  Open(GamePanel);
  Close(m_LeftBar);
  if (topPanel) topPanel->SetStartDisplay(type);
  Close(m_AttributeBar);
  Close(m_RightBar);
}

// Both ways a race can end come here; the stage type alone picks the screen. Without a battle
// manager it is the ordinary result screen.
void HomePanel::OpenRaceEnd() {
  swipeTip.Hide();
  if (btlMgr && btlMgr->CurStageType() == StageType::Contest)
    Open(SettlementRaceRankPanel);
  else
    Open(ResultPanel);
}

void HomePanel::OnGameOver() { OpenRaceEnd(); }
void HomePanel::OnGameFinish() { OpenRaceEnd(); }

void HomePanel::OnChangeGameMode(StageType type) {
  if (topPanel) topPanel->ModeChange(type);
  if (auto* modes = m_LeftBar ? m_LeftBar->GetComponent<ModeChangePanel>() : nullptr) modes->ChangeMode(type);
}

void HomePanel::OnStartContestTicking(int n) {
  (void)n;
  // Bars the player's level has not unlocked were never opened, so only open ones are told to
  // close.
  for (auto* bar : {&m_TopBar, &m_RightBar, &m_AttributeBar, &m_LeftBar})
    if (*bar && (*bar)->IsOpen) (*bar)->ClosePanel();
}

void HomePanel::OnRaceTick(int n) {
  if (contestTickObj) contestTickObj->SetActive(true);
  if (raceTick) raceTick->ShowTick(n);
}

void HomePanel::OnOpenRaceRankingPanel() { Open(RaceRankingPanel); }

void HomePanel::OnSkinBonusGet(SkinBonusType type) {
  (void)type;
  // The return matters: the callback below must not run while the reward screen is still up.
  if (SkinResultPanel) {
    SkinResultPanel->Open();
    return;
  }
  // Without the reward screen nobody would hand the result screen back: continue at once.
  LogUtils::LogWarning("HomePanel: no skin reward screen, skipping it");
  if (pMgr) pMgr->SkinResultCallBack();
}

}  // namespace mc

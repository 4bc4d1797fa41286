#include "game/screens/ScreenAutoplay.h"

#include <glm/geometric.hpp>

#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/host/DesktopHost.h"
#include "game/race/RaceHooks.h"
#include "game/screens/GameStepPanel.h"
#include "game/screens/HomeAttributePanel.h"
#include "game/screens/HomePanel.h"
#include "game/screens/ModeChangePanel.h"
#include "game/screens/ModeUnlockPanel.h"
#include "game/screens/OfflineBonusPanel.h"
#include "game/screens/RaceRankingPanel.h"
#include "game/screens/ResultPanel.h"
#include "game/screens/SettlementRacePanel.h"
#include "game/screens/SkinResultPanel.h"
#include "game/ui/OpenClosePanel.h"
#include "game/ui/UIManager.h"

namespace mc {
namespace {

// A sub-panel that is open and done opening, and its behaviour.
template <class T>
T* Settled(const eng::Ref<OpenClosePanel>& panel) {
  if (!panel || !panel->IsOpen || !panel->OpenFinish()) return nullptr;
  if (!panel->gameObject()->activeInHierarchy()) return nullptr;
  return panel->GetComponent<T>();
}

bool Open(const eng::Ref<OpenClosePanel>& panel) { return panel && panel->IsOpen; }
bool Shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }

// The finger up where it was: lifted this frame if it was down.
eng::FingerState Up(const eng::FingerState& last) {
  eng::FingerState f;
  f.released = last.down;
  f.position = last.position;
  return f;
}

// Targets that change what the autoplay player does next.
const char kTakeContest[] = "take the contest";
const char kLeaveLeaderboard[] = "leave the leaderboard";
const char kBackToNormal[] = "back to normal play";
const char kCloseAd[] = "close the ad";

}  // namespace

std::optional<ScreenAutoplay::Target> ScreenAutoplay::ButtonTarget(eng::World& world, const eng::Button* button) {
  if (!button || !button->interactable || !button->isActiveAndEnabled()) return std::nullopt;
  const auto* rect = button->GetComponent<eng::RectTransform>();
  const UIManager* ui = UIManager::RawInstance();
  const eng::Canvas* canvas = ui ? ui->GetComponent<eng::Canvas>() : nullptr;
  if (!rect || !canvas) return std::nullopt;
  const eng::UiRectF r = rect->WorldRect();
  const eng::Vec2 at = canvas->CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
  // Only what the finger would land on: a cover fading out or a panel opening over the button
  // takes the tap.
  if (const auto* events = world.GetSystem<eng::UiEventSystem>()) {
    const eng::UiHit hit = events->Raycast(at);
    const eng::Transform* t = hit.object ? hit.object->transform() : nullptr;
    while (t && t != button->transform()) t = t->parent();
    if (!t) return std::nullopt;
  }
  return Target{button, at};
}

std::optional<ScreenAutoplay::Target> ScreenAutoplay::OnHomePanel(eng::World& world, HomePanel& home,
                                                                  bool& waiting) {
  auto tap = [&](const eng::Button* button, const void* what = nullptr) -> std::optional<Target> {
    std::optional<Target> t = ButtonTarget(world, button);
    if (t && what) t->what = what;
    return t;
  };
  // The screens that wait for the player's tap, in no particular order: whichever button the
  // finger can reach is the one on top. While one is up the rider does not play.
  if (Open(home.SkinResultPanel) || Open(home.OfflinePanel) || Open(home.ModeUnLockPanel) ||
      Open(home.ResultPanel) || Open(home.SettlementRaceRankPanel) || Open(home.RaceRankingPanel))
    waiting = true;
  if (auto* offer = Settled<SkinResultPanel>(home.SkinResultPanel))
    if (auto t = tap(offer->noThanksBtn.get())) return t;
  if (auto* bonus = Settled<OfflineBonusPanel>(home.OfflinePanel))
    if (auto t = tap(bonus->normalBtn.get())) return t;
  if (auto* offer = Settled<ModeUnlockPanel>(home.ModeUnLockPanel))
    if (auto t = tap(offer->raceModeChangeBtn.get(), kTakeContest)) return t;
  if (auto* board = Settled<RaceRankingPanel>(home.RaceRankingPanel))
    if (auto t = tap(board->nextBtn.get(), kLeaveLeaderboard)) return t;
  if (auto* result = Settled<ResultPanel>(home.ResultPanel)) {
    if (auto t = tap(result->noThanksBtn.get())) return t;
    if (auto t = tap(result->reStartGameBtn.get())) return t;
  }
  if (auto* result = Settled<SettlementRacePanel>(home.SettlementRaceRankPanel)) {
    if (auto t = tap(result->nextBtn.get())) return t;
    if (auto t = tap(result->nextRaceBtn.get())) return t;
  }
  if (waiting) return std::nullopt;
  // A crash with the revive on offer: no video, the race is lost.
  if (auto* hud = Settled<GameStepPanel>(home.GamePanel); hud && Shown(hud->revivePanel.get())) {
    waiting = true;
    return tap(hud->noThanksBtn.get());
  }
  // On the home state, before the ride: every upgrade that money buys (a video's look is left).
  if (auto* bar = Settled<HomeAttributePanel>(home.m_AttributeBar)) {
    const struct {
      const eng::Button* button;
      const eng::SceneObject* coinLook;
      const eng::SceneObject* videoLook;
    } rows[] = {{bar->speedUpBtn.get(), bar->speedCoinUpObj.get(), bar->speedFreeUpObj.get()},
                {bar->firstBoxNumBtn.get(), bar->firstBoxUpObj.get(), bar->firstBoxFreeUpObj.get()},
                {bar->offLineUpBtn.get(), bar->offlineCoinUpObj.get(), bar->offlineFreeUpObj.get()}};
    for (const auto& row : rows) {
      if (!Shown(row.coinLook) || Shown(row.videoLook)) continue;
      if (auto t = tap(row.button)) return t;
    }
  }
  // The contest taken from the offer is over: back to normal play from the mode bar.
  if (contestTaken_ && leaderboardSeen_ && RaceHooks::CurStageType() == StageType::Contest) {
    waiting = true;
    if (auto* bar = Settled<ModeChangePanel>(home.m_LeftBar)) return tap(bar->NormalModeBtn(), kBackToNormal);
  }
  return std::nullopt;
}

std::optional<ScreenAutoplay::Target> ScreenAutoplay::Choose(eng::World& world, bool& waiting) {
  // A full-screen ad takes every touch: it is closed first, once its close button shows.
  if (auto* host = world.GetSystem<DesktopHost>(); host && host->Covered()) {
    waiting = true;
    const HostOverlayState& o = host->Overlay();
    if (o.videoPlaying || o.interstitialSecondsLeft > 0.f) return std::nullopt;
    const eng::Vec4 x = DesktopHost::CloseButtonRect(static_cast<float>(eng::Screen::width),
                                                     static_cast<float>(eng::Screen::height));
    return Target{kCloseAd, {x.x + x.z / 2, x.y + x.w / 2}};
  }
  UIManager* ui = UIManager::RawInstance();
  OpenClosePanel* main = ui ? ui->GetPanel(PanelType::MainPanel) : nullptr;
  HomePanel* home = main && main->IsOpen ? main->GetComponent<HomePanel>() : nullptr;
  return home ? OnHomePanel(world, *home, waiting) : std::nullopt;
}

std::optional<eng::FingerState> ScreenAutoplay::Next(eng::World& world, const eng::FingerState& last) {
  const float dt = world.time().unscaledDeltaTime;
  sinceTap_ += dt;
  switch (phase_) {
    case Phase::Press: {
      phase_ = Phase::Release;
      eng::FingerState f;
      f.down = f.pressed = f.moved = true;
      f.position = pending_.at;
      return f;
    }
    case Phase::Release: {
      phase_ = Phase::Pause;
      pauseLeft_ = AfterTapSeconds;
      lastTapped_ = pending_.what;
      sinceTap_ = 0.f;
      if (pending_.what == kTakeContest) contestTaken_ = true;
      if (pending_.what == kLeaveLeaderboard) leaderboardSeen_ = true;
      if (pending_.what == kBackToNormal) contestTaken_ = leaderboardSeen_ = false;
      eng::FingerState f;
      f.released = true;
      f.position = pending_.at;
      pending_ = Target{};
      pendingFor_ = 0.f;
      return f;
    }
    case Phase::Pause:
      pauseLeft_ -= dt;
      if (pauseLeft_ > 0.f) return Up(last);
      phase_ = Phase::Idle;
      break;
    case Phase::Idle:
      break;
  }
  bool waiting = false;
  const std::optional<Target> target = Choose(world, waiting);
  if (!target) {
    pending_ = Target{};
    pendingFor_ = 0.f;
    if (!waiting) return std::nullopt;
    return Up(last);
  }
  // A button that did not go at once (its screen takes a moment, or it ignores a second press)
  // is not hammered: it is tapped again only after a while.
  if (target->what == lastTapped_ && sinceTap_ < RetapSeconds) return Up(last);
  // The same button in the same place for a moment: a panel still moving would be missed.
  if (target->what == pending_.what && glm::length(target->at - pending_.at) < 1.f) {
    pendingFor_ += dt;
  } else {
    pending_ = *target;
    pendingFor_ = 0.f;
  }
  // This frame lifts a finger still down; the press comes on the next.
  if (pendingFor_ >= SettleSeconds) phase_ = Phase::Press;
  return Up(last);
}

}  // namespace mc

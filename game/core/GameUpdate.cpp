/*
 * Runs the content update as two chained routines: UpdateRoutine asks which catalogs changed, and
 * DownloadRoutine fetches those and their dependencies when there are some. Both share one
 * deadline and the _lastName and _lastErr pair, which the asset error event can fill while they
 * wait. Success goes straight to UpdateFinished, and failure or timeout reaches it through GiveUp,
 * so start-up goes on either way.
 */
#include "game/core/GameUpdate.h"

#include <memory>

#include "engine/scene/Format.h"

#include "engine/assets/Assets.h"
#include "game/core/GameInitialize.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"

namespace mc {

void GameUpdate::StartGameUpdate(bool) {
  if (ResourceManager* rm = ResourceManager::Instance()) {
    // Keeps only the latest asset error. The routines test _lastName after the initialisation,
    // check and catalog waits, and a filled one counts as failure.
    rm->AssetErrorEvent.Subscribe(this, [this](const std::string& op, const std::string& err) {
      _lastName = op;
      _lastErr = err;
    });
  }
  // A limit of zero or less makes the deadline now, so a wait that tests it gives up unless its
  // answer is already there.
  const auto limit = std::chrono::duration<double>(updateTimeLimit > 0.f ? updateTimeLimit : 0.f);
  deadline_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit);
  updateCoroution = StartRoutine(UpdateRoutine());
}

void GameUpdate::GiveUp(const std::string& logLine) {
  SetCurState(UpdateState::Failed);
  LogUtils::LogError(logLine);
  if (eng::Assets* assets = eng::Assets::Of(world())) {
    // After Cancel nothing more lands in the content folder, so the catalog read now matches
    // the files the game will load, whether or not an install got through.
    assets->Updater().Cancel();
    assets->ReloadCatalog();
  }
  UpdateFailedEvent.Raise(logLine);
  LogUtils::LogWarning("[GameUpdate]: starting on the content at hand");
  UpdateFinished();
}

void GameUpdate::OnDestroyed() {
  ASingleton<GameUpdate>::OnDestroyed();
  // The handler captures this object, so it must be removed before the object is gone.
  if (ResourceManager* rm = ResourceManager::RawInstance()) rm->AssetErrorEvent.Unsubscribe(this);
}

void GameUpdate::UpdateFinished() {
  if (GameInitialize* gi = GameInitialize::Instance()) StartRoutine(gi->EnterGame());
}

eng::Routine GameUpdate::UpdateRoutine() {
  SetCurState(UpdateState::Init);
  eng::Assets* assets = eng::Assets::Of(world());
  // A missing asset system is recorded as an error instead of ending the routine here, so it
  // leaves through the GiveUp below, before assets is used.
  if (!assets) {
    _lastName = "Initialize";
    _lastErr = "the world has no asset system";
  }
  co_await eng::WaitFrame{};  // initialisation completes on a later frame
  if (!_lastName.empty()) {
    GiveUp(eng::Format("[GameUpdate]: int faild! {0} ", _lastErr));
    co_return;
  }
  co_await eng::WaitEndOfFrame{};

  SetCurState(UpdateState::VerifyVersion);
  struct Answer {
    bool done = false, ok = false;
    std::vector<std::string> ids;
    std::string error;
  };
  // Shared with the callback, which may still answer after a timeout has ended this routine; a
  // plain local would be gone by then.
  auto check = std::make_shared<Answer>();
  assets->Updater().CheckForCatalogUpdates([check](bool ok, std::vector<std::string> ids, std::string error) {
    check->done = true;
    check->ok = ok;
    check->ids = std::move(ids);
    check->error = std::move(error);
  });
  // Named first: GCC 12 destroys a capturing lambda written inside a co_await operand twice.
  auto checked = [this, check] { return check->done || TimedOut(); };
  co_await eng::WaitUntil(checked);
  if (!check->done) {
    GiveUp(eng::Format("[GameUpdate]: CheckForCatalogUpdates faild! no answer within the {0} s time limit",
                       updateTimeLimit));
    co_return;
  }
  // An asset error raised during the wait fails the check even when the check itself answered ok,
  // and its text is preferred to the check's own.
  if (!check->ok || !_lastName.empty()) {
    if (_lastErr.empty()) _lastErr = check->error;
    GiveUp(eng::Format("[GameUpdate]: CheckForCatalogUpdates faild! {0} ", _lastErr));
    co_return;
  }
  co_await eng::WaitEndOfFrame{};
  updateCatalogs = check->ids;
  if (updateCatalogs.empty()) {
    SetCurState(UpdateState::Finish);
    UpdateFinished();
    co_return;
  }
  SetCurState(UpdateState::Download);
  // The download keeps the deadline set at the start: with a 60 s limit and a check that took 20
  // s, 40 s are left for it.
  updateCoroution = StartRoutine(DownloadRoutine());
}

eng::Routine GameUpdate::DownloadRoutine() {
  co_await eng::WaitFrame{};
  eng::Assets* assets = eng::Assets::Of(world());
  struct Answer {
    bool done = false, ok = false;
    std::vector<std::vector<std::string>> locators;
    std::string error;
  };
  auto update = std::make_shared<Answer>();
  assets->Updater().UpdateCatalogs(updateCatalogs,
                                   [update](bool ok, std::vector<std::vector<std::string>> locators, std::string error) {
                                     update->done = true;
                                     update->ok = ok;
                                     update->locators = std::move(locators);
                                     update->error = std::move(error);
                                   });
  auto updated = [this, update] { return update->done || TimedOut(); };
  co_await eng::WaitUntil(updated);
  if (!update->done) {
    GiveUp(eng::Format("[GameUpdate]: UpdateCatalogs faild! no answer within the {0} s time limit", updateTimeLimit));
    co_return;
  }
  if (!update->ok || !_lastName.empty()) {
    if (_lastErr.empty()) _lastErr = update->error;
    GiveUp(eng::Format("[GameUpdate]: UpdateCatalogs faild! {0} ", _lastErr));
    co_return;
  }
  co_await eng::WaitEndOfFrame{};
  SetCurState(UpdateState::VerifyVersionSuccess);
  // The locators are downloaded one after another and each reports its own progress, so the raised
  // value can drop when the next one begins.
  for (auto& keys : update->locators) {
    auto op = assets->Updater().DownloadDependencies(keys);
    while (op && !op->IsDone() && !TimedOut()) {
      DownLoadProcessChangeEvent.Raise(op->PercentComplete());
      co_await eng::WaitEndOfFrame{};
    }
    // Tests completion, not the clock, so a download that finished right at the deadline still
    // counts.
    if (op && !op->IsDone()) {
      GiveUp(eng::Format("[GameUpdate]: Download faild! not done within the {0} s time limit", updateTimeLimit));
      co_return;
    }
    if (op && !op->Succeeded()) {
      // A file that failed its check must not be used: the old content stays.
      _lastErr = op->Error();
      GiveUp(eng::Format("[GameUpdate]: Download faild! {0} ", _lastErr));
      co_return;
    }
  }
  // Reached only when no download failed or ran out of time. The closing 1 is raised even if there
  // was nothing to download, so progress listeners end on full.
  assets->ReloadCatalog();
  SetCurState(UpdateState::Finish);
  DownLoadProcessChangeEvent.Raise(1.f);
  co_await eng::WaitFrame{};
  UpdateFinished();
}

}  // namespace mc

#include "game/core/GameUpdate.h"

#include <memory>

#include "engine/assets/Assets.h"
#include "game/core/GameInitialize.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"

namespace mc {

void GameUpdate::StartGameUpdate(bool) {
  if (ResourceManager* rm = ResourceManager::Instance()) {
    rm->AssetErrorEvent.Subscribe(this, [this](const std::string& op, const std::string& err) {
      _lastName = op;
      _lastErr = err;
    });
  }
  updateCoroution = StartRoutine(UpdateRoutine());
}

void GameUpdate::OnDestroyed() {
  ASingleton<GameUpdate>::OnDestroyed();
  if (ResourceManager* rm = ResourceManager::RawInstance()) rm->AssetErrorEvent.Unsubscribe(this);
}

void GameUpdate::UpdateFinished() {
  if (GameInitialize* gi = GameInitialize::Instance()) StartRoutine(gi->EnterGame());
}

eng::Routine GameUpdate::UpdateRoutine() {
  SetCurState(UpdateState::Init);
  eng::Assets* assets = eng::Assets::Of(world());
  if (!assets) {
    _lastName = "Initialize";
    _lastErr = "the world has no asset system";
  }
  co_await eng::WaitFrame{};  // initialisation completes on a later frame
  if (!_lastName.empty()) {
    SetCurState(UpdateState::Failed);
    LogUtils::LogErrorFormat("[GameUpdate]: int faild! {0} ", _lastErr);
    co_return;
  }
  co_await eng::WaitEndOfFrame{};

  SetCurState(UpdateState::VerifyVersion);
  struct Answer {
    bool done = false, ok = false;
    std::vector<std::string> ids;
    std::string error;
  };
  auto check = std::make_shared<Answer>();
  assets->Updater().CheckForCatalogUpdates([check](bool ok, std::vector<std::string> ids, std::string error) {
    check->done = true;
    check->ok = ok;
    check->ids = std::move(ids);
    check->error = std::move(error);
  });
  // Named first: GCC 12 destroys a capturing lambda written inside a co_await operand twice.
  auto checked = [check] { return check->done; };
  co_await eng::WaitUntil(checked);
  if (!check->ok || !_lastName.empty()) {
    if (_lastErr.empty()) _lastErr = check->error;
    SetCurState(UpdateState::Failed);
    LogUtils::LogErrorFormat("[GameUpdate]: CheckForCatalogUpdates faild! {0} ", _lastErr);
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
  auto updated = [update] { return update->done; };
  co_await eng::WaitUntil(updated);
  if (!update->ok || !_lastName.empty()) {
    if (_lastErr.empty()) _lastErr = update->error;
    SetCurState(UpdateState::Failed);
    LogUtils::LogErrorFormat("[GameUpdate]: UpdateCatalogs faild! {0} ", _lastErr);
    co_return;
  }
  co_await eng::WaitEndOfFrame{};
  SetCurState(UpdateState::VerifyVersionSuccess);
  for (auto& keys : update->locators) {
    auto op = assets->Updater().DownloadDependencies(keys);
    while (op && !op->IsDone()) {
      DownLoadProcessChangeEvent.Raise(op->PercentComplete());
      co_await eng::WaitEndOfFrame{};
    }
    if (op && !op->Succeeded()) {
      // A file that failed its check must not be used: the old content stays and start-up stops.
      _lastErr = op->Error();
      SetCurState(UpdateState::Failed);
      LogUtils::LogErrorFormat("[GameUpdate]: Download faild! {0} ", _lastErr);
      co_return;
    }
  }
  assets->ReloadCatalog();
  SetCurState(UpdateState::Finish);
  DownLoadProcessChangeEvent.Raise(1.f);
  co_await eng::WaitFrame{};
  UpdateFinished();
}

}  // namespace mc

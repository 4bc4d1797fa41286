/*
 * Drives a booted game from outside and reads back what it did. Waiting and tapping work by
 * advancing frames on the GameBoot they are given, so game time passes during these calls. The two
 * save helpers instead work on the static CacheResource store, shared by the whole process, and
 * empty it so that what counts is the file. A save for a test to start from has to be written
 * before its game starts.
 */
#include "tests/e2e/PlayerView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/host/DesktopHost.h"
#include "game/race/BattleManager.h"
#include "game/race/MotoScript.h"
#include "game/race/PlayerController.h"
#include "game/save/CacheResource.h"
#include "game/save/DateTimeText.h"
#include "game/save/LocalClock.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/PlayerSaveDataJson.h"
#include "game/ui/UIManager.h"

namespace e2e {

int BoxesOnBike(const mc::PlayerController* rider) {
  // No rider or no bike yet counts as zero boxes, so a test can poll this on each frame.
  if (!rider || !rider->m_moto) return 0;
  const auto& items = rider->m_moto->items;
  return static_cast<int>(std::count_if(items.begin(), items.end(), [](const eng::Ref<mc::Item>& i) {
    // The Ref is tested first because an item may be gone while its entry is still in the list.
    return i && i->type == mc::ItemType::Box;
  }));
}

bool WaitForFirstTouch(GameBoot& game, mc::BattleManager*& battle, mc::PlayerController*& rider, int maxFrames) {
  return game.RunUntil(
      [&] {
        // Looked up afresh at each check, since the manager may not exist in the first frames. On
        // a timeout both out parameters keep what the last check found, possibly null.
        battle = mc::BattleManager::RawInstance();
        rider = battle ? battle->playerControl.get() : nullptr;
        return battle && battle->curStage && rider && !rider->isReading;
      },
      maxFrames);
}

bool Visible(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
bool Visible(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }

// A failed ASSERT leaves only this function; the calling test carries on with the failure
// recorded.
void Tap(GameBoot& game, const eng::SceneObject* widget) {
  ASSERT_NE(widget, nullptr);
  // A full-screen ad takes the touches over the game: as a player does, close an interstitial
  // first (its button shows after the countdown). A video playing is waited out.
  if (auto* host = game.world.GetSystem<mc::DesktopHost>(); host && host->Covered()) {
    // The rectangle is packed as x, y, width, height, so x.z / 2 and x.w / 2 lead to its centre.
    const eng::Vec4 x = mc::DesktopHost::CloseButtonRect(static_cast<float>(eng::Screen::width),
                                                       static_cast<float>(eng::Screen::height));
    ASSERT_TRUE(game.RunUntil(
        [&] {
          const mc::HostOverlayState& o = host->Overlay();
          // Until the countdown reaches zero nothing is pressed and the frames simply run on.
          if (o.interstitialKind != 0 && o.interstitialSecondsLeft <= 0.f) {
            game.Press(x.x + x.z / 2, x.y + x.w / 2);
            game.Frame();
            game.Release(x.x + x.z / 2, x.y + x.w / 2);
            game.Frame();
          }
          return !host->Covered();
        },
        10 * 60))
        << "a full-screen ad stayed over the game";
  }
  const auto* rect = widget->GetComponent<eng::RectTransform>();
  const auto* ui = mc::UIManager::RawInstance();
  ASSERT_TRUE(rect && ui);
  const eng::UiRectF r = rect->WorldRect();
  // WorldRect is in canvas units but the finger works in window pixels. A rect at (100, 200) sized
  // 80 x 40 is tapped at canvas point (140, 220), converted.
  const eng::Vec2 at = ui->GetComponent<eng::Canvas>()->CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
  game.Press(at.x, at.y);
  game.Frame();
  game.Release(at.x, at.y);
  game.Frame();
}

void Tap(GameBoot& game, const eng::Component* widget) {
  // Also stops a null widget before it is dereferenced below.
  ASSERT_TRUE(Visible(widget));
  Tap(game, widget->gameObject());
}

nlohmann::json SavedRecord() {
  // Without this, values still in memory could hide a save that never reached the disk.
  mc::CacheResource::_data.clear();
  if (!mc::CacheResource::LoadDB()) return {};
  const auto text = mc::CacheResource::Load("SaveData");
  // Exceptions are off, so malformed text gives a discarded value instead of throwing.
  return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json{};
}

bool WriteSave(const std::string& dir, mc::PlayerSaveData record, std::chrono::minutes away) {
  // `record` is a copy, so the caller's stays unchanged. With `away` at 90 minutes, a save written
  // at 12:00 is stamped 10:30.
  record.outLineTime = mc::DateTimeText::FormatGeneral(mc::LocalClock::Now() - away);
  mc::CacheResource::SetPersistentDataPath(dir);
  mc::CacheResource::CheckCacheDir(true);
  mc::CacheResource::_data.clear();
  mc::CacheResource::Save("SaveData", mc::PlayerSaveDataJson::ToJson(record));
  const bool saved = mc::CacheResource::SaveDB(1);
  // Emptied again so the game booted next cannot find this record in memory.
  mc::CacheResource::_data.clear();
  return saved;
}

}  // namespace e2e

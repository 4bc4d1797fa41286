#pragma once
// What the end-to-end tests look at and do as a player would: the boxes on the bike, a tap on a
// widget through the platform and the pointer raycast, and the progress record as the database
// file on disk holds it.
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/GameBoot.h"

namespace eng {
class Component;
class SceneObject;
}  // namespace eng

namespace mc {
class BattleManager;
class PlayerController;
class PlayerSaveData;
}

namespace e2e {

int BoxesOnBike(const mc::PlayerController* rider);
// Runs until the first stage waits for its touch (the main panel has released the rider), filling
// in the race and its rider; false if that does not come within maxFrames.
bool WaitForFirstTouch(GameBoot& game, mc::BattleManager*& battle, mc::PlayerController*& rider, int maxFrames);
bool Visible(const eng::Component* c);
bool Visible(const eng::SceneObject* o);
// A tap in the middle of a widget: the finger goes down on one frame and up on the next.
void Tap(GameBoot& game, const eng::SceneObject* widget);
// The same on a component's object, which must be showing.
void Tap(GameBoot& game, const eng::Component* widget);
// The progress record read back from the database file: the cache is emptied and read again.
nlohmann::json SavedRecord();
// A progress record written to the database file under `dir`, as an earlier run would leave it.
// Its offline clock is set to `away` before now (by default now, so no offline bonus comes in the way).
bool WriteSave(const std::string& dir, mc::PlayerSaveData record, std::chrono::minutes away = {});

}  // namespace e2e

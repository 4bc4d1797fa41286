#pragma once
// The host activity that embeds the game: it owns ads, analytics and vibration, answers calls by
// method name, and sends its answers back to a named scene object as named messages with one
// text argument. It is a world system so that answers arrive on the main thread at the start of
// a frame, with the rest of the asynchronous work.
#include <string>

#include "engine/scene/World.h"
#include "game/host/HostValue.h"

namespace mc {

class HostActivity : public HostObject, public eng::WorldSystem {
 public:
  explicit HostActivity(eng::World& world) : world_(world) {}

  // The scene object whose components receive the answers; chosen together with the start-up
  // scene, which names the bridge object so.
  std::string receiverObject = "SDKManager";

  // Draws what the host shows over the game (ads on the desktop); called from the bridge's
  // overlay pass, so headless runs draw nothing.
  virtual void DrawOverlay() {}
  // Window pixels along the bottom that the host's banner covers now (0 without one), so the
  // game's layout can leave it room.
  virtual float BottomBannerPixels(float screenHeight) const {
    (void)screenHeight;
    return 0.f;
  }

 protected:
  // Calls the handlers named `method` on the receiver object with `arg`. Logs a warning when no
  // active object of that name exists (the answer is then lost, as on a phone).
  void SendToGame(const std::string& method, const std::string& arg);

  eng::World& world_;
};

}  // namespace mc

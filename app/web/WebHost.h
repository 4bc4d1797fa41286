#pragma once
// The host activity in a browser: every call goes to the page's host bridge (host_bridge.js),
// which shows the ads as HTML overlays, vibrates through navigator.vibrate and writes analytics
// to the console. The bridge answers later (a video ends, succeeds or fails); the answers wait
// in a queue and reach the game at the start of the next frame, as a phone's do.
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "game/host/HostActivity.h"

namespace app {

class WebHost : public mc::HostActivity {
 public:
  explicit WebHost(eng::World& world);
  ~WebHost() override;

  mc::HostResult Call(const std::string& method, const mc::HostArgs& args) override;
  void DeliverAsync() override;
  float BottomBannerPixels(float screenHeight) const override;

  // The bridge's answer (method and its one text argument), from JavaScript.
  static void Answer(std::string method, std::string arg);

 private:
  class VibratorService;
  std::shared_ptr<VibratorService> vibrator_;
};

}  // namespace app

#include "app/web/WebHost.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/scene/Application.h"
#include "engine/scene/Log.h"

// The page's side of the bridge (host_bridge.js): a call takes the method and its arguments as
// JSON and returns {"ok":true,"value":...} or {"ok":false,"error":"..."} as JSON.
EM_JS(char*, mc_bridge_call, (const char* method, const char* args), {
  var result = Module.hostBridge ? Module.hostBridge.call(UTF8ToString(method), JSON.parse(UTF8ToString(args)))
                                 : {ok: false, error: "no host bridge on the page"};
  return allocateUTF8(JSON.stringify(result));
});
EM_JS(int, mc_bridge_banner_pixels, (), { return Module.hostBridge ? Module.hostBridge.bannerPixels() : 0; });

namespace app {
namespace {

using Json = nlohmann::json;

// Answers that arrived from the page since the last frame; one host per page.
std::deque<std::pair<std::string, std::string>>& Answers() {
  static std::deque<std::pair<std::string, std::string>> answers;
  return answers;
}
WebHost* current = nullptr;

Json ToJson(const mc::HostValue& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  if (const std::int32_t* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  return nullptr;
}

mc::HostValue FromJson(const Json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return static_cast<std::int32_t>(j.get<std::int64_t>());
  if (j.is_string()) return j.get<std::string>();
  return {};
}

mc::HostResult CallBridge(const std::string& method, const mc::HostArgs& args) {
  Json list = Json::array();
  for (const mc::HostValue& a : args) list.push_back(ToJson(a));
  char* raw = mc_bridge_call(method.c_str(), list.dump().c_str());
  const Json answer = Json::parse(raw, nullptr, false);
  std::free(raw);
  if (!answer.is_object()) return mc::HostResult::Fail("host bridge: unreadable answer to " + method);
  if (!answer.value("ok", false)) return mc::HostResult::Fail(answer.value("error", std::string("host bridge error")));
  return mc::HostResult::Ok(FromJson(answer.contains("value") ? answer["value"] : Json()));
}

}  // namespace

// The "vibrator" system service: cancelling stops the page's vibration.
class WebHost::VibratorService : public mc::HostObject {
 public:
  mc::HostResult Call(const std::string& method, const mc::HostArgs&) override {
    if (method != "cancel") return mc::HostResult::Fail("NoSuchMethodError: vibrator." + method);
    return CallBridge("cancelVibrate", {});
  }
};

WebHost::WebHost(eng::World& world) : HostActivity(world), vibrator_(std::make_shared<VibratorService>()) {
  current = this;
}

WebHost::~WebHost() {
  if (current == this) current = nullptr;
}

mc::HostResult WebHost::Call(const std::string& method, const mc::HostArgs& args) {
  // Host objects do not cross into JavaScript: the one system service lives here.
  if (method == "getSystemService") {
    const std::string* name = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    if (!name) return mc::HostResult::Fail("IllegalArgumentException: getSystemService expects (string name)");
    if (*name != "vibrator") return mc::HostResult::Ok();
    return mc::HostResult::Ok(std::shared_ptr<mc::HostObject>(vibrator_));
  }
  if (method == "quit") {
    // A page cannot close its tab: the game ends its run (saving on the way) and the page
    // offers to start again.
    eng::Application::Quit();
    return mc::HostResult::Ok();
  }
  return CallBridge(method, args);
}

void WebHost::DeliverAsync() {
  auto& answers = Answers();
  while (!answers.empty()) {
    auto [method, arg] = std::move(answers.front());
    answers.pop_front();
    SendToGame(method, arg);
  }
}

float WebHost::BottomBannerPixels(float) const { return static_cast<float>(mc_bridge_banner_pixels()); }

void WebHost::Answer(std::string method, std::string arg) {
  if (!current) {
    eng::Log::Warning("Host answer " + method + " arrived with no game running");
    return;
  }
  Answers().emplace_back(std::move(method), std::move(arg));
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE void mc_web_host_answer(const char* method, const char* arg) {
  app::WebHost::Answer(method ? method : "", arg ? arg : "");
}

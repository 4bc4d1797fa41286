#pragma once
// Connection state of a TcpConnect, with the names its state log prints.

namespace mc {

enum class NetState { Disconnected = 0, Connecting = 1, Connected = 2, Droped = 3 };

constexpr const char* NetStateName(NetState state) {
  switch (state) {
    case NetState::Disconnected: return "Disconnected";
    case NetState::Connecting: return "Connecting";
    case NetState::Connected: return "Connected";
    case NetState::Droped: return "Droped";
  }
  return "Unknown";
}

}  // namespace mc

#pragma once
// What kinds of network the platform lets a program open. A browser page has fetch and
// WebSocket but no raw TCP socket, so a TCP client there cannot connect at all.
namespace eng {

#ifdef __EMSCRIPTEN__
inline constexpr bool kRawTcpSockets = false;
#else
inline constexpr bool kRawTcpSockets = true;
#endif

}  // namespace eng

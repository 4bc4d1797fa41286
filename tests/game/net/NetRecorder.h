#pragma once
// Records what a connection raises, from whichever thread raises it, and lets the test wait for
// it; also waits for log lines, which the connection writes on its I/O thread.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Log.h"
#include "game/net/TcpConnect.h"
#include "tests/game/net/TestServer.h"

namespace net_test {

struct Received {
  int length = 0;
  Bytes stream;  // what the stream held, from its position 0
  int position = -1;  // the stream's position when the event was raised
  std::thread::id thread;
};

class NetRecorder {
 public:
  explicit NetRecorder(mc::TcpConnect& connect);
  ~NetRecorder();
  NetRecorder(const NetRecorder&) = delete;
  NetRecorder& operator=(const NetRecorder&) = delete;

  // Waits until `state` has been raised `times` times in all.
  bool WaitState(mc::NetState state, int times = 1, std::chrono::milliseconds timeout = 3s);
  bool WaitMessages(std::size_t count, std::chrono::milliseconds timeout = 3s);
  bool WaitLog(const std::string& text, std::chrono::milliseconds timeout = 3s);
  std::vector<mc::NetState> States() const;
  std::vector<Received> Messages() const;
  std::size_t MessageCount() const;
  int Count(mc::NetState state) const;

 private:
  mc::TcpConnect& connect_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<mc::NetState> states_;
  std::vector<Received> messages_;
  std::vector<std::string> logs_;
  int sink_ = 0;
};

}  // namespace net_test

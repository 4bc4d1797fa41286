#pragma once
// Carries received messages from a connection's I/O thread to the main thread: the receive
// handler copies each message into the queue, and the main thread drains it once per frame.
// The connection's state needs no queue: CurNetState() may be read from any thread.
// The queue must not outlive the connection it subscribed to.
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <vector>

#include "game/net/MessageStream.h"
#include "game/net/NetMessage.h"

namespace mc {

class TcpConnect;

class NetMessageQueue {
 public:
  using Callback = std::function<void(const NetMessage&)>;

  explicit NetMessageQueue(TcpConnect& connect);
  ~NetMessageQueue();
  NetMessageQueue(const NetMessageQueue&) = delete;
  NetMessageQueue& operator=(const NetMessageQueue&) = delete;

  // Calls onMessage on the calling thread for up to maxCount waiting messages, oldest first, and
  // returns how many it handed over. Messages arriving meanwhile wait for the next drain.
  int Drain(const Callback& onMessage, int maxCount = std::numeric_limits<int>::max());
  std::size_t Pending() const;

 private:
  void OnReceive(MessageStream& stream, int length);

  TcpConnect& connect_;
  mutable std::mutex mutex_;
  std::deque<NetMessage> pending_;
  std::vector<NetMessage> draining_;  // reused between drains
};

}  // namespace mc

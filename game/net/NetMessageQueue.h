#pragma once
// Carries received messages from a connection's I/O thread to the main thread: the receive
// handler copies each message into the queue, and the main thread drains it once per frame.
// The connection's state needs no queue: CurNetState() may be read from any thread.
// The queue must not outlive the connection it subscribed to.
// It holds at most a bounded number of messages and bytes: a peer that sends faster than the
// game drains would otherwise grow it without end, so past either bound the connection is
// dropped (with a warning) and the message that did not fit is discarded. What is already
// queued can still be drained.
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

struct NetQueueLimits {
  std::size_t maxMessages = 4096;
  std::size_t maxBytes = 16u << 20;  // data bytes waiting, ids included
};

class NetMessageQueue {
 public:
  using Callback = std::function<void(const NetMessage&)>;

  explicit NetMessageQueue(TcpConnect& connect, NetQueueLimits limits = NetQueueLimits());
  ~NetMessageQueue();
  NetMessageQueue(const NetMessageQueue&) = delete;
  NetMessageQueue& operator=(const NetMessageQueue&) = delete;

  // Calls onMessage on the calling thread for up to maxCount waiting messages, oldest first, and
  // returns how many it handed over. Messages arriving meanwhile wait for the next drain.
  int Drain(const Callback& onMessage, int maxCount = std::numeric_limits<int>::max());
  std::size_t Pending() const;
  std::size_t PendingBytes() const;

 private:
  void OnReceive(MessageStream& stream, int length);

  static std::size_t SizeOf(const NetMessage& m) { return m.data.size() + 4; }

  TcpConnect& connect_;
  const NetQueueLimits limits_;
  mutable std::mutex mutex_;
  std::deque<NetMessage> pending_;
  std::size_t pendingBytes_ = 0;
  std::vector<NetMessage> draining_;  // reused between drains
};

}  // namespace mc

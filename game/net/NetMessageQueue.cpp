#include "game/net/NetMessageQueue.h"

#include <algorithm>
#include <utility>

#include "game/core/LogUtils.h"
#include "game/net/TcpConnect.h"

namespace mc {

NetMessageQueue::NetMessageQueue(TcpConnect& connect, NetQueueLimits limits) : connect_(connect), limits_(limits) {
  connect_.ReceiveMsgEvent.Subscribe(this, [this](MessageStream& stream, int length) { OnReceive(stream, length); });
}

NetMessageQueue::~NetMessageQueue() {
  // Waits for a receive handler in progress, so none runs on a destroyed queue.
  connect_.ReceiveMsgEvent.Unsubscribe(this);
}

void NetMessageQueue::OnReceive(MessageStream& stream, int length) {
  const std::size_t size = static_cast<std::size_t>(std::max(length, 0)) + 4;
  std::size_t count = 0, bytes = 0;
  {
    std::lock_guard lock(mutex_);
    count = pending_.size();
    bytes = pendingBytes_;
  }
  // Only this handler adds, so what was read above can only have shrunk since.
  if (count + 1 > limits_.maxMessages || bytes + size > limits_.maxBytes) {
    LogUtils::LogWarningFormat("Receive queue full ({0} messages, {1} bytes waiting): message {2} discarded", count,
                               bytes, stream.ReadInt32());
    connect_.NetDrop("the receive queue is full");
    return;
  }
  NetMessage message;
  message.id = stream.ReadInt32();
  message.data.resize(static_cast<std::size_t>(std::max(length, 0)));
  message.data.resize(static_cast<std::size_t>(stream.Read(message.data)));
  std::lock_guard lock(mutex_);
  pendingBytes_ += SizeOf(message);
  pending_.push_back(std::move(message));
}

int NetMessageQueue::Drain(const Callback& onMessage, int maxCount) {
  // The batch is taken out of the member so a callback that drains again cannot disturb it.
  std::vector<NetMessage> batch = std::move(draining_);
  {
    std::lock_guard lock(mutex_);
    const std::size_t n = std::min(pending_.size(), static_cast<std::size_t>(std::max(maxCount, 0)));
    for (std::size_t i = 0; i < n; ++i) {
      pendingBytes_ -= SizeOf(pending_.front());
      batch.push_back(std::move(pending_.front()));
      pending_.pop_front();
    }
  }
  // Handed over outside the lock: a callback may take its time, or close the connection, while
  // the I/O thread keeps queueing.
  for (const NetMessage& message : batch) onMessage(message);
  const int handed = static_cast<int>(batch.size());
  batch.clear();
  draining_ = std::move(batch);  // keeps its capacity for the next frame
  return handed;
}

std::size_t NetMessageQueue::PendingBytes() const {
  std::lock_guard lock(mutex_);
  return pendingBytes_;
}

std::size_t NetMessageQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace mc

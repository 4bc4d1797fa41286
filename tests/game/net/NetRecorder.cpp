/*
 * Records what a connection reports so that a test thread can wait for it. Callbacks for states,
 * messages and log lines append to lists under one mutex and then signal one condition variable.
 * The Wait methods sleep on that variable until their list satisfies the condition or the timeout
 * passes.
 */
#include "tests/game/net/NetRecorder.h"

#include <algorithm>

namespace net_test {

NetRecorder::NetRecorder(mc::TcpConnect& connect) : connect_(connect) {
  connect_.NetStateChangedEvent.Subscribe(this, [this](mc::NetState state) {
    {
      std::lock_guard lock(mutex_);
      states_.push_back(state);
    }
    changed_.notify_all();
  });
  connect_.ReceiveMsgEvent.Subscribe(this, [this](mc::MessageStream& stream, int length) {
    Received r;
    r.length = length;
    r.position = stream.Position();
    // Copied in full, so the record does not depend on the stream after the callback returns.
    r.stream.assign(stream.Data().begin(), stream.Data().end());
    r.thread = std::this_thread::get_id();
    {
      std::lock_guard lock(mutex_);
      messages_.push_back(std::move(r));
    }
    changed_.notify_all();
  });
  sink_ = eng::Log::AddSink([this](eng::LogLevel, std::string_view text) {
    {
      std::lock_guard lock(mutex_);
      logs_.emplace_back(text);
    }
    changed_.notify_all();
  });
}

// The callbacks capture this object, so they are removed before its members go. The connection
// must outlive the recorder.
NetRecorder::~NetRecorder() {
  eng::Log::RemoveSink(sink_);
  connect_.NetStateChangedEvent.Unsubscribe(this);
  connect_.ReceiveMsgEvent.Unsubscribe(this);
}

bool NetRecorder::WaitState(mc::NetState state, int times, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Counts from the start of recording, so a state already seen satisfies the wait at once.
  return changed_.wait_for(lock, timeout,
                           [&] { return std::count(states_.begin(), states_.end(), state) >= times; });
}

bool NetRecorder::WaitMessages(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return messages_.size() >= count; });
}

bool NetRecorder::WaitLog(const std::string& text, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The whole line must match, not a part of it.
  return changed_.wait_for(lock, timeout, [&] { return std::find(logs_.begin(), logs_.end(), text) != logs_.end(); });
}

std::vector<mc::NetState> NetRecorder::States() const {
  std::lock_guard lock(mutex_);
  return states_;
}

std::vector<Received> NetRecorder::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::size_t NetRecorder::MessageCount() const {
  std::lock_guard lock(mutex_);
  return messages_.size();
}

int NetRecorder::Count(mc::NetState state) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count(states_.begin(), states_.end(), state));
}

}  // namespace net_test

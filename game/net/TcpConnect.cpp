#include "game/net/TcpConnect.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <future>
#include <utility>

#include "engine/platform/NetworkAccess.h"
#include "game/core/LogUtils.h"
#include "game/net/FrameHead.h"

namespace mc {
namespace {

constexpr const char* kRemoteClosed = "远程主机关闭链接!";

}  // namespace

TcpConnect::TcpConnect()
    : _work(asio::make_work_guard(_io)),
      _connectTimer(_io),
      _frameTimer(_io),
      _receiveBuffer(NetDefine::MAX_REVEIVE_BUFFER_LENGTH),
      // Without raw sockets there is nothing for an I/O thread to do: calls run on the caller's
      // thread and a connect reports at once that it cannot be made.
      _ioThread(eng::kRawTcpSockets ? std::thread([this] { _io.run(); }) : std::thread()) {}

TcpConnect::~TcpConnect() {
  if (OnIoThread()) {
    // Joining our own thread cannot work, and carrying on would free what the running handler uses.
    LogUtils::LogError("TcpConnect destroyed from inside its own handler");
    std::abort();
  }
  // Closing quietly: nobody is left to care about a state event of a connection being destroyed.
  RunOnIo([this] {
    _connectGen.fetch_add(1);
    DiscardSocket();
  });
  _work.reset();
  _io.stop();
  if (_ioThread.joinable()) _ioThread.join();
}

template <class F>
void TcpConnect::RunOnIo(F&& work) {
  if (OnIoThread() || !_ioThread.joinable()) {
    work();
    return;
  }
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  asio::post(_io, [&] {
    try {
      work();
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  finished.get();
}

void TcpConnect::SetIpAddress(std::string ip, int port) {
  RunOnIo([&] {
    _serverDomainName = std::move(ip);
    _serverPort = port;
  });
}

void TcpConnect::StartConnect() {
  RunOnIo([this] { DoStartConnect(); });
}

void TcpConnect::CloseConnect() {
  RunOnIo([this] { DoCloseConnect(); });
}

void TcpConnect::NetDrop(const std::string& error) {
  RunOnIo([&] { Drop(error); });
}

void TcpConnect::CurNetState(NetState value) {
  RunOnIo([&] { SetState(value); });
}

void TcpConnect::NoDelay(bool value) {
  RunOnIo([&] { DoNoDelay(value, false); });
}

void TcpConnect::SetState(NetState value) {
  if (_curNetState.load() == value) return;
  _curNetState.store(value);
  NetStateChangedEvent.Raise(value);
  LogUtils::LogFormat("TcpConnect.CurNetState: {0}", NetStateName(value));
}

void TcpConnect::Drop(const std::string& error) {
  SetState(NetState::Droped);
  LogUtils::LogWarningFormat("Network dropped, error: {0}", error);
}

void TcpConnect::DoNoDelay(bool value, bool force) {
  if (value == _noDelay.load() && !force) return;
  _noDelay.store(value);
  // Stored either way: the next socket gets it. A socket the peer already reset refuses the
  // option, which changes nothing about the connection, so that error is not a drop.
  asio::error_code ignored;
  if (_socket) _socket->set_option(tcp::no_delay(value), ignored);
}

void TcpConnect::DiscardSocket() {
  asio::error_code ignored;
  _connectTimer.cancel();
  EndFrameDeadline();
  _connectPending = false;
  ClearSendQueue();
  _socketConnected.store(false);
  if (_socket) {
    _socket->close(ignored);
    _socket.reset();
  }
}

void TcpConnect::DoStartConnect() {
  if (!eng::kRawTcpSockets) {
    Drop("TCP is not available on this platform (a browser gives no raw TCP sockets); the connection stays closed");
    return;
  }
  const NetState state = _curNetState.load();
  if (state == NetState::Connecting || state == NetState::Connected) {
    LogUtils::LogWarning("Tcp is already connected");
    return;
  }
  // A socket left from a drop is replaced, not leaked; its pending completions become stale.
  const unsigned gen = _connectGen.fetch_add(1) + 1;
  DiscardSocket();
  SetState(NetState::Connecting);
  _sendMsgCount.store(0);
  _receivedMsgCount.store(0);
  // A handler of the state event may already have closed or restarted the connection.
  if (gen != _connectGen.load()) return;

  asio::error_code ec;
  tcp::resolver resolver(_io);
  const tcp::resolver::results_type addresses = resolver.resolve(_serverDomainName, "", ec);
  if (!ec && addresses.empty()) ec = asio::error::host_not_found;
  if (!ec && (_serverPort < 0 || _serverPort > 65535)) ec = asio::error::invalid_argument;
  if (ec) {
    Drop(ec.message());
    return;
  }
  tcp::endpoint endpoint = addresses.begin()->endpoint();
  endpoint.port(static_cast<unsigned short>(_serverPort));

  auto socket = std::make_shared<tcp::socket>(_io);
  socket->open(endpoint.protocol(), ec);
  if (!ec) socket->set_option(asio::socket_base::receive_buffer_size(RECEIVE_BUFFER_SIZE), ec);
  if (ec) {
    Drop(ec.message());
    return;
  }
  _socket = std::move(socket);
  // Applied to every new socket, even when the stored value is already true.
  DoNoDelay(true, true);

  _connectPending = true;
  _socket->async_connect(endpoint,
                         [this, gen, keep = _socket](const asio::error_code& e) { OnConnect(gen, e); });
  _connectTimer.expires_after(std::chrono::milliseconds(TCP_CONNECT_TIMEOUT));
  _connectTimer.async_wait([this, gen](const asio::error_code& e) { OnConnectTimeout(gen, e); });
}

void TcpConnect::OnConnect(unsigned gen, const asio::error_code& ec) {
  // A completion of a socket that was closed or replaced since carries nothing for us.
  if (gen != _connectGen.load() || !_socket) return;
  _connectPending = false;
  _connectTimer.cancel();
  if (ec) {
    Drop(ec.message());
    return;
  }
  _socketConnected.store(true);
  SetState(NetState::Connected);
  ReceiveHead(gen);
}

void TcpConnect::OnConnectTimeout(unsigned gen, const asio::error_code& ec) {
  // The pending connect is left running: if it still succeeds the connection becomes Connected.
  if (ec || gen != _connectGen.load() || !_connectPending) return;
  Drop("Tcp connect timeout!");
}

void TcpConnect::ReceiveHead(unsigned gen) {
  if (!Live(gen)) return;
  _bufferInfo = {4, 0};
  ReceiveHeadRest(gen);
}

void TcpConnect::ReceiveHeadRest(unsigned gen) {
  if (!_socket) {
    Drop("Receive message head failed");
    return;
  }
  try {
    const auto offset = static_cast<std::size_t>(_bufferInfo.readSize);
    _socket->async_read_some(
        asio::buffer(_tcpHeadBuffer.data() + offset, _tcpHeadBuffer.size() - offset),
        [this, gen, keep = _socket](const asio::error_code& e, std::size_t n) { OnReceiveHead(gen, e, n); });
  } catch (const std::exception&) {
    Drop("Receive message head failed");
  }
}

// The shared end of a head or body read: drops on an error or the remote's close, else adds the
// bytes to the frame being read.
bool TcpConnect::CountRead(const asio::error_code& ec, std::size_t n) {
  if (ec == asio::error::eof) {
    Drop(kRemoteClosed);
    return false;
  }
  if (ec) {
    _socketConnected.store(false);
    Drop(ec.message());
    return false;
  }
  _bufferInfo.readSize += static_cast<int>(n);
  if (n == 0) {
    Drop(kRemoteClosed);
    return false;
  }
  return true;
}

void TcpConnect::OnReceiveHead(unsigned gen, const asio::error_code& ec, std::size_t n) {
  if (!Live(gen)) return;
  if (!CountRead(ec, n)) return;
  // The frame's first bytes: from here it has a deadline to arrive whole.
  if (_bufferInfo.readSize == static_cast<int>(n)) StartFrameDeadline(gen);
  if (_bufferInfo.readSize < 4) {
    ReceiveHeadRest(gen);
    return;
  }
  const std::int32_t size = FrameHead::GetInt32(_tcpHeadBuffer.data());
  const bool receivable = FrameHead::ReceivableLength(size);
  _bufferInfo = {receivable ? size + 4 : 0, 0};
  if (!receivable) {
    Drop(eng::Format("Invalid Message size: {0}!", size));
    return;
  }
  ReceiveBodyRest(gen);
}

void TcpConnect::ReceiveBodyRest(unsigned gen) {
  if (!_socket) {
    Drop("Receive message failed");
    return;
  }
  try {
    const auto offset = static_cast<std::size_t>(_bufferInfo.readSize);
    const auto count = static_cast<std::size_t>(_bufferInfo.bufferSize) - offset;
    _socket->async_read_some(
        asio::buffer(_receiveBuffer.data() + offset, count),
        [this, gen, keep = _socket](const asio::error_code& e, std::size_t n) { OnReceiveBody(gen, e, n); });
  } catch (const std::exception&) {
    Drop("Receive message failed");
  }
}

void TcpConnect::OnReceiveBody(unsigned gen, const asio::error_code& ec, std::size_t n) {
  if (!Live(gen)) return;
  if (!CountRead(ec, n)) return;
  if (_bufferInfo.readSize < _bufferInfo.bufferSize) {
    ReceiveBodyRest(gen);
    return;
  }
  EndFrameDeadline();
  // Counted before the event so a consumer that has seen a message also sees it counted.
  _receivedMsgCount.fetch_add(1);
  MessageStream stream(std::span<const std::uint8_t>(_receiveBuffer.data(), _bufferInfo.readSize));
  ReceiveMsgEvent.Raise(stream, _bufferInfo.readSize - 4);
  ReceiveHead(gen);
}

void TcpConnect::SendMessage(int id_, std::span<const std::uint8_t> data_) {
  if (_curNetState.load() != NetState::Connected) {
    LogUtils::LogWarning("Send message  failed, tcp not connected!");
    return;
  }
  const std::size_t total = data_.size() + FrameHead::kSize;
  if (total >= static_cast<std::size_t>(NetDefine::MAX_SEND_BUFFER_LENGTH)) {
    LogUtils::LogWarningFormat("Message size {0} exceed the MAX_SEND_BUFFER_LENGTH {1}!", total,
                               NetDefine::MAX_SEND_BUFFER_LENGTH);
    return;
  }
  // A frame with no data is one the receiving end drops the connection for (ours does too).
  if (!FrameHead::SendableLength(static_cast<std::int64_t>(data_.size()))) {
    LogUtils::LogWarningFormat("Message {0} has no data: a peer drops empty frames, nothing sent", id_);
    return;
  }
  // Each frame is assembled in its own buffer, which then travels with the write: no buffer is
  // shared between a sender and a write still in flight.
  std::vector<std::uint8_t> frame(total);
  FrameHead::PutInt32(frame.data(), static_cast<std::int32_t>(data_.size()));
  FrameHead::PutInt32(frame.data() + 4, id_);
  std::copy(data_.begin(), data_.end(), frame.begin() + FrameHead::kSize);
  if (QueueSend(_connectGen.load(), std::move(frame))) _sendMsgCount.fetch_add(1);
}

void TcpConnect::SendMessage(std::span<const std::uint8_t> data, int length) {
  if (length < 0 || static_cast<std::size_t>(length) > data.size()) {
    LogUtils::LogWarningFormat("Send length {0} is outside the {1}-byte buffer, nothing sent", length,
                               data.size());
    return;
  }
  if (length == 0) return;  // nothing to send; a zero-byte write would read as a failed send
  (void)QueueSend(_connectGen.load(), std::vector<std::uint8_t>(data.begin(), data.begin() + length));
}

bool TcpConnect::QueueSend(unsigned gen, std::vector<std::uint8_t> frame) {
  const std::size_t size = frame.size();
  // A peer that does not read would otherwise have the queue take all memory (3 GB in 3 s).
  if (_queuedFrames.load() >= static_cast<std::size_t>(NetDefine::MAX_SEND_QUEUE_MESSAGES) ||
      _queuedBytes.load() + size > static_cast<std::size_t>(NetDefine::MAX_SEND_QUEUE_BYTES)) {
    LogUtils::LogWarningFormat("Send queue full ({0} messages, {1} bytes wait for the peer); {2} bytes not sent",
                               _queuedFrames.load(), _queuedBytes.load(), size);
    return false;
  }
  _queuedBytes.fetch_add(size);
  _queuedFrames.fetch_add(1);
  asio::post(_io, [this, gen, frame = std::move(frame)]() mutable {
    // Meant for a connection that has since been closed or replaced: it has no one to go to.
    if (gen != _connectGen.load() || !_socket) {
      _queuedBytes.fetch_sub(frame.size());
      _queuedFrames.fetch_sub(1);
      if (gen == _connectGen.load()) Drop(asio::error_code(asio::error::not_connected).message());
      return;
    }
    _sendQueue.push_back(std::move(frame));
    if (!_writing) WriteNext(gen);
  });
  return true;
}

void TcpConnect::ClearSendQueue() {
  for (const auto& frame : _sendQueue) _queuedBytes.fetch_sub(frame.size());
  _queuedFrames.fetch_sub(_sendQueue.size());
  _sendQueue.clear();
  _writing = false;
}

void TcpConnect::StartFrameDeadline(unsigned gen) {
  const unsigned serial = ++_frameSerial;
  _frameTimer.expires_after(std::chrono::milliseconds(_partialFrameTimeout.load()));
  _frameTimer.async_wait([this, gen, serial](const asio::error_code& ec) {
    // Cancelled, or the frame it was for is complete (or the connection is another one now).
    if (ec || serial != _frameSerial || !Live(gen)) return;
    Drop(eng::Format("Receive message timed out: a frame was not complete {0} ms after its first byte!",
                     _partialFrameTimeout.load()));
  });
}

void TcpConnect::EndFrameDeadline() {
  ++_frameSerial;
  _frameTimer.cancel();
}

void TcpConnect::WriteNext(unsigned gen) {
  if (_sendQueue.empty()) {
    _writing = false;
    return;
  }
  _writing = true;
  // Everything queued so far goes out in one gathered write, in order: a burst of small
  // messages costs one system call instead of one each.
  _sendBatch.clear();
  for (const auto& frame : _sendQueue) {
    if (_sendBatch.size() == kMaxBatch) break;
    _sendBatch.emplace_back(asio::buffer(frame));
  }
  try {
    asio::async_write(*_socket, _sendBatch,
                      [this, gen, keep = _socket, count = _sendBatch.size()](
                          const asio::error_code& e, std::size_t n) { OnSend(gen, count, e, n); });
  } catch (const std::exception& e) {
    ClearSendQueue();
    Drop(e.what());
  }
}

void TcpConnect::OnSend(unsigned gen, std::size_t frames, const asio::error_code& ec, std::size_t n) {
  if (gen != _connectGen.load()) return;
  if (_curNetState.load() != NetState::Connected) {
    // Writes stop with the connection; a reconnect starts with an empty queue.
    ClearSendQueue();
    return;
  }
  if (ec) {
    ClearSendQueue();
    _socketConnected.store(false);
    Drop(ec.message());
    return;
  }
  if (n == 0) {
    ClearSendQueue();
    Drop("Failed to send msg.");
    return;
  }
  for (std::size_t i = 0; i < frames; ++i) _queuedBytes.fetch_sub(_sendQueue[i].size());
  _queuedFrames.fetch_sub(frames);
  _sendQueue.erase(_sendQueue.begin(), _sendQueue.begin() + static_cast<std::ptrdiff_t>(frames));
  WriteNext(gen);
}

void TcpConnect::DoCloseConnect() {
  if (!_socket || _curNetState.load() == NetState::Disconnected) return;
  const unsigned gen = _connectGen.fetch_add(1) + 1;
  SetState(NetState::Disconnected);
  // A handler of the state event may already have started a new connection on a new socket.
  if (gen != _connectGen.load() || !_socket) return;
  asio::error_code ec;
  if (_socketConnected.load()) {
    asio::error_code shutdownError;
    _socket->shutdown(tcp::socket::shutdown_both, shutdownError);
    // The peer may have reset the connection already; there is nothing left to shut down then.
    if (shutdownError != asio::error::not_connected) ec = shutdownError;
  }
  _connectTimer.cancel();
  EndFrameDeadline();
  _connectPending = false;
  ClearSendQueue();
  _socketConnected.store(false);
  asio::error_code closeError;
  _socket->close(closeError);
  _socket.reset();
  if (!ec) ec = closeError;
  if (ec) Drop(ec.message());
}

}  // namespace mc

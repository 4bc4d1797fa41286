#pragma once
// A client connection exchanging length-prefixed messages with a server over TCP.
//
// Frame, both directions: N (int32, big-endian, data length), the message id (int32, big-endian),
// then N data bytes. ReceiveMsgEvent gets a stream holding the id and the data, and N.
//
// Threading: each connection owns one Asio I/O thread. Every completion (connect, receive, send,
// connect time-out) runs there, and so does every state change, so both events are always raised
// on that thread — never on the caller's. StartConnect, CloseConnect, NetDrop and the setters may
// be called from any thread, including from inside a handler: from another thread they hand the
// work to the I/O thread and wait for it, so on return the work (and its state event) is done.
// SendMessage only frames the message on the caller's thread and queues the write; writes go out
// one after another in call order. What waits for the socket is bounded (NetDefine): past the
// bound a send is refused with a warning. A frame must arrive whole within a deadline of its
// first byte, or the connection drops. Handlers that touch main-thread objects hand the message over
// (NetMessageQueue does that); a handler must not wait for a thread that is itself waiting on this
// connection. The connection must not be destroyed from inside one of its own handlers.
#include <array>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "game/net/BufferInfo.h"
#include "game/net/MessageStream.h"
#include "game/net/NetDefine.h"
#include "game/net/NetEvent.h"
#include "game/net/NetState.h"

namespace mc {

class TcpConnect {
 public:
  static constexpr int TCP_CONNECT_TIMEOUT = 5000;      // milliseconds
  static constexpr int RECEIVE_BUFFER_SIZE = 10485760;  // socket option, 10 MiB

  // A complete message: the stream at position 0 (id, then data) and the data length. The stream
  // views the receive buffer: consume it before returning.
  NetEvent<MessageStream&, int> ReceiveMsgEvent;
  NetEvent<NetState> NetStateChangedEvent;

  TcpConnect();
  ~TcpConnect();
  TcpConnect(const TcpConnect&) = delete;
  TcpConnect& operator=(const TcpConnect&) = delete;

  void SetIpAddress(std::string ip, int port);
  void StartConnect();
  void CloseConnect();
  // Frames data_ under id_ and sends it; refused with a warning when not connected or too long.
  void SendMessage(int id_, std::span<const std::uint8_t> data_);
  // Sends the first `length` bytes of an already framed buffer.
  void SendMessage(std::span<const std::uint8_t> data, int length);

  bool NoDelay() const { return _noDelay.load(); }
  void NoDelay(bool value);
  NetState CurNetState() const { return _curNetState.load(); }
  void CurNetState(NetState value);
  bool IsConnected() const { return _socketConnected.load(); }
  int ReceivedMessageCount() const { return _receivedMsgCount.load(); }
  // Bytes of frames handed to SendMessage that the socket has not taken yet.
  std::size_t QueuedSendBytes() const { return _queuedBytes.load(); }
  // From a frame's first byte to its last; NetDefine::PARTIAL_FRAME_TIMEOUT unless set.
  void PartialFrameTimeout(std::chrono::milliseconds timeout) { _partialFrameTimeout.store(timeout.count()); }
  // Marks the connection dropped and logs why; the socket stays open until CloseConnect.
  void NetDrop(const std::string& error);

 private:
  using tcp = asio::ip::tcp;

  template <class F>
  void RunOnIo(F&& work);
  bool OnIoThread() const { return std::this_thread::get_id() == _ioThread.get_id(); }
  // Any state change and its event happen here, on the I/O thread.
  void SetState(NetState value);
  void Drop(const std::string& error);
  void DoStartConnect();
  void DoCloseConnect();
  void DoNoDelay(bool value, bool force);
  void DiscardSocket();

  void OnConnect(unsigned gen, const asio::error_code& ec);
  void OnConnectTimeout(unsigned gen, const asio::error_code& ec);
  void ReceiveHead(unsigned gen);
  void ReceiveHeadRest(unsigned gen);
  void OnReceiveHead(unsigned gen, const asio::error_code& ec, std::size_t n);
  void ReceiveBodyRest(unsigned gen);
  void OnReceiveBody(unsigned gen, const asio::error_code& ec, std::size_t n);
  bool CountRead(const asio::error_code& ec, std::size_t n);
  // False (with a warning) when the frame would overfill the send queue.
  bool QueueSend(unsigned gen, std::vector<std::uint8_t> frame);
  void ClearSendQueue();
  void StartFrameDeadline(unsigned gen);
  void EndFrameDeadline();
  void WriteNext(unsigned gen);
  void OnSend(unsigned gen, std::size_t frames, const asio::error_code& ec, std::size_t n);
  bool Live(unsigned gen) const {
    return gen == _connectGen.load() && _curNetState.load() == NetState::Connected;
  }

  // Declared first so it is destroyed last: pending handlers die with it.
  asio::io_context _io;
  asio::executor_work_guard<asio::io_context::executor_type> _work;
  // Shared with the handlers of its pending operations: a composed write that has a step
  // completed but not yet run carries on with the socket after a close replaced ours, and it
  // must find a closed socket there, not freed memory.
  std::shared_ptr<tcp::socket> _socket;
  asio::steady_timer _connectTimer;
  asio::steady_timer _frameTimer;
  unsigned _frameSerial = 0;  // which frame the deadline is for
  std::atomic<long long> _partialFrameTimeout = NetDefine::PARTIAL_FRAME_TIMEOUT;

  std::atomic<bool> _noDelay = false;
  std::string _serverDomainName;
  int _serverPort = 0;
  std::atomic<NetState> _curNetState = NetState::Disconnected;
  std::atomic<bool> _socketConnected = false;
  // Each StartConnect opens a new generation; completions of an older socket are ignored.
  std::atomic<unsigned> _connectGen = 0;
  bool _connectPending = false;

  std::array<std::uint8_t, 4> _tcpHeadBuffer{};
  std::vector<std::uint8_t> _receiveBuffer;
  BufferInfo _bufferInfo;

  // Frames waiting for the socket; the front one is being written.
  std::deque<std::vector<std::uint8_t>> _sendQueue;
  static constexpr std::size_t kMaxBatch = 64;
  std::vector<asio::const_buffer> _sendBatch;  // the frames of the write in flight
  bool _writing = false;
  // Frames accepted by SendMessage and not yet written, counted from the caller's thread on.
  std::atomic<std::size_t> _queuedBytes = 0;
  std::atomic<std::size_t> _queuedFrames = 0;

  std::atomic<int> _sendMsgCount = 0;
  std::atomic<int> _receivedMsgCount = 0;

  std::thread _ioThread;  // started last, once everything it touches exists
};

}  // namespace mc

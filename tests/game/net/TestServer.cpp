/*
 * Sockets are touched on the thread that runs io_: callers post work there and block on a promise
 * until it is done. Accept and ReadMore re-arm themselves from their own handlers, and what they
 * collect goes under mutex_ and is announced on changed_, which the timed waits sleep on. The
 * listener at the end runs no handlers at all, and the frame builders are plain byte functions.
 */
#include "tests/game/net/TestServer.h"

#include <future>

namespace net_test {

using asio::ip::tcp;

TestServer::TestServer()
    : work_(asio::make_work_guard(io_)), acceptor_(io_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
  // Port 0 lets the system choose, so the real number is read back here. The first accept is
  // queued before the thread starts.
  port_ = acceptor_.local_endpoint().port();
  Accept();
  thread_ = std::thread([this] { io_.run(); });
}

TestServer::~TestServer() {
  Run([this] {
    asio::error_code ignored;
    acceptor_.close(ignored);
    if (client_) client_->close(ignored);
    // With client_ empty, a cancelled read that still gets to run fails the newest-client check
    // and touches nothing.
    client_.reset();
  });
  work_.reset();
  io_.stop();
  thread_.join();
}

// Waiting for the posted work keeps the captured references valid. Calling this from the I/O
// thread would deadlock.
template <class F>
void TestServer::Run(F&& work) {
  std::promise<void> done;
  auto finished = done.get_future();
  asio::post(io_, [&] {
    work();
    done.set_value();
  });
  finished.wait();
}

void TestServer::Accept() {
  acceptor_.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
    if (ec) return;
    auto s = std::make_shared<tcp::socket>(std::move(socket));
    s->set_option(tcp::no_delay(true));
    client_ = s;
    {
      // Each new client starts with no bytes and an open peer, so anything unread from the
      // previous one is gone; accepted_ keeps counting across reconnects.
      std::lock_guard lock(mutex_);
      ++accepted_;
      received_.clear();
      peerClosed_ = false;
    }
    changed_.notify_all();
    ReadMore(s);
    Accept();
  });
}

void TestServer::ReadMore(std::shared_ptr<tcp::socket> socket) {
  socket->async_read_some(asio::buffer(chunk_), [this, socket](const asio::error_code& ec, std::size_t n) {
    // Without this check, the end of a replaced connection would mark the new one as closed.
    if (socket != client_) return;  // an older client
    {
      std::lock_guard lock(mutex_);
      if (ec) {
        peerClosed_ = true;
      } else {
        received_.insert(received_.end(), chunk_.begin(), chunk_.begin() + static_cast<std::ptrdiff_t>(n));
      }
    }
    changed_.notify_all();
    if (!ec) ReadMore(socket);
  });
}

bool TestServer::WaitAccepted(int count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return accepted_ >= count; });
}

int TestServer::Accepted() const {
  std::lock_guard lock(mutex_);
  return accepted_;
}

bool TestServer::Write(const Bytes& bytes, std::size_t piece) {
  // Zero means one piece. 19 bytes in pieces of 3 go out as six writes of 3 and one of 1.
  if (piece == 0) piece = bytes.size();
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::size_t n = std::min(piece, bytes.size() - at);
    std::promise<bool> done;
    auto written = done.get_future();
    asio::post(io_, [&] {
      if (!client_) {
        done.set_value(false);
        return;
      }
      asio::async_write(*client_, asio::buffer(bytes.data() + at, n),
                        [&](const asio::error_code& ec, std::size_t) { done.set_value(!ec); });
    });
    if (!written.get()) return false;
    // The only way to make the client's reads see separate pieces is to let each one go first.
    if (n < bytes.size()) std::this_thread::sleep_for(2ms);
  }
  return true;
}

std::optional<Bytes> TestServer::Read(std::size_t n, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // On a timeout the bytes that did arrive stay buffered for a later call.
  if (!changed_.wait_for(lock, timeout, [&] { return received_.size() >= n; })) return std::nullopt;
  Bytes out(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(n));
  received_.erase(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(n));
  return out;
}

std::size_t TestServer::Buffered() const {
  std::lock_guard lock(mutex_);
  return received_.size();
}

void TestServer::CloseClient() {
  Run([this] {
    asio::error_code ignored;
    if (client_) client_->close(ignored);
  });
}

bool TestServer::WaitPeerClosed(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return peerClosed_; });
}

SilentListener::SilentListener() : acceptor_(io_), filler_(io_) {
  const tcp::endpoint any(asio::ip::address_v4::loopback(), 0);
  acceptor_.open(any.protocol());
  acceptor_.bind(any);
  // A backlog of 0 still queues one connection; the filler takes that place and nobody accepts,
  // so the kernel drops every later connect's handshake and the client keeps waiting.
  acceptor_.listen(0);
  port_ = acceptor_.local_endpoint().port();
  filler_.connect(acceptor_.local_endpoint());
}

Bytes Int32(std::int32_t value) {
  // Unsigned shifts give the high byte first: -2 becomes FF FF FF FE.
  const auto v = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

Bytes Frame(int id, const Bytes& data) {
  // The length counts the data alone, so 3 data bytes make an 11-byte frame that starts 0 0 0 3.
  Bytes out = Int32(static_cast<std::int32_t>(data.size()));
  const Bytes idBytes = Int32(id);
  out.insert(out.end(), idBytes.begin(), idBytes.end());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace net_test

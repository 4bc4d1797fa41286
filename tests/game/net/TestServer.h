#pragma once
// A loopback server for the connection tests, on its own Asio thread: accepts clients on
// 127.0.0.1 at an ephemeral port, collects what the newest client sends, and writes raw bytes
// to it. Every wait has a time limit so a fault fails the test instead of hanging it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <asio.hpp>

namespace net_test {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

class TestServer {
 public:
  TestServer();
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int Port() const { return port_; }
  // Waits until `count` clients in total have been accepted.
  bool WaitAccepted(int count = 1, std::chrono::milliseconds timeout = 3s);
  int Accepted() const;
  // Writes to the newest client; pieces of `piece` bytes are flushed one by one with a short
  // pause, so the client sees them arrive separately. Returns false if the write failed.
  bool Write(const Bytes& bytes, std::size_t piece = 0);
  // Takes exactly n bytes that the client sent, or nothing if they do not arrive in time.
  std::optional<Bytes> Read(std::size_t n, std::chrono::milliseconds timeout = 3s);
  std::size_t Buffered() const;
  // Closes the newest client's socket.
  void CloseClient();
  // Waits until the newest client has closed its end (end of stream or an error).
  bool WaitPeerClosed(std::chrono::milliseconds timeout = 3s);

 private:
  void Accept();
  void ReadMore(std::shared_ptr<asio::ip::tcp::socket> socket);
  template <class F>
  void Run(F&& work);

  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  asio::ip::tcp::acceptor acceptor_;
  int port_ = 0;
  std::shared_ptr<asio::ip::tcp::socket> client_;
  std::array<std::uint8_t, 65536> chunk_{};

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int accepted_ = 0;
  Bytes received_;
  bool peerClosed_ = false;

  std::thread thread_;
};

// A listening socket whose accept queue is already full: a connect to it gets no answer.
class SilentListener {
 public:
  SilentListener();
  int Port() const { return port_; }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  asio::ip::tcp::socket filler_;
  int port_ = 0;
};

// A frame as the connection puts it on the wire: N, the id, then N data bytes.
Bytes Frame(int id, const Bytes& data);
Bytes Int32(std::int32_t value);

}  // namespace net_test

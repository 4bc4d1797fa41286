/*
 * Lets a test fetch real files over a loopback socket and check afterwards which paths were asked
 * for. The constructor binds a free port, queues an accept and starts a thread that runs the
 * handlers. An accepted socket becomes a Session, which reads up to the blank line ending the
 * headers, gets the whole response from Respond and shuts the socket down once it is written. The
 * request list is shared between that thread and the test, under mutex_.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for the content tests: serves the
// files of one folder, answers 404 otherwise, and records what was asked. One request per
// connection; runs on its own thread until destroyed.
#include <asio.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class HttpTestServer {
 public:
  explicit HttpTestServer(std::filesystem::path root)
      : root_(std::move(root)), acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    // Queued before the thread starts, because run() returns as soon as the io_context has no work
    // left.
    Accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~HttpTestServer() {
    // stop() makes run() return although an accept is still pending; the join then keeps the
    // members alive until the last handler is done.
    io_.stop();
    thread_.join();
  }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  unsigned short Port() const { return acceptor_.local_endpoint().port(); }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(Port()) + path; }

  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // Kept alive by the shared_ptr captured in its handlers, and with it the buffers, which asio
  // uses without copying.
  struct Session : std::enable_shared_from_this<Session> {
    Session(asio::ip::tcp::socket s, HttpTestServer& server) : socket(std::move(s)), owner(server) {}
    asio::ip::tcp::socket socket;
    HttpTestServer& owner;
    asio::streambuf in;
    std::string out;

    void Start() {
      auto self = shared_from_this();
      asio::async_read_until(socket, in, "\r\n\r\n", [self](std::error_code ec, std::size_t) {
        if (!ec) self->Answer();
      });
    }
    void Answer() {
      std::istream req(&in);
      std::string method, path;
      req >> method >> path;
      path = Decode(path);
      out = owner.Respond(method, path);
      auto self = shared_from_this();
      asio::async_write(socket, asio::buffer(out), [self](std::error_code, std::size_t) {
        std::error_code ignored;
        self->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      });
    }
  };

  static std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      // In "/ui/extra%20panel.json" the two digits after the percent sign are hex 20, that is 32,
      // a space.
      if (s[i] == '%' && i + 2 < s.size()) {
        out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
        i += 2;
      } else {
        out.push_back(s[i]);
      }
    }
    return out;
  }

  std::string Respond(const std::string& method, const std::string& path) {
    std::lock_guard lock(mutex_);
    requests_.push_back(path);
    // The leading slash is dropped because joining root_ with an absolute path would discard
    // root_.
    const std::filesystem::path file = root_ / path.substr(path.empty() ? 0 : 1);
    std::ifstream in(file, std::ios::binary);
    if (method != "GET" || path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file) || !in)
      return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    std::stringstream body;
    body << in.rdbuf();
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           std::to_string(body.str().size()) + "\r\nConnection: close\r\n\r\n" + body.str();
  }

  void Accept() {
    acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket s) {
      if (!ec) std::make_shared<Session>(std::move(s), *this)->Start();
      Accept();
    });
  }

  std::filesystem::path root_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};

}  // namespace testing_support

// Messages per second and median round trip of the TCP message connection against an echo
// server on loopback, for small (64-byte) and large (16-KiB) messages. The server runs in this
// process on its own Asio thread and sends every byte straight back, so each echoed frame is a
// valid frame for the client. Counts are bounded: the run takes a few seconds.
#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "engine/scene/Log.h"
#include "game/net/TcpConnect.h"

namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

class EchoServer {
 public:
  EchoServer() : acceptor_(io_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    Accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~EchoServer() {
    asio::post(io_, [this] {
      asio::error_code ignored;
      acceptor_.close(ignored);
      for (auto& s : sessions_) s->socket.close(ignored);
    });
    thread_.join();  // run() returns once every socket has been closed
  }
  int Port() const { return acceptor_.local_endpoint().port(); }

 private:
  struct Session {
    explicit Session(tcp::socket s) : socket(std::move(s)) {}
    tcp::socket socket;
    std::array<std::uint8_t, 65536> buffer{};
  };
  void Accept() {
    acceptor_.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
      if (ec) return;
      socket.set_option(tcp::no_delay(true));
      sessions_.push_back(std::make_shared<Session>(std::move(socket)));
      Echo(sessions_.back());
      Accept();
    });
  }
  void Echo(const std::shared_ptr<Session>& s) {
    s->socket.async_read_some(asio::buffer(s->buffer), [this, s](const asio::error_code& ec, std::size_t n) {
      if (ec) return;
      asio::async_write(s->socket, asio::buffer(s->buffer.data(), n),
                        [this, s](const asio::error_code& e, std::size_t) {
                          if (!e) Echo(s);
                        });
    });
  }

  asio::io_context io_;
  tcp::acceptor acceptor_;
  std::vector<std::shared_ptr<Session>> sessions_;
  std::thread thread_;
};

// Counts echoed messages and lets the main thread wait for a given total.
class EchoCounter {
 public:
  explicit EchoCounter(mc::TcpConnect& c) : connect_(c) {
    connect_.ReceiveMsgEvent.Subscribe(this, [this](mc::MessageStream&, int) {
      {
        std::lock_guard lock(mutex_);
        ++received_;
      }
      changed_.notify_one();
    });
  }
  ~EchoCounter() { connect_.ReceiveMsgEvent.Unsubscribe(this); }
  bool WaitFor(long total) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return received_ >= total; });
  }

 private:
  mc::TcpConnect& connect_;
  std::mutex mutex_;
  std::condition_variable changed_;
  long received_ = 0;
};

struct Figures {
  double messagesPerSecond = 0;
  double medianRoundTripUs = 0;
  bool ok = false;
};

Figures Measure(mc::TcpConnect& connect, EchoCounter& counter, long& expected, std::size_t size, int roundTrips,
                int streamed, int window) {
  Figures f;
  const std::vector<std::uint8_t> data(size, 0x5A);

  // Round trip: one message in flight at a time.
  std::vector<double> trips;
  trips.reserve(static_cast<std::size_t>(roundTrips));
  for (int i = 0; i < roundTrips; ++i) {
    const auto start = Clock::now();
    connect.SendMessage(i, data);
    if (!counter.WaitFor(++expected)) return f;
    trips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::nth_element(trips.begin(), trips.begin() + static_cast<std::ptrdiff_t>(trips.size() / 2), trips.end());
  f.medianRoundTripUs = trips[trips.size() / 2];

  // Throughput: keep up to `window` messages in flight, as a chatty client would.
  const auto start = Clock::now();
  const long base = expected;
  for (int sent = 0; sent < streamed; ++sent) {
    if (sent >= window && !counter.WaitFor(base + sent - window + 1)) return f;
    connect.SendMessage(sent, data);
  }
  expected = base + streamed;
  if (!counter.WaitFor(expected)) return f;
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  f.messagesPerSecond = streamed / seconds;
  f.ok = true;
  return f;
}

}  // namespace

int main() {
  eng::Log::SetConsole(false);  // the connection's state lines would interleave with the figures
  EchoServer server;
  int failures = 0;
  {
    mc::TcpConnect connect;
    EchoCounter counter(connect);
    connect.SetIpAddress("127.0.0.1", server.Port());
    connect.StartConnect();
    for (int i = 0; i < 200 && connect.CurNetState() == mc::NetState::Connecting; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (connect.CurNetState() != mc::NetState::Connected) {
      std::printf("net_echo: could not connect to the loopback echo server\n");
      return 1;
    }
    long expected = 0;
    struct Run {
      const char* name;
      std::size_t size;
      int roundTrips, streamed, window;
    };
    std::printf("%-8s %10s %16s %20s\n", "message", "count", "messages/s", "median round trip");
    for (const Run& r : {Run{"64 B", 64, 5000, 100000, 64}, Run{"16 KiB", 16384, 2000, 20000, 16}}) {
      const Figures f = Measure(connect, counter, expected, r.size, r.roundTrips, r.streamed, r.window);
      if (!f.ok) {
        std::printf("%-8s echo timed out\n", r.name);
        ++failures;
        continue;
      }
      std::printf("%-8s %10d %16.0f %17.1f us\n", r.name, r.streamed, f.messagesPerSecond, f.medianRoundTripUs);
    }
    connect.CloseConnect();
  }
  eng::Log::SetConsole(true);
  return failures == 0 ? 0 : 1;
}

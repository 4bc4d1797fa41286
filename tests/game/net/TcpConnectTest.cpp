#include "game/net/TcpConnect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "tests/game/net/NetRecorder.h"
#include "tests/game/net/TestServer.h"
#include "tests/support/LogCapture.h"

namespace {

using mc::NetState;
using mc::TcpConnect;
using net_test::Bytes;
using net_test::Frame;
using net_test::Int32;
using net_test::NetRecorder;
using net_test::TestServer;
using namespace std::chrono_literals;

const std::string kRemoteClosed = "Network dropped, error: 远程主机关闭链接!";

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Pattern(std::size_t n) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(i * 31 + 7);
  return out;
}

// A client connected to a fresh loopback server. Members are destroyed in reverse: the recorder
// lets go of the connection before it closes, and the connection before the server stops.
class TcpConnectTest : public ::testing::Test {
 protected:
  void Connect() {
    connect.SetIpAddress("127.0.0.1", server.Port());
    connect.StartConnect();
    ASSERT_TRUE(rec.WaitState(NetState::Connected));
    ASSERT_TRUE(server.WaitAccepted());
  }

  testing_support::LogCapture log;
  TestServer server;
  TcpConnect connect;
  NetRecorder rec{connect};
};

TEST_F(TcpConnectTest, ConnectsAndClosesWithStateEventsAndLogs) {
  Connect();
  EXPECT_TRUE(connect.IsConnected());
  EXPECT_TRUE(connect.NoDelay());
  connect.CloseConnect();
  EXPECT_EQ(connect.CurNetState(), NetState::Disconnected);
  EXPECT_FALSE(connect.IsConnected());
  EXPECT_EQ(rec.States(), (std::vector<NetState>{NetState::Connecting, NetState::Connected, NetState::Disconnected}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "TcpConnect.CurNetState: Connecting"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "TcpConnect.CurNetState: Connected"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "TcpConnect.CurNetState: Disconnected"));
  EXPECT_TRUE(server.WaitPeerClosed());
  // A second close has nothing to do.
  connect.CloseConnect();
  EXPECT_EQ(rec.States().size(), 3u);
}

TEST_F(TcpConnectTest, SendsFramesInOrder) {
  Connect();
  connect.SendMessage(7, Bytes{0xAA, 0xBB, 0xCC});
  connect.SendMessage(-2, Bytes{0x01});
  EXPECT_EQ(server.Read(11), (Bytes{0, 0, 0, 3, 0, 0, 0, 7, 0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(server.Read(9), (Bytes{0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE, 0x01}));
  // A burst larger than one gathered write still arrives whole and in call order.
  for (int i = 0; i < 200; ++i) connect.SendMessage(i, Pattern(static_cast<std::size_t>(1 + i * 37 % 3000)));
  for (int i = 0; i < 200; ++i) {
    const Bytes expected = Frame(i, Pattern(static_cast<std::size_t>(1 + i * 37 % 3000)));
    ASSERT_EQ(server.Read(expected.size()), expected) << "frame " << i;
  }
}

TEST_F(TcpConnectTest, SendsThePrefixOfAPreFramedBuffer) {
  Connect();
  const Bytes framed = Concat(Frame(3, {0x42}), Bytes{0xEE, 0xEE});
  connect.SendMessage(framed, 9);
  connect.SendMessage(framed, 12);  // beyond the buffer: refused, nothing read past its end
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Send length 12 is outside the 11-byte buffer, nothing sent"));
  connect.SendMessage(framed, 0);  // nothing to send is not a failed send
  connect.SendMessage(7, Bytes{0x01});
  EXPECT_EQ(server.Read(9), Frame(3, {0x42}));
  EXPECT_EQ(server.Read(9), Frame(7, {0x01}));
  EXPECT_EQ(connect.CurNetState(), NetState::Connected);
}

TEST_F(TcpConnectTest, SendSizeLimit) {
  Connect();
  connect.SendMessage(1, Pattern(65528));  // 65536 bytes framed: one too many
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Message size 65536 exceed the MAX_SEND_BUFFER_LENGTH 65536!"));
  EXPECT_EQ(connect.CurNetState(), NetState::Connected);
  connect.SendMessage(2, Pattern(65527));
  // The refused message left nothing on the wire: the first bytes are the accepted frame.
  EXPECT_EQ(server.Read(65535), Frame(2, Pattern(65527)));
  EXPECT_FALSE(log.Contains("Message size 65535 exceed the MAX_SEND_BUFFER_LENGTH 65536!"));
}

// A receiver drops the connection on a frame announcing no data (ours does, see the bad-head
// cases below), so the sending side must never put one on the wire.
TEST_F(TcpConnectTest, AMessageWithNoDataIsRefusedAsThePeerWouldDropIt) {
  Connect();
  connect.SendMessage(-2, Bytes{});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Message -2 has no data: a peer drops empty frames, nothing sent"));
  connect.SendMessage(7, Bytes{0x01});
  // Nothing went out before the next message.
  EXPECT_EQ(server.Read(9), Frame(7, {0x01}));
  EXPECT_EQ(connect.CurNetState(), NetState::Connected);
}

TEST_F(TcpConnectTest, SendWithoutConnectionIsRefused) {
  connect.SendMessage(1, Bytes{1, 2, 3});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Send message  failed, tcp not connected!"));
  EXPECT_EQ(connect.CurNetState(), NetState::Disconnected);
}

// Whole, in 1-byte pieces, and in 3-byte pieces that straddle the head and the body.
class TcpConnectReceive : public TcpConnectTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(TcpConnectReceive, EachFrameRaisesOneEventOnTheIoThread) {
  Connect();
  const Bytes first{0, 0, 0, 2, 0, 0, 0, 1, 0x10, 0x20};
  const Bytes second = Frame(9, {0x33});
  ASSERT_TRUE(server.Write(Concat(first, second), GetParam()));
  ASSERT_TRUE(rec.WaitMessages(2));
  const auto messages = rec.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].length, 2);
  EXPECT_EQ(messages[0].stream, (Bytes{0, 0, 0, 1, 0x10, 0x20}));
  EXPECT_EQ(messages[0].position, 0);
  EXPECT_NE(messages[0].thread, std::this_thread::get_id());
  EXPECT_EQ(messages[1].length, 1);
  EXPECT_EQ(messages[1].stream, (Bytes{0, 0, 0, 9, 0x33}));
  EXPECT_EQ(connect.ReceivedMessageCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Pieces, TcpConnectReceive, ::testing::Values(0u, 1u, 3u));

TEST_F(TcpConnectTest, LargestFrameThatFitsIsReceived) {
  Connect();
  const Bytes data = Pattern(102396);  // id and data fill the 102400-byte buffer exactly
  ASSERT_TRUE(server.Write(Frame(5, data)));
  ASSERT_TRUE(rec.WaitMessages(1));
  const auto m = rec.Messages()[0];
  EXPECT_EQ(m.length, 102396);
  EXPECT_EQ(m.stream, Concat(Int32(5), data));
}

struct BadHead {
  std::int32_t n;
  const char* drop;
};

class TcpConnectBadHead : public TcpConnectTest, public ::testing::WithParamInterface<BadHead> {};

TEST_P(TcpConnectBadHead, DropsTheConnectionWithTheSize) {
  Connect();
  ASSERT_TRUE(server.Write(Concat(Int32(GetParam().n), Bytes(8, 0x11))));
  ASSERT_TRUE(rec.WaitLog(std::string("Network dropped, error: ") + GetParam().drop));
  EXPECT_EQ(connect.CurNetState(), NetState::Droped);
  EXPECT_EQ(rec.MessageCount(), 0u);
  // A drop leaves the socket open; closing it afterwards is an ordinary close.
  EXPECT_TRUE(connect.IsConnected());
  connect.CloseConnect();
  EXPECT_EQ(connect.CurNetState(), NetState::Disconnected);
  EXPECT_TRUE(server.WaitPeerClosed());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TcpConnectBadHead,
                         ::testing::Values(BadHead{0, "Invalid Message size: 0!"},
                                           BadHead{-1, "Invalid Message size: -1!"},
                                           BadHead{INT32_MIN, "Invalid Message size: -2147483648!"},
                                           BadHead{102397, "Invalid Message size: 102397!"},
                                           BadHead{INT32_MAX, "Invalid Message size: 2147483647!"}));

// The server hangs up with nothing pending, after part of a head, and after part of a body.
class TcpConnectRemoteClose : public TcpConnectTest, public ::testing::WithParamInterface<Bytes> {};

TEST_P(TcpConnectRemoteClose, DropsAsClosedByTheRemoteHost) {
  Connect();
  if (!GetParam().empty()) {
    ASSERT_TRUE(server.Write(GetParam()));
  }
  server.CloseClient();
  ASSERT_TRUE(rec.WaitLog(kRemoteClosed));
  EXPECT_EQ(connect.CurNetState(), NetState::Droped);
  EXPECT_EQ(rec.MessageCount(), 0u);
  connect.SendMessage(1, Bytes{1});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Send message  failed, tcp not connected!"));
}

INSTANTIATE_TEST_SUITE_P(Points, TcpConnectRemoteClose,
                         ::testing::Values(Bytes{}, Bytes{0, 0}, Bytes{0, 0, 0, 5, 0, 0, 0, 1, 0xAB}));

TEST_F(TcpConnectTest, CloseDuringReceiveEndsQuietly) {
  Connect();
  ASSERT_TRUE(server.Write({0, 0, 0, 100, 0, 0, 0, 1, 1, 2, 3}));  // 97 data bytes never come
  connect.CloseConnect();
  EXPECT_EQ(connect.CurNetState(), NetState::Disconnected);
  EXPECT_TRUE(server.WaitPeerClosed());
  EXPECT_EQ(rec.Count(NetState::Droped), 0);
  EXPECT_EQ(rec.MessageCount(), 0u);
}

TEST_F(TcpConnectTest, CloseWhileMessagesStreamInStopsTheEvents) {
  Connect();
  std::atomic<bool> stop = false;
  std::thread flood([&] {
    const Bytes frame = Frame(4, Pattern(1000));
    for (int i = 0; i < 2000 && !stop && server.Write(frame); ++i) {
    }
  });
  ASSERT_TRUE(rec.WaitMessages(20));
  connect.CloseConnect();
  const std::size_t atClose = rec.MessageCount();
  stop = true;
  flood.join();
  EXPECT_EQ(rec.MessageCount(), atClose);
  EXPECT_EQ(rec.Count(NetState::Droped), 0);
  for (const auto& m : rec.Messages()) ASSERT_EQ(m.stream, Concat(Int32(4), Pattern(1000)));
}

TEST_F(TcpConnectTest, CloseFromInsideTheReceiveHandler) {
  connect.ReceiveMsgEvent.Subscribe(&connect, [&](mc::MessageStream&, int) { connect.CloseConnect(); });
  Connect();
  ASSERT_TRUE(server.Write(Concat(Frame(1, {1}), Frame(2, {2}))));
  ASSERT_TRUE(rec.WaitState(NetState::Disconnected));
  EXPECT_TRUE(server.WaitPeerClosed());
  EXPECT_EQ(rec.MessageCount(), 1u);
  EXPECT_EQ(rec.Count(NetState::Droped), 0);
  connect.ReceiveMsgEvent.Unsubscribe(&connect);
}

TEST_F(TcpConnectTest, RepliesFromInsideTheReceiveHandler) {
  connect.ReceiveMsgEvent.Subscribe(&connect, [&](mc::MessageStream& stream, int length) {
    const int id = stream.ReadInt32();
    Bytes data(static_cast<std::size_t>(length));
    stream.Read(data);
    connect.SendMessage(id + 100, data);
  });
  Connect();
  ASSERT_TRUE(server.Write(Frame(1, {0x5A, 0x5B})));
  EXPECT_EQ(server.Read(10), Frame(101, {0x5A, 0x5B}));
  connect.ReceiveMsgEvent.Unsubscribe(&connect);
}

TEST_F(TcpConnectTest, DestroyedWhileReadingAndWriting) {
  auto other = std::make_unique<TcpConnect>();
  std::optional<NetRecorder> otherRec(std::in_place, *other);
  other->SetIpAddress("127.0.0.1", server.Port());
  other->StartConnect();
  ASSERT_TRUE(otherRec->WaitState(NetState::Connected));
  ASSERT_TRUE(server.WaitAccepted());
  ASSERT_TRUE(server.Write({0, 0, 0, 50, 0, 0}));
  for (int i = 0; i < 50; ++i) other->SendMessage(i, Pattern(4000));
  // The recorder must let go first; the connection then dies with a read and writes in flight.
  otherRec.reset();
  other.reset();
  EXPECT_TRUE(server.WaitPeerClosed());
}

TEST_F(TcpConnectTest, StartConnectWhileConnectedChangesNothing) {
  Connect();
  connect.StartConnect();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Tcp is already connected"));
  EXPECT_EQ(connect.CurNetState(), NetState::Connected);
  EXPECT_EQ(rec.Count(NetState::Connecting), 1);
  EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(TcpConnectTest, ReconnectsAfterCloseAndAfterDrop) {
  Connect();
  ASSERT_TRUE(server.Write(Frame(1, {1})));
  ASSERT_TRUE(rec.WaitMessages(1));
  connect.CloseConnect();
  connect.StartConnect();
  ASSERT_TRUE(rec.WaitState(NetState::Connected, 2));
  ASSERT_TRUE(server.WaitAccepted(2));
  EXPECT_EQ(connect.ReceivedMessageCount(), 0);
  ASSERT_TRUE(server.Write(Int32(0)));  // dropped, socket left open
  ASSERT_TRUE(rec.WaitLog("Network dropped, error: Invalid Message size: 0!"));
  connect.StartConnect();  // from Droped: a new socket, the old one is closed
  ASSERT_TRUE(server.WaitAccepted(3));
  ASSERT_TRUE(rec.WaitState(NetState::Connected, 3));
  EXPECT_EQ(rec.Count(NetState::Connected), 3);
  ASSERT_TRUE(server.Write(Frame(2, {2})));
  ASSERT_TRUE(rec.WaitMessages(2));
  EXPECT_EQ(connect.ReceivedMessageCount(), 1);
  connect.SendMessage(3, Bytes{3});
  EXPECT_EQ(server.Read(9), Frame(3, {3}));
}

TEST_F(TcpConnectTest, UnreachableServerDropsWithTheError) {
  std::uint16_t closedPort = 0;
  {
    asio::io_context io;
    asio::ip::tcp::acceptor probe(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    closedPort = probe.local_endpoint().port();
  }
  // The drop carries the system's own message for each failure.
  struct Case {
    std::string host;
    int port;
    std::string drop;
  };
  int drops = 0;
  for (const Case& c : {Case{"127.0.0.1", closedPort, "Connection refused"},
                        Case{"", closedPort, "Host not found (authoritative)"},
                        Case{"127.0.0.1", 70000, "Invalid argument"}}) {
    SCOPED_TRACE(c.host + ":" + std::to_string(c.port));
    connect.SetIpAddress(c.host, c.port);
    connect.StartConnect();
    ASSERT_TRUE(rec.WaitState(NetState::Droped, ++drops));
    EXPECT_TRUE(rec.WaitLog("Network dropped, error: " + c.drop));
    EXPECT_FALSE(connect.IsConnected());
  }
  EXPECT_EQ(rec.Count(NetState::Connected), 0);
}

// A peer that stops reading cannot make the send queue take all memory: past its bound a send is
// refused with a warning, and the connection stays up for what does fit.
TEST_F(TcpConnectTest, SendQueueIsBoundedWhileThePeerDoesNotRead) {
  asio::io_context io;
  asio::ip::tcp::acceptor deaf(io, {asio::ip::address_v4::loopback(), 0});
  connect.SetIpAddress("127.0.0.1", deaf.local_endpoint().port());
  connect.StartConnect();
  ASSERT_TRUE(rec.WaitState(NetState::Connected));
  asio::ip::tcp::socket peer(io);
  deaf.accept(peer);  // accepted, never read
  const Bytes data = Pattern(60000);
  std::size_t most = 0;
  int refusedAt = -1;
  for (int i = 0; i < 2000 && refusedAt < 0; ++i) {
    connect.SendMessage(7, data);
    most = std::max(most, connect.QueuedSendBytes());
    for (const auto& l : log.Lines())
      if (l.level == eng::LogLevel::Warning && l.text.rfind("Send queue full (", 0) == 0) refusedAt = i;
  }
  ASSERT_GE(refusedAt, 0) << "120 MB queued for a peer that reads nothing";
  EXPECT_LE(most, static_cast<std::size_t>(mc::NetDefine::MAX_SEND_QUEUE_BYTES));
  EXPECT_EQ(connect.CurNetState(), NetState::Connected);
  connect.CloseConnect();
  EXPECT_EQ(connect.QueuedSendBytes(), 0u) << "a close empties the queue";
}

// A frame that starts and then stops coming drops the connection after the deadline; a complete
// frame followed by silence does not.
TEST_F(TcpConnectTest, AFrameCutShortByTheSenderTimesOut) {
  connect.PartialFrameTimeout(300ms);
  Connect();
  ASSERT_TRUE(server.Write(Frame(1, {0x10, 0x20})));
  ASSERT_TRUE(rec.WaitMessages(1));
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(connect.CurNetState(), NetState::Connected) << "silence between frames is no fault";
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(server.Write(Concat(Int32(10), Int32(3))));  // head and id, then nothing
  ASSERT_TRUE(rec.WaitLog("Network dropped, error: Receive message timed out: a frame was not complete 300 ms "
                          "after its first byte!"));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
  EXPECT_EQ(connect.CurNetState(), NetState::Droped);
}

// The one slow case: the limit is five seconds and a silent server has to use all of them.
TEST_F(TcpConnectTest, SilentServerTimesOut) {
  net_test::SilentListener silent;
  // A second client closed while still connecting: by the time the first one has timed out, its
  // own time limit has passed too, and it must not have dropped.
  TcpConnect closedEarly;
  NetRecorder closedEarlyRec(closedEarly);
  closedEarly.SetIpAddress("127.0.0.1", silent.Port());
  closedEarly.StartConnect();
  closedEarly.CloseConnect();

  connect.SetIpAddress("127.0.0.1", silent.Port());
  const auto start = std::chrono::steady_clock::now();
  connect.StartConnect();
  EXPECT_EQ(connect.CurNetState(), NetState::Connecting);
  connect.StartConnect();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Tcp is already connected"));
  EXPECT_EQ(rec.Count(NetState::Connecting), 1);
  ASSERT_TRUE(rec.WaitLog("Network dropped, error: Tcp connect timeout!", 8s));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(connect.CurNetState(), NetState::Droped);
  EXPECT_GE(waited, std::chrono::milliseconds(TcpConnect::TCP_CONNECT_TIMEOUT));
  EXPECT_LT(waited, std::chrono::milliseconds(TcpConnect::TCP_CONNECT_TIMEOUT + 2000));
  connect.CloseConnect();
  EXPECT_EQ(rec.States(), (std::vector<NetState>{NetState::Connecting, NetState::Droped, NetState::Disconnected}));
  EXPECT_EQ(closedEarlyRec.States(), (std::vector<NetState>{NetState::Connecting, NetState::Disconnected}));
  EXPECT_EQ(log.Count("Network dropped, error: Tcp connect timeout!"), 1);
}

}  // namespace

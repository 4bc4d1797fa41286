#include "game/net/NetMessageQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "game/net/TcpConnect.h"
#include "tests/game/net/NetRecorder.h"
#include "tests/game/net/TestServer.h"
#include "tests/support/LogCapture.h"

namespace {

using mc::NetDefine;
using mc::NetMessage;
using mc::NetState;
using net_test::Bytes;
using net_test::Frame;

TEST(NetMessageQueue, HandsMessagesToTheDrainingThreadInOrder) {
  testing_support::LogCapture log;
  net_test::TestServer server;
  mc::TcpConnect connect;
  mc::NetMessageQueue queue(connect);  // subscribed first, so it has a message before rec sees it
  net_test::NetRecorder rec(connect);
  connect.SetIpAddress("127.0.0.1", server.Port());
  connect.StartConnect();
  ASSERT_TRUE(rec.WaitState(NetState::Connected));
  ASSERT_TRUE(server.WaitAccepted());

  Bytes wire;
  for (int i = 0; i < 25; ++i) {
    const Bytes f = Frame(1000 + i, Bytes(static_cast<std::size_t>(i + 1), static_cast<std::uint8_t>(i)));
    wire.insert(wire.end(), f.begin(), f.end());
  }
  ASSERT_TRUE(server.Write(wire));
  ASSERT_TRUE(rec.WaitMessages(25));
  EXPECT_EQ(queue.Pending(), 25u);

  // One frame's worth at a time, on this thread, oldest first.
  std::vector<NetMessage> got;
  const auto me = std::this_thread::get_id();
  auto take = [&](const NetMessage& m) {
    EXPECT_EQ(std::this_thread::get_id(), me);
    got.push_back(m);
  };
  EXPECT_EQ(queue.Drain(take, NetDefine::PROCESS_NUM_PERFRAME), 10);
  EXPECT_EQ(queue.Drain(take, NetDefine::PROCESS_NUM_PERFRAME), 10);
  EXPECT_EQ(queue.Drain(take), 5);
  EXPECT_EQ(queue.Drain(take), 0);
  ASSERT_EQ(got.size(), 25u);
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(got[i].id, 1000 + i);
    EXPECT_EQ(got[i].data, Bytes(static_cast<std::size_t>(i + 1), static_cast<std::uint8_t>(i)));
  }
}

TEST(NetMessageQueue, DrainsWhileTheIoThreadKeepsQueueing) {
  testing_support::LogCapture log;
  net_test::TestServer server;
  mc::TcpConnect connect;
  std::optional<mc::NetMessageQueue> queue(std::in_place, connect);  // ahead of rec, as above
  net_test::NetRecorder rec(connect);
  connect.SetIpAddress("127.0.0.1", server.Port());
  connect.StartConnect();
  ASSERT_TRUE(rec.WaitState(NetState::Connected));
  ASSERT_TRUE(server.WaitAccepted());
  {
    constexpr int kCount = 300;
    std::thread writer([&] {
      for (int i = 0; i < kCount; ++i) server.Write(Frame(i, Bytes(64, 0x77)));
    });
    int next = 0;
    // Frame after frame until everything has arrived, as the main loop would.
    while (next < kCount && rec.WaitMessages(static_cast<std::size_t>(next) + 1)) {
      queue->Drain([&](const NetMessage& m) { EXPECT_EQ(m.id, next++); });
    }
    writer.join();
    EXPECT_EQ(next, kCount);
  }
  queue.reset();
  // The queue has let go: later messages reach only the remaining subscribers.
  ASSERT_TRUE(server.Write(Frame(1, {1})));
  ASSERT_TRUE(rec.WaitMessages(301));
}

// A peer that sends faster than the game drains meets a bound on what waits, in messages or in
// bytes; past it the connection is dropped with a warning and what already waits is kept.
struct BoundCase {
  const char* name;
  mc::NetQueueLimits limits;
  std::size_t dataBytes;  // of each of the 40 frames sent
  std::size_t kept;
  const char* warning;
};

class NetMessageQueueBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(NetMessageQueueBound, DropsTheConnectionPastTheBoundAndKeepsWhatWaits) {
  const BoundCase& tc = GetParam();
  testing_support::LogCapture log;
  net_test::TestServer server;
  mc::TcpConnect connect;
  mc::NetMessageQueue queue(connect, tc.limits);
  net_test::NetRecorder rec(connect);
  connect.SetIpAddress("127.0.0.1", server.Port());
  connect.StartConnect();
  ASSERT_TRUE(rec.WaitState(NetState::Connected));
  ASSERT_TRUE(server.WaitAccepted());

  Bytes wire;
  for (int i = 0; i < 40; ++i) {
    const Bytes f = Frame(i, Bytes(tc.dataBytes, static_cast<std::uint8_t>(i)));
    wire.insert(wire.end(), f.begin(), f.end());
  }
  ASSERT_TRUE(server.Write(wire));
  ASSERT_TRUE(rec.WaitState(NetState::Droped));
  EXPECT_TRUE(rec.WaitLog(tc.warning));
  EXPECT_TRUE(rec.WaitLog("Network dropped, error: the receive queue is full"));
  EXPECT_EQ(queue.Pending(), tc.kept);
  EXPECT_LE(queue.PendingBytes(), tc.limits.maxBytes);
  // Nothing is read after the drop, so nothing more queues.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(queue.Pending(), tc.kept);
  std::vector<int> ids;
  queue.Drain([&](const NetMessage& m) { ids.push_back(m.id); });
  ASSERT_EQ(ids.size(), tc.kept);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int>(i));
  EXPECT_EQ(queue.PendingBytes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, NetMessageQueueBound,
    ::testing::Values(BoundCase{"ByCount", {5, 1u << 20}, 10, 5,
                                "Receive queue full (5 messages, 70 bytes waiting): message 5 discarded"},
                      // Each frame holds 30 data bytes and its 4-byte id: three would be 102.
                      BoundCase{"ByBytes", {1000, 100}, 30, 2,
                                "Receive queue full (2 messages, 68 bytes waiting): message 2 discarded"}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

}  // namespace

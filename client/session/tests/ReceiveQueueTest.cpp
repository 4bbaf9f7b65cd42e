#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "client/protocol/EquipmentQuestRecords.h"
#include "client/session/GameServerConnection.h"
#include "client/session/MessageReceiveQueue.h"
#include "client/session/SessionMessages.h"
#include "client/session/tests/SessionTestSupport.h"
#include "tests/peers/FrameEncoder.h"
#include "tests/peers/LoopbackTcpPeer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using sessiontest::DumpCapture;

serialbuffer Body(const Bytes& bytes) { return serialbuffer(bytes.data(), bytes.size()); }

struct QueueStep {
    enum Kind { Push, PopIfId, PopFront } kind;
    std::uint32_t id;
    bool answer;              // for the pops
    std::int32_t frontAfter;  // GetFrontId after the step
    std::size_t countAfter;
};

TEST(MessageReceiveQueue, TakesByIdInArrivalOrder) {
    const QueueStep steps[] = {
        {QueueStep::PopFront, 0, false, -1, 0},         {QueueStep::PopIfId, 0x8016, false, -1, 0},
        {QueueStep::Push, 0x8016, true, 0x8016, 1},     {QueueStep::Push, 0x8017, true, 0x8016, 2},
        {QueueStep::PopIfId, 0x8017, false, 0x8016, 2}, {QueueStep::PopIfId, 0x8016, true, 0x8017, 1},
        {QueueStep::PopIfId, 0x8017, true, -1, 0},      {QueueStep::Push, 0x38000, true, 0x38000, 1},
        {QueueStep::PopFront, 0, true, -1, 0},
    };
    MessageReceiveQueue queue;
    int n = 0;
    for (const auto& step : steps) {
        ReceivedMessage out;
        switch (step.kind) {
            case QueueStep::Push:
                queue.Push(step.id, Body({static_cast<std::uint8_t>(n)}));
                break;
            case QueueStep::PopIfId:
                EXPECT_EQ(queue.PopIfId(step.id, out), step.answer) << "step " << n;
                break;
            case QueueStep::PopFront:
                EXPECT_EQ(queue.PopFront(out), step.answer) << "step " << n;
                break;
        }
        EXPECT_EQ(queue.GetFrontId(), step.frontAfter) << "step " << n;
        EXPECT_EQ(queue.Count(), step.countAfter) << "step " << n;
        ++n;
    }
}

TEST(MessageReceiveQueue, APopOfAnotherIdCopiesTheFrontAndKeepsIt) {
    MessageReceiveQueue queue;
    queue.Push(0x8016, Body({1, 2, 3}));
    ReceivedMessage out;
    EXPECT_FALSE(queue.PopIfId(0x8017, out));
    EXPECT_EQ(out.messageId, 0x8016u);
    EXPECT_EQ(out.payload.Bytes(), (Bytes{1, 2, 3}));
    EXPECT_EQ(queue.Count(), 1u);
}

class ConnectionQueueTest : public testing::Test {
  protected:
    void Push(std::uint32_t id, const Bytes& body) { connection.Queue().Push(id, Body(body)); }
    GameServerConnection connection{1, sessiontest::kTestKey, sessiontest::TestTable()};
};

TEST_F(ConnectionQueueTest, ReceiveRecordReportsWhatItDidWithTheFront) {
    struct Case {
        const char* what;
        std::uint32_t queuedId;  // 0: nothing queued
        Bytes body;
        ReceiveResult result;
        std::size_t left;
        const char* line;
    };
    const Case cases[] = {
        {"empty queue", 0, {}, ReceiveResult::NotTaken, 0, "<- recv msg:0x8016 size:0\n"},
        {"another id", 0x8017, Bytes(9, 0), ReceiveResult::NotTaken, 1, "<- recv msg:0x8016 size:9\n"},
        {"whole body",
         0x8016,
         {0, 0, 0, 0, 0, 0, 0, 5, 1},
         ReceiveResult::Taken,
         0,
         "<- recv msg:0x8016 size:9\n"},
        {"short body", 0x8016, {0, 0, 0}, ReceiveResult::Malformed, 1, "<- recv msg:0x8016 size:3\n"},
    };
    for (const auto& c : cases) {
        ReceivedMessage drop;
        while (connection.Queue().PopFront(drop)) {
        }
        if (c.queuedId != 0) Push(c.queuedId, c.body);
        KQ_IDMsg record;
        DumpCapture capture;
        EXPECT_EQ(connection.ReceiveRecord(0x8016, record), c.result) << c.what;
        EXPECT_EQ(capture.Take(), c.line) << c.what;
        EXPECT_EQ(connection.Queue().Count(), c.left) << c.what;
        if (c.result == ReceiveResult::NotTaken) {
            EXPECT_EQ(record.id64, 0xFFFFFFFFu) << c.what;
        }
    }
}

// A caller drops the front message when a receive fails: that must drop the malformed message, not
// the valid one behind it.
TEST_F(ConnectionQueueTest, AMalformedMessageCostsNoOtherMessage) {
    Push(0x8016, {0, 0, 0});
    Push(0x8016, {0, 0, 0, 0, 0, 0, 0, 5, 1});
    KQ_IDMsg record;
    DumpCapture capture;
    ASSERT_EQ(connection.ReceiveRecord(0x8016, record), ReceiveResult::Malformed);
    ReceivedMessage dropped;
    ASSERT_TRUE(connection.Queue().PopFront(dropped));
    EXPECT_EQ(dropped.payload.Size(), 3u);
    KQ_IDMsg valid;
    ASSERT_EQ(connection.ReceiveRecord(0x8016, valid), ReceiveResult::Taken);
    EXPECT_EQ(valid.id64, 5u);
    EXPECT_EQ(connection.Queue().Count(), 0u);
}

TEST_F(ConnectionQueueTest, ReceiveRawEmptiesTheBufferFirst) {
    serialbuffer buffer(Bytes{7, 7, 7});
    EXPECT_FALSE(connection.ReceiveRaw(0x800a, buffer));
    EXPECT_EQ(buffer.Size(), 0u);
    Push(0x800a, {});
    EXPECT_TRUE(connection.ReceiveRaw(0x800a, buffer));
    EXPECT_EQ(buffer.Size(), 0u);
}

TEST_F(ConnectionQueueTest, CloseDiscardsEveryQueuedMessage) {
    for (std::uint32_t i = 0; i < 10; ++i) Push(0x8000 + i, {static_cast<std::uint8_t>(i)});
    connection.Close();
    EXPECT_EQ(connection.Queue().Count(), 0u);
    EXPECT_EQ(connection.Queue().GetFrontId(), -1);
}

TEST_F(ConnectionQueueTest, SendsWithoutASocketFailAndSaySo) {
    DumpCapture capture;
    EXPECT_FALSE(connection.SendRecord(0x21, KQ_IDMsg()));
    EXPECT_FALSE(connection.send_with_playerlist(Body({1, 2})));
    EXPECT_EQ(capture.Take(), "-> send msg:0x21 size:9\n-> send_with_playerlist size:2\n");
}

// The queue refuses what would pass either bound and takes again once the main thread has taken some; what
// it holds is counted out as it leaves.
TEST(MessageReceiveQueue, RefusesWhatWouldPassItsFramesOrItsBytes) {
    MessageReceiveQueue queue;
    const serialbuffer empty;
    for (std::size_t i = 0; i < MessageReceiveQueue::kMaxFrames; ++i) ASSERT_TRUE(queue.Push(0x8016, empty));
    EXPECT_FALSE(queue.Push(0x8016, empty));
    ReceivedMessage out;
    ASSERT_TRUE(queue.PopFront(out));
    EXPECT_TRUE(queue.Push(0x8016, empty));

    MessageReceiveQueue bytes;
    const serialbuffer half(Bytes(MessageReceiveQueue::kMaxBytes / 2, 1));
    ASSERT_TRUE(bytes.Push(0x8016, half));
    ASSERT_TRUE(bytes.Push(0x8017, half));
    EXPECT_FALSE(bytes.Push(0x8018, Body({1})));
    EXPECT_EQ(bytes.Bytes(), MessageReceiveQueue::kMaxBytes);
    ASSERT_TRUE(bytes.PopIfId(0x8016, out));
    EXPECT_EQ(bytes.Bytes(), MessageReceiveQueue::kMaxBytes / 2);
    EXPECT_TRUE(bytes.PopFrontIf([](const ReceivedMessage&) { return true; }));
    EXPECT_EQ(bytes.Bytes(), 0u);
    EXPECT_TRUE(bytes.Push(0x8018, Body({1})));
}

// Counts the connection's losses.
class CountingConnection : public GameServerConnection {
  public:
    CountingConnection() : GameServerConnection(1, sessiontest::kTestKey, sessiontest::TestTable()) {}
    ~CountingConnection() override { Close(); }
    std::atomic<int> losses{0};

  protected:
    void OnClose() override {
        ++losses;
        GameServerConnection::OnClose();
    }
};

// The frames of a flood, each numbered in its body's first word (big-endian) and zeros after it. The frame
// is scrambled with one word and enciphered block by block, so a frame with the same scramble index differs
// from the unnumbered one only in the body's first block: that block is taken from a short numbered frame,
// and a long body is enciphered once.
std::vector<Bytes> NumberedFrames(std::size_t bodyBytes, std::uint32_t count) {
    constexpr std::size_t kHeaderBytes = 64, kBlock = 8;
    testpeers::Frame frame;
    frame.code = msg::NotifyServerTimePacket::id;
    frame.scrambleIndex = 1;
    frame.body.assign(bodyBytes, 0);
    const Bytes unnumbered = testpeers::EncodeFrame(frame, sessiontest::TestKeys());
    frame.body.assign(kBlock, 0);
    std::vector<testpeers::Frame> numbers(count, frame);
    for (std::uint32_t n = 0; n < count; ++n) {
        for (int i = 0; i < 4; ++i) numbers[n].body[i] = static_cast<std::uint8_t>(n >> (24 - 8 * i));
    }
    std::vector<Bytes> frames = testpeers::EncodeFrames(numbers, sessiontest::TestKeys());
    for (Bytes& numbered : frames) {
        Bytes bytes = unnumbered;
        std::copy_n(numbered.begin() + kHeaderBytes, kBlock, bytes.begin() + kHeaderBytes);
        numbered = std::move(bytes);
    }
    return frames;
}

// A server floods the connection while the main thread takes nothing: the queue stops at its bound, the
// connection is lost once, and every message queued before the loss is there in order. The peer numbers
// each message, one more than the queue holds and one after them.
TEST(MessageReceiveQueue, AServerThatFloodsTheUndrainedQueueLosesTheConnectionOnce) {
    const struct {
        std::size_t bodyBytes;
        std::size_t held;  // the messages the queue holds when it refuses the next
    } floods[] = {
        {8, MessageReceiveQueue::kMaxFrames},
        {1u << 20, MessageReceiveQueue::kMaxBytes >> 20},
    };
    for (const auto& flood : floods) {
        const std::string what = std::to_string(flood.bodyBytes) + "-byte bodies";
        const std::vector<Bytes> frames =
            NumberedFrames(flood.bodyBytes, static_cast<std::uint32_t>(flood.held + 2));
        testpeers::LoopbackTcpPeer peer;
        CountingConnection connection;
        connection.SetAddress("127.0.0.1", static_cast<std::int16_t>(peer.Port()));
        DumpCapture capture;
        ASSERT_TRUE(connection.Connect(0)) << what;
        ASSERT_TRUE(peer.Accept()) << what;
        // Once the client has closed, the peer's sends fail.
        std::size_t sent = 0;
        for (const Bytes& frame : frames) {
            if (!peer.Send(frame)) break;
            ++sent;
        }
        EXPECT_GT(sent, flood.held) << what;
        ASSERT_TRUE(sessiontest::Eventually([&] { return !connection.HoldsSocket(); })) << what;
        MessageReceiveQueue& queue = connection.Queue();
        EXPECT_EQ(queue.Count(), flood.held) << what;
        EXPECT_LE(queue.Bytes(), MessageReceiveQueue::kMaxBytes) << what;
        EXPECT_EQ(connection.losses.load(), 1) << what;
        const std::string log = capture.Take();
        const std::string line = "receive queue full";
        std::size_t lines = 0;
        for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++lines;
        EXPECT_EQ(lines, 1u) << what;
        ReceivedMessage message;
        for (std::uint32_t n = 0; queue.PopFront(message); ++n) {
            ASSERT_EQ(message.payload.Size(), flood.bodyBytes) << what;
            const std::uint8_t* body = message.payload.Data();
            ASSERT_EQ(std::uint32_t{body[0]} << 24 | std::uint32_t{body[1]} << 16 |
                          std::uint32_t{body[2]} << 8 | body[3],
                      n)
                << what;
        }
    }
}

}  // namespace

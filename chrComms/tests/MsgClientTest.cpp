#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chrComms/chrTCPMsgClient.h"
#include "chrMisc/chrRandom.h"
#include "tests/peers/FrameEncoder.h"
#include "tests/peers/LoopbackTcpPeer.h"
#include "tests/support/Bytes.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ShippedFiles.h"

namespace devUZI {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testpeers::Frame;

const char* const kKey = "0123456789abcd";

std::shared_ptr<const chrScrambleTable> Table() { return testsupport::ShippedScrambleTable(); }

testpeers::Keys PeerKeys() { return {kKey, Table()}; }

struct Delivered {
    std::uint32_t code;
    Bytes body;
    bool operator==(const Delivered&) const = default;
};

// Records messages, fragments and closes; Feed hands bytes to the receive hook directly, in
// the pieces given, as the worker thread would.
class RecordingMsgClient : public chrTCPMsgClient {
  public:
    explicit RecordingMsgClient(std::shared_ptr<const chrScrambleTable> table = Table(),
                                const char* key = kKey, std::int32_t sendSlots = 1)
        : chrTCPMsgClient(sendSlots, key, std::move(table)) {}
    ~RecordingMsgClient() override { Close(); }

    void Feed(const Bytes& bytes, std::size_t piece) {
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            onReceive(bytes.data() + at, static_cast<std::uint32_t>(std::min(piece, bytes.size() - at)));
        }
    }
    // As the worker hands over reads of the given size: each read announced (unless not), then in pieces of
    // 128. The ring's capacity after each read is recorded.
    void FeedAsReads(const Bytes& bytes, std::size_t read, bool announced = true) {
        for (std::size_t at = 0; at < bytes.size(); at += read) {
            const auto length = static_cast<std::uint32_t>(std::min(read, bytes.size() - at));
            if (announced) onReceiveRun(bytes.data() + at, length);
            for (std::uint32_t from = 0; from < length; from += 128)
                onReceive(bytes.data() + at + from, std::min(128u, length - from));
            if (announced) onReceiveRun(nullptr, 0);
            capacities.push_back(RingCapacity());
        }
    }
    bool WaitForMessages(std::size_t n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, testpeers::kGenerousDeadline, [&] { return messages.size() >= n; });
    }
    bool WaitForCloses(int n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, testpeers::kGenerousDeadline, [&] { return closes >= n; });
    }

    std::vector<Delivered> messages;
    // The header's id words as OnMessage saw them.
    std::vector<std::array<std::uint32_t, chrTCPMsgHeader::kIdWords>> ids;
    std::vector<std::int32_t> capacities;
    bool closeOnMessage = false;
    std::vector<std::uint32_t> fragmentLengths;
    Bytes fragmentBytes;
    int closes = 0;

  protected:
    void OnClose() override {
        std::lock_guard lock(mutex_);
        ++closes;
        changed_.notify_all();
    }
    void OnMessage(const std::uint8_t* body, std::uint32_t length, std::uint32_t code) override {
        {
            std::lock_guard lock(mutex_);
            messages.push_back({code, Bytes(body, body + length)});
            ids.push_back(ReceivedIds());
            changed_.notify_all();
        }
        if (closeOnMessage) Close();
    }
    void OnFragment(const std::uint8_t* chunk, std::uint32_t length, std::uint32_t) override {
        fragmentLengths.push_back(length);
        fragmentBytes.insert(fragmentBytes.end(), chunk, chunk + length);
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

using testsupport::Pattern;

Bytes Encode(std::uint32_t kind, std::uint32_t code, const Bytes& body, std::uint16_t index = 0x0102) {
    Frame frame;
    frame.kind = kind;
    frame.code = code;
    frame.body = body;
    frame.scrambleIndex = index;
    return testpeers::EncodeFrame(frame, PeerKeys());
}

using testsupport::Concat;

struct Connected {
    testpeers::LoopbackTcpPeer peer;
    RecordingMsgClient client;
    explicit Connected(std::int32_t sendSlots = 1) : client(Table(), kKey, sendSlots) {
        EXPECT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
        EXPECT_TRUE(peer.Accept());
    }
};

struct BodyCase {
    std::size_t length;
    int extensions;  // times the ring doubles on the way
};

TEST(chrTCPMsgClient, DeliversWholeMessagesOverLoopback) {
    const BodyCase cases[] = {{13, 0}, {0, 0}, {5000, 3}};
    for (const auto& c : cases) {
        Connected link;
        const Bytes body = Pattern(c.length);
        testsupport::OutputCapture capture;
        ASSERT_TRUE(link.peer.Send(Encode(0, 0x4242, body)));
        ASSERT_TRUE(link.client.WaitForMessages(1)) << c.length;
        std::string out = capture.Take();
        EXPECT_EQ(link.client.messages[0], (Delivered{0x4242, body})) << c.length;
        std::string expected;
        for (int i = 0; i < c.extensions; ++i)
            expected += "[chrTCPMsgClient::onReceive] extend ring buffer size\n";
        EXPECT_EQ(out, expected) << c.length;
        EXPECT_EQ(link.client.RingCapacity(), 1024 << c.extensions) << c.length;
    }
}

TEST(chrTCPMsgClient, AssemblesHeadersAndBodiesFromAnyPieces) {
    const Bytes stream = Concat({Encode(0, 1, Pattern(13)), Encode(0, 2, Pattern(40, 9)), Encode(0, 3, {})});
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{40}, std::size_t{128}}) {
        RecordingMsgClient client;
        client.Feed(stream, piece);
        ASSERT_EQ(client.messages.size(), 3u) << piece;
        EXPECT_EQ(client.messages[0], (Delivered{1, Pattern(13)}));
        EXPECT_EQ(client.messages[1], (Delivered{2, Pattern(40, 9)}));
        EXPECT_EQ(client.messages[2], (Delivered{3, {}}));
    }
    // A header of 40 bytes and then 24 is processed once complete.
    RecordingMsgClient client;
    const Bytes frame = Encode(0, 5, {});
    client.Feed(Bytes(frame.begin(), frame.begin() + 40), 40);
    EXPECT_TRUE(client.messages.empty());
    client.Feed(Bytes(frame.begin() + 40, frame.end()), 24);
    ASSERT_EQ(client.messages.size(), 1u);
    EXPECT_EQ(client.messages[0].code, 5u);
}

// Bodies longer than a receive gather in the ring; each is followed by a short frame, so that a receive holds
// the end of one body and the start of the next frame, and the pieces end inside cipher blocks and past
// reads.
TEST(chrTCPMsgClient, LongBodiesAreAssembledFromAnyPieces) {
    const std::size_t lengths[] = {129, 1000, 5000, 70001};
    Bytes stream;
    std::vector<Delivered> sent;
    std::uint32_t code = 1;
    for (std::size_t length : lengths) {
        sent.push_back({code, Pattern(length, static_cast<std::uint8_t>(code))});
        sent.push_back({code + 1, Pattern(3)});
        stream = Concat(
            {stream, Encode(0, code, sent[sent.size() - 2].body, static_cast<std::uint16_t>(0x5A5A + code)),
             Encode(0, code + 1, Pattern(3))});
        code += 2;
    }
    for (std::size_t piece : {std::size_t{7}, std::size_t{128}, std::size_t{4099}, std::size_t{65536}}) {
        RecordingMsgClient client;
        testsupport::OutputCapture capture;
        client.Feed(stream, piece);
        capture.Take();
        EXPECT_EQ(client.messages, sent) << piece;
    }
}

// A read's blocks are deciphered before its pieces come: reads that end inside blocks and frames, and a
// handler that closes the client in the middle of a read, give what the same pieces alone give, the ring
// growing alike read by read (the pieces of a long body that follow each other in a read enter it together,
// and a body that spans pieces and fits the ring, before it grows and after, is taken where it was
// deciphered).
TEST(chrTCPMsgClient, ReadsDecipheredAheadGiveWhatPiecesGive) {
    const Bytes stream = Concat({Encode(0, 1, Pattern(13)), Encode(0, 7, Pattern(1000, 3), 0x0BAD),
                                 Encode(0, 2, Pattern(5000, 9), 0x7777), Encode(2, 3, Pattern(21)),
                                 testpeers::EncodeFragmented(4, Pattern(2500), 7, PeerKeys()),
                                 Encode(0, 5, Pattern(70001, 4), 0x1234),
                                 Encode(0, 8, Pattern(5000, 5), 0x4321), Encode(0, 6, {})});
    const Bytes closedMidRead =
        Concat({Encode(0, 1, {}), Encode(0, 2, Pattern(40)), Encode(0, 3, Pattern(300))});
    testsupport::OutputCapture capture;
    for (std::size_t read : {std::size_t{7}, std::size_t{129}, std::size_t{1003}, std::size_t{4099},
                             std::size_t{8192}, std::size_t{65536}}) {
        for (bool closeOnMessage : {false, true}) {
            const Bytes& bytes = closeOnMessage ? closedMidRead : stream;
            RecordingMsgClient ahead, alone;
            ahead.closeOnMessage = alone.closeOnMessage = closeOnMessage;
            ahead.FeedAsReads(bytes, read);
            const std::string aheadGrowth = capture.Take();
            alone.FeedAsReads(bytes, read, false);
            EXPECT_EQ(aheadGrowth, capture.Take()) << read << " " << closeOnMessage;
            EXPECT_EQ(ahead.capacities, alone.capacities) << read << " " << closeOnMessage;
            EXPECT_FALSE(alone.messages.empty());
            EXPECT_EQ(ahead.messages, alone.messages) << read << " " << closeOnMessage;
            EXPECT_EQ(ahead.fragmentBytes, alone.fragmentBytes) << read;
        }
    }
    RecordingMsgClient whole;
    whole.FeedAsReads(stream, 65536);
    EXPECT_EQ(whole.messages.size(), 6u);
    EXPECT_EQ(whole.fragmentBytes, Pattern(2500));
    capture.Take();
}

// A stream of many frames read by the connection in runs, each run's end cutting some frame: every message
// arrives once, whole and in order.
TEST(chrTCPMsgClient, ManyFramesOverLoopbackArriveWholeAndInOrder) {
    Connected link;
    Bytes stream;
    std::vector<Delivered> sent;
    for (std::uint32_t i = 0; i < 400; ++i) {
        sent.push_back({i, Pattern(i * 37 % 3001, static_cast<std::uint8_t>(i))});
        stream = Concat({stream, Encode(0, i, sent.back().body, static_cast<std::uint16_t>(i * 163))});
    }
    ASSERT_GT(stream.size(), std::size_t{4} << 16);
    testsupport::OutputCapture capture;
    ASSERT_TRUE(link.peer.Send(stream));
    ASSERT_TRUE(link.client.WaitForMessages(sent.size()));
    capture.Take();
    link.client.Close();
    EXPECT_EQ(link.client.messages, sent);
}

// Two empty messages fill one receive of 128 bytes; in pieces of 7 they come through the ring instead.
TEST(chrTCPMsgClient, AHandlerThatClosesTheClientHearsNothingMoreOfTheBytesReceived) {
    const Bytes stream = Concat({Encode(0, 1, {}), Encode(0, 2, {})});
    for (std::size_t piece : {std::size_t{128}, std::size_t{7}}) {
        RecordingMsgClient client;
        client.closeOnMessage = true;
        client.Feed(stream, piece);
        EXPECT_EQ(client.messages, (std::vector<Delivered>{{1, {}}})) << piece;
    }
}

TEST(chrTCPMsgClient, WithheldAndFragmentedMessagesAreNotDelivered) {
    testpeers::RawHeader emptyFragments;
    emptyFragments.kind = 1;
    const Bytes stream =
        Concat({Encode(2, 10, Pattern(21)), Encode(0, 11, Pattern(3)),
                testpeers::EncodeFragmented(12, Pattern(2500), 7, PeerKeys()), Encode(0, 13, Pattern(5)),
                testpeers::EncodeHeader(emptyFragments, 8, PeerKeys()), Encode(0, 14, Pattern(6))});
    // 7: receives that end inside cipher blocks.
    for (std::size_t piece : {std::size_t{128}, std::size_t{7}}) {
        RecordingMsgClient client;
        client.Feed(stream, piece);
        EXPECT_EQ(client.messages,
                  (std::vector<Delivered>{{11, Pattern(3)}, {13, Pattern(5)}, {14, Pattern(6)}}))
            << piece;
        EXPECT_EQ(client.fragmentLengths, (std::vector<std::uint32_t>{1200, 1200, 100})) << piece;
        EXPECT_EQ(client.fragmentBytes, Pattern(2500)) << "fragment data arrives as it was sent";
    }
}

// The first connection's bytes end inside a cipher block; the client, closed and opened again, deciphers the
// second connection's bytes once, from the first of them.
TEST(chrTCPMsgClient, AClientOpenedAgainHearsTheNextConnectionWhole) {
    RecordingMsgClient client;
    for (std::uint32_t connection = 1; connection <= 2; ++connection) {
        testpeers::LoopbackTcpPeer peer;
        ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1)) << connection;
        ASSERT_TRUE(peer.Accept()) << connection;
        const Bytes body = Pattern(100 * connection, static_cast<std::uint8_t>(connection));
        ASSERT_TRUE(peer.Send(Concat({Encode(0, connection, body), Bytes{1, 2, 3}})));
        ASSERT_TRUE(client.WaitForMessages(connection)) << connection;
        EXPECT_EQ(client.messages.back(), (Delivered{connection, body})) << connection;
        peer.CloseClient();
        ASSERT_TRUE(client.WaitForCloses(static_cast<int>(connection))) << connection;
        client.Close();
    }
    EXPECT_EQ(client.messages.size(), 2u);
}

TEST(chrTCPMsgClient, CloseForgetsAPartlyReceivedMessage) {
    RecordingMsgClient client;
    const Bytes frame = Encode(0, 1, Pattern(30));
    client.Feed(Bytes(frame.begin(), frame.begin() + 70), 70);
    client.Close();
    client.Feed(Encode(0, 2, Pattern(8)), 128);
    EXPECT_EQ(client.messages, (std::vector<Delivered>{{2, Pattern(8)}}));
}

TEST(chrTCPMsgClient, SendFramesScramblesWithAFreshIndexAndEnciphers) {
    Connected link;
    chrRandom::Seed(777);
    const std::uint32_t first = chrRandom::Next(), second = chrRandom::Next();
    chrRandom::Seed(777);
    const Bytes body = Pattern(13);
    ASSERT_TRUE(link.client.Send(body.data(), 13, 0x31));
    ASSERT_TRUE(link.client.Send(nullptr, 0, 0x32));
    const Bytes wire = link.peer.Receive(80 + 64);
    ASSERT_EQ(wire.size(), 144u);

    std::size_t consumed = 0;
    const auto one = testpeers::DecodeFrame(wire, PeerKeys(), consumed);
    ASSERT_TRUE(one);
    EXPECT_EQ(consumed, 80u);
    EXPECT_EQ(one->kind, 0u);
    EXPECT_EQ(one->code, 0x31u);
    EXPECT_EQ(one->body, body);
    EXPECT_EQ(one->scrambleIndex, first & 0xFFFF);
    const auto two = testpeers::DecodeFrame(Bytes(wire.begin() + 80, wire.end()), PeerKeys(), consumed);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->code, 0x32u);
    EXPECT_TRUE(two->body.empty());
    EXPECT_EQ(two->scrambleIndex, second & 0xFFFF);

    Frame expected = *one;
    EXPECT_EQ(testpeers::EncodeFrame(expected, PeerKeys()), Bytes(wire.begin(), wire.begin() + 80));
}

// Long bodies are copied and scrambled a piece at a time and enciphered by the connection's writer or the
// sender, a frame longer than 64 KiB queued 64 KiB at a time with the header in the first: the bytes must be
// those of the whole frame at once (also for bodies that end at or just past a piece of either size), and a
// shorter body after a longer one must not send the longer one's bytes in its padding.
TEST(chrTCPMsgClient, LongBodiesGoOutAsOneFrame) {
    Connected link;
    const std::size_t lengths[] = {9001,  4032,  4033,  4096,          4097,   8128,  8129,
                                   65472, 65473, 65480, 65472 + 65536, 300001, 70000, 3};
    for (std::size_t length : lengths) {
        SCOPED_TRACE(length);
        const Bytes body = Pattern(length, 5);
        ASSERT_TRUE(link.client.Send(body.data(), static_cast<std::uint32_t>(length), 0x40));
        const std::size_t frameLength = 64 + (length + 7) / 8 * 8;
        const Bytes wire = link.peer.Receive(frameLength);
        ASSERT_EQ(wire.size(), frameLength);
        std::size_t consumed = 0;
        const auto frame = testpeers::DecodeFrame(wire, PeerKeys(), consumed);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->body, body);
        EXPECT_EQ(testpeers::EncodeFrame(*frame, PeerKeys()), wire);
    }
}

// A long frame goes to the writer a piece at a time while other threads send through other send slots: no
// other frame may come between its pieces.
TEST(chrTCPMsgClient, FramesFromSeveralThreadsArriveWholeBesideALongOne) {
    Connected link(4);
    const Bytes longBody = Pattern(1 << 20, 9);
    const Bytes shortBody = Pattern(24, 3);
    // Short frames go out all the while the long ones do.
    std::atomic<bool> longsSent{false};
    int shortsSent = 0;
    std::atomic<std::size_t> total{~std::size_t{0}};
    Bytes wire;
    std::thread receiver([&] {
        while (wire.size() < total.load()) {
            const Bytes more = link.peer.ReceiveAvailable();
            if (more.empty() && total.load() == ~std::size_t{0}) continue;
            if (more.empty()) break;
            wire.insert(wire.end(), more.begin(), more.end());
        }
    });
    std::thread shortSender([&] {
        for (; !longsSent.load() && shortsSent < 1000000; ++shortsSent)
            EXPECT_TRUE(link.client.Send(shortBody.data(), 24, 0x21));
    });
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(link.client.Send(longBody.data(), 1 << 20, 0x22));
    longsSent = true;
    shortSender.join();
    total = static_cast<std::size_t>(shortsSent) * (64 + 24) + 4 * (64 + (1 << 20));
    receiver.join();
    ASSERT_EQ(wire.size(), total.load());
    int shorts = 0, longs = 0;
    // Each frame decoded from a window of the wire as long as a short frame, or else a long one.
    const auto window = [&](std::size_t at, std::size_t length) {
        return Bytes(wire.begin() + static_cast<std::ptrdiff_t>(at),
                     wire.begin() + static_cast<std::ptrdiff_t>(std::min(wire.size(), at + length)));
    };
    for (std::size_t at = 0; at < wire.size();) {
        std::size_t consumed = 0;
        auto frame = testpeers::DecodeFrame(window(at, 64 + 24), PeerKeys(), consumed);
        if (!frame) frame = testpeers::DecodeFrame(window(at, 64 + (1 << 20)), PeerKeys(), consumed);
        ASSERT_TRUE(frame) << "at byte " << at;
        if (frame->code == 0x21) {
            EXPECT_EQ(frame->body, shortBody);
            ++shorts;
        } else {
            EXPECT_EQ(frame->code, 0x22u);
            EXPECT_EQ(frame->body, longBody);
            ++longs;
        }
        at += consumed;
    }
    EXPECT_EQ(shorts, shortsSent);
    EXPECT_EQ(longs, 4);
}

TEST(chrTCPMsgClient, IdListFillsAtMostEightWordsAndZeroesTheRest) {
    Connected link;
    const std::uint32_t ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::uint32_t three[3] = {0, 0x1111, 0};
    ASSERT_TRUE(link.client.SendWithIdList(nullptr, 0, ten, 10, 0x50));
    ASSERT_TRUE(link.client.SendWithIdList(nullptr, 0, three, 3, 0x51));
    const Bytes wire = link.peer.Receive(128);
    std::size_t consumed = 0;
    const auto first = testpeers::DecodeFrame(wire, PeerKeys(), consumed);
    const auto second = testpeers::DecodeFrame(Bytes(wire.begin() + 64, wire.end()), PeerKeys(), consumed);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->ids, (std::array<std::uint32_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(second->ids, (std::array<std::uint32_t, 8>{0, 0x1111, 0, 0, 0, 0, 0, 0}));
}

// Each received header's id words reach the handler unscrambled and in order, whether the header came in one
// piece, a byte at a time or from a read deciphered ahead.
TEST(chrTCPMsgClient, ReceivedIdsAreTheHeadersIdWords) {
    using Ids = std::array<std::uint32_t, chrTCPMsgHeader::kIdWords>;
    const Ids sent[] = {{1, 2, 3, 4, 5, 6, 7, 0x80000008}, {0xFFFFFFFF, 0, 0x01020304, 0, 0, 0, 0, 9}};
    Bytes stream;
    for (std::uint32_t i = 0; i < 2; ++i) {
        Frame frame;
        frame.code = i;
        frame.ids = sent[i];
        frame.body = Pattern(13 + 300 * i);
        frame.scrambleIndex = static_cast<std::uint16_t>(0x5A5A + i * 0x1111);
        stream = Concat({stream, testpeers::EncodeFrame(frame, PeerKeys())});
    }
    for (std::size_t piece : {std::size_t{1}, std::size_t{128}, stream.size()}) {
        RecordingMsgClient client;
        client.Feed(stream, piece);
        EXPECT_EQ(client.ids, (std::vector<Ids>{sent[0], sent[1]})) << piece;
    }
    RecordingMsgClient ahead;
    ahead.FeedAsReads(stream, stream.size());
    EXPECT_EQ(ahead.ids, (std::vector<Ids>{sent[0], sent[1]}));
}

struct BadHeaderCase {
    const char* what;
    testpeers::RawHeader header;
};

TEST(chrTCPMsgClient, HeadersThatBreakTheRulesCloseTheConnection) {
    auto header = [](auto change) {
        testpeers::RawHeader h;
        h.bodyLength = 8;
        h.paddedLength = 8;
        change(h);
        return h;
    };
    const BadHeaderCase cases[] = {
        {"head word", header([](auto& h) { h.head = 0x64616569; })},
        {"tail word", header([](auto& h) { h.tail = 0; })},
        {"unknown kind", header([](auto& h) { h.kind = 3; })},
        {"padded length too short", header([](auto& h) { h.paddedLength = 0; })},
        {"padded length too long", header([](auto& h) { h.paddedLength = 16; })},
        {"body over the maximum",
         header([](auto& h) { h.bodyLength = h.paddedLength = chrTCPMsgClient::kMaxBodyLength + 8; })},
        // Unbounded, it would turn every later byte into fragment data.
        {"fragments over the maximum", header([](auto& h) {
             h.kind = 1;
             h.paddedLength = chrTCPMsgClient::kMaxBodyLength + 1;
         })},
    };
    for (const auto& c : cases) {
        Connected link;
        const Bytes stream = Concat(
            {testpeers::EncodeHeader(c.header, 0x0203, PeerKeys()), Bytes(8, 0), Encode(0, 1, Pattern(4))});
        ASSERT_TRUE(link.peer.Send(stream)) << c.what;
        EXPECT_TRUE(link.client.WaitForCloses(1)) << c.what;
        EXPECT_TRUE(link.peer.WaitForClientClose()) << c.what;
        link.client.Close();
        EXPECT_EQ(link.client.closes, 1) << c.what;
        EXPECT_TRUE(link.client.messages.empty()) << c.what;
    }
}

// A peer that stops reading: once the socket buffers are full a send makes no progress, and after the
// time-out it fails and closes the connection instead of holding the send slot for good.
TEST(chrTCPMsgClient, ASendThatMakesNoProgressFailsAndClosesTheConnection) {
    testpeers::LoopbackTcpPeer peer;
    RecordingMsgClient client;
    client.SetSendTimeout(200);
    ASSERT_TRUE(client.Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    const Bytes body(1 << 20, 0x5A);
    bool failed = false;
    for (int i = 0; i < 256 && !failed; ++i) failed = !client.Send(body.data(), 1 << 20, 0x40);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(client.WaitForCloses(1));
    EXPECT_FALSE(client.Send(body.data(), 8, 0x40));
}

TEST(chrTCPMsgClient, AFloodInOnePieceClosesTheConnectionWithinTheRingCap) {
    Connected link;
    // More than the ring may ever hold arrives in one piece: nothing of it outgrows the ring's cap.
    const Bytes flood(static_cast<std::size_t>(chrTCPMsgClient::kMaxRingCapacity) + 1, 0);
    testsupport::OutputCapture capture;
    link.client.Feed(flood, flood.size());
    capture.Take();
    EXPECT_TRUE(link.client.WaitForCloses(1));
    EXPECT_LE(link.client.RingCapacity(), chrTCPMsgClient::kMaxRingCapacity);
    EXPECT_TRUE(link.peer.WaitForClientClose());
    link.client.Feed(Encode(0, 1, Pattern(4)), 128);
    EXPECT_TRUE(link.client.messages.empty());
    link.client.Close();
    EXPECT_EQ(link.client.closes, 1);
}

TEST(chrTCPMsgClient, SendRefusals) {
    RecordingMsgClient closed;
    const Bytes body = Pattern(8);
    EXPECT_FALSE(closed.Send(body.data(), 8, 1));

    Connected link;
    EXPECT_FALSE(link.client.Send(nullptr, 8, 1));
    EXPECT_FALSE(link.client.Send(body.data(), chrTCPMsgClient::kMaxBodyLength + 1, 1));

    testpeers::LoopbackTcpPeer peer;
    RecordingMsgClient noTable(nullptr);
    ASSERT_TRUE(noTable.Open("127.0.0.1", peer.Port(), 0, 1));
    EXPECT_FALSE(noTable.Send(body.data(), 8, 1));
    noTable.Close();
    RecordingMsgClient noKey(Table(), "");
    ASSERT_TRUE(noKey.Open("127.0.0.1", peer.Port(), 0, 1));
    EXPECT_FALSE(noKey.Send(body.data(), 8, 1));
}

}  // namespace
}  // namespace devUZI

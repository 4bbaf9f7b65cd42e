/*
 * These tests drive the chat client through a recording double: they log in, hand packets to
 * Receive, swap the queues and pop the records back. Each queue has two sides. Receive fills one,
 * pops read the other, and a swap exchanges them, so a record can't be popped until a swap follows
 * its arrival. Packets are kept only once the login has been accepted, and the user code then
 * picks the queue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "client/comms/cmsClient.h"
#include "client/comms/tests/RecordedCmsClient.h"
#include "tests/support/Bytes.h"

namespace {

using testsupport::B;
using testsupport::Bytes;

// Every pop of the four queues, by queue index.
std::int32_t PopAny(cmsClient& client, std::size_t queue) {
    // The chat queue pops into a view of its own type, so it is handled before the record shared
    // by the other three queues.
    if (queue == cmsClient::kChatQueue) {
        ChatPacketView view;
        return client.PopChatMessage(view);
    }
    CmhRecvDataBase record;
    // The friend queue is the default, so an index outside the four would pop from it as well.
    switch (queue) {
        case cmsClient::kGroupQueue:
            return client.PopGroupMessage(record);
        case cmsClient::kFriendListQueue:
            return client.PopFriendListMessage(record);
        default:
            return client.PopFriendMessage(record);
    }
}

// The records a queue gives over both its sides.
std::int32_t DrainBothSides(cmsClient& client, std::size_t queue) {
    std::int32_t n = 0;
    // The first pass empties the read side and swaps, and the second empties the side that was
    // being filled. Two swaps put the sides back where they were, for the other queues too, so a
    // caller can loop over all queues without one drain disturbing the next.
    for (int side = 0; side < 2; ++side) {
        while (PopAny(client, queue) == 1) ++n;
        client.SwapAllQueues();
    }
    return n;
}

TEST(CmsClient, LoginSendsTheTwelveByteChatLoginAndWaitsInStateOne) {
    RecordedCmsClient client;
    EXPECT_EQ(client.GetChatState(), 0);
    EXPECT_EQ(client.Login(0x01020304), 0);
    EXPECT_EQ(client.GetChatState(), 1);
    EXPECT_EQ(client.GetPlayerId(), 0x01020304);
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.sent[0].userCode, 1u);
    // The player id goes first, low byte first, so 0x01020304 becomes 4, 3, 2, 1. Eight zero bytes
    // follow.
    EXPECT_EQ(client.sent[0].payload, B({4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CmsClient, LoginOverAnUnconnectedTransportFailsButTheStateIsOneAlready) {
    // This is the plain client, not the recording double, so the send has no connection to go to.
    // State 1 is set even so and is not taken back when Login returns -1.
    cmsClient client(testsupport::ShippedScrambleTable());
    EXPECT_EQ(client.Login(5), -1);
    EXPECT_EQ(client.GetChatState(), 1);
}

TEST(CmsClient, TheLoginResultSetsTheChatState) {
    struct Case {
        Bytes payload;
        std::int32_t state;
    };
    // The payload is read as two little-endian words. A nonzero first word leaves the state at 1,
    // as in the last row, where the lone 1 is the top byte of that word. With a zero first word,
    // the second decides: zero gives 3, and anything else gives 2, even when just its top bit is
    // set (0x80 in the last byte).
    const Case cases[] = {
        {B({0, 0, 0, 0, 0, 0, 0, 0}), 3},
        {B({0, 0, 0, 0, 1, 0, 0, 0}), 2},
        {B({0, 0, 0, 0, 0, 0, 0, 0x80}), 2},
        {B({1, 0, 0, 0, 0, 0, 0, 0}), 1},
        {B({0, 0, 0, 0}), 3},  // a short payload reads as zero-filled
        {B({}), 3},
        {B({0, 0, 0, 1}), 1},
    };
    for (const Case& c : cases) {
        RecordedCmsClient client;
        client.Login(9);
        client.Receive(cms_code::kLoginResult, c.payload);
        EXPECT_EQ(client.GetChatState(), c.state) << testsupport::Hex(c.payload);
    }
}

TEST(CmsClient, PacketsBeforeTheLoginIsAcceptedAreLost) {
    RecordedCmsClient client;
    client.Login(9);
    client.Receive(cms_code::kGroupChat, Bytes(20, 1));
    client.SwapAllQueues();
    EXPECT_EQ(DrainBothSides(client, cmsClient::kChatQueue), 0);

    RecordedCmsClient refused;
    refused.Login(9);
    refused.Receive(cms_code::kLoginResult, B({0, 0, 0, 0, 1, 0, 0, 0}));
    // With an accepted login these four codes would reach queues 1 to 4 in turn, one each, so
    // every queue gets its chance to hold a record wrongly.
    for (std::uint32_t code : {3u, 5u, 10u, 12u}) refused.Receive(code, Bytes(20, 1));
    for (std::size_t queue = 0; queue < cmsClient::kQueueCount; ++queue)
        EXPECT_EQ(DrainBothSides(refused, queue), 0) << queue;
}

TEST(CmsClient, UserCodesChooseTheQueueAndTheRestAreDropped) {
    struct Case {
        std::uint32_t userCode;
        std::int32_t queue;  // -1: dropped
    };
    // The value -1 equals no queue index, so a dropped code must leave all four queues empty.
    const Case cases[] = {{0, -1}, {1, -1}, {2, -1}, {3, 0},  {5, 1},  {6, 1},  {7, 1},   {8, 1},
                          {9, 3},  {10, 2}, {11, 2}, {12, 3}, {13, 3}, {14, 3}, {15, -1}, {0xFFFFFFFF, -1}};
    for (const Case& c : cases) {
        RecordedCmsClient client;
        client.LogIn(9);
        client.Receive(c.userCode, Bytes(20, 1));
        client.SwapAllQueues();
        // Every queue is checked, not just the expected one, so a record stored twice or in the
        // wrong place fails too.
        for (std::size_t queue = 0; queue < cmsClient::kQueueCount; ++queue)
            EXPECT_EQ(DrainBothSides(client, queue), static_cast<std::int32_t>(queue) == c.queue ? 1 : 0)
                << "code " << c.userCode << " queue " << queue;
    }
}

TEST(CmsClient, ARecordPushedBeforeAFramesSwapIsReadTheNextFrameAfterItAFrameLater) {
    RecordedCmsClient client;
    client.LogIn(9);
    // Each entry is the frame number times 100 plus the record's first payload byte, so 201 is
    // record 1 read in frame 2.
    std::vector<int> readInFrame;
    // One watcher frame: drain the read side, then swap.
    auto frame = [&](int number) {
        CmhRecvDataBase record;
        while (client.PopGroupMessage(record) == 1) readInFrame.push_back(number * 100 + record.Payload()[0]);
        client.SwapGroupQueue();
    };
    // Frame 1 drains before it swaps, so it misses this record and frame 2 reads it. Record 2
    // arrives after that swap, waits for the one in frame 2 and is read in frame 3.
    client.Receive(cms_code::kGroupInfo, B({1}));  // before frame 1's swap
    frame(1);
    client.Receive(cms_code::kGroupInfo, B({2}));  // after it
    frame(2);
    frame(3);
    EXPECT_EQ(readInFrame, (std::vector<int>{201, 302}));
}

// A watcher that stops draining (a frozen scene) must not let a flooding server grow the process: the
// side keeps the newest records and counts the ones it dropped.
TEST(CmsClient, AHundredThousandRecordsNotDrainedKeepTheNewestSideFullAndCountTheRest) {
    RecordedCmsClient client;
    client.LogIn(9);
    // Each record carries its own index in three bytes, low byte first, because 99999 doesn't fit
    // in two.
    constexpr std::uint32_t kSent = 100000;
    for (std::uint32_t i = 0; i < kSent; ++i)
        client.Receive(cms_code::kGroupInfo,
                       B({std::uint8_t(i), std::uint8_t(i >> 8), std::uint8_t(i >> 16)}));
    // Nothing has been swapped yet, so every record went to the same side. Queued and dropped
    // together must add up to kSent.
    EXPECT_EQ(client.GetQueuedCount(), ChatReceiveQueue::kSideCapacity);
    EXPECT_EQ(client.GetDroppedCount(), kSent - ChatReceiveQueue::kSideCapacity);
    client.SwapGroupQueue();
    CmhRecvDataBase record;
    ASSERT_EQ(client.PopGroupMessage(record), 1);
    const std::uint8_t* index = record.Payload();
    EXPECT_EQ(index[0] | index[1] << 8 | index[2] << 16, kSent - ChatReceiveQueue::kSideCapacity)
        << "the oldest records went";
}

TEST(CmsClient, PopGroupMessageCopiesThreadLengthAndTheWholePacket) {
    RecordedCmsClient client;
    client.LogIn(9);
    const Bytes payload = testsupport::Pattern(30);
    client.Receive(7, payload, 3);
    client.SwapGroupQueue();
    CmhRecvDataBase record;
    ASSERT_EQ(client.PopGroupMessage(record), 1);
    EXPECT_EQ(record.threadIndex, 3);
    // The length counts the whole packet: 30 payload bytes and 40 bytes in front of them.
    EXPECT_EQ(record.length, 70);
    EXPECT_EQ(record.GetUserCode(), 7u);
    EXPECT_EQ(Bytes(record.Payload(), record.Payload() + 30), payload);
    EXPECT_EQ(client.PopGroupMessage(record), 0);
}

TEST(CmsClient, AChatPayloadIsCutToTheDataAreaOfNineHundredTwentyEight) {
    RecordedCmsClient client;
    client.LogIn(9);
    const Bytes payload = testsupport::Pattern(1000);
    client.Receive(cms_code::kGroupChat, payload);
    client.SwapChatQueue();
    ChatPacketView view;
    // The filler makes any byte that the pop fails to write show up in the comparison below.
    view.data.fill(0xEE);
    ASSERT_EQ(client.PopChatMessage(view), 1);
    EXPECT_EQ(view.size, 928);
    EXPECT_EQ(Bytes(view.data.begin(), view.data.end()), Bytes(payload.begin(), payload.begin() + 928));
    EXPECT_EQ(client.PopChatMessage(view), 0);
}

TEST(CmsClient, TheSecondTextLiesInsideTheCopiedPayloadOrIsNull) {
    struct Case {
        std::size_t payloadSize;
        std::uint32_t offsetWord;
        std::ptrdiff_t expected;  // offset in the data area, -1 for null
    };
    // The expected position is the offset word plus 16, and it must lie inside the copied bytes.
    // With 100 bytes, 83 gives 99, the last byte, and 84 gives 100, which is null. With 1000 bytes
    // the limit is the 928 that were copied, so 911 gives 927 and 912 gives null. 0xFFFFFFF0 plus
    // 16 would wrap to 0 in 32 bits and must still give null.
    const Case cases[] = {
        {100, 0, 16}, {100, 83, 99}, {100, 84, -1},         {1000, 911, 927},      {1000, 912, -1},
        {12, 0, -1},  {8, 0, -1},    {100, 0xFFFFFFF0, -1}, {100, 0xFFFFFFFF, -1}, {17, 0, 16},
    };
    for (const Case& c : cases) {
        RecordedCmsClient client;
        client.LogIn(9);
        Bytes payload(c.payloadSize, 0x41);
        // The offset word takes bytes 8 to 11, low byte first, so a shorter payload has no room
        // for it.
        if (c.payloadSize >= 12)
            for (int i = 0; i < 4; ++i) payload[8 + i] = static_cast<std::uint8_t>(c.offsetWord >> (8 * i));
        client.Receive(cms_code::kGroupChat, payload);
        client.SwapChatQueue();
        ChatPacketView view;
        ASSERT_EQ(client.PopChatMessage(view), 1);
        const std::ptrdiff_t got = view.secondText ? view.secondText - view.data.data() : -1;
        EXPECT_EQ(got, c.expected) << c.payloadSize << " " << c.offsetWord;
    }
}

TEST(CmsClient, DisconnectEmptiesBothSidesOfEveryQueueAndLogsOut) {
    RecordedCmsClient client;
    client.LogIn(9);
    const std::uint32_t codes[] = {3, 5, 10, 12};
    for (std::uint32_t code : codes) client.Receive(code, Bytes(20, 1));
    // The swap moves the first four packets to the read sides and the next four fill the other
    // sides, so Disconnect finds records on both.
    client.SwapAllQueues();
    for (std::uint32_t code : codes) client.Receive(code, Bytes(20, 2));
    client.Disconnect();
    EXPECT_EQ(client.GetChatState(), 0);
    for (std::size_t queue = 0; queue < cmsClient::kQueueCount; ++queue)
        EXPECT_EQ(DrainBothSides(client, queue), 0) << queue;
}

}  // namespace

/*
 * Checks the chat packet format byte by byte: the record's header and payload limits, the step
 * from one data key to the next, and the scrambling in both directions. The client's own functions
 * build or read a packet and the test peer's separate encoder and decoder do the opposite, so a
 * mistake on one side does not cancel itself out. The last test feeds ready-made datagrams to a
 * client that has not connected and compares its state, its printed text and what it passes on. No
 * socket or server is needed here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "chrMisc/chrRandom.h"
#include "client/comms/cmh/cmhUdpCommon.h"
#include "client/comms/cmh/tests/RecordingChatClient.h"
#include "platform/output/Output.h"
#include "tests/peers/ChatServerPeer.h"
#include "tests/support/Bytes.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ShippedFiles.h"

namespace {

using testsupport::Bytes;

// Uses the same table that the tests hand to the peer's encoder and decoder; with different tables
// neither side could read the other's packets.
devUZI::chrXorCrypt Crypt() { return devUZI::chrXorCrypt(testsupport::ShippedScrambleTable()); }

TEST(CmhRecvDataBase, ANewRecordIsAZeroHeaderWithFiveRetries) {
    const CmhRecvDataBase record;
    EXPECT_EQ(record.length, 40);
    EXPECT_EQ(record.retryCount, 5);
    EXPECT_EQ(record.threadIndex, 0);
    // 40 bytes of header and 1200 more. The buffer has room for one byte more than the longest
    // payload, 1199.
    EXPECT_EQ(record.data.size(), 1240u);
    for (std::uint8_t b : record.data) ASSERT_EQ(b, 0);
}

TEST(CmhRecvDataBase, FieldsLieLittleEndianAtTheirOffsets) {
    CmhRecvDataBase record;
    // Each byte has its own value, so a swapped or misplaced one is seen at once. The key
    // 0x04030201 must lie as 01 02 03 04 from offset 4. Offsets 0 to 3 and 8 to 11 are written by
    // none of these setters and stay zero.
    record.SetDataKey(0x04030201);
    record.SetSessionId(0x14131211);
    record.SetKind(CMH_DATA_RESULT);
    record.SetSendSlot(0x24232221);
    record.SetUserCode(0x34333231);
    record.SetSendCount(0x44434241);
    record.SetScrambleWord(0x54535251);
    record.SetVersion(kCmhVersion);
    const Bytes expected =
        testsupport::B({0,    0,    0,    0,    0x01, 0x02, 0x03, 0x04, 0,    0,    0,    0,    0x11, 0x12,
                        0x13, 0x14, 0x04, 0,    0,    0,    0x21, 0x22, 0x23, 0x24, 0x31, 0x32, 0x33, 0x34,
                        0x41, 0x42, 0x43, 0x44, 0x51, 0x52, 0x53, 0x54, 0x00, 0x10, 0x00, 0x10});
    EXPECT_EQ(Bytes(record.data.begin(), record.data.begin() + 40), expected);
    EXPECT_EQ(record.GetKind(), CMH_DATA_RESULT);
    EXPECT_EQ(record.GetSendCount(), 0x44434241u);
}

TEST(CmhRecvDataBase, PayloadsBelow1200BytesAreTakenAndLongerOnesStopTheProgram) {
    // Long enough for the largest length passed below, including the one that must stop the
    // program, so no call reads past the end.
    const Bytes payload = testsupport::Pattern(1200);
    for (std::int32_t length : {0, 1, 13, 1199}) {
        CmhRecvDataBase record;
        record.SetRecvData(payload.data(), length);
        EXPECT_EQ(record.length, 40 + length);
        EXPECT_EQ(Bytes(record.Payload(), record.Payload() + record.PayloadLength()),
                  Bytes(payload.begin(), payload.begin() + length));
    }
    CmhRecvDataBase headerOnly;
    // Without data the length is ignored: 500 is not added and the packet is a bare header.
    headerOnly.SetRecvData(nullptr, 500);
    EXPECT_EQ(headerOnly.length, 40);
    // Fork only a fresh copy of the program: a sanitiser keeps a thread of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The lines go to standard output; the dying child sends them to standard error, where the check reads.
    const auto toStandardError = [](platform::output::Stream, std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stderr);
    };
    // The statement runs in the child process, so the parent's sink stays as it was. The outer
    // parentheses keep the comma from being read as one between macro arguments.
    EXPECT_DEATH(
        (platform::output::SetSink(toStandardError), CmhRecvDataBase().SetRecvData(payload.data(), 1200)),
        "\\[ CmhRecvDataBase::SetRecvData \\] Max Size\n! \\*+ ERROR \\*+\n Assertion failed\\. file: "
        "\\./src/cmhUdpCommon  line: 221");
}

// Sums are kept to one byte: B2 + 26 + 5D = 135 leaves 35. The bytes are replaced in place from b0
// to b3, so later ones already use the new values; b1, for example, takes 12 ^ 35 with the new b0.
// Computing all four from the old key would give another sequence.
TEST(CmhDataKey, TheMixingStepFollowsTheSequenceWorkedByHand) {
    // From 0x12345678 (b0..b3 = 78 56 34 12), b[i] = rotl3(b[i+1]) + (b[i+2] ^ b[i+3]) + addend[i]:
    //   b0 = B2 + (34^12 = 26) + 5D = 35;  b1 = A1 + (12^35 = 27) + 27 = EF;
    //   b2 = 90 + (35^EF = DA) + B3 = 1D;  b3 = A9 + (EF^1D = F2) + 6F = 0A   -> 0x0A1DEF35
    //   b0 = 7F + 17 + 5D = F3;  b1 = E8 + F9 + 27 = 08;  b2 = 50 + FB + B3 = FE;  b3 = 9F + F6 + 6F = 04
    //                                                                       -> 0x04FE08F3
    //   b0 = 40 + FA + 5D = 97;  b1 = F7 + 93 + 27 = B1;  b2 = 20 + 26 + B3 = F9;  b3 = BC + 48 + 6F = 73
    //                                                                       -> 0x73F9B197
    const std::uint32_t worked[] = {0x12345678, 0x0A1DEF35, 0x04FE08F3, 0x73F9B197};
    for (std::size_t i = 1; i < std::size(worked); ++i) {
        EXPECT_EQ(CmhNextDataKey(worked[i - 1]), worked[i]) << i;
        // The peer has its own version of the step, and it must meet the same worked values, or
        // client and peer would drift apart after the first acknowledgement.
        EXPECT_EQ(testpeers::ChatNextDataKey(worked[i - 1]), worked[i]) << i;
    }
    // A long run from zero compares the two versions on many more keys. The key must also change
    // at each step, since an old acknowledgement is recognised by its outdated key.
    std::uint32_t key = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t next = CmhNextDataKey(key);
        ASSERT_EQ(next, testpeers::ChatNextDataKey(key)) << key;
        ASSERT_NE(next, key);
        key = next;
    }
}

// A packet of each kind the client sends, stamped by the client and read back by the peer's decoder.
struct SentCase {
    const char* name;
    std::uint16_t kind;
    // Chooses the stamping function: true for packets that wait in the send pool, false for those
    // sent directly.
    bool pool;
    std::int32_t payload;
};
const SentCase kSentCases[] = {
    {"login", CMH_LOGIN, false, 0},
    {"logout", CMH_LOGOUT, false, 0},
    {"data acknowledgement", CMH_DATA_RESULT, false, 0},
    {"heartbeat", CMH_HEARTBEAT, true, 0},
    {"empty data", CMH_DATA, true, 0},
    {"data with a tail", CMH_DATA, true, 13},
    {"longest data", CMH_DATA, true, 1199},
};

TEST(CmhWire, ClientPacketsReadBackWithTheSendCountPlainOnlyInPoolPackets) {
    const auto table = testsupport::ShippedScrambleTable();
    const devUZI::chrXorCrypt crypt = Crypt();
    // A fixed seed makes any random choice during stamping the same in each run.
    devUZI::chrRandom::Seed(20);
    const std::uint32_t key = 0xA1B2C3D4, session = 0x00C0FFEE, count = 0x01020304;
    const Bytes longest = testsupport::Pattern(1199);
    for (const SentCase& c : kSentCases) {
        CmhRecvDataBase record;
        record.SetKind(c.kind);
        record.SetUserCode(c.kind == CMH_DATA ? 9 : 0);
        // Kind, user code, payload and version must be set before stamping, because stamping
        // scrambles the packet and what is written later would be read back wrong.
        record.SetRecvData(longest.data(), c.payload);
        record.SetVersion(kCmhVersion);
        if (c.pool) {
            // The pool stamp is given the send count and writes it. The direct stamp takes none,
            // so slot and count are set by hand in the other branch: an acknowledgement echoes the
            // server's values and the others carry zero.
            CmhStampPoolPacket(record, key, session, count, crypt);
        } else {
            record.SetSendSlot(c.kind == CMH_DATA_RESULT ? 6 : 0);
            record.SetSendCount(c.kind == CMH_DATA_RESULT ? count : 0);
            CmhStampDirectPacket(record, key, session, crypt);
        }
        const Bytes raw(record.data.begin(), record.data.begin() + record.length);
        const auto read = testpeers::DecodeChatPacket(raw, *table);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->kind, c.kind) << c.name;
        EXPECT_EQ(read->dataKey, key) << c.name;
        EXPECT_EQ(read->sessionId, session) << c.name;
        EXPECT_EQ(read->version, kCmhVersion) << c.name;
        EXPECT_EQ(read->payload, Bytes(longest.begin(), longest.begin() + c.payload)) << c.name;
        EXPECT_NE(testpeers::ChatWordAt(raw, 4), key) << c.name << ": the key travels scrambled";
        // The index that the decoder needs travels plain in bytes 33 and 34, low byte first:
        // 0x4005 would lie as 05 and then 40.
        EXPECT_EQ(raw[33] | raw[34] << 8, read->scrambleIndex) << c.name;
        if (c.pool) {
            // Offset 28 is the send count. It is readable here without unscrambling, while in an
            // acknowledgement the same four bytes are scrambled.
            EXPECT_EQ(testpeers::ChatWordAt(raw, 28), count) << c.name << ": the send count travels plain";
        } else if (c.kind == CMH_DATA_RESULT) {
            EXPECT_EQ(read->sendSlot, 6u) << c.name;
            EXPECT_EQ(read->sendCount, count) << c.name;
            EXPECT_NE(testpeers::ChatWordAt(raw, 28), count)
                << c.name << ": the echoed count travels scrambled";
        }
    }
}

// The server's packets, written by the peer's encoder and read back by the client's unscramble.
TEST(CmhWire, ServerPacketsWrittenByThePeerUnscrambleForTheClient) {
    const auto table = testsupport::ShippedScrambleTable();
    // The short lengths cover each remainder of a division by four, with and without a full word
    // before it, so the handling of the tail is tried in each form. 1199 is the longest payload
    // and leaves three bytes over.
    for (std::size_t payload : {0, 1, 2, 3, 4, 5, 1199}) {
        testpeers::ChatPacket packet;
        packet.kind = CMH_DATA;
        packet.dataKey = 0x11223344;
        packet.sessionId = 77;
        packet.sendSlot = 3;
        packet.userCode = 12;
        packet.sendCount = 9;
        // Gives each length its own index, so the table is entered at different places: 0x4005 for
        // five bytes, 0x44AF for 1199.
        packet.scrambleIndex = static_cast<std::uint16_t>(0x4000 + payload);
        packet.payload = testsupport::Pattern(payload);
        const Bytes raw = testpeers::EncodeChatPacket(packet, *table);
        CmhRecvDataBase record;
        ASSERT_TRUE(record.SetPacket(raw.data(), static_cast<std::int32_t>(raw.size()), 0));
        // SetPacket takes the bytes as they came off the wire; the fields make sense only after
        // this call.
        CmhUnscramblePacket(record, Crypt());
        EXPECT_EQ(record.GetKind(), CMH_DATA) << payload;
        EXPECT_EQ(record.GetDataKey(), 0x11223344u) << payload;
        EXPECT_EQ(record.GetSessionId(), 77u) << payload;
        EXPECT_EQ(record.GetSendSlot(), 3u) << payload;
        EXPECT_EQ(record.GetUserCode(), 12u) << payload;
        EXPECT_EQ(record.GetSendCount(), 9u) << payload;
        EXPECT_EQ(record.GetVersion(), kCmhVersion) << payload;
        EXPECT_EQ(Bytes(record.Payload(), record.Payload() + record.PayloadLength()), packet.payload)
            << payload;
    }
}

// Key and session id keep their defaults, which does not matter to a client without a session. The
// version can be changed to build a packet that the client must turn down.
Bytes ServerPacket(std::uint16_t kind, std::size_t payload, std::uint32_t version = kCmhVersion) {
    testpeers::ChatPacket packet;
    packet.kind = kind;
    packet.version = version;
    packet.sendSlot = 1;
    packet.sendCount = 2;
    packet.userCode = 3;
    packet.scrambleIndex = 0x2222;
    packet.payload = testsupport::Pattern(payload);
    return testpeers::EncodeChatPacket(packet, *testsupport::ShippedScrambleTable());
}

// Datagrams fed to a client that has not connected (state 0): what each does to the state, what is
// printed, and whether the user handler sees it.
struct ReceiveCase {
    const char* name;
    Bytes datagram;
    std::int32_t state;
    const char* printed;
    bool delivered;
};

TEST(CmhWire, ReceivedDatagramsAreCheckedBeforeAnythingIsTaken) {
    // A bare header is 40 bytes, so taking one off gives the longest datagram that is still too
    // short to be a packet.
    Bytes cut = ServerPacket(CMH_DATA, 0);
    cut.pop_back();
    // The limits lie close together: 39 bytes are dropped, 40 and 1239 are delivered, and 1240 is
    // dropped although it fits the buffer. Zero bytes is how the socket reports an unreachable
    // server and leads to state 4, and a wrong version leads to state 8. Data reaches the handler
    // even in state 0, while login and heartbeat answers are refused there with a printed line.
    const ReceiveCase cases[] = {
        {"wrong version", ServerPacket(CMH_DATA, 10, 0x10001001), 8,
         "[ CmhUdpServer::CallUserProcess ] Vertion Error ! \n", false},
        {"one byte", Bytes(1, 0x03), 0, "", false},
        {"39 bytes", cut, 0, "", false},
        {"zero bytes", {}, 4, "", false},
        {"header-only data", ServerPacket(CMH_DATA, 0), 0, "", true},
        {"longest data", ServerPacket(CMH_DATA, 1199), 0, "", true},
        {"1240 bytes, outside the format", ServerPacket(CMH_DATA, 1200), 0, "", false},
        {"logout answer", ServerPacket(CMH_LOGOUT, 0), 0, "", false},
        {"unknown kind", ServerPacket(9, 0), 0, "", false},
        {"heartbeat result before login", ServerPacket(CMH_HEARTBEAT, 0), 0,
         "[ CmhUdpClient::RecvHeartBeatResult ] not CONNECTING 0\n", false},
        {"login result before connecting", ServerPacket(CMH_LOGIN, 0), 0,
         "[ CmhUdpClient::RecvLoginResult ] Call \n[ CmhUdpClient::RecvLoginResult ] not CONNECTING 0\n",
         false},
    };
    for (const ReceiveCase& c : cases) {
        testsupport::OutputCapture output;
        // A new client for each case, so a state left by one, such as 8, cannot influence the
        // next.
        RecordingChatClient client;
        // The datagram is dealt with inside this call, so the checks can follow without a wait.
        client.Feed(c.datagram);
        EXPECT_EQ(client.GetState(), c.state) << c.name;
        EXPECT_EQ(output.Take(), c.printed) << c.name;
        EXPECT_EQ(client.Delivered().size(), c.delivered ? 1u : 0u) << c.name;
    }
}

}  // namespace

/*
 * Drives the session's Notify receivers on messages pushed straight into the connections' receive
 * queues, so no socket takes part. A receiver looks at the front of its own connection's queue,
 * and the tests compare its answer, the record it fills, the log line, the state it leaves in the
 * session and what stays queued. One template runs the same steps for each message in the common
 * list, while receivers with effects of their own have separate tests. Another test checks the ids
 * in the message table itself, and the static assertions check the receivers' parameter types at
 * compile time.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "client/session/kqc_Freedom.h"
#include "client/session/tests/SessionTestSupport.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/Bytes.h"

namespace {

using sessiontest::DumpCapture;
using testpeers::BodyWriter;
using testsupport::Bytes;
using testsupport::SerializedBytes;

// A receiver accepts its own message's record and no other.
template <auto Receiver, class Record>
concept Receives = requires(kqc_Freedom& session, Record& record) {
    (session.*Receiver)(record);
};
// The one positive case matters: a concept that no receiver could satisfy would pass all the
// negative assertions below.
static_assert(Receives<&kqc_Freedom::NotifyUserInfo, KQ_User>);
static_assert(!Receives<&kqc_Freedom::NotifyUserInfo, KQ_ResultMsg>);
static_assert(!Receives<&kqc_Freedom::NotifyMoveItem, KQ_GetItemResult>);
static_assert(!Receives<&kqc_Freedom::NotifyMoveItem, MessageRecord>);
static_assert(!Receives<&kqc_Freedom::NotifyPlayerLooksBuff, KQ_IDMsg>);
static_assert(!Receives<&kqc_Freedom::NotifySystemLogin, KQ_ResultMsg>);

class ReceiverTest : public testing::Test {
  protected:
    // Bypasses framing and decryption: the body goes into the queue as the already decoded payload
    // of a message.
    void Push(int connection, std::uint32_t id, const Bytes& body) {
        session.Connection(connection).Queue().Push(id, serialbuffer(body.data(), body.size()));
    }
    static std::string CantReceive(const char* name) {
        return std::string("-[ kqc_Freedom::") + name + " ] can't receive data.\n";
    }

    // The common steps of M's receiver: it takes only M's id at the front of M's connection, logs its
    // line when it takes nothing, and fills the record (or copies the payload) when it takes.
    template <class M>
    void ExpectCommonReceiver(bool (kqc_Freedom::*receive)(typename M::Record&)) {
        // The same assertions run for many messages, so the trace is what tells which one failed.
        SCOPED_TRACE(M::name);
        using Record = typename M::Record;
        constexpr bool raw = std::is_same_v<Record, serialbuffer>;
        // The session has two connections, 0 and 1, so 1 - 0 gives 1 and 1 - 1 gives 0.
        const int other = 1 - M::connection;
        // A raw receiver copies the payload without decoding it, so arbitrary bytes will do. A
        // record receiver needs a body that decodes, and a default record's own serialization
        // supplies one.
        Bytes body = {0x00, 0xFF, 0x10, 0x80, 0x7F};
        if constexpr (!raw) body = SerializedBytes(Record());

        Record into;
        DumpCapture empty;
        EXPECT_FALSE((session.*receive)(into));
        EXPECT_NE(empty.Take().find(CantReceive(M::name)), std::string::npos);

        // Two near misses at once: the right connection with a wrong id at its front, and the
        // right id on the wrong connection. The receiver must take neither. Both are dropped
        // afterwards, or the real message pushed next would not be at the front.
        Push(M::connection, M::id + 1, body);
        Push(other, M::id, body);
        DumpCapture wrong;
        EXPECT_FALSE((session.*receive)(into));
        EXPECT_NE(wrong.Take().find(CantReceive(M::name)), std::string::npos);
        EXPECT_EQ(session.GetFrontMessageId(M::connection), static_cast<std::int32_t>(M::id + 1));
        session.DropFrontMessage(M::connection);
        session.DropFrontMessage(other);

        Push(M::connection, M::id, body);
        EXPECT_TRUE((session.*receive)(into));
        EXPECT_EQ(session.GetQueuedMessageCount(M::connection), 0);
        if constexpr (raw) {
            EXPECT_EQ(into.Bytes(), body);
            // The copied payload must be readable from its start.
            EXPECT_EQ(into.ReadPosition(), 0u);
        } else {
            // Comparing the serialized forms lets one template check records that may have no
            // equality operator.
            EXPECT_EQ(SerializedBytes(into), body);
            // A body that does not decode is no success and stays at the front for the caller to drop.
            Push(M::connection, M::id, Bytes{});
            DumpCapture broken;
            EXPECT_FALSE((session.*receive)(into));
            EXPECT_NE(broken.Take().find(CantReceive(M::name)), std::string::npos);
            EXPECT_EQ(session.GetQueuedMessageCount(M::connection), 1);
            session.DropFrontMessage(M::connection);
        }
    }

    // GoogleTest builds a new fixture for each test, so queues and login state do not carry over
    // between tests.
    kqc_Freedom session{2, sessiontest::kTestKey, sessiontest::TestTable()};
};

// The list macro calls this one with four arguments per message, but only the name is used: it
// selects both the msg type and the kqc_Freedom method. A message in that list therefore needs a
// method of exactly its name, and gets tested without an edit here.
TEST_F(ReceiverTest, CommonReceiversTakeOnlyTheirOwnMessageFromTheirOwnConnection) {
#define KQC_EXPECT_COMMON_RECEIVER(message, id, connection, Record) \
    ExpectCommonReceiver<msg::message>(&kqc_Freedom::message);
    KQC_COMMON_NOTIFY_MESSAGES(KQC_EXPECT_COMMON_RECEIVER)
#undef KQC_EXPECT_COMMON_RECEIVER
}

// Uniqueness is checked per connection and per direction, so the same id may appear on both
// connections. Bit 0x8000 marks the direction: a request 0x21 would be answered by 0x8021.
TEST(SessionMessages, IdsAreUniqueAndEveryReplyCarriesItsRequestsIdWithBit0x8000) {
    std::set<std::pair<int, std::uint32_t>> requests, notifications;
    std::map<std::string, std::uint32_t> requestIds;
    for (const SessionMessage& m : kSessionMessages) {
        auto& seen = m.request ? requests : notifications;
        EXPECT_TRUE(seen.insert({m.connection, m.id}).second) << m.name;
        EXPECT_EQ((m.id & 0x8000) != 0, !m.request) << m.name;
        // Stripping the prefix makes the two names of a pair meet: RequestMoveItem and
        // NotifyMoveItem are both looked up as "MoveItem".
        if (m.request) requestIds[std::string(m.name).substr(std::strlen("Request"))] = m.id;
    }
    int pairs = 0;
    for (const SessionMessage& m : kSessionMessages) {
        if (m.request) continue;
        const auto request = requestIds.find(std::string(m.name).substr(std::strlen("Notify")));
        // A notification without a request of the same name has no pair to compare.
        if (request == requestIds.end()) continue;
        EXPECT_EQ(m.id, request->second | 0x8000) << m.name;
        ++pairs;
    }
    // Guards the loop above: if the names stopped matching, it would skip everything and pass
    // without comparing an id.
    EXPECT_GT(pairs, 30);
}

// The answer tells whether the message was received and decoded, stored whether the session took
// over its values. A refused login separates the two.
struct SystemLoginCase {
    const char* what;
    Bytes body;
    bool answer;
    bool stored;
};

// The four words are the success flag, the ticket (77), the user id (5) and the account status
// (3). A refusal is still a received message, so the receiver answers true while the getters keep
// their initial 0, 0xFFFFFFFF and -1.
TEST_F(ReceiverTest, SystemLoginStoresTheGrantOnlyWhenItSucceeded) {
    const SystemLoginCase cases[] = {
        {"granted", testpeers::Words({1, 77, 5, 3}), true, true},
        {"refused", testpeers::Words({0, 77, 5, 3}), true, false},
        {"cut short", testpeers::Words({1, 77}), false, false},
    };
    for (const auto& c : cases) {
        // A new session for each case, or the values stored by the granted one would still be
        // there when the refused one is checked.
        kqc_Freedom fresh(2, sessiontest::kTestKey, sessiontest::TestTable());
        fresh.Connection(1).Queue().Push(msg::NotifySystemLogin::id,
                                         serialbuffer(c.body.data(), c.body.size()));
        LS_SysTicketPacket reply;
        EXPECT_EQ(fresh.NotifySystemLogin(reply), c.answer) << c.what;
        EXPECT_EQ(fresh.Ticket(), c.stored ? 77 : 0) << c.what;
        EXPECT_EQ(fresh.UserId(), c.stored ? 5u : 0xFFFFFFFFu) << c.what;
        EXPECT_EQ(fresh.AccountStatus(), c.stored ? 3 : -1) << c.what;
    }
    // Unlike the common receivers, this one prints no "can't receive data." line when another
    // message is at the front; it still leaves that message queued.
    Push(1, msg::NotifySystemLogin::id + 1, testpeers::Words({1, 77, 5, 3}));
    LS_SysTicketPacket reply;
    DumpCapture capture;
    EXPECT_FALSE(session.NotifySystemLogin(reply));
    EXPECT_EQ(capture.Take().find("can't receive data."), std::string::npos);
    EXPECT_EQ(session.GetQueuedMessageCount(1), 1);
}

// The message arrives on connection 1 but sets the address of connection 0. The refused body comes
// first, while connection 0 has no host yet, so the empty host afterwards shows that nothing was
// taken from it.
TEST_F(ReceiverTest, ReservedGameServerBecomesTheGameConnectionsAddress) {
    const Bytes granted = BodyWriter().U32(1).Text("127.0.0.9").U16(7001).U32(0).Bytes();
    const Bytes refused = BodyWriter().U32(0).Text("127.0.0.8").U16(7002).U32(0).Bytes();
    LS_ConnectGameFEInfo info;
    {
        DumpCapture capture;
        EXPECT_FALSE(session.NotifyReserveGameServer(info));
        EXPECT_EQ(capture.Take().find("can't receive data."), std::string::npos);
    }
    Push(1, msg::NotifyReserveGameServer::id, refused);
    EXPECT_TRUE(session.NotifyReserveGameServer(info));
    EXPECT_EQ(session.Connection(0).Host(), "");
    Push(1, msg::NotifyReserveGameServer::id, granted);
    EXPECT_TRUE(session.NotifyReserveGameServer(info));
    EXPECT_EQ(session.Connection(0).Host(), "127.0.0.9");
    EXPECT_EQ(session.Connection(0).Port(), 7001);
}

struct AccountBuffCase {
    const char* what;
    Bytes body;
    std::vector<std::uint16_t> values;
};

// The payload is a count followed by 16-bit values, and the bytes present decide, not the count: a
// count of 3 with two values gives {10, 20}, and 0x0FFFFFFF with one value gives {4}. A short or
// empty payload is still a success.
TEST_F(ReceiverTest, AccountPacketKeepsTheValuesThePayloadHolds) {
    const AccountBuffCase cases[] = {
        {"whole", BodyWriter().Count(3).U16(10).U16(20).U16(0xFFFF).Bytes(), {10, 20, 0xFFFF}},
        {"one short", BodyWriter().Count(3).U16(10).U16(20).Bytes(), {10, 20}},
        {"count beyond the bytes", BodyWriter().Count(0x0FFFFFFF).U16(4).Bytes(), {4}},
        {"empty", Bytes{}, {}},
    };
    for (const auto& c : cases) {
        Push(1, msg::NotifyAccountPacketBuff::id, c.body);
        // The 99 must disappear whenever a message is taken, even an empty one: the receiver
        // replaces the contents instead of appending.
        std::vector<std::uint16_t> values{99};
        EXPECT_TRUE(session.NotifyAccountPacketBuff(values)) << c.what;
        EXPECT_EQ(values, c.values) << c.what;
    }
    Push(1, msg::NotifyAccountPacketBuff::id + 1, BodyWriter().Count(1).U16(1).Bytes());
    std::vector<std::uint16_t> untouched{99};
    DumpCapture capture;
    EXPECT_FALSE(session.NotifyAccountPacketBuff(untouched));
    EXPECT_EQ(capture.Take().find("can't receive data."), std::string::npos);
    EXPECT_EQ(untouched, std::vector<std::uint16_t>{99});
}

struct LoginGameFECase {
    const char* what;
    bool queued;
    std::uint16_t code;
    bool answer;
    // Compared by address with the test's two local strings, so a case must use those variables
    // and not an equal literal.
    const char* line;  // expected in the output; null for none of the two
};

TEST_F(ReceiverTest, GameServerLoginAnswersTrueWhateverItsCodeAndNamesARefusal) {
    const char* refusal = "-[ KQC_Vuduvev::NotifyLoginGameFE ] authorization error\n";
    const char* missing = "-[ kqc_Freedom::NotifyLoginGameFE ] GetData error\n";
    const LoginGameFECase cases[] = {
        {"accepted", true, 2, true, nullptr},
        {"refused", true, 3, true, refusal},
        {"nothing queued", false, 0, false, missing},
    };
    for (const auto& c : cases) {
        if (c.queued)
            Push(0, msg::NotifyLoginGameFE::id,
                 BodyWriter().U16(1).U16(c.code).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).Bytes());
        KQ_ResultMsg result;
        DumpCapture capture;
        EXPECT_EQ(session.NotifyLoginGameFE(result), c.answer) << c.what;
        const std::string out = capture.Take();
        // Each text is checked for presence and for absence, so the accepted login must print
        // neither and a refusal must not also report missing data.
        EXPECT_EQ(out.find(refusal) != std::string::npos, c.line == refusal) << c.what;
        EXPECT_EQ(out.find(missing) != std::string::npos, c.line == missing) << c.what;
    }
}

}  // namespace

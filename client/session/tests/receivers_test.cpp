/*
 * Checks the session's receive methods, which take the front message of one connection's queue if
 * its id matches and decode its body for the caller. Two tables give the id and connection of the
 * receivers that behave alike, so one loop can put them all through the same steps; those with
 * their own rules for return value, stored state or printed output have separate tests. Messages
 * are pushed straight into the queues, so no network is needed, and printed lines are captured to
 * tell a reported failure from a silent one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/session/kqc_Freedom.h"
#include "client/session/tests/SessionTestSupport.h"
#include "tests/peers/GameServerPeer.h"

namespace {

using sessiontest::DumpCapture;
using testpeers::BodyWriter;
using Bytes = std::vector<std::uint8_t>;

struct RecordReceiverRow {
    // A pointer to a member function, called as (session.*row.receive)(probe). The parameter is
    // the base type MessageRecord, which is why a single KQ_IDMsg can be passed to every receiver
    // in the table.
    bool (kqc_Freedom::*receive)(MessageRecord&);
    // Must be spelled exactly as the receiver prints it, because CantReceive builds the expected
    // output line from it.
    const char* name;
    // In both tables ids of the form 0x3800x go with connection 1 and those of the form 0x80xx
    // with connection 0.
    std::uint32_t id;
    int connection;
};

// Every receiver with the common steps, with the id and connection it must take its message from.
const RecordReceiverRow kRecordReceivers[] = {
    {&kqc_Freedom::NotifyUserInfo, "NotifyUserInfo", 0x38001, 1},
    {&kqc_Freedom::NotifyPlayerInfo, "NotifyPlayerInfo", 0x38002, 1},
    {&kqc_Freedom::NotifyCreatePlayer, "NotifyCreatePlayer", 0x38003, 1},
    {&kqc_Freedom::NotifyDeletePlayer, "NotifyDeletePlayer", 0x38004, 1},
    {&kqc_Freedom::NotifyLogoutGameFE, "NotifyLogoutGameFE", 0x8042, 0},
    {&kqc_Freedom::NotifyRegisterPlayer, "NotifyRegisterPlayer", 0x8038, 0},
    {&kqc_Freedom::NotifyDelayLogout, "NotifyDelayLogout", 0x8055, 0},
    {&kqc_Freedom::NotifyReserveAnotherGameFE, "NotifyReserveAnotherGameFE", 0x8040, 0},
    {&kqc_Freedom::NotifyCancelAnotherGameFEReservation, "NotifyCancelAnotherGameFEReservation", 0x8043, 0},
    {&kqc_Freedom::NotifyGCPlayerInfo, "NotifyGCPlayerInfo", 0x805f, 0},
    {&kqc_Freedom::NotifyUserStatusOnAcccountDB, "NotifyUserStatusOnAcccountDB", 0x8061, 0},
    {&kqc_Freedom::NotifySimplePlayerInfo, "NotifySimplePlayerInfo", 0x8006, 0},
    {&kqc_Freedom::NotifyRegistCoordMgr, "NotifyRegistCoordMgr", 0x8000, 0},
    {&kqc_Freedom::NotifyUpdateLocate, "NotifyUpdateLocate", 0x8046, 0},
    {&kqc_Freedom::NotifyPlayerCoordDataList, "NotifyPlayerCoordDataList", 0x8003, 0},
    {&kqc_Freedom::NotifyPlayerCoordData, "NotifyPlayerCoordData", 0x8004, 0},
    {&kqc_Freedom::NotifyChangeStatus, "NotifyChangeStatus", 0x8034, 0},
    {&kqc_Freedom::NotifyChangeSkillManagement, "NotifyChangeSkillManagement", 0x800b, 0},
    {&kqc_Freedom::NotifyChangeStatusManagement, "NotifyChangeStatusManagement", 0x800c, 0},
    {&kqc_Freedom::NotifyGrowBattleSkill, "NotifyGrowBattleSkill", 0x800d, 0},
    {&kqc_Freedom::NotifyItemInfo, "NotifyItemInfo", 0x8016, 0},
    {&kqc_Freedom::NotifyUseItemWithTarget, "NotifyUseItemWithTarget", 0x801d, 0},
    {&kqc_Freedom::NotifyMoveItem, "NotifyMoveItem", 0x8017, 0},
    {&kqc_Freedom::NotifyEquipItem, "NotifyEquipItem", 0x801b, 0},
    {&kqc_Freedom::NotifyDeleteItem, "NotifyDeleteItem", 0x8015, 0},
    {&kqc_Freedom::NotifyBuyItem, "NotifyBuyItem", 0x8021, 0},
    {&kqc_Freedom::NotifySellItems, "NotifySellItems", 0x8022, 0},
    {&kqc_Freedom::NotifyUpdateDeposit, "NotifyUpdateDeposit", 0x8019, 0},
    {&kqc_Freedom::NotifyPayRepair, "NotifyPayRepair", 0x8018, 0},
    {&kqc_Freedom::NotifyStartSwapItem, "NotifyStartSwapItem", 0x802a, 0},
    {&kqc_Freedom::NotifyResponseStartSwapItem, "NotifyResponseStartSwapItem", 0x802b, 0},
    {&kqc_Freedom::NotifyTargetSwapItem, "NotifyTargetSwapItem", 0x802c, 0},
    {&kqc_Freedom::NotifyReplySwapItem, "NotifyReplySwapItem", 0x802d, 0},
    {&kqc_Freedom::NotifyConfirmSwapItem, "NotifyConfirmSwapItem", 0x802e, 0},
    {&kqc_Freedom::NotifyLastConfirmSwapItem, "NotifyLastConfirmSwapItem", 0x802f, 0},
    {&kqc_Freedom::NotifySwapItem, "NotifySwapItem", 0x8030, 0},
    {&kqc_Freedom::NotifySwapCancel, "NotifySwapCancel", 0x8031, 0},
    {&kqc_Freedom::NotifyServerTimePacket, "NotifyServerTimePacket", 0x8013, 0},
    {&kqc_Freedom::NotifyLoginPlayerNumInfo, "NotifyLoginPlayerNumInfo", 0x8014, 0},
    {&kqc_Freedom::NotifyAttackResult, "NotifyAttackResult", 0x800f, 0},
    {&kqc_Freedom::NotifyAttackAroundResult, "NotifyAttackAroundResult", 0x8036, 0},
    {&kqc_Freedom::NotifyLockOnPlayerPacket, "NotifyLockOnPlayerPacket", 0x8010, 0},
    {&kqc_Freedom::NotifyChainExplosion, "NotifyChainExplosion", 0x8012, 0},
    {&kqc_Freedom::NotifySpacePlacedItem, "NotifySpacePlacedItem", 0x8023, 0},
    {&kqc_Freedom::NotifySpaceCircuitItem, "NotifySpaceCircuitItem", 0x8005, 0},
    {&kqc_Freedom::NotifySrandUpdateItemInfo, "NotifySrandUpdateItemInfo", 0x8035, 0},
    {&kqc_Freedom::NotifyChangeMachineOwner, "NotifyChangeMachineOwner", 0x8025, 0},
    {&kqc_Freedom::NotifyLootMachineOwner, "NotifyLootMachineOwner", 0x801a, 0},
    {&kqc_Freedom::NotifyAttackItem, "NotifyAttackItem", 0x8011, 0},
    {&kqc_Freedom::NotifySpaceItemLockControl, "NotifySpaceItemLockControl", 0x8026, 0},
    {&kqc_Freedom::NotifySpaceContainerItemList, "NotifySpaceContainerItemList", 0x8027, 0},
    {&kqc_Freedom::NotifyProductItem, "NotifyProductItem", 0x8028, 0},
    {&kqc_Freedom::NotifyCancelProductContainer, "NotifyCancelProductContainer", 0x8029, 0},
    {&kqc_Freedom::NotifyExcavation, "NotifyExcavation", 0x8032, 0},
    {&kqc_Freedom::NotifyMineInfo, "NotifyMineInfo", 0x8033, 0},
    {&kqc_Freedom::NotifyCompulsionMove, "NotifyCompulsionMove", 0x803c, 0},
    {&kqc_Freedom::NotifyUpdateCriminalCount, "NotifyUpdateCriminalCount", 0x8008, 0},
    {&kqc_Freedom::NotifyExilePlayer, "NotifyExilePlayer", 0x803d, 0},
    {&kqc_Freedom::NotifyUpdateProficiency, "NotifyUpdateProficiency", 0x800e, 0},
    {&kqc_Freedom::NotifyUpdateItemCount, "NotifyUpdateItemCount", 0x801f, 0},
    {&kqc_Freedom::NotifyFreeRepairWeapon, "NotifyFreeRepairWeapon", 0x8020, 0},
    {&kqc_Freedom::NotifyFreeReload, "NotifyFreeReload", 0x801e, 0},
    {&kqc_Freedom::NotifyForceLogout, "NotifyForceLogout", 0x8052, 0},
};

// These receivers hand over the body undecoded in a serialbuffer. The different parameter type
// makes a different member pointer type, so they cannot share the table above.
struct RawReceiverRow {
    bool (kqc_Freedom::*receive)(serialbuffer&);
    const char* name;
    std::uint32_t id;
    int connection;
};

const RawReceiverRow kRawReceivers[] = {
    {&kqc_Freedom::NotifyPlayerLooksBuff, "NotifyPlayerLooksBuff", 0x800a, 0},
    {&kqc_Freedom::NotifyUseItemBuff, "NotifyUseItemBuff", 0x801c, 0},
    {&kqc_Freedom::NotifyCompleteQuestBuff, "NotifyCompleteQuestBuff", 0x803e, 0},
    {&kqc_Freedom::NotifyClientPacket, "NotifyClientPacket", 0x803b, 0},
    {&kqc_Freedom::NotifySpacePickUpItemBuff, "NotifySpacePickUpItemBuff", 0x8024, 0},
};

// Any record will do for the common receivers: they decode into whatever the caller passes.
const Bytes kProbeBody = BodyWriter().U64(0x0102030405060708).U8(7).Bytes();

class ReceiverTest : public testing::Test {
  protected:
    // Puts a message at the back of the queue as if it had arrived. The body may be empty, in
    // which case the size passed is 0.
    void Push(int connection, std::uint32_t id, const Bytes& body) {
        session.Connection(connection).Queue().Push(id, serialbuffer(body.data(), body.size()));
    }
    // Gives the whole line including its newline, so a search for it also checks the punctuation.
    std::string CantReceive(const char* name) {
        return std::string("-[ kqc_Freedom::") + name + " ] can't receive data.\n";
    }

    // Each test gets a new session with empty queues, but the rows of a loop share it, so every
    // row must leave both queues empty for the next one.
    kqc_Freedom session{2, sessiontest::kTestKey, sessiontest::TestTable()};
};

TEST_F(ReceiverTest, CommonReceiversTakeOnlyTheirOwnMessageFromTheirOwnConnection) {
    for (const auto& row : kRecordReceivers) {
        // Swaps the two connections: 0 gives 1 and 1 gives 0.
        const int other = 1 - row.connection;
        KQ_IDMsg probe;

        DumpCapture empty;
        EXPECT_FALSE((session.*row.receive)(probe)) << row.name;
        EXPECT_NE(empty.Take().find(CantReceive(row.name)), std::string::npos) << row.name;

        // Two near misses at once: the right connection holds the wrong id and the other
        // connection the right id. For NotifyUserInfo that is 0x38002 on connection 1 and 0x38001
        // on connection 0. A receiver that ignored either the id or the connection would wrongly
        // succeed.
        Push(row.connection, row.id + 1, kProbeBody);
        Push(other, row.id, kProbeBody);
        DumpCapture wrong;
        EXPECT_FALSE((session.*row.receive)(probe)) << row.name;
        EXPECT_NE(wrong.Take().find(CantReceive(row.name)), std::string::npos) << row.name;
        // A message with another id stays at the front, where the receiver it belongs to can still
        // take it.
        EXPECT_EQ(session.GetFrontMessageId(row.connection), static_cast<std::int32_t>(row.id + 1))
            << row.name;
        // This is the value a new KQ_IDMsg starts with, so the failed calls wrote nothing. Only
        // the low 32 bits are set in the 64-bit field; it is not a 64-bit -1.
        EXPECT_EQ(probe.id64, 0xFFFFFFFFu) << row.name;
        // Both near misses are removed by hand. The receivers look only at the front message, so
        // one left there would hide the right message pushed behind it.
        session.DropFrontMessage(row.connection);
        session.DropFrontMessage(other);

        Push(row.connection, row.id, kProbeBody);
        EXPECT_TRUE((session.*row.receive)(probe)) << row.name;
        // The probe body is a U64 followed by a U8, so these two checks fix both the order of the
        // fields and the order of the bytes.
        EXPECT_EQ(probe.id64, 0x0102030405060708u) << row.name;
        EXPECT_EQ(probe.id_type, 7) << row.name;
        EXPECT_EQ(session.GetQueuedMessageCount(row.connection), 0) << row.name;
    }
}

TEST_F(ReceiverTest, AShortBodyIsTakenButNotASuccess) {
    for (const auto& row : kRecordReceivers) {
        // Four bytes cannot fill the eight-byte id64, so decoding fails even though id and
        // connection are right.
        Push(row.connection, row.id, Bytes{1, 2, 3, 4});
        KQ_IDMsg probe;
        DumpCapture capture;
        EXPECT_FALSE((session.*row.receive)(probe)) << row.name;
        EXPECT_NE(capture.Take().find(CantReceive(row.name)), std::string::npos) << row.name;
        // The spoilt message is gone, unlike one with a wrong id, which stays. The return value
        // and the printed line are the same in both cases, so only the queue tells them apart.
        EXPECT_EQ(session.GetQueuedMessageCount(row.connection), 0) << row.name;
    }
}

TEST_F(ReceiverTest, RawReceiversCopyThePayloadUnchanged) {
    // Includes a zero byte and values above 0x7F, which handling the payload as text or as signed
    // numbers could change.
    const Bytes payload{0x00, 0xFF, 0x10, 0x80, 0x7F};
    for (const auto& row : kRawReceivers) {
        // Filled beforehand to show that a failed call empties the buffer: its size goes from 2 to
        // 0. The record receivers leave the caller's record as it was.
        serialbuffer buffer(Bytes{9, 9});
        Push(row.connection, row.id + 1, payload);
        DumpCapture capture;
        EXPECT_FALSE((session.*row.receive)(buffer)) << row.name;
        EXPECT_NE(capture.Take().find(CantReceive(row.name)), std::string::npos) << row.name;
        EXPECT_EQ(buffer.Size(), 0u) << row.name;
        session.DropFrontMessage(row.connection);

        Push(row.connection, row.id, payload);
        EXPECT_TRUE((session.*row.receive)(buffer)) << row.name;
        EXPECT_EQ(buffer.Bytes(), payload) << row.name;
        // The caller can start decoding at the first byte without rewinding.
        EXPECT_EQ(buffer.ReadPosition(), 0u) << row.name;
    }
}

struct SystemLoginCase {
    const char* what;
    Bytes body;
    // The expected return value says that a reply was decoded, not that the login was granted: the
    // refused case has answer true and stored false.
    bool answer;
    bool stored;
};

TEST_F(ReceiverTest, SystemLoginStoresTheGrantOnlyWhenItSucceeded) {
    const SystemLoginCase cases[] = {
        {"granted", testpeers::Words({1, 77, 5, 3}), true, true},
        {"refused", testpeers::Words({0, 77, 5, 3}), true, false},
        {"cut short", testpeers::Words({1, 77}), false, false},
    };
    for (const auto& c : cases) {
        // A new session for each case, because the ticket kept by the granted one would otherwise
        // still be there when the refused one is checked.
        kqc_Freedom fresh(2, sessiontest::kTestKey, sessiontest::TestTable());
        // The words are the result, ticket, user id and account status, in that order. The cut
        // short body ends after the ticket.
        fresh.Connection(1).Queue().Push(0x38000, serialbuffer(c.body.data(), c.body.size()));
        LS_SysTicketPacket reply;
        EXPECT_EQ(fresh.NotifySystemLogin(reply), c.answer) << c.what;
        // Without a complete, granted reply the session keeps its starting values 0, 0xFFFFFFFF
        // and -1. The cut short case has result 1 and ticket 77, yet not even the ticket may be
        // kept.
        EXPECT_EQ(fresh.Ticket(), c.stored ? 77 : 0) << c.what;
        EXPECT_EQ(fresh.UserId(), c.stored ? 5u : 0xFFFFFFFFu) << c.what;
        EXPECT_EQ(fresh.AccountStatus(), c.stored ? 3 : -1) << c.what;
    }
    Push(1, 0x38001, testpeers::Words({1, 77, 5, 3}));
    LS_SysTicketPacket reply;
    DumpCapture capture;
    EXPECT_FALSE(session.NotifySystemLogin(reply));
    // Unlike the table receivers, this one prints no such line when the front message has another
    // id, and it too leaves that message queued.
    EXPECT_EQ(capture.Take().find("can't receive data."), std::string::npos);
    EXPECT_EQ(session.GetQueuedMessageCount(1), 1);
}

TEST_F(ReceiverTest, ReservedGameServerBecomesTheGameConnectionsAddress) {
    // The body is the result, host, port and one more word. The two replies differ in host and
    // port, so the checks show which of them was used.
    const Bytes granted = BodyWriter().U32(1).Text("127.0.0.9").U16(7001).U32(0).Bytes();
    const Bytes refused = BodyWriter().U32(0).Text("127.0.0.8").U16(7002).U32(0).Bytes();
    LS_ConnectGameFEInfo info;
    {
        DumpCapture capture;
        EXPECT_FALSE(session.NotifyReserveGameServer(info));
        EXPECT_EQ(capture.Take().find("can't receive data."), std::string::npos);
    }
    // The refused reply goes first, while the host is still empty, so any address it stored would
    // show.
    Push(1, 0x38005, refused);
    EXPECT_TRUE(session.NotifyReserveGameServer(info));
    EXPECT_EQ(session.Connection(0).Host(), "");
    Push(1, 0x38005, granted);
    EXPECT_TRUE(session.NotifyReserveGameServer(info));
    // The reply arrives on connection 1, but the address it carries is set on connection 0.
    EXPECT_EQ(session.Connection(0).Host(), "127.0.0.9");
    EXPECT_EQ(session.Connection(0).Port(), 7001);
}

struct AccountBuffCase {
    const char* what;
    Bytes body;
    std::vector<std::uint16_t> values;
};

TEST_F(ReceiverTest, AccountPacketKeepsTheValuesThePayloadHolds) {
    const AccountBuffCase cases[] = {
        {"whole", BodyWriter().Count(3).U16(10).U16(20).U16(0xFFFF).Bytes(), {10, 20, 0xFFFF}},
        {"one short", BodyWriter().Count(3).U16(10).U16(20).Bytes(), {10, 20}},
        {"count beyond the bytes", BodyWriter().Count(0x0FFFFFFF).U16(4).Bytes(), {4}},
        {"empty", Bytes{}, {}},
    };
    for (const auto& c : cases) {
        Push(1, 0x38013, c.body);
        // The old value 99 must vanish in every case: the result replaces what the vector held and
        // is not added to it. An empty payload still returns true and leaves the vector empty.
        std::vector<std::uint16_t> values{99};
        EXPECT_TRUE(session.NotifyAccountPacketBuff(values)) << c.what;
        // A count larger than the payload is no error. Count 3 with two values gives {10, 20}, and
        // count 0x0FFFFFFF with one value gives {4}, so reading has to stop where the bytes end.
        EXPECT_EQ(values, c.values) << c.what;
    }
    Push(1, 0x38014, BodyWriter().Count(1).U16(1).Bytes());
    std::vector<std::uint16_t> untouched{99};
    DumpCapture capture;
    EXPECT_FALSE(session.NotifyAccountPacketBuff(untouched));
    EXPECT_EQ(capture.Take().find("can't receive data."), std::string::npos);
    // With another id in front the vector keeps its 99, where the raw receivers would have emptied
    // their buffer.
    EXPECT_EQ(untouched, std::vector<std::uint16_t>{99});
}

struct LoginGameFECase {
    const char* what;
    bool queued;
    std::uint16_t code;
    bool answer;
    const char* line;  // expected in the output; null for none of the two
};

TEST_F(ReceiverTest, GameServerLoginAnswersTrueWhateverItsCodeAndNamesARefusal) {
    // The two lines carry different class names and are searched for as exact text, so they must
    // match what the method prints.
    const char* refusal = "-[ KQC_Vuduvev::NotifyLoginGameFE ] authorization error\n";
    const char* missing = "-[ kqc_Freedom::NotifyLoginGameFE ] GetData error\n";
    const LoginGameFECase cases[] = {
        {"accepted", true, 2, true, nullptr},
        {"refused", true, 3, true, refusal},
        {"nothing queued", false, 0, false, missing},
    };
    for (const auto& c : cases) {
        // The last case needs an empty queue and relies on the two before it having taken their
        // messages.
        if (c.queued)
            Push(0, 0x8041,
                 BodyWriter().U16(1).U16(c.code).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).Bytes());
        KQ_ResultMsg result;
        DumpCapture capture;
        // Codes 2 and 3 both return true, so the return value cannot tell a refusal from an
        // acceptance; only the printed line differs here.
        EXPECT_EQ(session.NotifyLoginGameFE(result), c.answer) << c.what;
        const std::string out = capture.Take();
        // Compares pointers, not text. It works because the cases hold these same two variables; a
        // row with its own copy of the text might not compare equal.
        EXPECT_EQ(out.find(refusal) != std::string::npos, c.line == refusal) << c.what;
        EXPECT_EQ(out.find(missing) != std::string::npos, c.line == missing) << c.what;
    }
}

}  // namespace

/*
 * Checks how the session's receivers turn queued server replies into changes of its own records:
 * item counts, carried weight, looks, the loot cache and the player cache. A test serializes a
 * reply, pushes it on a connection's queue and calls the matching receiver, which takes the
 * message and applies it. It then compares the stored state and the recorded item events,
 * including their order. Many tests run a table of cases and call SetUp again for each, so every
 * case starts from the same holdings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "client/session/PlayerSession.h"
#include "client/session/tests/SessionTestSupport.h"
#include "tests/support/Bytes.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using testsupport::BagBytes;
using testsupport::ItemBytes;
using testsupport::RackBytes;

using testsupport::Bytes;
using testsupport::SerializedBytes;

// A template id is its kind times 10000 plus the row in that kind's table. Kind 54 with row 1
// gives 540001 for the shells, and kind 50 with row 0 gives 500000 for the money.
constexpr std::uint32_t kOwnPlayer = 502;
constexpr std::uint32_t kBackpack = 110001;
constexpr std::uint32_t kShell = 540001;  // countable
constexpr std::uint32_t kMoney = 500000;
// The two purses are fixed containers of the player. SetUp numbers those from 1000, so the purse
// is place 3 and the bank purse place 10.
constexpr std::uint64_t kPurse = 1003;
constexpr std::uint64_t kBankPurse = 1010;
constexpr std::uint64_t kShells = 4000;

// One call of the item event routine. The code tells both the operation and its outcome: selling a
// whole stack gives 0x107, selling part of one gives 0x207, so the low byte stays and the upper
// one changes.
struct Event {
    std::uint64_t item;
    std::uint16_t code;
    bool operator==(const Event&) const = default;
};

// The own player holds 1000 in the purse, 50 in the bank purse and a stack of five shells (10 a piece)
// in the backpack, which it carries; every item event is recorded.
class PlayerSessionReceiversTest : public testing::Test {
  protected:
    // Also called by the tests themselves between cases, which is why it begins with a reset. It
    // does not empty the event list, so a test that compares events case by case clears them after
    // the call.
    void SetUp() override {
        session.Reset();
        KQ_Player player;
        player.playerID = kOwnPlayer;
        // Place n gets the id 1000 + n. The tests rely on this for the backpack at 1000 and the
        // worn rack at 1001.
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        session.SetPlayerRecord(player);
        session.SetPlayer(kOwnPlayer, 1);
        // Two rows are needed because the shells' template id ends in 1 and so refers to the
        // second one. Row 0 stays at its defaults.
        std::vector<ItemTemplate> shells(2);
        shells[1].countable = true;
        shells[1].weight = 10;
        ASSERT_TRUE(LoadKindRows(session.Registry(), shells, 54));
        ASSERT_TRUE(LoadKindRows(session.Registry(), std::vector<ContainerTemplate>(2), 11));
        ASSERT_TRUE(LoadKindRows(session.Registry(), std::vector<MoneyTemplate>(1), 50));
        Store(kPurse, ItemBytes(kPurse, kMoney, 1000));
        Store(kBankPurse, ItemBytes(kBankPurse, kMoney, 50));
        // A held item takes two records: an entry in its container's list and a record of its own.
        // The tests that add items later follow the same pattern.
        Store(1000, BagBytes(1000, kBackpack, {{kShells, kShell}}));
        Store(kShells, ItemBytes(kShells, kShell, 5));
        // Storing a record does not add to the carried weight, so it is added explicitly: five
        // shells of 10 make the 50 checked next.
        ASSERT_TRUE(session.AddCarriedWeight(kShells));
        ASSERT_EQ(session.otherItemWeight, 50);
        session.SetItemEventRoutine([this](const SimpleItemInfo& item, std::uint16_t code) {
            events.push_back({item._item_id, code});
        });
    }

    // The assertion leaves only this helper when a store fails. The calling test is marked as
    // failed but runs on.
    void Store(std::uint64_t id, const serialbuffer& bytes) {
        ASSERT_TRUE(testsupport::StoreItemRecord(session.ItemStore(), id, bytes)) << id;
    }

    // Takes the connection, the message id and the record type from the one message type, so a
    // body cannot land under the wrong id. Messages whose body is made of several records are
    // pushed by hand instead.
    template <class M>
    void Push(const typename M::Record& record) {
        const Bytes body = SerializedBytes(record);
        session.Connection(M::connection).Queue().Push(M::id, serialbuffer(body.data(), body.size()));
    }

    // The result code is not passed on, so this suits only items the test knows to be in the
    // store.
    SimpleItemInfo Info(std::uint64_t id) const {
        SimpleItemInfo info;
        std::int32_t result = 0;
        session.ItemStore().GetSimpleItemInfo(result, id, info);
        return info;
    }

    // Gives -1 when the count cannot be read, which is how the tests recognise an item that has
    // gone. A purse that is merely empty gives 0.
    std::int64_t Count(std::uint64_t id) const {
        std::uint64_t count = 0;
        return session.GetItemCount(id, count) ? static_cast<std::int64_t>(count) : -1;
    }

    static KQ_RequestUpdateNumber Update(std::uint16_t section, std::uint16_t code, std::int64_t number) {
        KQ_RequestUpdateNumber record;
        record._section = section;
        record._code = code;
        record._number = number;
        return record;
    }

    PlayerSession session{1000, 100, 2, sessiontest::kTestKey, sessiontest::TestTable()};
    std::vector<Event> events;
};

TEST_F(PlayerSessionReceiversTest, DepositsAndWithdrawalsMoveMoneyBetweenPurseAndBank) {
    struct Case {
        KQ_RequestUpdateNumber reply;
        std::int64_t purse, bank;
        std::vector<Event> events;
    };
    // Money only changes sides. A deposit of 100 turns 1000 and 50 into 900 and 150, and a
    // withdrawal of 30 turns them into 1030 and 20. The purse's event comes first in both
    // directions.
    const Case cases[] = {
        {Update(4, 2, 100), 900, 150, {{kPurse, 0x209}, {kBankPurse, 0x209}}},
        {Update(5, 2, 30), 1030, 20, {{kPurse, 0x20a}, {kBankPurse, 0x20a}}},
        {Update(4, 3, 100), 1000, 50, {}},  // not carried out: nothing changes
        {Update(6, 2, 100), 1000, 50, {}},  // neither a deposit nor a withdrawal
    };
    for (const Case& c : cases) {
        SetUp();
        events.clear();
        Push<msg::NotifyUpdateDeposit>(c.reply);
        KQ_RequestUpdateNumber into;
        // True means that a message was taken, not that money moved: the refused reply and the one
        // with another section return it too.
        EXPECT_TRUE(session.NotifyUpdateDeposit(into));
        EXPECT_EQ(Count(kPurse), c.purse) << c.reply._section << "/" << c.reply._code;
        EXPECT_EQ(Count(kBankPurse), c.bank);
        EXPECT_EQ(events, c.events);
    }
    KQ_RequestUpdateNumber into;
    EXPECT_FALSE(session.NotifyUpdateDeposit(into)) << "nothing queued";
}

TEST_F(PlayerSessionReceiversTest, SellingAllOfAStackRemovesItSellingPartLowersIt) {
    struct Case {
        std::int64_t held;
        std::uint16_t nextEvent;
        std::int64_t left;
    };
    // Five are sold in both cases. From a stack of five nothing is left and the item goes, while a
    // stack of six keeps one.
    for (const Case& c : {Case{5, 0x107, -1}, Case{6, 0x207, 1}}) {
        SetUp();
        Store(kShells, ItemBytes(kShells, kShell, c.held));
        events.clear();
        KQ_RequestSellItem reply;
        reply._code = 2;
        // The price is for the whole sale, not for each piece: the purse goes from 1000 to 1040
        // although five shells are sold.
        reply._price = 40;
        reply._selling_item._item_id = kShells;
        reply._selling_item._number = 5;
        Push<msg::NotifySellItems>(reply);
        KQ_RequestSellItem into;
        EXPECT_TRUE(session.ReceiveSellItems(into));
        EXPECT_EQ(Count(kPurse), 1040);
        EXPECT_EQ(Count(kShells), c.left) << c.held;
        // The payment is reported before the change to the stack.
        EXPECT_EQ(events, (std::vector<Event>{{kPurse, 0x207}, {kShells, c.nextEvent}})) << c.held;
    }
}

TEST_F(PlayerSessionReceiversTest, PuttingDownMoneyAlwaysLowersItAndAWholeStackLeaves) {
    struct Case {
        std::uint64_t item;
        std::uint64_t number;
        std::int64_t left;
        std::uint16_t event;
    };
    const Case cases[] = {
        {kPurse, 1000, 0, 0x201},  // all the money: the purse stays, empty
        {kShells, 5, -1, 0x101},   // the whole stack goes
        {kShells, 2, 3, 0x201},
    };
    for (const Case& c : cases) {
        SetUp();
        events.clear();
        KQ_PlacedSpaceItem reply;
        reply._code = 2;
        reply._item_id = c.item;
        reply._item_number = c.number;
        Push<msg::NotifySpacePlacedItem>(reply);
        KQ_PlacedSpaceItem into;
        EXPECT_TRUE(session.NotifySpacePlacedItem(into));
        // The expected value separates the two endings: 0 for the emptied purse, which can still
        // be read, and -1 for the stack that is no longer there.
        EXPECT_EQ(Count(c.item), c.left) << c.item;
        EXPECT_EQ(events, (std::vector<Event>{{c.item, c.event}})) << c.item;
    }
}

TEST_F(PlayerSessionReceiversTest, AFightAroundWidensTheSearchUnlessItInvolvesTheOwnPlayer) {
    struct Case {
        std::uint32_t source, target;
        bool taken;
        std::uint32_t radiusState;
    };
    for (const Case& c :
         {Case{7, 8, true, 2}, Case{kOwnPlayer, 8, false, 1}, Case{7, kOwnPlayer, false, 1}}) {
        SetUp();
        // Starts from 1 so that both outcomes can be told apart: a fight between others raises it
        // to 2, and one with the own player on either side leaves it.
        session.PlayerCache().SetRadiusState(1);
        KQ_AttackResultForAround reply;
        reply.SourcePlayerID = c.source;
        reply.TargetPlayerID = c.target;
        Push<msg::NotifyAttackAroundResult>(reply);
        KQ_AttackResultForAround into;
        EXPECT_EQ(session.NotifyAttackAroundResult(into), c.taken) << c.source << " " << c.target;
        EXPECT_EQ(session.PlayerCache().RadiusState(), c.radiusState);
    }
}

TEST_F(PlayerSessionReceiversTest, ALockOnNamesThePlayerOnlyForIdTypeOne) {
    for (std::uint8_t type : {std::uint8_t{1}, std::uint8_t{0}, std::uint8_t{2}}) {
        KQ_IDMsg lock;
        // Only the low 32 bits are the player id. The upper part, 0x12345, must be dropped,
        // leaving 0x77.
        lock.id64 = 0x1234500000077ull;
        lock.id_type = type;
        Push<msg::NotifyLockOnPlayerPacket>(lock);
        // Starts at 0 and must still be 0 for the other id types, so a refused message may not
        // write to it.
        std::uint32_t locker = 0;
        EXPECT_EQ(session.ReceiveLockOnPlayer(locker), type == 1) << int{type};
        EXPECT_EQ(locker, type == 1 ? 0x00000077u : 0u);
    }
}

TEST_F(PlayerSessionReceiversTest, ReloadsMoveRoundsFromTheStackIntoTheWeapon) {
    // No weapon is held: only the stack's side of a reload shows.
    Push<msg::NotifyUseItemWithTarget>([] {
        KQ_UseItemWithTarget reply;
        reply._code = 2;
        reply._section = 1;
        reply._item_id = kShells;
        // No item 9999 is stored. The receiver still returns true and lowers the stack from 5 to
        // 3, so a missing target does not stop the reload.
        reply._target_item_id = 9999;
        reply._number = 2;
        return reply;
    }());
    KQ_UseItemWithTarget into;
    EXPECT_TRUE(session.NotifyUseItemWithTarget(into));
    EXPECT_EQ(Count(kShells), 3);
    EXPECT_EQ(events, (std::vector<Event>{{kShells, 0x20c}}));
    events.clear();
    // Calls the step directly with exactly the three rounds left. That uses up the stack, so the
    // item goes and the event changes from 0x20c to 0x10c.
    EXPECT_TRUE(session.ApplyReload(kShells, 9999, 3));
    EXPECT_EQ(Count(kShells), -1);
    EXPECT_EQ(events, (std::vector<Event>{{kShells, 0x10c}}));
    EXPECT_FALSE(session.ApplyReload(4444, 9999, 1)) << "a stack whose count cannot be read";
}

TEST_F(PlayerSessionReceiversTest, OnlyReservationKindsOneAndTwoAreSent) {
    // These are the values just outside the accepted range at either end. The refusal shows as a
    // false return.
    for (std::uint16_t kind : {std::uint16_t{0}, std::uint16_t{3}})
        EXPECT_FALSE(session.RequestReserveAnotherGameFE(kind));
}

TEST_F(PlayerSessionReceiversTest, CoordinateListsShowRecentlyLostMachinesGone) {
    KQ_PlayerCoordDataList list;
    list.code = 2;
    KQ_PlayerCoordData other;
    other._player_id = 7;
    other._vehicleID = 555;
    other._vehicleTmpID = 410001;
    list.List = {other};
    // The recorded pair is what the list will show for player 7 in place of its own vehicle id and
    // template: 0 and 0xFFFFFFFF.
    session.RecentLosses().Record(7, KQ_ItemIDPack(0, 0xFFFFFFFF));
    Push<msg::NotifyPlayerCoordDataList>(list);
    KQ_PlayerCoordDataList into;
    EXPECT_TRUE(session.NotifyPlayerCoordDataList(into));
    ASSERT_EQ(into.List.size(), 1u);
    EXPECT_EQ(into.List[0]._vehicleID, 0u);
    EXPECT_EQ(into.List[0]._vehicleTmpID, 0xFFFFFFFFu);
    ASSERT_NE(session.PlayerCache().FindCoordData(7), nullptr) << "the cache took the list first";
    // The replacement is made only in the list handed to the caller. The cache keeps the 555 the
    // server sent.
    EXPECT_EQ(session.PlayerCache().FindCoordData(7)->_vehicleID, 555u);

    // The loss is still on record here, so the unchanged vehicle id below is due to the list's
    // code alone.
    list.code = 1;
    Push<msg::NotifyPlayerCoordDataList>(list);
    EXPECT_TRUE(session.NotifyPlayerCoordDataList(into));
    EXPECT_EQ(into.List[0]._vehicleID, 555u) << "a list that is not a success is left alone";
}

TEST_F(PlayerSessionReceiversTest, TheLootCacheFollowsLockControlAndTheLootedContainersList) {
    // Section 1 makes the given container the one the loot cache follows, and section 2 ends that
    // and empties the cache.
    const auto lock = [this](std::uint16_t section, std::uint64_t item) {
        KQ_SpaceItemLockControl record;
        record.Section = section;
        record.Code = 2;
        record.ItemID = item;
        record.TemplateID = 110001;
        Push<msg::NotifySpaceItemLockControl>(record);
        KQ_SpaceItemLockControl into;
        EXPECT_TRUE(session.NotifySpaceItemLockControl(into));
    };
    // Sends a container's contents. The receiver returns true even when it ignores the list, so
    // the tests have to look into the cache to see the effect.
    const auto list = [this](std::uint64_t container,
                             std::vector<std::pair<std::uint64_t, std::uint32_t>> items) {
        KQ_ResultContainerItemList record;
        record.Code = 2;
        record.ItemID = container;
        record.TemplateID = 110001;
        for (const auto& [id, templateId] : items) {
            KQ_SpaceCoordItem item;
            item.ItemID = id;
            item.TemplateID = templateId;
            record.ItemList.push_back(item);
        }
        Push<msg::NotifySpaceContainerItemList>(record);
        KQ_ResultContainerItemList into;
        EXPECT_TRUE(session.NotifySpaceContainerItemList(into));
    };
    // The lock has to come before the list: a list is accepted only for the container the cache
    // already names.
    lock(1, 9000);
    EXPECT_EQ(session.LootCache().ItemID, 9000u);
    list(9000, {{101, kShell}, {102, 990001}});  // the second template is unknown and skipped
    SpaceItemEntry entry;
    EXPECT_TRUE(session.LootCache().FindRecord(101, entry));
    EXPECT_FALSE(session.LootCache().FindRecord(102, entry));
    list(9001, {{103, kShell}});  // another container's list changes nothing
    EXPECT_FALSE(session.LootCache().FindRecord(103, entry));
    lock(1, 9000);  // the same container again keeps what was listed
    EXPECT_TRUE(session.LootCache().FindRecord(101, entry));
    // The release carries item id 0, so it does not need to name the container that was open.
    lock(2, 0);
    EXPECT_FALSE(session.LootCache().IsValid());
    EXPECT_FALSE(session.LootCache().FindRecord(101, entry));
}

TEST_F(PlayerSessionReceiversTest, AnAttackOnAnItemThatFailedIsNotTaken) {
    KQ_AttackItemResult reply;
    reply.Code = 3;
    Push<msg::NotifyAttackItem>(reply);
    KQ_AttackItemResult into;
    // False stands for the failed attack here, not for an empty queue, which is why the queue is
    // checked as well.
    EXPECT_FALSE(session.NotifyAttackItem(into));
    EXPECT_EQ(session.GetQueuedMessageCount(kqc_Freedom::kGameServer), 0) << "the message itself was taken";
}

TEST_F(PlayerSessionReceiversTest, LooksRepliesFeedThePlayerCache) {
    KQ_SectionCodePack pack;
    pack._section = 3;
    pack._code = 2;
    KQ_PlayerLooksInfo looks;
    looks._player_id = 7;
    looks._sum_check = 9;
    // The body is two records in a row, the section and code first and the looks behind them. The
    // receiver hands back the first and puts the second into the cache.
    Bytes body = SerializedBytes(pack);
    const Bytes looksBytes = SerializedBytes(looks);
    body.insert(body.end(), looksBytes.begin(), looksBytes.end());
    session.Connection(kqc_Freedom::kGameServer)
        .Queue()
        .Push(msg::NotifyPlayerLooksBuff::id, serialbuffer(body.data(), body.size()));
    KQ_SectionCodePack into;
    EXPECT_TRUE(session.ReceivePlayerLooks(into));
    EXPECT_EQ(into._section, 3u);
    ASSERT_NE(session.PlayerCache().FindLooks(7), nullptr);
    EXPECT_EQ(session.PlayerCache().FindLooks(7)->human._sum_check, 9u);
}

TEST_F(PlayerSessionReceiversTest, TheServerTimeSetsTheGameClock) {
    GameClockBase clock;
    session.SetGameClock(&clock);
    KQ_ResultMsg reply;
    // The first result value carries the time in seconds. It goes both to the caller and to the
    // clock set on the session.
    reply.resultValue[0] = 1700000000;
    Push<msg::NotifyServerTimePacket>(reply);
    std::uint32_t seconds = 0;
    EXPECT_TRUE(session.ReceiveServerTime(seconds));
    EXPECT_EQ(seconds, 1700000000u);
    EXPECT_EQ(clock.baseTime, 1700000000);
}

// Joins the parts of a body in the order the receiver reads them. The first part is taken by
// value, so the caller's bytes stay as they were.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(PlayerSessionReceiversTest, AnOwnHitPaysTheTakenMoneyIntoTheBankAMissDoesNot) {
    for (std::uint8_t result : {std::uint8_t{0}, std::uint8_t{2}}) {
        SetUp();
        KQ_AttackResult reply;
        reply.SourcePlayerID = kOwnPlayer;
        reply.TargetPlayerID = 8;
        reply.result = result;
        // A hit raises the bank purse from 50 to 75, and result 2 leaves it at 50. The receiver
        // returns true either way, so only the count shows the difference.
        reply.takenMoney = 25;
        Push<msg::NotifyAttackResult>(reply);
        KQ_AttackResult into;
        EXPECT_TRUE(session.NotifyAttackResult(into));
        EXPECT_EQ(Count(kBankPurse), result == 0 ? 75 : 50) << int{result};
    }
}

TEST_F(PlayerSessionReceiversTest, LosingTheMachineHidesItFromTheNextListsAndDropsIt) {
    constexpr std::uint64_t kMachine = 4100;
    // The machine is an entry in the backpack next to the shells and uses their template, since
    // the fixture loads no rows for machines.
    Store(1000, BagBytes(1000, kBackpack, {{kShells, kShell}, {kMachine, kShell}}));
    Store(kMachine, ItemBytes(kMachine, kShell, 1));
    // Set to something other than 0 so that the reset after the loss can be seen.
    session.activeWeaponIndex = 3;
    const std::uint32_t revision = session.looksRevision;
    KQ_AttackResult reply;
    reply.SourcePlayerID = 8;
    reply.TargetPlayerID = kOwnPlayer;
    // This state, together with the item named in the next line, is what makes the hit cost the
    // own player its machine.
    reply.blockerfuselagestate = 1;
    reply.BlockerItem = KQ_ItemIDPack(kMachine, kShell);
    Push<msg::NotifyAttackResult>(reply);
    KQ_AttackResult into;
    EXPECT_TRUE(session.NotifyAttackResult(into));
    EXPECT_EQ(Count(kMachine), -1);
    EXPECT_EQ(session.looksRevision, revision + 1);
    EXPECT_EQ(session.activeWeaponIndex, 0);
    EXPECT_EQ(session.PlayerCache().RadiusState(), 1u) << "an attacker the cache does not know";

    // The loss was recorded by the attack result itself, with no call to RecentLosses in the test.
    // A list that still names machine 4100 must therefore show 0 for it.
    KQ_PlayerCoordDataList list;
    list.code = 2;
    KQ_PlayerCoordData own;
    own._player_id = kOwnPlayer;
    own._vehicleID = 4100;
    list.List = {own};
    Push<msg::NotifyPlayerCoordDataList>(list);
    KQ_PlayerCoordDataList shown;
    EXPECT_TRUE(session.NotifyPlayerCoordDataList(shown));
    EXPECT_EQ(shown.List[0]._vehicleID, 0u);
}

TEST_F(PlayerSessionReceiversTest, MovesBySection) {
    constexpr std::uint64_t kBag = 2000;
    constexpr std::uint64_t kOtherShells = 4001;
    // The source count, the other stack's count and the weight are those expected after the move,
    // with -1 for a stack that does not exist.
    struct Case {
        std::uint16_t section;
        std::uint64_t number;
        std::int64_t source, other, weight;
        std::vector<Event> events;
    };
    // The bag lies in the backpack, so the carried weight stays that of the shells throughout.
    const Case cases[] = {
        {0x100, 5, 5, -1, 50, {{kShells, 0x108}, {kShells, 0x408}}},       // moved whole
        {0x200, 2, 3, 2, 50, {{kShells, 0x208}, {kOtherShells, 0x408}}},   // a new stack split off
        {0x300, 5, -1, 7, 70, {{kShells, 0x108}, {kOtherShells, 0x208}}},  // merged whole into another
        {0x400, 2, 3, 4, 70, {{kShells, 0x208}, {kOtherShells, 0x208}}},   // part merged into another
        {0x500, 2, 5, -1, 50, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        Store(1000, BagBytes(1000, kBackpack, {{kShells, kShell}, {kBag, 110001}}));
        Store(kBag, BagBytes(kBag, 110001, {}));
        // Only the merges need a stack waiting in the bag. Its two shells add 20 to the 50 already
        // carried, which is where the 70 in those cases comes from.
        if (c.section == 0x300 || c.section == 0x400) {
            Store(kBag, BagBytes(kBag, 110001, {{kOtherShells, kShell}}));
            Store(kOtherShells, ItemBytes(kOtherShells, kShell, 2));
            ASSERT_TRUE(session.AddCarriedWeight(kOtherShells));
        }
        events.clear();
        KQ_MoveItemResult reply;
        reply._section = c.section;
        reply._code = 2;
        reply._src_item_id = kShells;
        reply._tgt_container_id = kBag;
        reply._src_item_num = c.number;
        // In a split this names the stack to be created, in a merge the one already in the bag.
        reply._item_id_moveing_with_creation = kOtherShells;
        reply._item_template_id_moveing_with_creation = kShell;
        // The record goes along in every case, but only the split may store it. The whole move and
        // section 0x500 expect no such stack afterwards.
        const serialbuffer created = ItemBytes(kOtherShells, kShell, 2);
        reply._iteminfo_moving_with_creation.assign(created.Data(), created.Data() + created.Size());
        Push<msg::NotifyMoveItem>(reply);
        KQ_MoveItemResult into;
        EXPECT_TRUE(session.NotifyMoveItem(into)) << c.section;
        EXPECT_EQ(Count(kShells), c.source) << c.section;
        EXPECT_EQ(Count(kOtherShells), c.other) << c.section;
        // Splitting keeps the sum: two shells of 10 leave the old stack and return with the new
        // one, so 50 stays 50. Merging all five into two gives seven, still 70.
        EXPECT_EQ(session.otherItemWeight, c.weight) << c.section;
        EXPECT_EQ(events, c.events) << c.section;
    }
    KQ_MoveItemResult reply;
    reply._section = 0x100;
    reply._code = 2;
    // Nothing is stored under 7777. The message counts as taken all the same, and the receiver
    // returns true.
    reply._src_item_id = 7777;
    Push<msg::NotifyMoveItem>(reply);
    KQ_MoveItemResult into;
    EXPECT_TRUE(session.NotifyMoveItem(into)) << "an item whose count cannot be read ends it quietly";
}

TEST_F(PlayerSessionReceiversTest, PurchasesPayFromThePurseOrTheBankAndAddTheGoods) {
    constexpr std::uint64_t kNew = 4500;
    struct Case {
        std::uint16_t section;
        std::int64_t purse, bank, shells, bought, weight;
        std::vector<Event> events;
    };
    // The lowest bit of the section chooses the purse over the bank purse, and 0x200 says that the
    // goods arrive as a new stack instead of joining one already held.
    const Case cases[] = {
        {0x001, 990, 50, 8, -1, 80, {{kPurse, 0x206}, {kShells, 0x206}}},
        {0x000, 1000, 40, 8, -1, 80, {{kBankPurse, 0x206}, {kShells, 0x206}}},
        {0x201, 990, 50, 5, 3, 80, {{kPurse, 0x206}, {kNew, 0x406}}},
    };
    for (const Case& c : cases) {
        SetUp();
        events.clear();
        KQ_ShoppingResult reply;
        reply._section = c.section;
        reply._code = 2;
        // The price covers all three shells, so 1000 becomes 990 or the bank's 50 becomes 40.
        reply._price = 10;
        reply._number = 3;
        reply._container_id = 1000;
        reply._item_id = (c.section & 0x200) ? kNew : kShells;
        reply._item_template_id = kShell;
        // Sent in every case, though only the one with 0x200 may store it. The others raise the
        // held stack from 5 to 8 and expect no item under the new id.
        const serialbuffer goods = ItemBytes(kNew, kShell, 3);
        reply._item_info.assign(goods.Data(), goods.Data() + goods.Size());
        Push<msg::NotifyBuyItem>(reply);
        KQ_ShoppingResult into;
        EXPECT_TRUE(session.NotifyBuyItem(into));
        EXPECT_EQ(Count(kPurse), c.purse) << c.section;
        EXPECT_EQ(Count(kBankPurse), c.bank) << c.section;
        EXPECT_EQ(Count(kShells), c.shells) << c.section;
        EXPECT_EQ(Count(kNew), c.bought) << c.section;
        // Three shells of 10 join the backpack's load in each case: 50 + 30 = 80, whether they
        // come as a new stack or not.
        EXPECT_EQ(session.otherItemWeight, c.weight) << c.section;
        EXPECT_EQ(events, c.events) << c.section;
    }
}

TEST_F(PlayerSessionReceiversTest, PickUpsByKindAndOutOfTheOpenedContainer) {
    constexpr std::uint64_t kFound = 4600;
    // The record is taken by value so that the success code can be set on a copy. The item bytes
    // are left out when the pick-up only raises a count, and are needed when it brings in a new
    // item.
    const auto pickUp = [this](KQ_PickupSpaceItem record, const Bytes& itemBytes = {}) {
        record._code = 2;
        const Bytes body = Concat(SerializedBytes(record), itemBytes);
        session.Connection(kqc_Freedom::kGameServer)
            .Queue()
            .Push(msg::NotifySpacePickUpItemBuff::id, serialbuffer(body.data(), body.size()));
        KQ_PickupSpaceItem into;
        EXPECT_TRUE(session.ReceiveSpacePickUpItem(into));
    };
    KQ_PickupSpaceItem money;
    money._section = 2;
    money._item_id = kPurse;
    money._item_number = 30;
    pickUp(money);
    EXPECT_EQ(Count(kPurse), 1030);

    KQ_PickupSpaceItem stack;
    // With 0x200 the pieces join a stack already held, so 5 becomes 9 and no item record has to
    // follow.
    stack._section = 0x200;
    stack._item_id = kShells;
    stack._item_number = 4;
    pickUp(stack);
    EXPECT_EQ(Count(kShells), 9);

    KQ_PickupSpaceItem found;
    // A new item comes with its own record behind the reply, and goes into the container named
    // here, the backpack.
    found._section = 1;
    found._item_id = kFound;
    found._item_template_id = kShell;
    found._player_container_id = 1000;
    found._item_number = 2;
    const serialbuffer foundBytes = ItemBytes(kFound, kShell, 2);
    pickUp(found, Bytes(foundBytes.Data(), foundBytes.Data() + foundBytes.Size()));
    EXPECT_EQ(Count(kFound), 2);
    EXPECT_EQ(events, (std::vector<Event>{{kPurse, 0x202}, {kShells, 0x202}, {kFound, 0x402}}));

    // Out of the opened world container: part of an entry, then the rest of it.
    session.LootCache().ItemID = 9000;
    session.LootCache().TemplateID = 110001;
    SpaceItemEntry entry;
    entry.item.ItemID = 700;
    entry.item.ItemCount = 5;
    session.LootCache().AddRecord(entry);
    events.clear();
    KQ_PickupSpaceItem part;
    // Two things are combined: 4 takes the pieces out of the opened container, and 0x200 adds them
    // to a stack already held.
    part._section = 4 | 0x200;
    part._item_id = kShells;
    // Two ids are needed because the pieces change stacks: the old one is the entry in the world
    // container, the other the held stack that receives them.
    part._old_item_id = 700;
    part._item_number = 3;
    pickUp(part);
    // The entry held five. Three are gone, so taking the remaining two empties it and must remove
    // it from the cache.
    pickUp([&] {
        KQ_PickupSpaceItem rest = part;
        rest._item_number = 2;
        return rest;
    }());
    EXPECT_FALSE(session.LootCache().FindRecord(700, entry));
    // The earlier pick-up left nine, and three and then two more make 14.
    EXPECT_EQ(Count(kShells), 14);
    // Each pick-up reports the world container's side first and the held stack's second. The first
    // code changes from 0x20d to 0x10d when the entry is used up.
    EXPECT_EQ(events,
              (std::vector<Event>{{kShells, 0x20d}, {kShells, 0x202}, {kShells, 0x10d}, {kShells, 0x202}}));

    // A count with the top bit set is taken out modulo 2^64, as the server's count wraps, not negated
    // beyond the signed range.
    entry.item.ItemCount = 5;
    session.LootCache().AddRecord(entry);
    KQ_PickupSpaceItem huge = part;
    // This is 2^63. Modulo 2^64, 5 minus 2^63 is 2^63 + 5, which is negative as a signed number,
    // so nothing counts as left.
    huge._item_number = 0x8000000000000000;
    pickUp(huge);
    EXPECT_FALSE(session.LootCache().FindRecord(700, entry)) << "the entry reads as emptied";
}

TEST_F(PlayerSessionReceiversTest, UsingUpAnItemAndUsingPartOfIt) {
    // Pushes the section and code followed by the repair record, which names the used item and how
    // many of it went. The receiver's result is returned so that the last call can expect a
    // failure.
    const auto use = [this](std::int64_t number) {
        KQ_SectionCodePack pack;
        pack._section = 6;
        pack._code = 2;
        KQ_ResultRepairItem repair;
        repair._use_item_id = kShells;
        repair._use_number = number;
        const Bytes body = Concat(SerializedBytes(pack), SerializedBytes(repair));
        session.Connection(kqc_Freedom::kGameServer)
            .Queue()
            .Push(msg::NotifyUseItemBuff::id, serialbuffer(body.data(), body.size()));
        KQ_SectionCodePack packInto;
        KQ_ResultRepairItem repairInto;
        return session.ReceiveUseItem(packInto, repairInto);
    };
    EXPECT_TRUE(use(2));
    EXPECT_EQ(Count(kShells), 3);
    // The three left after the first use go at once, so the stack is removed and the event is
    // 0x104 instead of 0x204.
    EXPECT_TRUE(use(3));
    EXPECT_EQ(Count(kShells), -1);
    EXPECT_EQ(events, (std::vector<Event>{{kShells, 0x204}, {kShells, 0x104}}));
    EXPECT_FALSE(use(1)) << "the used item is gone: its count cannot be read";
}

TEST_F(PlayerSessionReceiversTest, ManagementFlagsBecomeTheServersOnlyOnSuccess) {
    EXPECT_TRUE(session.RequestChangeSkillManagement()) << "nothing changed: nothing to send";
    session.Skills().types[1].localFlags[3] = 1;
    session.RequestChangeSkillManagement();  // no server here: what counts is what is kept
    // The refusal has to come first. After a success both sets of flags would agree already, and a
    // later refusal could no longer show that it changes nothing.
    for (std::uint16_t code : {std::uint16_t{3}, std::uint16_t{2}}) {
        Push<msg::NotifyChangeSkillManagement>(KQ_ResultMsg(0, code));
        KQ_ResultMsg into;
        EXPECT_TRUE(session.NotifyChangeSkillManagement(into));
        EXPECT_EQ(session.Skills().types[1].serverFlags[3], code == 2 ? 1 : 0) << code;
    }
    // True again without a server can only mean that no difference was found, as in the first
    // call.
    EXPECT_TRUE(session.RequestChangeSkillManagement()) << "the flags agree again";
}

TEST_F(PlayerSessionReceiversTest, AQuestRewardArrivesEvenWithoutAPurse) {
    constexpr std::uint64_t kReward = 4700;
    for (bool purse : {true, false}) {
        SetUp();
        if (!purse) {
            KQ_Player player = session.PlayerRecord();
            // Place 3 of the fixed containers is the purse, and 0 there means the player has none.
            player.FixedContainerIDs[3] = 0;
            // The reset also drops the purse stored by SetUp. The backpack, the shells and their
            // weight are then put back, so the two passes differ only in the money.
            session.Reset();
            session.SetPlayerRecord(player);
            Store(1000, BagBytes(1000, kBackpack, {{kShells, kShell}}));
            Store(kShells, ItemBytes(kShells, kShell, 5));
            ASSERT_TRUE(session.AddCarriedWeight(kShells));
        }
        events.clear();
        KQ_ReqBGNpcQuest reply;
        reply._section = 1;
        reply._code = 2;
        reply._player_id = kOwnPlayer;
        reply._price = 70;
        reply._reward_container_id = 1000;
        reply._reward_item._item_id = kReward;
        reply._reward_item._template_id = kShell;
        reply._reward_item._count = 4;
        reply._quest_item_list = {KQ_QuestItemInfo(kShells, 0, 1000, 8)};
        const serialbuffer rewardBytes = ItemBytes(kReward, kShell, 4);
        const Bytes body = Concat(SerializedBytes(reply),
                                  Bytes(rewardBytes.Data(), rewardBytes.Data() + rewardBytes.Size()));
        session.Connection(kqc_Freedom::kGameServer)
            .Queue()
            .Push(msg::NotifyCompleteQuestBuff::id, serialbuffer(body.data(), body.size()));
        KQ_ReqBGNpcQuest into;
        EXPECT_TRUE(session.ReceiveCompleteQuest(into));
        EXPECT_EQ(Count(kShells), -1) << "taken by the quest";
        EXPECT_EQ(Count(kPurse), purse ? 1070 : -1);
        EXPECT_EQ(Count(kReward), 4) << purse;
        // The five shells take their 50 with them, and four new ones bring 4 * 10 = 40. Adding the
        // reward twice would give 80.
        EXPECT_EQ(session.otherItemWeight, 40) << "the shells' weight gone, the reward's added once";
        // The shells handed over raise no event of their own. Without a purse the payment's event
        // is missing too, but the reward's must still come.
        std::vector<Event> expected;
        if (purse) expected.push_back({kPurse, 0x200});
        expected.push_back({kReward, 0x40f});
        EXPECT_EQ(events, expected) << purse;
    }
}

TEST_F(PlayerSessionReceiversTest, ClothesPutOnAndTakenOffChangeTheOwnLooks) {
    constexpr std::uint32_t kWornRack = 120001;
    constexpr std::uint32_t kCoat = 240001;
    constexpr std::uint64_t kCoatItem = 4800;
    ASSERT_TRUE(LoadKindRows(session.Registry(), std::vector<ClothesTemplate>(2), 24));
    ASSERT_TRUE(LoadKindRows(session.Registry(), std::vector<VecContainerTemplate>(2), 12));
    // The third row turns place 2 of the worn rack into looks part 5, and the first two places
    // have 255. The equip reply below uses place 2.
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadWearedContainerIndexConv, session.Registry(),
                         std::vector<std::uint8_t>{255, 255, 5}));
    // Ties the coat's template to index 33 of looks part 5, the value the own figure must show
    // while the coat is worn.
    std::vector<ClothesLooksInfoTemplate> looks(1);
    looks[0].looksPart = 5;
    looks[0].looksIndex = 33;
    looks[0].templateId = kCoat;
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadClothesLooksInfo, session.Registry(), looks));
    Store(1000, BagBytes(1000, kBackpack, {{kCoatItem, kCoat}}));
    Store(kCoatItem, ItemBytes(kCoatItem, kCoat, 1));
    // The rack starts with three empty places, enough for the place 2 that the coat goes to.
    Store(1001, RackBytes(1001, kWornRack, std::vector<KQ_ItemIDPack>(3)));

    // Sends the same coat and place each time. Kind 1 puts it on and kind 2 takes it off again.
    const auto equip = [this](std::uint16_t kind) {
        KQ_RequestEquipItem reply;
        reply._section = 1;
        reply._code = 2;
        reply._equipment_item_list = {KQ_EquipmentItem(kind, 2, 0, kCoatItem)};
        Push<msg::NotifyEquipItem>(reply);
        KQ_RequestEquipItem into;
        EXPECT_TRUE(session.NotifyEquipItem(into));
    };
    const std::uint32_t revision = session.looksRevision;
    equip(1);
    std::uint16_t value = 0;
    std::uint8_t colour = 0;
    ASSERT_TRUE(session.OwnLooks().human.GetFigure(5, value, colour));
    EXPECT_EQ(value, 33);
    EXPECT_EQ(Info(kCoatItem)._parent_item_id, 1001u) << "worn";
    equip(2);
    ASSERT_TRUE(session.OwnLooks().human.GetFigure(5, value, colour));
    // Taking the coat off does not remove the figure's part: it stays readable, with value 0 and
    // colour 255.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(colour, 255);
    EXPECT_EQ(Info(kCoatItem)._parent_item_id, 1000u) << "back in the backpack";
    // The revision rises once for each of the two changes.
    EXPECT_EQ(session.looksRevision, revision + 2);
    EXPECT_EQ(events, (std::vector<Event>{{kCoatItem, 0x40b}, {kCoatItem, 0x10b}}));
}

TEST_F(PlayerSessionReceiversTest, ADeletedItemLeavesTheStore) {
    KQ_PlayerItemIDPack reply;
    reply._code = 2;
    reply._item_id = kShells;
    // The reply names the container by its template as well, here the backpack that lists the
    // shells.
    reply._container_template_id = kBackpack;
    Push<msg::NotifyDeleteItem>(reply);
    KQ_PlayerItemIDPack into;
    EXPECT_TRUE(session.NotifyDeleteItem(into));
    EXPECT_EQ(Count(kShells), -1);
    // The same code as for a stack used up by a reload, so the event alone does not tell the two
    // apart.
    EXPECT_EQ(events, (std::vector<Event>{{kShells, 0x10c}}));
}

TEST_F(PlayerSessionReceiversTest, WorldItemUpdatesPlaceAndRemoveItemsInTheirRange) {
    // Sends an update for the one world item 900, so each step builds on the last: it is placed,
    // removed and placed again. Section 2 removes, while 1 and 3 place.
    const auto update = [this](std::uint32_t section, std::uint32_t templateId) {
        KQ_UpdateSpaceItem record;
        record.Section = section;
        record.Item.ItemID = 900;
        record.Item.TemplateID = templateId;
        record._scale_id = 1;
        Push<msg::NotifySrandUpdateItemInfo>(record);
        KQ_UpdateSpaceItem into;
        return session.NotifySrandUpdateItemInfo(into);
    };
    KQ_SpaceCoordItem stored;
    EXPECT_TRUE(update(1, kShell));
    EXPECT_TRUE(session.SpaceItems().GetSpaceCoordItem(900, stored));
    EXPECT_TRUE(update(2, kShell));
    EXPECT_FALSE(session.SpaceItems().GetSpaceCoordItem(900, stored));
    EXPECT_TRUE(update(3, kMoney)) << "money needs no template";
    EXPECT_TRUE(session.SpaceItems().GetSpaceCoordItem(900, stored));
    // Item 900 is still there from the step before, so the refusal has to be read from the return
    // value and not from the store.
    EXPECT_FALSE(update(1, 990001)) << "an unknown template";
}

TEST_F(PlayerSessionReceiversTest, ProductionUsesTheMaterialsAndNamesTheContainersOrder) {
    constexpr std::uint64_t kOtherShells = 4001;
    Store(1000, BagBytes(1000, kBackpack, {{kShells, kShell}, {kOtherShells, kShell}}));
    Store(kOtherShells, ItemBytes(kOtherShells, kShell, 9));
    KQ_RequestProductItem reply;
    reply._section = 1;
    reply._code = 2;
    reply._product_template_id = 77;
    reply._product_container_id = 1000;
    KQ_ProductMaterial used, part;
    // The two materials show both ways of using one up. State 8 takes the whole stack without a
    // number being set, and state 7 takes the given number, 9 - 4 = 5.
    used._item_id = kShells;
    used._item_state = 8;
    part._item_id = kOtherShells;
    part._item_state = 7;
    part._number = 4;
    reply._material_idpack_list = {used, part};
    Push<msg::NotifyProductItem>(reply);
    KQ_RequestProductItem into;
    EXPECT_TRUE(session.NotifyProductItem(into));
    EXPECT_EQ(Count(kShells), -1);
    EXPECT_EQ(Count(kOtherShells), 5);
    EXPECT_EQ(events, (std::vector<Event>{{kShells, 0x103}, {kOtherShells, 0x203}}));
    std::u16string order;
    // The expected name is built from the reply itself, so the test does not depend on the wording
    // of the order text.
    reply.FormatProductOrderText(order);
    KQ_ClientSimpleItem container;
    std::int32_t result = 0;
    session.ItemStore().GetItemInfo(result, 1000, container);
    EXPECT_EQ(container._item_name, order);
    // Rules out that the comparison above succeeded with two empty strings.
    EXPECT_FALSE(order.empty());

    KQ_ReserveContainer cancel;
    cancel._code = 2;
    cancel._product_container_id = 1000;
    Push<msg::NotifyCancelProductContainer>(cancel);
    KQ_ReserveContainer cancelled;
    EXPECT_TRUE(session.NotifyCancelProductContainer(cancelled));
    session.ItemStore().GetItemInfo(result, 1000, container);
    // Cancelling takes back the order's text only. The materials already used do not return.
    EXPECT_TRUE(container._item_name.empty());
    std::vector<KQ_ItemIDPack> contents;
    session.ItemStore().GetContainerList(result, 1000, contents);
    // Of the two stacks listed at the start, the first was used up in production, so one entry
    // remains.
    EXPECT_EQ(contents.size(), 1u) << "the container keeps its list";
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "client/session/PlayerSession.h"
#include "client/session/tests/SessionTestSupport.h"
#include "tests/support/Bytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using testsupport::Bytes;
using testsupport::SerializedBytes;

constexpr std::uint32_t kOwnPlayer = 502;
constexpr std::uint32_t kBackpack = 110001;
constexpr std::uint32_t kShell = 540001;  // countable
constexpr std::uint32_t kMoney = 500000;
constexpr std::uint64_t kPurse = 1003;
constexpr std::uint64_t kBankPurse = 1010;
constexpr std::uint64_t kShells = 4000;

serialbuffer ItemBytes(std::uint64_t id, std::uint32_t templateId, std::int64_t count) {
    KQ_ClientSimpleItem record;
    record._item_id = id;
    record._item_template_id = templateId;
    record._item_count = count;
    serialbuffer bytes;
    record.Serialize(bytes);
    return bytes;
}

serialbuffer BagBytes(std::uint64_t id, std::uint32_t templateId,
                      const std::vector<KQ_ItemIDPack>& contents) {
    KQ_ClientSimpleContainer record;
    record._item_id = id;
    record._item_template_id = templateId;
    for (const KQ_ItemIDPack& pack : contents) record.AddItemIDPack(pack);
    serialbuffer bytes;
    record.Serialize(bytes);
    return bytes;
}

struct Event {
    std::uint64_t item;
    std::uint16_t code;
    bool operator==(const Event&) const = default;
};

// The own player holds 1000 in the purse, 50 in the bank purse and a stack of shells in the backpack;
// every item event is recorded.
class PlayerSessionReceiversTest : public testing::Test {
  protected:
    void SetUp() override {
        KQ_Player player;
        player.playerID = kOwnPlayer;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        session.SetPlayerRecord(player);
        session.SetPlayer(kOwnPlayer, 1);
        std::vector<ItemTemplate> shells(2);
        shells[1].countable = true;
        ASSERT_TRUE(LoadKindRows(session.Registry(), shells, 54));
        ASSERT_TRUE(LoadKindRows(session.Registry(), std::vector<ContainerTemplate>(2), 11));
        ASSERT_TRUE(LoadKindRows(session.Registry(), std::vector<MoneyTemplate>(1), 50));
        Store(kPurse, ItemBytes(kPurse, kMoney, 1000));
        Store(kBankPurse, ItemBytes(kBankPurse, kMoney, 50));
        Store(1000, BagBytes(1000, kBackpack, {{kShells, kShell}}));
        Store(kShells, ItemBytes(kShells, kShell, 5));
        session.SetItemEventRoutine([this](const SimpleItemInfo& item, std::uint16_t code) {
            events.push_back({item._item_id, code});
        });
    }

    void Store(std::uint64_t id, const serialbuffer& bytes) {
        SimpleItemInfo info;
        std::int32_t result = 0;
        ASSERT_EQ(session.ItemStore().GetSimpleItemInfo(result, id, info), PlayerItemStore::kDone) << id;
        ASSERT_EQ(session.ItemStore().AddItemRecord(result, info, bytes), PlayerItemStore::kDone) << id;
    }

    template <class M>
    void Push(const typename M::Record& record) {
        const Bytes body = SerializedBytes(record);
        session.Connection(M::connection).Queue().Push(M::id, serialbuffer(body.data(), body.size()));
    }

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
    for (const Case& c : {Case{5, 0x107, -1}, Case{6, 0x207, 1}}) {
        SetUp();
        Store(kShells, ItemBytes(kShells, kShell, c.held));
        events.clear();
        KQ_RequestSellItem reply;
        reply._code = 2;
        reply._price = 40;
        reply._selling_item._item_id = kShells;
        reply._selling_item._number = 5;
        Push<msg::NotifySellItems>(reply);
        KQ_RequestSellItem into;
        EXPECT_TRUE(session.ReceiveSellItems(into));
        EXPECT_EQ(Count(kPurse), 1040);
        EXPECT_EQ(Count(kShells), c.left) << c.held;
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
        lock.id64 = 0x1234500000077ull;
        lock.id_type = type;
        Push<msg::NotifyLockOnPlayerPacket>(lock);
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
        reply._target_item_id = 9999;
        reply._number = 2;
        return reply;
    }());
    KQ_UseItemWithTarget into;
    EXPECT_TRUE(session.NotifyUseItemWithTarget(into));
    EXPECT_EQ(Count(kShells), 3);
    EXPECT_EQ(events, (std::vector<Event>{{kShells, 0x20c}}));
    events.clear();
    EXPECT_TRUE(session.ApplyReload(kShells, 9999, 3));
    EXPECT_EQ(Count(kShells), -1);
    EXPECT_EQ(events, (std::vector<Event>{{kShells, 0x10c}}));
    EXPECT_FALSE(session.ApplyReload(4444, 9999, 1)) << "a stack whose count cannot be read";
}

TEST_F(PlayerSessionReceiversTest, OnlyReservationKindsOneAndTwoAreSent) {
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
    session.RecentLosses().Record(7, KQ_ItemIDPack(0, 0xFFFFFFFF));
    Push<msg::NotifyPlayerCoordDataList>(list);
    KQ_PlayerCoordDataList into;
    EXPECT_TRUE(session.NotifyPlayerCoordDataList(into));
    ASSERT_EQ(into.List.size(), 1u);
    EXPECT_EQ(into.List[0]._vehicleID, 0u);
    EXPECT_EQ(into.List[0]._vehicleTmpID, 0xFFFFFFFFu);
    ASSERT_NE(session.PlayerCache().FindCoordData(7), nullptr) << "the cache took the list first";
    EXPECT_EQ(session.PlayerCache().FindCoordData(7)->_vehicleID, 555u);

    list.code = 1;
    Push<msg::NotifyPlayerCoordDataList>(list);
    EXPECT_TRUE(session.NotifyPlayerCoordDataList(into));
    EXPECT_EQ(into.List[0]._vehicleID, 555u) << "a list that is not a success is left alone";
}

TEST_F(PlayerSessionReceiversTest, TheLootCacheFollowsLockControlAndTheLootedContainersList) {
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
    lock(2, 0);
    EXPECT_FALSE(session.LootCache().IsValid());
    EXPECT_FALSE(session.LootCache().FindRecord(101, entry));
}

TEST_F(PlayerSessionReceiversTest, AnAttackOnAnItemThatFailedIsNotTaken) {
    KQ_AttackItemResult reply;
    reply.Code = 3;
    Push<msg::NotifyAttackItem>(reply);
    KQ_AttackItemResult into;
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
    reply.resultValue[0] = 1700000000;
    Push<msg::NotifyServerTimePacket>(reply);
    std::uint32_t seconds = 0;
    EXPECT_TRUE(session.ReceiveServerTime(seconds));
    EXPECT_EQ(seconds, 1700000000u);
    EXPECT_EQ(clock.baseTime, 1700000000);
}

}  // namespace

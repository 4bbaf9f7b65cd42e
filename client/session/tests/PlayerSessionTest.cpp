#include "client/session/PlayerSession.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/session/tests/SessionTestSupport.h"
#include "tests/support/Bytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using testsupport::Bytes;
using testsupport::SerializedBytes;

class PlayerSessionTest : public testing::Test {
  protected:
    template <class M>
    void Push(const typename M::Record& record) {
        const Bytes body = SerializedBytes(record);
        session.Connection(M::connection).Queue().Push(M::id, serialbuffer(body.data(), body.size()));
    }

    void LogIn(std::uint32_t accountStatus) {
        LS_SysTicketPacket reply;
        reply._result = 1;
        reply._account_status = accountStatus;
        Push<msg::NotifySystemLogin>(reply);
        LS_SysTicketPacket into;
        ASSERT_TRUE(session.NotifySystemLogin(into));
    }

    void ReceiveUser(std::vector<std::uint32_t> playerIds) {
        KQ_User user;
        user.userid = 77;
        for (std::uint32_t id : playerIds) user.player_regist.emplace_back(id, 77, KQ_Cluster());
        Push<msg::NotifyUserInfo>(user);
        KQ_User into;
        ASSERT_TRUE(session.NotifyUserInfo(into));
    }

    static KQ_LoginPlayerInfo Entry(std::uint32_t playerId, std::u16string name) {
        KQ_LoginPlayerInfo entry;
        entry._player.userID = 77;
        entry._player.playerID = playerId;
        entry._player.name = std::move(name);
        return entry;
    }

    PlayerSession session{1000, 100, 2, sessiontest::kTestKey, sessiontest::TestTable()};
};

TEST_F(PlayerSessionTest, UserInformationRebuildsTheSlotsAndPlayerInformationFillsThem) {
    ReceiveUser({501, 502, 503});
    ASSERT_EQ(session.PlayerList().size(), PlayerSession::kPlayerSlots);
    EXPECT_EQ(session.PlayerList()[0]._player.playerID, 501u);
    EXPECT_EQ(session.PlayerList()[1]._player.playerID, 502u) << "players beyond the slots are ignored";
    for (std::size_t range = 0; range < PlayerSession::kSearchRanges; ++range)
        EXPECT_EQ(session.SearchRadius(range), PlayerSession::kSearchRadii[range]);

    Push<msg::NotifyPlayerInfo>(Entry(502, u"Second"));
    KQ_LoginPlayerInfo into;
    EXPECT_TRUE(session.NotifyPlayerInfo(into));
    EXPECT_EQ(session.PlayerList()[1]._player.name, u"Second");
    EXPECT_EQ(session.FindUnnamedPlayer(), 501u);
    // A reply about a player the account does not list changes nothing and is still taken.
    Push<msg::NotifyGCPlayerInfo>(Entry(999, u"Stranger"));
    EXPECT_TRUE(session.NotifyGCPlayerInfo(into));
    EXPECT_EQ(session.FindPlayerEntry(999), nullptr);
}

TEST_F(PlayerSessionTest, AnEmptySlotIsFoundByMinusOneButNeverUpdated) {
    ReceiveUser({501});
    const KQ_LoginPlayerInfo* empty = session.FindPlayerEntry(0xFFFFFFFF);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty, &session.PlayerList()[1]);
    EXPECT_EQ(session.UpdatePlayerEntry(Entry(0xFFFFFFFF, u"Ghost")), 0);
    EXPECT_TRUE(session.PlayerList()[1]._player.name.empty());
    EXPECT_EQ(session.UpdatePlayerEntry(Entry(501, u"First")), 1);
    EXPECT_EQ(session.FindUnnamedPlayer(), 0xFFFFFFFF);
}

TEST_F(PlayerSessionTest, ApplyingAPlayerMakesItTheSessionsAndThePlayerDatasOwn) {
    ReceiveUser({501, 502});
    KQ_LoginPlayerInfo entry = Entry(502, u"Chosen");
    entry._player.nationality = 3;
    entry._player_looks._sum_check = 0x0102;
    entry._vehicle_looks._sum_check = 0x0A0B;
    entry._vehicle_looks._vehicle_template_id = 400001;
    entry._location.ClusterID = 2;
    entry._location.Coord.x = 10;
    entry._location.Coord.z = -20;
    session.UpdatePlayerEntry(entry);

    EXPECT_EQ(session.ApplyPlayerEntry(777), 0);
    EXPECT_EQ(session.PlayerId(), 0xFFFFFFFF) << "an unknown id changes nothing";

    EXPECT_EQ(session.ApplyPlayerEntry(502), 1);
    EXPECT_EQ(session.PlayerId(), 502u);
    EXPECT_EQ(session.ClusterId(), 2u);
    EXPECT_EQ(session.PlayerName(), u"Chosen");
    EXPECT_EQ(session.PlayerRecord().playerID, 502u);
    EXPECT_EQ(session.OwnLooks().kind, LooksCacheEntry::kVehicle);
    EXPECT_EQ(session.looksRevision, 0x0A0B0102u);
    EXPECT_EQ(session.GetCoordinateRecord()->x, 10);
    EXPECT_EQ(session.GetCoordinateRecord()->z, -20);

    entry._vehicle_looks._vehicle_template_id = 0xFFFFFFFF;
    session.UpdatePlayerEntry(entry);
    session.ApplyPlayerEntry(502);
    EXPECT_EQ(session.OwnLooks().kind, LooksCacheEntry::kHuman);
}

TEST_F(PlayerSessionTest, ItemUseByAccountStatus) {
    // Account status 4 has attribute 5; status 7 has none.
    std::vector<AccountAttribute> attributes(8);
    attributes[4].flags = {0, 0, 0, 0, 0, 1};
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadAccountAttribute, session.Registry(), attributes));
    std::vector<FarmProductTemplate> items(6);
    for (std::uint8_t usable = 0; usable < 5; ++usable) items[usable].usablePlace = usable;
    items[5].usablePlace = 9;
    ASSERT_TRUE(LoadKindRows(session.Registry(), items, 21));
    const auto item = [](std::uint32_t index) { return 210000 + index; };

    struct Case {
        std::uint32_t status;
        std::uint32_t index;
        std::int32_t usable;
    };
    const Case cases[] = {
        {7, 0, 1}, {4, 0, 1},              // class 0: always
        {7, 1, 0}, {4, 1, 1},  {3, 1, 0},  // class 1: attribute 5, never status 7
        {7, 2, 1}, {4, 2, 1},  {3, 2, 0},  // class 2: status 7 or attribute 5
        {3, 3, 1}, {15, 3, 1}, {6, 3, 0},  // class 3: the listed statuses
        {9, 4, 0}, {9, 5, 1},  {4, 5, 0},  // class 4 never; class 9 status 9 only
    };
    for (const Case& c : cases) {
        LogIn(c.status);
        EXPECT_EQ(session.IsItemUsableInState(item(c.index)), c.usable) << c.status << " / " << c.index;
    }
    EXPECT_EQ(session.IsItemUsableInState(item(40)), 0) << "an unknown template";
    LogIn(4);
    EXPECT_TRUE(session.HasAccountAttribute5());
    EXPECT_FALSE(session.HasAccountAttribute1());
}

}  // namespace

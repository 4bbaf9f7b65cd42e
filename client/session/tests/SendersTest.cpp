/*
 * Calls the session's request methods against peer servers and compares the frames that arrive
 * with bodies built by a separate encoder. The fixture first logs the session in, so that it holds
 * a known user, ticket, player and cluster to put into its requests. Table rows then run in order
 * on that one session: send, check the return value and any printed line, then read one frame from
 * the connection the route names. Because rows share the session and its connections, an unread
 * frame or a changed player id carries over into later rows. The tests at the end cover an empty
 * record and sessions that lack a key or a connection.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/session/tests/SessionPeerFixture.h"
#include "tests/support/Bytes.h"

namespace {

using sessiontest::SessionPeerTest;
using testpeers::BodyWriter;
using Bytes = std::vector<std::uint8_t>;

// The identity the session holds in these tests.
constexpr std::uint32_t kPlayer = 0x11;
constexpr std::uint16_t kCluster = 0x22;
constexpr std::uint32_t kUser = 5;
constexpr std::uint32_t kTicket = 0x77;
// Wider than a byte on purpose of the check below: the coordinate update carries just the low
// byte, 0x1203 & 0xFF = 0x03.
constexpr std::uint32_t kAccountStatus = 0x1203;

// Bodies as the servers expect them, written by the peer's own encoder.
BodyWriter IdMsg(std::uint32_t low, std::uint32_t high, std::uint8_t type) {
    // The cast widens high before the shift, since shifting a 32-bit value by 32 is undefined.
    // IdMsg(5, 7, 0xFF) writes the 64-bit value 0x0000000700000005 and then the byte 0xFF. The
    // chained calls yield a reference to the temporary writer, so it is moved into the return
    // value before the temporary dies.
    return std::move(BodyWriter().U64(std::uint64_t{high} << 32 | low).U8(type));
}
// The three logout requests share this body and differ in section: 1 for the system logout, 2 for
// the game server logout and the delayed one. The texts and the 16-bit field between them stay
// empty or zero.
Bytes Logout(std::uint32_t section) {
    return BodyWriter().U32(kPlayer).U32(section).U32(kTicket).WideText(u"").U16(0).Text("").Bytes();
}
// Head of a relayed message: the id of the message inside, then a recipient list with a single
// entry. The inner body is appended with Join, so this must come first.
BodyWriter RelayTo(std::uint32_t peerMessageId, std::uint32_t target) {
    return std::move(BodyWriter().U32(peerMessageId).Count(1).U32(target));
}
// Appends 16 bytes to the caller's writer and returns that same writer, so the fields that follow
// can be chained on. User, player and cluster come from the session; the last two fields are zero.
BodyWriter& OwnCID(BodyWriter& w) { return w.U32(kUser).U32(kPlayer).U16(kCluster).U16(0).U32(0); }
// A caller's record as it must leave: the same record with the session's fields put in.
const auto Serialized = [](const MessageRecord& record) { return testsupport::SerializedBytes(record); };
// The first argument is taken by value, so appending to it leaves the caller's bytes alone.
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Vect3DB Coord(std::int32_t x, std::int32_t y, std::int32_t z) {
    Vect3DB v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

// The connection and message a request must leave by.
struct SenderRoute {
    // Index that Run hands to Peer to pick the server whose frame it reads.
    int connection = 0;
    std::uint32_t code = 0;
};
// Takes both values from the message type, so a row cannot pair one message's id with another's
// connection.
template <class M>
SenderRoute Route() {
    return {M::connection, M::id};
}

// One row of a table that Run plays. Rows are aggregates, so the order of the members is the order
// of the values in the braces.
struct SenderCase {
    const char* what;
    // Gets the session at call time; rows that capture by reference need their records alive until
    // Run returns.
    std::function<bool(kqc_Freedom&)> send;
    bool answer;  // false: nothing may leave
    SenderRoute route;
    // Compared byte for byte with the frame. A refused row leaves it and the route empty, as
    // neither is read.
    Bytes body;
    // With nullptr the output of the request is not captured at all.
    const char* line = nullptr;  // a line the request must print
};

// Gives a test a session that is connected to both servers and has gone through a system login,
// plus Run to play its rows.
class SenderTest : public SessionPeerTest {
  protected:
    // The order matters: both connections first, then the login server's notice, then the
    // session's reading of it, and last the values a caller would set by hand. A failed ASSERT
    // here makes gtest skip the test body, so no row runs on a half-prepared session.
    void SetUp() override {
        ASSERT_TRUE(Connect(kqc_Freedom::kGameServer));
        ASSERT_TRUE(Connect(kqc_Freedom::kLoginServer));
        // The user id, ticket and account status reach the session through this notice; the
        // setters further down do not supply them.
        ASSERT_TRUE(loginPeer.Send(msg::NotifySystemLogin::id,
                                   testpeers::Words({1, kTicket, kUser, kAccountStatus})));
        // The notice arrives over a connection, so the test waits until it is queued before asking
        // the session to read it.
        ASSERT_TRUE(WaitForQueued(kqc_Freedom::kLoginServer, 1));
        LS_SysTicketPacket grant;
        // Reads the queued notice. From here on the session can put kUser and kTicket into its
        // requests.
        ASSERT_TRUE(session.NotifySystemLogin(grant));
        session.SetAccountName(u"acc");
        session.SetLoginMessageVersion(4233);
        session.SetPlayerName(u"Ann");
        session.SetNationality(2);
        session.SetPlayer(kPlayer, kCluster);
    }

    // Plays the rows in order on the fixture's one session, so a row sees what earlier rows
    // changed. A missing frame ends Run through ASSERT_TRUE, since later rows would otherwise be
    // matched with the wrong frames; that leaves only this function, and the test that called it
    // goes on.
    void Run(const std::vector<SenderCase>& cases) {
        for (const auto& c : cases) {
            // Made before the request is sent, because the line is printed during the send. It
            // lives for one row, so the output of one request cannot satisfy the next.
            std::optional<sessiontest::DumpCapture> capture;
            if (c.line) capture.emplace();
            EXPECT_EQ(c.send(session), c.answer) << c.what;
            if (capture) {
                // A substring match: the request may print other lines around the expected one.
                EXPECT_NE(capture->Take().find(c.line), std::string::npos) << c.what;
            }
            // A frame sent here by mistake would stay unread and appear as a wrong code or body in
            // the next row that reads the same connection.
            if (!c.answer) continue;
            // A refused request sends nothing, so the next frame belongs to the next row.
            const auto frame = Peer(c.route.connection).ReceiveRequest();
            ASSERT_TRUE(frame) << c.what;
            EXPECT_EQ(frame->code, c.route.code) << c.what;
            EXPECT_EQ(frame->body, c.body) << c.what;
        }
    }
};

TEST_F(SenderTest, AccountAndLoginRequests) {
    KQ_CreatePlayerInfo newPlayer;
    // Left at 0 so that the kUser expected in the sent copy can come only from the session.
    newPlayer.userID = 0;
    newPlayer.name = u"Bo";
    KQ_CreatePlayerInfo newPlayerSent = newPlayer;
    newPlayerSent.userID = kUser;
    // The last row must stay last. Reserving a game server changes the session's player from 0x11
    // to 0x12 and its cluster from 0x22 to 0x23, while the rows above expect kPlayer in their
    // bodies. Several short requests share the IdMsg form with different halves: deleting player 7
    // sends the user low and 7 high, and cancelling a reservation sends the player low and the
    // ticket high.
    Run({
        {"create player", [&](kqc_Freedom& s) { return s.RequestCreatePlayer(newPlayer); }, true,
         Route<msg::RequestCreatePlayer>(), Serialized(newPlayerSent)},
        {"user info", [](kqc_Freedom& s) { return s.RequestUserInfo(); }, true, Route<msg::RequestUserInfo>(),
         IdMsg(kUser, 0, 0).Bytes()},
        {"player info", [](kqc_Freedom& s) { return s.RequestPlayerInfo(9); }, true,
         Route<msg::RequestPlayerInfo>(), IdMsg(9, 0, 1).Bytes()},
        {"delete player", [](kqc_Freedom& s) { return s.RequestDeletePlayer(7); }, true,
         Route<msg::RequestDeletePlayer>(), IdMsg(kUser, 7, 0xFF).Bytes()},
        {"login game server", [](kqc_Freedom& s) { return s.RequestLoginGameFE(); }, true,
         Route<msg::RequestLoginGameFE>(),
         BodyWriter()
             .U16(1)
             .U16(0)
             .U32(kPlayer)
             .U32(kTicket)
             .U32(0)
             .WideText(u"Ann")
             .U16(2)
             .Text("")
             .Bytes()},
        {"reserve another game server", [](kqc_Freedom& s) { return s.RequestReserveAnotherGameFE(0x0102); },
         true, Route<msg::RequestReserveAnotherGameFE>(),
         BodyWriter().U32(kTicket).U32(kPlayer).U16(0x0102).Bytes()},
        {"cancel reservation", [](kqc_Freedom& s) { return s.RequestCancelAnotherGameFEReservation(); }, true,
         Route<msg::RequestCancelAnotherGameFEReservation>(), IdMsg(kPlayer, kTicket, 0xFF).Bytes()},
        {"system logout", [](kqc_Freedom& s) { return s.RequestSystemLogout(); }, true,
         Route<msg::RequestSystemLogout>(), Logout(1)},
        {"game server logout", [](kqc_Freedom& s) { return s.RequestLogoutGameFE(); }, true,
         Route<msg::RequestLogoutGameFE>(), Logout(2)},
        {"delayed logout", [](kqc_Freedom& s) { return s.RequestDelayLogout(); }, true,
         Route<msg::RequestDelayLogout>(), Logout(2)},
        {"register player", [](kqc_Freedom& s) { return s.RequestRegisterPlayer(); }, true,
         Route<msg::RequestRegisterPlayer>(), IdMsg(kPlayer, 0, 1).Bytes()},
        {"reserve game server", [](kqc_Freedom& s) { return s.RequestReserveGameServer(0x12, 0x23, 0x33); },
         true, Route<msg::RequestReserveGameServer>(),
         BodyWriter().U32(kTicket).U32(kUser).U32(0x12).U16(0x23).U16(0x33).Count(0).Bytes()},
    });
    // The reservation chooses the player before it is sent.
    EXPECT_EQ(session.PlayerId(), 0x12u);
    EXPECT_EQ(session.ClusterId(), 0x23);
}

// Kept out of the tables because only the start of this body is predicted: the account name and
// the version set in SetUp. The rest is checked for what it must not contain.
TEST_F(SenderTest, TheSystemLoginCarriesTheAccountButNeverThePlainPassword) {
    ASSERT_TRUE(session.RequestSystemLogin(u"secret"));
    const auto frame = loginPeer.ReceiveRequest();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, msg::RequestSystemLogin::id);
    const Bytes head = BodyWriter().WideText(u"acc").U32(4233).Bytes();
    // Must hold before the next line, which forms an iterator head.size() bytes into the body; on
    // a shorter body that would run past the end.
    ASSERT_GE(frame->body.size(), head.size());
    EXPECT_EQ(Bytes(frame->body.begin(), frame->body.begin() + head.size()), head);
    const Bytes plain = BodyWriter().WideText(u"secret").Bytes();
    // Drops the first byte WideText writes, which stands ahead of the characters, so the search
    // would find the password even behind a different prefix.
    const Bytes password(plain.begin() + 1, plain.end());
    // std::search returns the end of the searched range when the sequence occurs nowhere in it.
    EXPECT_EQ(std::search(frame->body.begin(), frame->body.end(), password.begin(), password.end()),
              frame->body.end());
}

TEST_F(SenderTest, PlayerAndWorldQueries) {
    CoordReport report;
    report.position = Coord(1, -2, 3);
    // Rotation leaves as 16-bit fields, so -1 is expected as 0xFFFF, while the position's -2 takes
    // 32 bits and becomes 0xFFFFFFFE.
    report.rotation.y = -1;
    report.kindOfPlayer = 19;
    report.actionState = 9;
    // Only the upper half, 0xAABBCCDD, is expected in the body. The two halves differ so that
    // sending the lower one, 1, would fail the test.
    report.vehicleItemId = 0xAABBCCDD00000001;
    report.vehicleTemplateId = 400005;
    // Registration and update share this layout and differ in two fields. Registration sends the
    // report's own kind, 19, with action 0; the update sends the low byte of the account status,
    // 3, with the report's action, 9.
    const auto coordBody = [](std::uint8_t kind, std::uint16_t action) {
        return BodyWriter()
            .U32(1)
            .U32(0xFFFFFFFE)
            .U32(3)
            .U16(0)
            .U16(0xFFFF)
            .U16(0)
            .U32(kPlayer)
            .U16(0xFFFF)
            .U16(kCluster)
            .U32(0xAABBCCDD)
            .U32(400005)
            .U8(16)
            .U8(kind)
            .U16(action)
            .U8(0)
            .U8(0)
            .U32(0)
            .U32(0xFFFFFFFF)
            .Bytes();
    };
    // The sender's identity, the centre and the radius; 0x3F000000 is the bit pattern of 0.5f, so
    // the float travels as its raw 32 bits.
    BodyWriter sphere;
    OwnCID(sphere).U32(1).U32(2).U32(3).U32(0x3F000000);
    KQ_ChangeSkillManagement skills;
    // Both records already hold kPlayer, so they are expected to leave exactly as filled here.
    skills.PlayerID = kPlayer;
    skills.AddEntry(1, 2, 3);
    KQ_ChangeStatusManagement statuses;
    statuses.PlayerID = kPlayer;
    statuses.AddEntry(4, 1);
    // The printed size in the report row counts the body: 4 bytes for the number and 5 for the
    // text "lost" make 9. Skill 20 and skill 21 sit on either side of the limit: 20 is sent, 21
    // returns false, prints its line and sends nothing. The server time request names no player
    // and sends 0xFFFFFFFF in the id's place.
    Run({
        {"space items around",
         [](kqc_Freedom& s) { return s.RequestSpaceCircuitItem(Coord(1, 2, 3), 0.5f, 7); }, true,
         Route<msg::RequestSpaceCircuitItem>(),
         BodyWriter().U32(1).U32(2).U32(3).U32(0x3F000000).U32(7).Bytes()},
        {"skill management", [&](kqc_Freedom& s) { return s.RequestChangeSkillManagement(skills); }, true,
         Route<msg::RequestChangeSkillManagement>(), Serialized(skills)},
        {"status management", [&](kqc_Freedom& s) { return s.RequestChangeStatusManagement(statuses); }, true,
         Route<msg::RequestChangeStatusManagement>(), Serialized(statuses)},
        {"report", [](kqc_Freedom& s) { return s.RequestReportMessage(3, "lost"); }, true,
         Route<msg::RequestReportMessage>(), BodyWriter().U32(3).Text("lost").Bytes(),
         "-> send msg:0x37 size:9\n"},
        {"register with the coordinate manager",
         [&](kqc_Freedom& s) { return s.RequestRegistCoordMgr(report); }, true,
         Route<msg::RequestRegistCoordMgr>(), coordBody(19, 0)},
        {"coordinate update", [&](kqc_Freedom& s) { return s.RequestUpdateCoord(report); }, true,
         Route<msg::RequestUpdateCoord>(), coordBody(kAccountStatus & 0xFF, 9)},
        {"coordinate list", [](kqc_Freedom& s) { return s.RequestPlayerCoordDataList(Coord(1, 2, 3), 0.5f); },
         true, Route<msg::RequestPlayerCoordDataList>(), sphere.Bytes()},
        {"simple player info", [](kqc_Freedom& s) { return s.RequestSimplePlayerInfo(9); }, true,
         Route<msg::RequestSimplePlayerInfo>(), IdMsg(9, 1, 1).Bytes()},
        {"criminal count", [](kqc_Freedom& s) { return s.RequestDecrementCriminalCount(3); }, true,
         Route<msg::RequestDecrementCriminalCount>(), IdMsg(kPlayer, 3, 1).Bytes()},
        {"looks", [](kqc_Freedom& s) { return s.RequestPlayerLooks(9); }, true,
         Route<msg::RequestPlayerLooks>(), IdMsg(9, 0, 5).Bytes()},
        {"grow skill 20", [](kqc_Freedom& s) { return s.RequestGrowBattleSkill(20); }, true,
         Route<msg::RequestGrowBattleSkill>(), BodyWriter().U8(0).U16(20).Bytes()},
        {"grow skill 21",
         [](kqc_Freedom& s) { return s.RequestGrowBattleSkill(21); },
         false,
         {},
         {},
         "-[ kqc_Freedom::RequestGrowBattleSkill ] invalid index\n"},
        {"server time", [](kqc_Freedom& s) { return s.RequestServerTime(); }, true,
         Route<msg::RequestServerTime>(), IdMsg(0xFFFFFFFF, 0, 0).Bytes()},
        {"player numbers", [](kqc_Freedom& s) { return s.RequestLoginPlayerNumInfo(); }, true,
         Route<msg::RequestLoginPlayerNumInfo>(), IdMsg(kUser, 0, 0).Bytes()},
        {"GC player info", [](kqc_Freedom& s) { return s.RequestGCPlayerInfo(9); }, true,
         Route<msg::RequestGCPlayerInfo>(), IdMsg(9, 0, 1).Bytes()},
    });
}

TEST_F(SenderTest, CombatRequests) {
    // The attacker is not filled in; the bodies below expect the session to put kPlayer first.
    KQ_Attack attack;
    attack.TargetPlayerID = 0x44;
    attack.TargetVehicleID = 0x55;
    attack.weapon = 1;
    // The 16-bit field after the 4 is a quarter of the distance between the two points, cut to a
    // whole number. From (30, 40, 0) to the origin is 50, which gives 12; from x = -3 to x = 5 is
    // 8, which gives 2, so the sign must be respected. The first point is sent as the position.
    // The last two arguments form a list that keeps two entries even when both are 0. The chain
    // explosion's id, 0x100000002, needs more than 32 bits and would lose its upper half in a
    // narrower field.
    Run({
        {"attack at 50",
         [&](kqc_Freedom& s) { return s.RequestAttack(attack, Coord(30, 40, 0), Coord(0, 0, 0), 6, 7); },
         true, Route<msg::RequestAttack>(),
         BodyWriter()
             .U32(kPlayer)
             .U32(0x44)
             .U32(0x55)
             .U8(1)
             .U16(4)
             .U16(12)
             .U16(0xFFFF)
             .U32(30)
             .U32(40)
             .U32(0)
             .Count(2)
             .U32(6)
             .U32(7)
             .Count(0)
             .Bytes()},
        {"attack across the sign",
         [&](kqc_Freedom& s) { return s.RequestAttack(attack, Coord(-3, 0, 0), Coord(5, 0, 0), 0, 0); }, true,
         Route<msg::RequestAttack>(),
         BodyWriter()
             .U32(kPlayer)
             .U32(0x44)
             .U32(0x55)
             .U8(1)
             .U16(4)
             .U16(2)
             .U16(0xFFFF)
             .U32(0xFFFFFFFD)
             .U32(0)
             .U32(0)
             .Count(2)
             .U32(0)
             .U32(0)
             .Count(0)
             .Bytes()},
        {"attack item", [](kqc_Freedom& s) { return s.RequestAttackItem(0x99, 0x1234, 2, true, 5); }, true,
         Route<msg::RequestAttackItem>(),
         BodyWriter().U32(kPlayer).U8(2).U8(1).U16(5).U64(0x99).U32(0x1234).Bytes()},
        {"attack item, no crime",
         [](kqc_Freedom& s) { return s.RequestAttackItem(0x99, 0x1234, 2, false, 5); }, true,
         Route<msg::RequestAttackItem>(),
         BodyWriter().U32(kPlayer).U8(2).U8(0).U16(5).U64(0x99).U32(0x1234).Bytes()},
        {"chain explosion", [](kqc_Freedom& s) { return s.RequestChainExplosion(0x100000002, 8); }, true,
         Route<msg::RequestChainExplosion>(), BodyWriter().U32(kPlayer).U64(0x100000002).U32(8).Bytes()},
    });
}

TEST_F(SenderTest, ItemAndTradeRequests) {
    // A shopping body; a repair carries no material (nullopt).
    const auto shopping = [](std::optional<std::uint8_t> material, std::int32_t x) {
        BodyWriter w;
        // Player id and the quantity of 1 are the session's or the record's defaults where a row
        // does not set them; the item and container match those in purchase.
        w.U16(0).U16(0).U32(kPlayer).U64(0x99).U64(0x98).U64(1).U32(0xFFFFFFFF).U32(11);
        for (int i = 0; i < 5; ++i) w.U32(0xFFFFFFFF);
        // The material is a list: a count of 1 and one byte for a purchase, a count of 0 and no
        // byte for a repair.
        w.Count(material ? 1 : 0);
        if (material) w.U8(*material);
        // The cast keeps the bit pattern, so x = -1 is written as 0xFFFFFFFF. Without a place the
        // three coordinates are expected as 0.
        w.U32(static_cast<std::uint32_t>(x)).U32(0).U32(0).U16(0xFFFF).U8(3).U8(16);
        return w.Bytes();
    };
    KQ_RequestShopping purchase;
    purchase._item_id = 0x99;
    purchase._container_id = 0x98;
    KQ_RequestShopping repair = purchase;
    // The repair body still expects a quantity of 1, so the 4 given here must not reach the
    // server.
    repair._number = 4;
    KQ_PlayerItemIDPack item;
    // Sent unchanged by the item info request but replaced when the same record is used for a
    // deletion.
    item._section = 9;
    item._item_id = 0x99;
    // Same fields as the item info body except for the section, which is 3 here and not the
    // caller's 9.
    const Bytes deleteBody = BodyWriter()
                                 .U16(3)
                                 .U16(0)
                                 .U32(kPlayer)
                                 .U64(0x99)
                                 .U64(0)
                                 .U32(0xFFFFFFFF)
                                 .U32(0xFFFFFFFF)
                                 .U32(11)
                                 .U8(255)
                                 .Bytes();
    const Vect3DB where = Coord(-1, 0, 0);
    // Records the caller fills, and what the session puts in before they leave.
    KQ_RequestMoveItem move;
    move._section = 2;
    move._src_item_id = 0x99;
    move._tgt_container_id = 0x97;
    // Copied once the caller's fields are set, so the player id is the one difference between what
    // goes in and what must come out. The sale, put-down and pick-up records follow the same
    // pattern.
    KQ_RequestMoveItem moveSent = move;
    moveSent._player_id = kPlayer;
    KQ_RequestSellItem sale;
    sale._section = 1;
    sale._price = 50;
    KQ_RequestSellItem saleSent = sale;
    saleSent._player_id = kPlayer;
    KQ_PlacedSpaceItem placed;
    placed._item_id = 0x99;
    KQ_PlacedSpaceItem placedSent = placed;
    placedSent._player_id = kPlayer;
    KQ_PickupSpaceItem picked;
    picked._item_id = 0x99;
    KQ_PickupSpaceItem pickedSent = picked;
    pickedSent._player_id = kPlayer;
    KQ_RequestProductItem product;
    // Filled in by the test, as this record and the reserved container below are expected to leave
    // unchanged.
    product._player_id = kPlayer;
    KQ_ReserveContainer reserved;
    KQ_ExcavationItem dig;
    // The body expects section 1, so the request overrides this 9; it also adds the player and the
    // cluster, which are not set here.
    dig._section = 9;
    dig._blockID = 0x10;
    dig._vehicleID = 0x20;
    // Not passed to the session. It is the record RequestCompleteQuest must build by itself from a
    // quest id and an item list.
    KQ_ReqBGNpcQuest quest;
    quest._section = 1;
    quest._player_id = kPlayer;
    quest._quest_id = 0x31;
    quest._quest_item_list = {KQ_QuestItemInfo(0x99, 2, 0x98, 9)};
    // A material outside 0 to 255 is sent as 0, not wrapped: 256 and -1 both give 0, though
    // cutting -1 to a byte would give 255. 255 itself passes. A deposit of -5 leaves as its 64-bit
    // two's complement. In a swap the lower player id goes first and the item pairs follow that
    // order: against 0x20 the own id 0x11 leads with 0xC and 0xD ahead of 0xA and 0xB; against
    // 0x05 the other player leads and the pairs change places.
    Run({
        {"item info", [&](kqc_Freedom& s) { return s.RequestItemInfo(item); }, true,
         Route<msg::RequestItemInfo>(),
         BodyWriter()
             .U16(9)
             .U16(0)
             .U32(kPlayer)
             .U64(0x99)
             .U64(0)
             .U32(0xFFFFFFFF)
             .U32(0xFFFFFFFF)
             .U32(11)
             .U8(255)
             .Bytes()},
        {"move item", [&](kqc_Freedom& s) { return s.RequestMoveItem(move); }, true,
         Route<msg::RequestMoveItem>(), Serialized(moveSent)},
        {"equip", [](kqc_Freedom& s) { return s.RequestEquipItem(5, {KQ_EquipmentItem(1, 2, 3, 0x99)}); },
         true, Route<msg::RequestEquipItem>(),
         BodyWriter().U16(5).U16(0).U32(kPlayer).U64(0).Count(1).U16(1).U8(2).U8(3).U64(0x99).Bytes()},
        {"use item", [](kqc_Freedom& s) { return s.RequestUseItem(6, 0x99, 0x98, 2); }, true,
         Route<msg::RequestUseItem>(),
         BodyWriter().U16(6).U16(0).U32(kPlayer).U64(0x99).U64(0x98).U64(2).Bytes()},
        {"sell", [&](kqc_Freedom& s) { return s.RequestSellItems(sale); }, true,
         Route<msg::RequestSellItems>(), Serialized(saleSent)},
        {"put down", [&](kqc_Freedom& s) { return s.RequestPutDownItem(placed); }, true,
         Route<msg::RequestPutDownItem>(), Serialized(placedSent)},
        {"pick up", [&](kqc_Freedom& s) { return s.RequestPickUpItem(picked); }, true,
         Route<msg::RequestPickUpItem>(), Serialized(pickedSent)},
        {"container list", [](kqc_Freedom& s) { return s.RequestItemList(0x99, 4); }, true,
         Route<msg::RequestItemList>(), BodyWriter().U16(4).U16(0).U64(0x99).U32(0).U32(kPlayer).Bytes()},
        {"produce", [&](kqc_Freedom& s) { return s.RequestProductItem(product); }, true,
         Route<msg::RequestProductItem>(), Serialized(product)},
        {"cancel production", [&](kqc_Freedom& s) { return s.RequestCancelProductContainer(reserved); }, true,
         Route<msg::RequestCancelProductContainer>(), Serialized(reserved)},
        {"excavate", [&](kqc_Freedom& s) { return s.RequestExcavation(dig); }, true,
         Route<msg::RequestExcavation>(),
         BodyWriter()
             .U16(1)
             .U16(0)
             .U32(kPlayer)
             .U16(kCluster)
             .U32(0x10)
             .U64(0x20)
             .U32(0xFFFFFFFF)
             .U64(0)
             .U8(0)
             .Count(0)
             .Bytes()},
        {"complete quest",
         [](kqc_Freedom& s) { return s.RequestCompleteQuest(0x31, {KQ_QuestItemInfo(0x99, 2, 0x98, 9)}); },
         true, Route<msg::RequestCompleteQuest>(), Serialized(quest)},
        {"delete item", [&](kqc_Freedom& s) { return s.RequestDeleteItem(item); }, true,
         Route<msg::RequestDeleteItem>(), deleteBody},
        {"repair item", [&](kqc_Freedom& s) { return s.RequestRepairItem(repair); }, true,
         Route<msg::RequestRepairItem>(), shopping(std::nullopt, 0)},
        {"use item on another",
         [](kqc_Freedom& s) { return s.RequestUseItemWithTarget(6, 0x99, 0x98, 0x97, 2); }, true,
         Route<msg::RequestUseItemWithTarget>(),
         BodyWriter().U16(6).U16(0).U32(kPlayer).U64(0x99).U64(0x98).U64(0x97).U64(2).Bytes()},
        {"machine owner",
         [](kqc_Freedom& s) { return s.RequestChangeMachineOwner(0x99, 0x33, 400005, true); }, true,
         Route<msg::RequestChangeMachineOwner>(),
         BodyWriter().U32(kPlayer).U32(0x33).U32(400005).U64(0x99).U32(1).Bytes()},
        {"buy, material 256", [&](kqc_Freedom& s) { return s.RequestBuyItem(purchase, 256); }, true,
         Route<msg::RequestBuyItem>(), shopping(0, 0)},
        {"buy, material -1", [&](kqc_Freedom& s) { return s.RequestBuyItem(purchase, -1); }, true,
         Route<msg::RequestBuyItem>(), shopping(0, 0)},
        {"buy, material 255 at a place",
         [&](kqc_Freedom& s) { return s.RequestBuyItem(purchase, 255, &where); }, true,
         Route<msg::RequestBuyItem>(), shopping(255, -1)},
        {"deposit", [](kqc_Freedom& s) { return s.RequestUpdateDeposit(2, 0x99, 0x98, -5); }, true,
         Route<msg::RequestUpdateDeposit>(),
         BodyWriter().U16(2).U16(0).U32(kPlayer).U64(0x99).U64(0x98).U64(0xFFFFFFFFFFFFFFFB).Bytes()},
        {"lock item", [](kqc_Freedom& s) { return s.RequestLockItem(0x99, 4); }, true,
         Route<msg::RequestLockItem>(), BodyWriter().U16(4).U16(0).U64(0x99).U32(0).U32(kPlayer).Bytes()},
        {"swap with a higher id", [](kqc_Freedom& s) { return s.RequestSwapItem(0x20, 0xA, 0xB, 0xC, 0xD); },
         true, Route<msg::RequestSwapItem>(),
         BodyWriter()
             .U16(1)
             .U16(0)
             .U32(kPlayer)
             .U32(0x20)
             .U64(0xC)
             .U64(0xD)
             .U64(0xA)
             .U64(0xB)
             .U32(0xFFFFFFFF)
             .U32(0xFFFFFFFF)
             .U8(0)
             .Bytes()},
        {"swap with a lower id", [](kqc_Freedom& s) { return s.RequestSwapItem(0x05, 0xA, 0xB, 0xC, 0xD); },
         true, Route<msg::RequestSwapItem>(),
         BodyWriter()
             .U16(1)
             .U16(0)
             .U32(0x05)
             .U32(kPlayer)
             .U64(0xA)
             .U64(0xB)
             .U64(0xC)
             .U64(0xD)
             .U32(0xFFFFFFFF)
             .U32(0xFFFFFFFF)
             .U8(0)
             .Bytes()},
    });
}

// These requests leave as one relay message whose body holds the head from RelayTo and then the
// message meant for the other player. The tests compare the whole body, so an extra recipient
// would fail them.
TEST_F(SenderTest, RelaysListOnlyTheirRecipient) {
    // The later steps of a swap send the same body and are told apart by the section and by the id
    // in the relay head: 2 for the reply, 3 to confirm, 4 for the last confirmation and 5 to
    // cancel.
    const auto swapStep = [](std::uint16_t section) {
        return BodyWriter()
            .U16(section)
            .U16(2)
            .U32(kPlayer)
            .U32(42)
            .U64(0)
            .U64(0)
            .U32(0xFFFFFFFF)
            .U32(0xFFFFFFFF)
            .U32(11)
            .Bytes();
    };
    // The printed size covers head and inner body: 4 bytes of id, 1 of count, 4 of recipient and 9
    // of IdMsg make 18. In the forced move, -20 is expected as 0xFFFFFFEC.
    Run({
        {"lock on", [](kqc_Freedom& s) { return s.RequestLockOnPlayer(42); }, true,
         Route<msg::RelayToPlayerList>(),
         Join(RelayTo(msg::NotifyLockOnPlayerPacket::id, 42).Bytes(), IdMsg(kPlayer, 0, 1).Bytes()),
         "-> send_with_playerlist size:18\n"},
        {"forced move", [](kqc_Freedom& s) { return s.RequestCompulsionMove(42, Coord(100, -20, 5)); }, true,
         Route<msg::RelayToPlayerList>(),
         Join(RelayTo(msg::NotifyCompulsionMove::id, 42).Bytes(),
              testpeers::Words({kPlayer, 100, 0xFFFFFFEC, 5}))},
        {"start swap",
         [](kqc_Freedom& s) {
             // The packs are split and reversed on the way out: the 64-bit values leave as 3, 1
             // and the 32-bit ones as 4, 2, so the second pack leads in both pairs.
             return s.RequestStartSwapItem(42, KQ_ItemIDPack(1, 2), KQ_ItemIDPack(3, 4), 0);
         },
         true, Route<msg::RelayToPlayerList>(),
         Join(RelayTo(msg::NotifyStartSwapItem::id, 42).Bytes(),
              BodyWriter().U16(1).U16(2).U32(kPlayer).U32(42).U64(3).U64(1).U32(4).U32(2).U32(0).Bytes())},
        {"answer a swap",
         [](kqc_Freedom& s) {
             // Same order as when starting a swap; the final argument, 5 here, ends the body.
             return s.RequestResponseStartSwapItem(42, KQ_ItemIDPack(1, 2), KQ_ItemIDPack(3, 4), 5);
         },
         true, Route<msg::RelayToPlayerList>(),
         Join(RelayTo(msg::NotifyResponseStartSwapItem::id, 42).Bytes(),
              BodyWriter().U16(1).U16(2).U32(kPlayer).U32(42).U64(3).U64(1).U32(4).U32(2).U32(5).Bytes())},
        {"offer an item",
         [](kqc_Freedom& s) {
             // Only the item id is set. The remaining fields are expected at their defaults, after
             // the two player ids that the request puts in front.
             KQ_ClientSimpleItem offered;
             offered._item_id = 9;
             return s.RequestTargetSwapItem(42, offered);
         },
         true, Route<msg::RelayToPlayerList>(),
         Join(RelayTo(msg::NotifyTargetSwapItem::id, 42).Bytes(), BodyWriter()
                                                                      .U32(kPlayer)
                                                                      .U32(42)
                                                                      .U64(9)
                                                                      .U64(0)
                                                                      .U32(0xFFFFFFFF)
                                                                      .U32(0xFFFFFFFF)
                                                                      .U32(0xFFFFFFFF)
                                                                      .WideText(u"")
                                                                      .WideText(u"")
                                                                      .WideText(u"")
                                                                      .Count(0)
                                                                      .Count(0)
                                                                      .Count(0)
                                                                      .Bytes())},
        {"reply swap", [](kqc_Freedom& s) { return s.RequestReplySwapItem(42); }, true,
         Route<msg::RelayToPlayerList>(),
         Join(RelayTo(msg::NotifyReplySwapItem::id, 42).Bytes(), swapStep(2))},
        {"confirm swap", [](kqc_Freedom& s) { return s.RequestConfirmSwapItem(42); }, true,
         Route<msg::RelayToPlayerList>(),
         Join(RelayTo(msg::NotifyConfirmSwapItem::id, 42).Bytes(), swapStep(3))},
        {"last confirm swap", [](kqc_Freedom& s) { return s.RequestLastConfirmSwapItem(42); }, true,
         Route<msg::RelayToPlayerList>(),
         Join(RelayTo(msg::NotifyLastConfirmSwapItem::id, 42).Bytes(), swapStep(4))},
        {"cancel swap", [](kqc_Freedom& s) { return s.RequestSwapCancel(42); }, true,
         Route<msg::RelayToPlayerList>(), Join(RelayTo(msg::NotifySwapCancel::id, 42).Bytes(), swapStep(5))},
    });
}

// Compares the outer message with its sphere and the action packet nested in it, both of which
// carry the sender's identity.
TEST_F(SenderTest, ActionsGoToTheSphereAroundTheCentre) {
    KQ_PlayerCID cid;
    // Taken from the session, so it equals what OwnCID writes for the nested packet.
    session.MakePlayerCID(cid);
    {
        // The block ends the capture before the frame is read and checked.
        sessiontest::DumpCapture capture;
        ASSERT_TRUE(session.SendActionInfo(KQC_ActionPacket(0, cid, 3, 4), Coord(1, 2, 3), 2.0f,
                                           msg::NotifyClientPacket::id));
        // An exact match, so nothing else may be printed. The 64 bytes are 16 of identity, 16 of
        // centre and radius, 4 of message id and 28 of action packet.
        EXPECT_EQ(capture.Take(), "-> send_with_sphere size:64\n");
    }
    const auto frame = gamePeer.ReceiveRequest();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, msg::RelayToSphere::id);
    BodyWriter expected;
    // 0x40000000 is the bit pattern of the radius 2.0f. The final 0 already belongs to the packet:
    // it is the first argument given to KQC_ActionPacket.
    OwnCID(expected).U32(1).U32(2).U32(3).U32(0x40000000).U32(msg::NotifyClientPacket::id).U32(0);
    // Appended in a second statement because OwnCID starts from a writer; the packet's identity
    // sits between its leading 0 and the values 3 and 4.
    OwnCID(expected).U32(3).U32(4);
    EXPECT_EQ(frame->body, expected.Bytes());
}

}  // namespace

namespace {

// A record with no fields at all.
struct EmptyRecord : RecordOf<EmptyRecord> {
    static constexpr record::DumpFrame kDump = record::Bracket("[EmptyRecord]\n");
    // Visits nothing and returns true, so walking the record counts as a success that yields no
    // bytes.
    template <class Walk>
    bool Fields(Walk&) {
        return true;
    }
};

TEST_F(SenderTest, ARecordWithoutBytesLeavesAsAMessageWithAnEmptyBody) {
    // Goes straight to the connection, since no request method sends such a record. 0x77 is the
    // message code and must come back in the frame.
    ASSERT_TRUE(session.Connection(kqc_Freedom::kGameServer).SendRecord(0x77, EmptyRecord()));
    const auto frame = gamePeer.ReceiveRequest();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, 0x77u);
    EXPECT_TRUE(frame->body.empty());
}

// Built without the fixture, so the test connects, closes and stops the thread by itself.
TEST(SessionWithoutKey, ConnectsButSendsNothing) {
    // Declared before the session, so it is destroyed after it.
    testpeers::GameServerPeer peer(sessiontest::TestKeys());
    kqc_Freedom session(2, {}, sessiontest::TestTable());
    ASSERT_TRUE(session.StartConnectThread());
    // The cast keeps the 16 bits of the port, though a port above 32767 becomes negative: 50000 is
    // passed as -15536.
    ASSERT_TRUE(session.ReadyToConnectGameServer("127.0.0.1", static_cast<std::int16_t>(peer.Port())));
    ASSERT_TRUE(peer.Accept());
    // The status changes some time after the peer accepts, so it is polled. Waiting for it also
    // ensures that the refusal below is not due to a connection that is still being made.
    ASSERT_TRUE(sessiontest::Eventually([&] { return session.GetServerStatus(0) == kServerConnected; }));
    EXPECT_FALSE(session.RequestServerTime());
    // No fixture cleans up here: the connections are closed before the connect thread is stopped.
    session.AllCloseServer();
    session.StopConnectThread();
}

TEST(SessionWithoutConnection, AReservationStillChoosesThePlayerButSendsNothing) {
    // This session gets a key but no connection, so the refusals below come from the missing
    // connection.
    kqc_Freedom session(2, sessiontest::kTestKey, sessiontest::TestTable());
    // The return value reports the send alone; the player and cluster are set even though it is
    // false.
    EXPECT_FALSE(session.RequestReserveGameServer(0x12, 0x23, 0x33));
    EXPECT_EQ(session.PlayerId(), 0x12u);
    EXPECT_EQ(session.ClusterId(), 0x23);
    // The player has been chosen by now, and the login is still refused.
    EXPECT_FALSE(session.RequestLoginGameFE());
}

}  // namespace

// The loopback servers answered by a framed client of the test's own (the peers' encoder), one connection
// at a time, as the game client would meet them on its road from the title into the game.
#include "tests/peers/LoopbackServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "chrComms/chrDNSResolver.h"
#include "client/session/CommsRecords.h"
#include "client/session/ConnectionSettings.h"
#include "platform/dns/DnsQuery.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/peers/SampleMovers.h"
#include "tests/peers/SessionBodies.h"
#include "tests/support/SampleGroundArea.h"
#include "tests/support/ShippedFiles.h"

namespace testpeers {
namespace {

Keys ShippedKeys() { return {testsupport::ShippedProtocolKey(), testsupport::ShippedScrambleTable()}; }

// A client that sends one frame and reads the one answer, with every wait bounded.
class FramedClient {
  public:
    FramedClient(std::uint16_t port, Keys keys) : keys_(std::move(keys)) {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const timeval wait{5, 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~FramedClient() { ::close(socket_); }

    // One frame sent, no answer awaited.
    template <class Record>
    bool Tell(std::uint32_t code, const Record& record) {
        Frame request;
        request.code = code;
        request.body = Body(record);
        request.scrambleIndex = nextIndex_++;
        const std::vector<std::uint8_t> bytes = EncodeFrame(request, keys_);
        return connected_ &&
               ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }

    template <class Record>
    std::optional<Frame> Ask(std::uint32_t code, const Record& record) {
        if (!Tell(code, record)) return std::nullopt;
        for (;;) {
            std::size_t consumed = 0;
            if (auto frame = DecodeFrame(received_, keys_, consumed)) {
                received_.erase(received_.begin(), received_.begin() + std::ptrdiff_t(consumed));
                return frame;
            }
            std::uint8_t chunk[4096];
            const ssize_t n = ::recv(socket_, chunk, sizeof chunk, 0);
            if (n <= 0) return std::nullopt;
            received_.insert(received_.end(), chunk, chunk + n);
        }
    }

  private:
    Keys keys_;
    int socket_ = -1;
    bool connected_ = false;
    std::uint16_t nextIndex_ = 1;
    std::vector<std::uint8_t> received_;
};

template <class Record>
Record Answer(const std::optional<Frame>& frame, std::uint32_t code) {
    Record record;
    EXPECT_TRUE(frame) << "no answer";
    if (!frame) return record;
    EXPECT_EQ(frame->code, code);
    EXPECT_TRUE(Read(*frame, record));
    return record;
}

LS_SysLoginPacket SystemLogin(std::u16string account, std::u16string password) {
    LS_SysLoginPacket login;
    login._account_name = std::move(account);
    login._version = 4233;
    login.SetPassword(password);
    return login;
}

// The sample character's game login, as the client sends it: section 1, code 0, the login's ticket,
// status 0, no address.
KQ_LoginTicket SampleTicket() {
    KQ_LoginTicket ticket;
    ticket.section = 1;
    ticket.playerID = kSamplePlayerId;
    ticket.Ticket = kSampleTicket;
    ticket.Name = std::u16string(kSampleCharacter);
    return ticket;
}

// The reservation of slot 0's character on the ground (cluster 1) under the login's ticket, for no machine.
LS_IDPacket SampleReservation() {
    LS_IDPacket reservation;
    reservation._ticket = kSampleTicket;
    reservation._user_id = kSampleUserId;
    reservation._player_id = kSamplePlayerId;
    reservation._cluster_id = 1;
    reservation._machine_id = 0xFFFF;
    return reservation;
}

// Slot 0's character registered where its entry places it: 200 m east of the town, facing west.
KQ_PlayerCoordData SampleCoordinate() {
    KQ_PlayerCoordData coordinate;
    coordinate.Coord.x = kGroundX;
    coordinate.Coord.y = kGroundY;
    coordinate.Coord.z = kGroundZ;
    coordinate.Rotate.z = 16384;
    coordinate._player_id = kSamplePlayerId;
    coordinate._cluster_id = 1;
    return coordinate;
}

KQ_IDMsg IdMessage(std::uint64_t id) {
    KQ_IDMsg message;
    message.id64 = id;
    return message;
}

class LoopbackServersTest : public testing::Test {
  protected:
    LoopbackServers servers{ShippedKeys()};
};

TEST_F(LoopbackServersTest, TheLoginServerKnowsOnlyTheSampleAccountWithItsPassword) {
    struct Case {
        std::u16string account, password;
        std::uint32_t result;
        std::string event;
    };
    const Case cases[] = {
        {u"sample", u"wrong", 2, "system login sample refused"},
        {u"other", u"sample2026", 2, "system login other refused"},
        {u"sample", u"sample2026", 1, "system login sample"},
    };
    std::vector<std::string> events;
    for (const Case& c : cases) {
        // Each case on a connection of its own: the server takes the next client once one has gone.
        FramedClient client(servers.LoginPort(), ShippedKeys());
        const auto ticket = Answer<LS_SysTicketPacket>(
            client.Ask(msg::RequestSystemLogin::id, SystemLogin(c.account, c.password)),
            msg::NotifySystemLogin::id);
        EXPECT_EQ(ticket._result, c.result) << c.event;
        EXPECT_EQ(ticket._user_id, c.result == 1 ? kSampleUserId : 0u) << c.event;
        EXPECT_EQ(ticket._ticket, c.result == 1 ? kSampleTicket : 0u) << c.event;
        events.push_back(c.event);
    }
    EXPECT_EQ(servers.Events(), events);
    for (const std::string& event : servers.Events())
        EXPECT_EQ(event.find("sample2026"), std::string::npos) << "the password is recorded nowhere";
}

// Slot 0's character stands on the ground, slot 1's in space; each is reserved under its own id.
TEST_F(LoopbackServersTest, TheAccountsTwoPlacedCharactersAreReservedOnTheGameServer) {
    FramedClient client(servers.LoginPort(), ShippedKeys());
    Answer<LS_SysTicketPacket>(client.Ask(msg::RequestSystemLogin::id, SystemLogin(u"sample", u"sample2026")),
                               msg::NotifySystemLogin::id);
    const auto user = Answer<KQ_User>(client.Ask(msg::RequestUserInfo::id, IdMessage(kSampleUserId)),
                                      msg::NotifyUserInfo::id);
    EXPECT_EQ(user.userid, kSampleUserId);
    ASSERT_EQ(user.player_regist.size(), 2u);
    EXPECT_EQ(user.player_regist[0].playerID, kSamplePlayerId);
    EXPECT_EQ(user.player_regist[1].playerID, kSampleSpacePlayerId);

    const struct {
        std::uint32_t player;
        std::u16string_view name;
        std::uint32_t cluster;
    } characters[] = {{kSamplePlayerId, kSampleCharacter, 1},
                      {kSampleSpacePlayerId, kSampleSpaceCharacter, 2}};
    for (const auto& c : characters) {
        const auto entry = Answer<KQ_LoginPlayerInfo>(
            client.Ask(msg::RequestPlayerInfo::id, IdMessage(c.player)), msg::NotifyPlayerInfo::id);
        EXPECT_EQ(entry._player.playerID, c.player);
        EXPECT_EQ(entry._player.name, c.name);
        EXPECT_NE(entry._location.Coord.x, 0x7FFFFFFF) << "placed in the world";
        EXPECT_EQ(entry._location.ClusterID, c.cluster) << "1 on the ground, 2 in space";
    }

    const auto granted = Answer<LS_ConnectGameFEInfo>(
        client.Ask(msg::RequestReserveGameServer::id, SampleReservation()), msg::NotifyReserveGameServer::id);
    EXPECT_EQ(granted._result, 1);
    EXPECT_EQ(granted._ip, "127.0.0.1");
    EXPECT_EQ(granted._port, servers.GamePort());
    EXPECT_EQ(servers.Events(), (std::vector<std::string>{"system login sample", "reservation 501"}));
}

TEST_F(LoopbackServersTest, TheGameServerLogsInRegistersAndLetsThePlayerGo) {
    FramedClient client(servers.GamePort(), ShippedKeys());
    const auto succeeds = [&](std::optional<Frame> answer, std::uint32_t code) {
        EXPECT_EQ(Answer<KQ_ResultMsg>(answer, code).resultCode, Success().resultCode) << code;
    };
    succeeds(client.Ask(msg::RequestLoginGameFE::id, SampleTicket()), msg::NotifyLoginGameFE::id);
    KQ_IDMsg registration = IdMessage(kSamplePlayerId);
    registration.id_type = 1;
    succeeds(client.Ask(msg::RequestRegisterPlayer::id, registration), msg::NotifyRegisterPlayer::id);
    succeeds(client.Ask(msg::RequestRegistCoordMgr::id, SampleCoordinate()), msg::NotifyRegistCoordMgr::id);
    succeeds(client.Ask(msg::RequestDelayLogout::id, IdMessage(kSamplePlayerId)), msg::NotifyDelayLogout::id);
    const auto time = Answer<KQ_ResultMsg>(client.Ask(msg::RequestServerTime::id, IdMessage(0)),
                                           msg::NotifyServerTimePacket::id);
    EXPECT_GT(time.resultValue[0], 0);
    KQ_PlayerItemIDPack item;
    item._item_id = 1003;
    item._item_template_id = 9;
    const auto found =
        Answer<KQ_GetItemResult>(client.Ask(msg::RequestItemInfo::id, item), msg::NotifyItemInfo::id);
    EXPECT_EQ(found._item_id, 1003u);
    EXPECT_EQ(found._item_template_id, 9u);
    EXPECT_EQ(servers.Events(),
              (std::vector<std::string>{"game login", "player registration 501",
                                        "coordinate-manager registration", "delayed logout"}));
}

// Each field of the reservation, the game login and the coordinate record is compared: one out of place or
// changed leaves its request unread.
TEST_F(LoopbackServersTest, AReservationGameLoginOrRegistrationWithAFieldChangedIsRecordedUnread) {
    // The game login's status written before its ticket: the two words swapped.
    KQ_LoginTicket swapped = SampleTicket();
    swapped.Status = swapped.Ticket;
    swapped.Ticket = 0;
    LS_IDPacket otherTicket = SampleReservation();
    otherTicket._ticket = 1;
    LS_IDPacket otherUser = SampleReservation();
    otherUser._user_id = kSampleUserId + 1;
    KQ_LoginTicket status = SampleTicket();
    status.Status = 4;
    KQ_PlayerCoordData moved = SampleCoordinate();
    moved.Coord.x += 4;
    KQ_PlayerCoordData raised = SampleCoordinate();
    raised.Coord.z += 1;
    KQ_PlayerCoordData turned = SampleCoordinate();
    turned.Rotate.z = 0;
    const struct {
        std::function<std::optional<Frame>(FramedClient& login, FramedClient& game)> ask;
        std::string event;
    } cases[] = {
        {[&](FramedClient& l, FramedClient&) {
             return l.Ask(msg::RequestReserveGameServer::id, otherTicket);
         },
         "reservation 501 unread"},
        {[&](FramedClient& l, FramedClient&) { return l.Ask(msg::RequestReserveGameServer::id, otherUser); },
         "reservation 501 unread"},
        {[&](FramedClient&, FramedClient& g) { return g.Ask(msg::RequestLoginGameFE::id, swapped); },
         "game login unread"},
        {[&](FramedClient&, FramedClient& g) { return g.Ask(msg::RequestLoginGameFE::id, status); },
         "game login unread"},
        {[&](FramedClient&, FramedClient& g) { return g.Ask(msg::RequestRegistCoordMgr::id, moved); },
         "coordinate-manager registration unread"},
        {[&](FramedClient&, FramedClient& g) { return g.Ask(msg::RequestRegistCoordMgr::id, raised); },
         "coordinate-manager registration unread"},
        {[&](FramedClient&, FramedClient& g) { return g.Ask(msg::RequestRegistCoordMgr::id, turned); },
         "coordinate-manager registration unread"},
    };
    FramedClient login(servers.LoginPort(), ShippedKeys()), game(servers.GamePort(), ShippedKeys());
    std::vector<std::string> events;
    for (const auto& c : cases) {
        EXPECT_TRUE(c.ask(login, game)) << c.event;
        events.push_back(c.event);
    }
    EXPECT_EQ(servers.Events(), events);
}

// The coordinate list's body read by the offsets of its layout: the code (2 bytes), the count in one 7-bit
// group, then each player's 48 bytes: its place as three big-endian 32-bit words, its turns as three
// 16-bit ones, then its id.
struct ListedPlayer {
    std::uint32_t id;
    double east, north;  // from the sample character's place, in metres
    double heading;      // in radians
    double up = 0.0;     // in metres
};
std::int64_t BigEndian(const std::vector<std::uint8_t>& body, std::size_t offset, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | body[offset + i];
    const int unused = 64 - 8 * bytes;
    return static_cast<std::int64_t>(v << unused) >> unused;
}
std::vector<ListedPlayer> ListedPlayers(const std::optional<Frame>& answer) {
    constexpr std::size_t kFirst = 3, kEntry = 48, kTurnZ = 16, kId = 18;
    std::vector<ListedPlayer> players;
    EXPECT_TRUE(answer);
    if (!answer) return players;
    EXPECT_EQ(answer->code, msg::NotifyPlayerCoordDataList::id);
    const std::vector<std::uint8_t>& body = answer->body;
    if (body.size() < kFirst) return players;
    EXPECT_EQ(BigEndian(body, 0, 2), 2) << "done";
    const std::size_t count = body[2] & 0x7F;
    EXPECT_NE(body[2] & 0x80, 0) << "one group";
    for (std::size_t i = 0; i < count && kFirst + (i + 1) * kEntry <= body.size(); ++i) {
        const std::size_t at = kFirst + i * kEntry;
        players.push_back({static_cast<std::uint32_t>(BigEndian(body, at + kId, 4)),
                           (BigEndian(body, at, 4) - kGroundX) / 4.0,
                           (BigEndian(body, at + 4, 4) - kGroundY) / 4.0,
                           BigEndian(body, at + kTurnZ, 2) * std::numbers::pi / 32768.0});
        players.back().up = BigEndian(body, at + 8, 4) / 4.0;
    }
    return players;
}

// The sample character stands half a metre over the ground at her place.
TEST_F(LoopbackServersTest, TheSampleCharacterStandsHalfAMetreOverTheGround) {
    EXPECT_NEAR(kGroundZ / 4.0,
                testsupport::SampleGroundHeightAt(kGroundX / 4.0, kGroundY / 4.0) + kOverGround, 0.125);
}

// Each mover keeps to its circle, facing along its way, half a metre over the ground, and goes round it at
// its speed between two asks; its name is told when asked for.
TEST_F(LoopbackServersTest, TheGameServerMovesTheSampleMoversRoundTheirLoopsAtTheirSpeeds) {
    FramedClient client(servers.GamePort(), ShippedKeys());
    const KQ_SearchArea_Sphere around({}, {}, 1000.0f);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point asked = Clock::now();
    const std::vector<ListedPlayer> before =
        ListedPlayers(client.Ask(msg::RequestPlayerCoordDataList::id, around));
    const Clock::time_point answered = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const Clock::time_point askedAgain = Clock::now();
    const std::vector<ListedPlayer> after =
        ListedPlayers(client.Ask(msg::RequestPlayerCoordDataList::id, around));
    const double shortest = std::chrono::duration<double>(askedAgain - answered).count();
    const double longest = std::chrono::duration<double>(Clock::now() - asked).count();
    ASSERT_EQ(before.size(), std::size(kSampleMovers));
    ASSERT_EQ(after.size(), std::size(kSampleMovers));
    const auto angleOnLoop = [](const SampleMover& mover, const ListedPlayer& at) {
        return std::atan2(at.north - mover.centreNorth, at.east + mover.centreWest);
    };
    for (std::size_t i = 0; i < std::size(kSampleMovers); ++i) {
        const SampleMover& mover = kSampleMovers[i];
        for (const ListedPlayer& at : {before[i], after[i]}) {
            EXPECT_EQ(at.id, mover.playerId);
            EXPECT_NEAR(std::hypot(at.east + mover.centreWest, at.north - mover.centreNorth), mover.radius,
                        0.5)
                << mover.playerId << " on its circle";
            // Heading 0 faces north, the way at the loop's eastmost point.
            EXPECT_NEAR(std::remainder(at.heading - angleOnLoop(mover, at), 2 * std::numbers::pi), 0.0, 0.01)
                << mover.playerId << " faces along its way";
            const double ground =
                testsupport::SampleGroundHeightAt(kGroundX / 4.0 + at.east, kGroundY / 4.0 + at.north);
            EXPECT_NEAR(at.up, ground + kOverGround, 0.125)
                << mover.playerId << " half a metre over the ground";
        }
        const double turned = std::remainder(angleOnLoop(mover, after[i]) - angleOnLoop(mover, before[i]),
                                             2 * std::numbers::pi);
        // Each position comes in quarter metres: either end of the way may be off by the half of one on
        // both axes.
        const double rounding = 2 * 0.125 * std::numbers::sqrt2;
        EXPECT_GE(turned * mover.radius, mover.speed * shortest - rounding)
            << mover.playerId << " anticlockwise";
        EXPECT_LE(turned * mover.radius, mover.speed * longest + rounding) << mover.playerId;

        // As the client asks: the player in the low word, 1 in the high one.
        KQ_IDMsg named = IdMessage(std::uint64_t{1} << 32 | mover.playerId);
        named.id_type = 1;
        const auto info = Answer<KQ_SimplePlayerInfo>(client.Ask(msg::RequestSimplePlayerInfo::id, named),
                                                      msg::NotifySimplePlayerInfo::id);
        EXPECT_EQ(info.PlayerID, mover.playerId);
        EXPECT_EQ(info.Name, mover.name);
    }
    EXPECT_EQ(servers.Events(), (std::vector<std::string>{"player name 601", "player name 602"}));
}

// The looks answers, byte for byte as the layouts give them: the section and code (16 bits each), then for
// the walker its id, the change counter (16 bits), the sex (8) and the twenty figures in a one-group count,
// each a value (16) and a colour (8); for the driver its id, its machine's template, the equipment's count
// and words, their colours' count and bytes, no part colours and the change counter. A player the server
// does not know is not found.
TEST_F(LoopbackServersTest, TheGameServerAnswersTheLooksOfEachMoverAndNotFoundForAnyOtherPlayer) {
    std::vector<std::uint8_t> walker = {0, 3, 0, 2, 0, 0, 0x02, 0x59, 0, 1, 1, 0x80 | 20};
    walker.resize(walker.size() + 20 * 3, 0);
    const std::vector<std::uint8_t> driver = {0, 4, 0, 2, 0, 0, 0x02, 0x5A, 0, 0x06, 0x41, 0x91, 0x82, 0,
                                              0, 0, 0, 0, 0, 0, 0,    0x82, 0, 0,    0x80, 0,    1};
    const struct {
        std::uint32_t player;
        std::vector<std::uint8_t> body;
    } cases[] = {{601, walker}, {602, driver}, {501, {0, 3, 0, 1}}};
    FramedClient client(servers.GamePort(), ShippedKeys());
    for (const auto& c : cases) {
        // As the client asks: the player in the low word, type 5.
        KQ_IDMsg asked = IdMessage(c.player);
        asked.id_type = 5;
        const std::optional<Frame> answer = client.Ask(msg::RequestPlayerLooks::id, asked);
        ASSERT_TRUE(answer) << c.player;
        EXPECT_EQ(answer->code, msg::NotifyPlayerLooksBuff::id);
        EXPECT_EQ(answer->body, c.body) << c.player;
    }
    // The session's records read the walker's answer as one pack and the looks behind it.
    serialbuffer bytes(walker.data(), walker.size());
    KQ_SectionCodePack pack;
    KQ_PlayerLooksInfo looks;
    ASSERT_TRUE(pack.Deserialize(bytes) && looks.Deserialize(bytes));
    EXPECT_EQ(looks._player_id, 601u);
    EXPECT_EQ(looks._sex, kSampleMoverSex);
    EXPECT_EQ(servers.Events(),
              (std::vector<std::string>{"player looks 601", "player looks 602", "player looks 501 unknown"}));
}

TEST_F(LoopbackServersTest, AHeldGameLoginIsAnsweredWhenReleasedWhenTheSetEndsOrWhenTheSpanIsOver) {
    using namespace std::chrono_literals;
    enum class Release { kByTheTest, kByTheSetsEnd, kBySpan };
    for (const Release release : {Release::kByTheTest, Release::kByTheSetsEnd, Release::kBySpan}) {
        SCOPED_TRACE(static_cast<int>(release));
        auto set = std::make_unique<LoopbackServers>(ShippedKeys());
        set->HoldGameLogin(release == Release::kBySpan ? 0ms : 60s);
        std::optional<Frame> answer;
        std::atomic<bool> answered{false};
        std::thread asking([&, port = set->GamePort()] {
            FramedClient client(port, ShippedKeys());
            answer = client.Ask(msg::RequestLoginGameFE::id, SampleTicket());
            answered = true;
        });
        EXPECT_TRUE(set->WaitForEvent("game login", 5s));
        if (release != Release::kBySpan) {
            EXPECT_FALSE(answered) << "held";
        }
        if (release == Release::kByTheTest) set->ReleaseGameLogin();
        if (release == Release::kByTheSetsEnd) set.reset();
        asking.join();
        const auto result = Answer<KQ_ResultMsg>(answer, msg::NotifyLoginGameFE::id);
        EXPECT_EQ(result.resultCode, Success().resultCode);
    }
}

TEST_F(LoopbackServersTest, TheCommunicationServerIsNamedByTheDnsResponderAndTakesLoginAndLogout) {
    platform::dns::SetServerPort(servers.DnsPort());
    devUZI::chrDNSResolver resolver;
    devUZI::DnsServiceRecord service;
    devUZI::chrMString address;
    ASSERT_TRUE(resolver.QueryService("127.0.0.1", std::string(kSampleCommsService).c_str(), service));
    ASSERT_TRUE(resolver.QueryHostAddress("127.0.0.1", service.target.GetText(), address));
    platform::dns::SetServerPort(53);
    EXPECT_EQ(service.port, servers.CommsPort());
    EXPECT_STREQ(address.GetText(), "127.0.0.1");

    FramedClient client(service.port, ShippedKeys());
    CommsLoginRequest login;
    login.playerId = kSamplePlayerId;
    login.playerName = kSampleCharacter;
    const auto notice = Answer<CommsLoginNotice>(client.Ask(1, login), 0x8001);
    EXPECT_EQ(notice.name, kSampleCharacter);
    EXPECT_EQ(notice.value4, 0xFFFFFFFFu) << "in no team";
    EXPECT_NE(notice.value2, 0xFFFFFFFFu) << "the login is accepted";
    CommsIdValue online;
    online.playerId = kSamplePlayerId;
    online.value = 1;
    const auto status = Answer<comms_result>(client.Ask(4, online), 0x8004);
    EXPECT_EQ(status.playerId, kSamplePlayerId);
    EXPECT_EQ(status.value, 1u) << "the status the player set";
    CommsIdValue logout;
    logout.playerId = kSamplePlayerId;
    EXPECT_EQ(Answer<comms_result>(client.Ask(2, logout), 0x8002).result, 0u);
    EXPECT_EQ(servers.Events(),
              (std::vector<std::string>{"communication login 501 Aki", "communication logout"}));
}

// A local or an alliance line comes back to its speaker as spoken by the player logged in; a team line
// goes to the team only (the sample player is in none), so the next answer is the status one.
TEST_F(LoopbackServersTest, TheCommunicationServerTellsLocalAndAllianceLinesBackToTheirSpeaker) {
    FramedClient client(servers.CommsPort(), ShippedKeys());
    CommsLoginRequest login;
    login.playerId = kSamplePlayerId;
    login.playerName = kSampleCharacter;
    ASSERT_EQ(Answer<CommsLoginNotice>(client.Ask(1, login), 0x8001).name, kSampleCharacter);
    struct Case {
        std::int32_t kind;
        std::uint32_t sender;
        std::u16string text;
    };
    for (const Case& c :
         {Case{0, kSamplePlayerId, u"Hello, harbour!"}, Case{1, 0xFFFFFFFF, u"\u3042 ally"}}) {
        CommsChatLine line;
        line.sender = c.sender;
        line.text = c.text;
        line.kind = c.kind;
        line.recipients = {601, 602};
        const auto told = Answer<CommsChatLine>(client.Ask(5, line), 0x8005);
        EXPECT_EQ(told.sender, kSamplePlayerId) << "spoken by the player logged in, kind " << c.kind;
        EXPECT_EQ(told.text, c.text);
        EXPECT_EQ(told.kind, c.kind);
        EXPECT_TRUE(told.recipients.empty());
    }
    CommsChatLine team;
    team.sender = kSamplePlayerId;
    team.text = u"team";
    team.kind = 2;
    ASSERT_TRUE(client.Tell(5, team));
    CommsIdValue online;
    online.playerId = kSamplePlayerId;
    online.value = 1;
    const std::optional<Frame> next = client.Ask(4, online);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->code, 0x8004u);
    EXPECT_EQ(servers.Events(),
              (std::vector<std::string>{"communication login 501 Aki", "chat 501 0 Hello, harbour!",
                                        "chat 501 1 \xe3\x81\x82 ally", "chat 501 2 team"}));
}

TEST_F(LoopbackServersTest, TheInfoServerReportsTheLoginServerOpen) {
    FramedClient client(servers.InfoPort(), ShippedKeys());
    const auto answer = client.Ask(0, IdMessage(0));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 0x8000u);
    EXPECT_EQ(answer->body, Words({0, 0})) << "result 0, state 0 (open)";
    EXPECT_EQ(servers.Events(), std::vector<std::string>{"server state"});
}

TEST_F(LoopbackServersTest, TheSettingsPointAtTheServersAndKeepTheBasesOtherLines) {
    const std::string base =
        "# a comment\nProtocolKey = abc\nLoginServer = _login._tcp.elsewhere\nLoginServer_Port = 1\n"
        "InfoServer_IP = 10.0.0.1\nCommLog = ON\n";
    const std::string text = servers.Settings(base);
    ConnectionSettings settings;
    ASSERT_EQ(settings.Parse(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 1);
    EXPECT_STREQ(settings.protocolKey.GetText(), "abc");
    EXPECT_EQ(settings.commLog, 1u);
    EXPECT_TRUE(settings.loginServer.IsEmpty()) << "reached by address, not by a service";
    EXPECT_STREQ(settings.loginServerIP.GetText(), "127.0.0.1");
    EXPECT_EQ(settings.loginServerPort, servers.LoginPort());
    EXPECT_TRUE(settings.infoServer.IsEmpty());
    EXPECT_STREQ(settings.infoServerIP.GetText(), "127.0.0.1");
    EXPECT_EQ(settings.infoServerPort, servers.InfoPort());
    EXPECT_STREQ(settings.dnsServerIP.GetText(), "127.0.0.1");
    EXPECT_STREQ(settings.cmsServer.GetText(), "_cms._tcp.loopback");
    EXPECT_STREQ(settings.chatServerIP.GetText(), "127.0.0.1");
    EXPECT_NE(servers.ChatPort(), 0);
    EXPECT_EQ(settings.chatServerServerPort, servers.ChatPort());
    EXPECT_EQ(settings.chatServerClientPort, 0u) << "any free port of the client's";
    EXPECT_NE(text.find("# a comment\n"), std::string::npos);
    EXPECT_EQ(text.find("elsewhere"), std::string::npos) << "replaced, not repeated";
}

}  // namespace
}  // namespace testpeers

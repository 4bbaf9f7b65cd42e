#include "tests/peers/LoopbackServers.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <functional>
#include <sstream>
#include <thread>
#include <utility>

#include "client/session/CommsRecords.h"
#include "platform/dns/DnsQuery.h"
#include "platform/text/Utf8.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/peers/RequestBodies.h"
#include "tests/peers/SampleMovers.h"
#include "tests/peers/SessionBodies.h"

namespace testpeers {

namespace {

// How long a server waits before it looks again whether it should stop.
constexpr auto kStopCheck = std::chrono::milliseconds(50);
constexpr const char* kCommsHost = "cms.loopback";
// A turn about the vertical in units of pi / 32768: a quarter turn from the x axis's facing.
constexpr std::int16_t kFacingWest = 16384;
// The moon then stands ahead of the sample character, the star map turning it slowly away.
constexpr std::uint32_t kServerTime = 1'800'003'300;
// The looks request's id type.
constexpr std::uint8_t kLooksRequestType = 5;
// The refused login's result: the logon's general error text.
constexpr std::uint32_t kLoginRefused = 2;

// The communication server's requests and answers.
constexpr std::uint32_t kCommsLogin = 1, kCommsLogout = 2, kCommsSetStatus = 4, kCommsChat = 5;
constexpr std::uint32_t kCommsLoginNotice = 0x8001, kCommsLogoutNotice = 0x8002, kCommsStatusNotice = 0x8004,
                        kCommsChatNotice = 0x8005;
// The chat kinds told back to the speaker: local and alliance lines (a team line goes to the team only).
constexpr std::int32_t kLocalChat = 0, kAllianceChat = 1;
// The login notice's second word: any value but -1 (all bits set) accepts the login.
constexpr std::uint32_t kCommsLoginAccepted = 1;

std::string Narrow(std::u16string_view text) { return platform::Utf16ToUtf8(std::u16string(text)); }

// The sample account with its password enciphered as the login record carries it.
bool IsSampleLogin(const std::optional<SystemLoginBody>& login) {
    return login && login->account == kSampleAccount &&
           login->passkey == EncipheredPassword(kSampleAccount, kSamplePassword);
}

// " unread" after an event whose body does not read as its record or names another player.
std::string Unread(bool read) { return read ? "" : " unread"; }

// The character's entry: Aki on the ground (cluster 1) east of the sample town, facing it and the sea
// beyond it; Mio in space (cluster 2), inside the sample set's small space area. Coordinates in quarter
// metres.
KQ_LoginPlayerInfo SampleCharacter(std::uint32_t player) {
    const bool ground = player != kSampleSpacePlayerId;
    KQ_LoginPlayerInfo entry =
        PlayerEntry(player, ground ? kSampleCharacter.data() : kSampleSpaceCharacter.data());
    entry._location.Coord = Vect3DB{};
    if (ground) {
        entry._location.ClusterID = 1;
        entry._location.Coord.x = kGroundX;
        entry._location.Coord.y = kGroundY;
        entry._location.Coord.z = kGroundZ;
        entry._location.Rotate.z = kFacingWest;
    } else {
        entry._location.ClusterID = 2;
        entry._location.Coord.x = 400;
    }
    return entry;
}

// The character a known name and id pair names.
bool IsSampleCharacter(std::uint32_t player, std::u16string_view name) {
    return (player == kSamplePlayerId && name == kSampleCharacter) ||
           (player == kSampleSpacePlayerId && name == kSampleSpaceCharacter);
}

// A reservation of one of the sample characters, under the ticket the login handed out, for no machine.
bool IsSampleReservation(const ReservationBody& reservation) {
    constexpr std::uint16_t kNoMachine = 0xFFFF;
    if (reservation.player != kSamplePlayerId && reservation.player != kSampleSpacePlayerId) return false;
    return reservation.ticket == kSampleTicket && reservation.user == kSampleUserId &&
           reservation.cluster == SampleCharacter(reservation.player)._location.ClusterID &&
           reservation.machine == kNoMachine && reservation.values.empty();
}

// The game login of the reserved character, as section 1 and code 0, under the login's ticket, with
// status 0 and its nationality (the entry's), and no address.
bool IsSampleGameLogin(const GameLoginBody& login, std::uint32_t reserved) {
    return login.section == 1 && login.code == 0 && login.player == reserved &&
           IsSampleCharacter(login.player, login.name) && login.ticket == kSampleTicket &&
           login.status == 0 && login.nationality == SampleCharacter(reserved)._player.nationality &&
           login.address.empty();
}

// The client keeps a heading as a float turn and writes it back truncated: one unit of pi / 32768 below
// the one it was given is the same heading.
bool SameHeading(std::int16_t written, std::int16_t given) {
    return written == given || written == given - 1;
}

// The reserved character registered where its entry placed it, in its cluster, standing (action state 0).
bool IsSampleCoordinate(const CoordinateBody& coordinate, std::uint32_t reserved) {
    const KQ_LoginPlayerInfo entry = SampleCharacter(reserved);
    const Vect3DB& at = entry._location.Coord;
    const Vect3D& turned = entry._location.Rotate;
    return coordinate.player == reserved && coordinate.cluster == entry._location.ClusterID &&
           coordinate.position[0] == at.x && coordinate.position[1] == at.y &&
           coordinate.position[2] == at.z && coordinate.rotation[0] == turned.x &&
           coordinate.rotation[1] == turned.y && SameHeading(coordinate.rotation[2], turned.z) &&
           coordinate.actionState == 0;
}

}  // namespace

// One TCP server: accepts a client, hands each of its requests to the handler until it closes, then waits
// for the next one.
class LoopbackServers::Server {
  public:
    using Handler = std::function<void(const Frame& request, GameServerPeer& peer)>;

    Server(Keys keys, Handler handler) : peer_(std::move(keys)), handler_(std::move(handler)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~Server() {
        stop_ = true;
        thread_.join();
    }

    std::uint16_t Port() const { return peer_.Port(); }
    // Closes the connection of the client served now, as a server that goes away.
    void Drop() { drop_ = true; }

  private:
    void Run() {
        while (!stop_) {
            if (!peer_.Accept(kStopCheck)) continue;
            drop_ = false;
            while (!stop_ && !drop_) {
                const auto readiness = peer_.WaitForData(kStopCheck);
                if (readiness == LoopbackTcpPeer::Readiness::kIdle) continue;
                if (readiness == LoopbackTcpPeer::Readiness::kClosed) break;
                const std::optional<Frame> request = peer_.ReceiveRequest();
                if (!request) break;
                handler_(*request, peer_);
            }
            peer_.CloseClient();
        }
    }

    GameServerPeer peer_;
    Handler handler_;
    std::atomic<bool> stop_{false}, drop_{false};
    std::thread thread_;
};

LoopbackServers::LoopbackServers(Keys keys) : chat_(keys.table) {
    login_ = std::make_unique<Server>(keys, [this](const Frame& request, GameServerPeer& peer) {
        switch (request.code) {
            case msg::RequestSystemLogin::id: {
                const std::optional<SystemLoginBody> login = ReadSystemLogin(request.body);
                const bool known = IsSampleLogin(login);
                Record("system login " + (login ? Narrow(login->account) : std::string("(unread)")) +
                       (known ? "" : " refused"));
                LS_SysTicketPacket ticket;
                ticket._result = known ? 1 : kLoginRefused;
                ticket._ticket = known ? kSampleTicket : 0;
                ticket._user_id = known ? kSampleUserId : 0;
                peer.Send(msg::NotifySystemLogin::id, Body(ticket));
                break;
            }
            case msg::RequestUserInfo::id: {
                KQ_User user;
                user.userid = kSampleUserId;
                user.player_regist.emplace_back(kSamplePlayerId, kSampleUserId, KQ_Cluster());
                user.player_regist.emplace_back(kSampleSpacePlayerId, kSampleUserId, KQ_Cluster());
                peer.Send(msg::NotifyUserInfo::id, Body(user));
                break;
            }
            case msg::RequestPlayerInfo::id:
                peer.Send(msg::NotifyPlayerInfo::id,
                          Body(SampleCharacter(std::uint32_t(AskedPlayer(request)))));
                break;
            case msg::RequestReserveGameServer::id: {
                const std::optional<ReservationBody> reservation = ReadReservation(request.body);
                Record("reservation " + (reservation ? std::to_string(reservation->player) +
                                                           Unread(IsSampleReservation(*reservation))
                                                     : std::string("(unread)")));
                if (reservation) playing_ = reservation->player;
                LS_ConnectGameFEInfo granted;
                granted._result = 1;
                granted._ip = "127.0.0.1";
                granted._port = GamePort();
                peer.Send(msg::NotifyReserveGameServer::id, Body(granted));
                break;
            }
            default:
                break;
        }
    });

    info_ = std::make_unique<Server>(keys, [this](const Frame& request, GameServerPeer& peer) {
        // Open, with no notice and no announcement.
        constexpr std::uint32_t kAnswerBase = 0x8000;
        BodyWriter body;
        if (request.code == 0) Record("server state");
        if (request.code == 2)
            body.WideText(u"").U8(0).U16(0);
        else if (request.code == 3)
            body.WideText(u"");
        else
            body.U32(0).U32(0);
        peer.Send(kAnswerBase + request.code, body.Bytes());
    });

    game_ = std::make_unique<Server>(keys, [this](const Frame& request, GameServerPeer& peer) {
        switch (request.code) {
            case msg::RequestLoginGameFE::id: {
                const std::optional<GameLoginBody> login = ReadGameLogin(request.body);
                Record("game login" + Unread(login && IsSampleGameLogin(*login, playing_)));
                WaitForLoginRelease();
                peer.Send(msg::NotifyLoginGameFE::id, Body(Success()));
                break;
            }
            case msg::RequestRegisterPlayer::id: {
                const std::optional<IdBody> asked = ReadId(request.body);
                Record("player registration " +
                       (asked && asked->type == 1 ? std::to_string(asked->id) : std::string("(unread)")));
                peer.Send(msg::NotifyRegisterPlayer::id, Body(Success()));
                break;
            }
            case msg::RequestServerTime::id: {
                KQ_ResultMsg time = Success();
                time.resultValue[0] = kServerTime;
                peer.Send(msg::NotifyServerTimePacket::id, Body(time));
                break;
            }
            case msg::RequestItemInfo::id: {
                // The asked item, found.
                const std::optional<ItemInfoBody> asked = ReadItemInfo(request.body);
                KQ_GetItemResult found;
                if (asked) {
                    found.code = 2;
                    found._item_id = asked->item;
                    found._item_template_id = asked->itemTemplate;
                }
                peer.Send(msg::NotifyItemInfo::id, Body(found));
                break;
            }
            case msg::RequestGCPlayerInfo::id:
                peer.Send(msg::NotifyGCPlayerInfo::id, Body(SampleCharacter(playing_)));
                break;
            case msg::RequestRegistCoordMgr::id: {
                const std::optional<CoordinateBody> coordinate = ReadCoordinate(request.body);
                Record("coordinate-manager registration" +
                       Unread(coordinate && IsSampleCoordinate(*coordinate, playing_)));
                peer.Send(msg::NotifyRegistCoordMgr::id, Body(Success()));
                break;
            }
            case msg::RequestPlayerCoordDataList::id: {
                // The movers walk the ground area only; in space the player is alone.
                const auto since =
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_);
                KQ_PlayerCoordDataList list = SampleMoversList(since);
                if (playing_ == kSampleSpacePlayerId) list.List.clear();
                {
                    std::lock_guard guard(mutex_);
                    lastMovers_ = list.List;
                }
                peer.Send(msg::NotifyPlayerCoordDataList::id, Body(list));
                break;
            }
            case msg::RequestPlayerLooks::id: {
                // The player in the id's low word, the request's type 5.
                const std::optional<IdBody> asked = ReadId(request.body);
                const SampleMover* found = nullptr;
                if (asked && asked->type == kLooksRequestType)
                    for (const SampleMover& mover : kSampleMovers)
                        if (mover.playerId == asked->id) found = &mover;
                Record("player looks " + (asked ? std::to_string(asked->id) + (found ? "" : " unknown")
                                                : std::string("(unread)")));
                peer.Send(msg::NotifyPlayerLooksBuff::id,
                          found ? SampleMoverLooks(*found) : UnknownPlayerLooks());
                break;
            }
            case msg::RequestSimplePlayerInfo::id: {
                // The player in the id's low word; the high word says which information (1).
                const auto asked = static_cast<std::uint32_t>(AskedPlayer(request));
                KQ_SimplePlayerInfo info;
                for (const SampleMover& mover : kSampleMovers) {
                    if (mover.playerId != asked) continue;
                    Record("player name " + std::to_string(asked));
                    info.UserID = mover.playerId;
                    info.PlayerID = mover.playerId;
                    info.Name = mover.name;
                }
                peer.Send(msg::NotifySimplePlayerInfo::id, Body(info));
                break;
            }
            case msg::RequestDelayLogout::id:
                Record("delayed logout");
                if (silentLogouts_) break;
                peer.Send(msg::NotifyDelayLogout::id, Body(Success()));
                break;
            case msg::RequestLogoutGameFE::id:
                Record("game logout");
                peer.Send(msg::NotifyLogoutGameFE::id, Body(Success()));
                break;
            default:
                break;
        }
    });

    comms_ = std::make_unique<Server>(keys, [this](const Frame& request, GameServerPeer& peer) {
        if (request.code == kCommsLogin) {
            CommsLoginRequest login;
            Read(request, login);
            Record("communication login " + std::to_string(login.playerId) + " " + Narrow(login.playerName));
            CommsLoginNotice notice;
            notice.name = login.playerName;
            notice.value1 = login.playerId;
            notice.value2 = kCommsLoginAccepted;
            peer.Send(kCommsLoginNotice, Body(notice));
        } else if (request.code == kCommsSetStatus) {
            // The player's new status, told back to the player as to everyone who follows it.
            CommsIdValue status;
            Read(request, status);
            comms_result notice;
            notice.result = 0;
            notice.playerId = status.playerId;
            notice.value = status.value;
            peer.Send(kCommsStatusNotice, Body(notice));
        } else if (request.code == kCommsChat) {
            // Heard by everyone near, the speaker too, whose client shows the line only now: as spoken by
            // the player served here, whoever the line names.
            const std::optional<ChatLineBody> line = ReadChatLine(request.body);
            if (!line) {
                Record("chat (unread)");
                return;
            }
            Record("chat " + std::to_string(playing_) + " " + std::to_string(line->kind) + " " +
                   Narrow(line->text));
            if (line->kind != kLocalChat && line->kind != kAllianceChat) return;
            BodyWriter told;
            told.U32(playing_).WideText(line->text).U32(std::uint32_t(line->kind)).Count(0);
            peer.Send(kCommsChatNotice, told.Bytes());
        } else if (request.code == kCommsLogout) {
            Record("communication logout");
            if (silentLogouts_) return;
            comms_result result;
            result.result = 0;
            result.playerId = playing_;
            peer.Send(kCommsLogoutNotice, Body(result));
        }
    });

    const std::string service(kSampleCommsService);
    dns_.Answer(service, platform::dns::kTypeSrv, {SrvRecord(service, 1, 1, CommsPort(), kCommsHost)});
    dns_.Answer(kCommsHost, platform::dns::kTypeA, {ARecord(kCommsHost, "127.0.0.1")});
}

LoopbackServers::~LoopbackServers() {
    // A held game login ends first, so that the game server's thread can stop.
    ReleaseGameLogin();
    // The login server names the game server's port: it stops first.
    login_.reset();
    info_.reset();
    game_.reset();
    comms_.reset();
}

std::uint16_t LoopbackServers::LoginPort() const { return login_->Port(); }
std::uint16_t LoopbackServers::InfoPort() const { return info_->Port(); }
std::uint16_t LoopbackServers::GamePort() const { return game_->Port(); }
std::uint16_t LoopbackServers::CommsPort() const { return comms_->Port(); }

std::string LoopbackServers::Settings(std::string_view base) const {
    const std::vector<std::pair<std::string, std::string>> own = {
        {"DNSServer_IP", "127.0.0.1"},
        {"LoginServer", ""},
        {"LoginServer_IP", "127.0.0.1"},
        {"LoginServer_Port", std::to_string(LoginPort())},
        {"InfoServer", ""},
        {"InfoServer_IP", "127.0.0.1"},
        {"InfoServer_Port", std::to_string(InfoPort())},
        {"CmsServer", std::string(kSampleCommsService)},
        {"ChatServer_IP", "127.0.0.1"},
        {"ChatServer_ServerPort", std::to_string(ChatPort())},
        // Any free port of the client's.
        {"ChatServer_ClientPort", "0"},
    };
    // The servers' lines come first: where a key stands twice, the first one counts.
    std::ostringstream text;
    text << "# The loopback servers' addresses.\n";
    for (const auto& [key, value] : own) text << key << " = " << value << '\n';
    std::istringstream lines{std::string(base)};
    for (std::string line; std::getline(lines, line);) {
        std::string key = line.substr(0, line.find('='));
        key.erase(std::remove_if(key.begin(), key.end(), [](unsigned char c) { return std::isspace(c); }),
                  key.end());
        const bool replaced =
            std::any_of(own.begin(), own.end(), [&](const auto& setting) { return setting.first == key; });
        if (!replaced) text << line << '\n';
    }
    return text.str();
}

void LoopbackServers::Record(std::string event) {
    {
        std::lock_guard guard(mutex_);
        events_.push_back(std::move(event));
    }
    recorded_.notify_all();
}

std::vector<std::string> LoopbackServers::Events() const {
    std::lock_guard guard(mutex_);
    return events_;
}

bool LoopbackServers::WaitForEvent(const std::string& event, std::chrono::milliseconds wait) const {
    std::unique_lock lock(mutex_);
    return recorded_.wait_for(
        lock, wait, [&] { return std::find(events_.begin(), events_.end(), event) != events_.end(); });
}

void LoopbackServers::HoldGameLogin(std::chrono::milliseconds longest) {
    std::lock_guard guard(mutex_);
    holdingLogin_ = true;
    loginHold_ = longest;
}

void LoopbackServers::ReleaseGameLogin() {
    {
        std::lock_guard guard(mutex_);
        holdingLogin_ = false;
    }
    loginReleased_.notify_all();
}

void LoopbackServers::DropGameClient() { game_->Drop(); }

std::optional<KQ_PlayerCoordData> LoopbackServers::LastMoverRecord(std::uint32_t playerId) const {
    std::lock_guard guard(mutex_);
    for (const KQ_PlayerCoordData& record : lastMovers_)
        if (record._player_id == playerId) return record;
    return std::nullopt;
}

void LoopbackServers::WaitForLoginRelease() {
    std::unique_lock lock(mutex_);
    loginReleased_.wait_for(lock, loginHold_, [&] { return !holdingLogin_; });
}

}  // namespace testpeers

#pragma once
// The servers a client needs from the title into the game, all on 127.0.0.1, each serving one client at a
// time on its own thread until the set is destroyed: the login server (one sample account with two
// placed characters), the info server (open, no notices), the game server (logins, registrations, item
// information, coordinate manager with the sample movers walking round the ground area, the players'
// names and looks, logouts), the communication server (login, status, logout, and the local and alliance
// chat lines it tells back to their speaker), the chat transport's UDP server and the DNS responder naming
// the communication server. Every request they act on is recorded as a line of text; the password is
// checked against its enciphered form and recorded nowhere.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocol/CoordinateRecords.h"
#include "tests/peers/ChatServerPeer.h"
#include "tests/peers/DnsResponder.h"
#include "tests/peers/FrameEncoder.h"

namespace testpeers {

// The one account the login server knows. The password is typed by whoever logs in; it is written into
// no settings or resource file.
inline constexpr std::u16string_view kSampleAccount = u"sample";
inline constexpr std::u16string_view kSamplePassword = u"sample2026";
inline constexpr std::uint32_t kSampleUserId = 77;
// The ticket its login is handed, which its reservation and game login must carry back.
inline constexpr std::uint32_t kSampleTicket = 0x5A17C3E9;
// Its two characters: in slot 0 "Aki", who stands in the sample ground area, in slot 1 "Mio", who starts
// in the sample space area.
inline constexpr std::uint32_t kSamplePlayerId = 501;
inline constexpr std::u16string_view kSampleCharacter = u"Aki";
inline constexpr std::uint32_t kSampleSpacePlayerId = 502;
inline constexpr std::u16string_view kSampleSpaceCharacter = u"Mio";
// The communication server's service name, as the settings name it for the DNS look-up.
inline constexpr std::string_view kSampleCommsService = "_cms._tcp.loopback";

class LoopbackServers {
  public:
    explicit LoopbackServers(Keys keys);
    ~LoopbackServers();
    LoopbackServers(const LoopbackServers&) = delete;
    LoopbackServers& operator=(const LoopbackServers&) = delete;

    std::uint16_t LoginPort() const;
    std::uint16_t InfoPort() const;
    std::uint16_t GamePort() const;
    std::uint16_t CommsPort() const;
    // The chat transport's server (UDP).
    std::uint16_t ChatPort() const { return chat_.Port(); }
    std::uint16_t DnsPort() const { return dns_.Port(); }

    // The connection settings' text: the servers' addresses, ports and service names, then the base's
    // other lines (a client reads the DNS port from KQ_DNS_PORT).
    std::string Settings(std::string_view base) const;

    // What the servers were asked so far, in order: "server state", "system login sample",
    // "reservation 501", ..., "player name 601" (a mover's name, which a client asks once its coordinate
    // list names the mover), "player looks 601" (its looks, asked alike), "chat 501 0 <text>" (a chat
    // line of the speaker, of kind 0 local, 1 alliance or 2 team), ...
    std::vector<std::string> Events() const;
    // True once the event has been recorded, waiting at most the span.
    bool WaitForEvent(const std::string& event, std::chrono::milliseconds wait) const;

    // A test hook: from now on the game server records a game login but holds its answer until
    // ReleaseGameLogin, for at most the span; the set's end releases it too.
    void HoldGameLogin(std::chrono::milliseconds longest);
    void ReleaseGameLogin();
    // A test hook: the game server closes the connection of the client it serves.
    void DropGameClient();
    // A test hook: from now on the communication server records a logout but does not answer it, nor
    // does the game server answer a delayed logout.
    void SilenceLogouts() { silentLogouts_ = true; }
    // The mover's record in the last coordinate list the game server sent; none before the first list.
    std::optional<KQ_PlayerCoordData> LastMoverRecord(std::uint32_t playerId) const;

  private:
    class Server;
    void Record(std::string event);
    void WaitForLoginRelease();

    DnsResponder dns_;
    ChatServerPeer chat_;
    mutable std::mutex mutex_;
    mutable std::condition_variable recorded_;
    std::vector<std::string> events_;
    std::vector<KQ_PlayerCoordData> lastMovers_;
    std::condition_variable loginReleased_;
    bool holdingLogin_ = false;
    std::chrono::milliseconds loginHold_{0};
    // The character the last reservation was for, whom the game and communication servers serve.
    std::atomic<std::uint32_t> playing_{kSamplePlayerId};
    std::atomic<bool> silentLogouts_{false};
    // The movers' loops start with the set.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started_ = Clock::now();
    std::unique_ptr<Server> login_, info_, game_, comms_;
};

}  // namespace testpeers

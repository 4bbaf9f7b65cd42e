#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chrComms/chrTCPMsgClient.h"
#include "chrThread/chrCrtSection.h"
#include "client/protocol/TeamRecords.h"
#include "serial/serialbuffer.h"

// Who sent a message another client relayed, as the communication server stamps it on the header it
// delivers: id word 1 the sender's player id, word 2 the sender's team id. Unlike the ids the sending
// client wrote into the body, these cannot be made up by that client.
struct RelaySender {
    std::uint32_t playerId = 0xFFFFFFFF;
    std::uint32_t teamId = 0xFFFFFFFF;
};

// One message of the communication server, as the connection queues it.
struct CommsMessage {
    std::uint32_t id = 0;
    std::vector<std::uint8_t> payload;
    RelaySender sender;
};

// The connection to the communication server: presence, chat, player names and teams. Messages the client
// knows are queued on the receive thread; the main thread polls them one at a time, and each is applied to
// the connection's own view of its identity and team before the caller sees it. Main thread only, but for
// the queue.
class CommsServerConnection : public devUZI::chrTCPMsgClient {
  public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    static constexpr std::size_t kMaxTeamName = 16;

    CommsServerConnection(
        std::string_view protocolKey,
        std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable = devUZI::chrScrambleTable::Default());
    ~CommsServerConnection() override;

    // Takes the front message (false when there is none), applies it and hands it over.
    bool Poll(CommsMessage& message);
    // Forgets the identity, the team and the queued messages, then closes the socket.
    void Close();

    // Requests; false when a precondition fails (nothing is sent) or the send fails.
    bool RequestLogin(std::uint32_t playerId, const std::u16string& name);
    bool RequestLogout();
    bool RequestSetStatus(std::uint32_t status);
    bool SendChat(const std::u16string& text, const std::vector<std::uint32_t>& recipients);
    bool SendAllianceChat(const std::u16string& text, const std::vector<std::uint32_t>& recipients);
    bool SendTeamChat(const std::u16string& text);
    bool SendKeepAlive();
    bool SendTeamInvitation(std::uint32_t playerId);
    bool SendMessage90008(std::uint32_t playerId, std::uint32_t value);
    bool SendResultToPlayers(std::uint32_t playerId, std::uint32_t value, bool accepted);
    bool RequestPlayerName(std::uint32_t playerId);
    // The same request for a team's name: the answer (0x8008) fills the session's team-name map.
    bool RequestTeamName(std::uint32_t teamId) { return RequestPlayerName(teamId); }
    bool RequestMemberStatus();
    bool RequestCreateTeam(const std::u16string& name);
    bool RequestAddTeamMember(std::uint32_t playerId);
    bool RequestDismissTeamMember(std::uint32_t playerId);
    bool RequestLeaveTeam();
    bool RequestTeamInfo();
    bool RequestDisbandTeam();
    bool SendTeamPlayerInfo(std::uint8_t sex, std::uint8_t rank);

    std::uint32_t ownPlayerId = kNone;
    std::u16string ownName;
    std::uint32_t ownTeamId = kNone;
    // The own Sex and Rank as the login notice gave them, and the own status value as the server last
    // reported it.
    std::uint8_t ownSex = 2;
    std::uint8_t ownRank = 0;
    std::uint32_t ownStatus = kNone;
    KQ_TeamInfo ownTeamInfo;
    // Other players' status values, as the server reports them.
    std::vector<std::pair<std::uint32_t, std::int32_t>> memberStatus;

  protected:
    void OnClose() override {}
    void OnMessage(const std::uint8_t* body, std::uint32_t bodyLength, std::uint32_t messageCode) override;
    // Queues a message the client knows; the others are dropped (unknown ones with a line).
    void Queue(CommsMessage message);

  private:
    void DispatchMessage(const CommsMessage& message);
    bool IsOwn(std::uint32_t playerId) const { return playerId == ownPlayerId; }
    bool InTeam() const { return ownTeamId != kNone; }
    bool IsLeader() const { return IsOwn(ownTeamInfo.TeamLeaderID); }
    void LeaveOwnTeam();
    void RemoveMember(std::uint32_t playerId);
    bool SendBody(std::uint32_t id, const serialbuffer& body, std::uint32_t firstId = 0);
    bool Relay(std::uint32_t innerId, std::uint32_t playerId, const MessageRecord& inner);

    devUZI::chrCrtSection queueLock_;
    std::deque<CommsMessage> queue_;
};

// The one connection of the communication client; made with the protocol key the session last set.
CommsServerConnection& GetCommsServerConnection();
// Puts the connection in place of the one there (a test's connection with its receive hook reachable).
void InstallCommsServerConnection(std::unique_ptr<CommsServerConnection> connection);
// A new connection with the key and table (the old one is closed).
void RebuildCommsServerConnection(std::string_view protocolKey,
                                  std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable);

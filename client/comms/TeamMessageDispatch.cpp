/*
 * Finds the handler for a team notice by its id and calls it with the record read from the body.
 * Each table row holds a template instance that fixes the record type and the handler, so all rows
 * share one function signature. Messages relayed from other clients take a path of their own, on
 * which the sender's fields are overwritten between the read and the handler.
 */
#include "client/comms/TeamMessageDispatch.h"

#include <algorithm>
#include <array>

#include "client/comms/TeamHandlers.h"

namespace {

template <class Record, void (*Handler)(const Record&)>
void Handle(const CommsMessage& message) {
    Handler(ReadNotice<Record>(message));
}

// A message another client relayed names its sender in its body too; the ids the server stamped on it take
// the place of those, so that no client can answer or withdraw in another player's name.
void StampInvitation(CommsTeamInvitation& invitation, const RelaySender& sender) {
    invitation.invitingPlayerId = sender.playerId;
    invitation.teamId = sender.teamId;
}
// Index 2 is what PlayerValue reads; the team in index 0 stays as sent, and OnInvitationAnswer
// compares it with the inviting window.
void StampAnswer(KQ_ResultMsg& answer, const RelaySender& sender) { answer.resultValue[2] = sender.playerId; }
void StampCancellation(KQ_IDMsg& cancellation, const RelaySender& sender) {
    // The upper half takes the sender, the lower keeps the team from the body: player 7 and team 5
    // give 0x0000000700000005.
    cancellation.id64 = std::uint64_t{sender.playerId} << 32 | (cancellation.id64 & 0xFFFFFFFF);
}

template <class Record, void (*Stamp)(Record&, const RelaySender&), void (*Handler)(const Record&)>
void HandleRelayed(const CommsMessage& message) {
    Record record = ReadNotice<Record>(message);
    // Has to follow the read, which would otherwise put the body's ids over the stamped ones.
    Stamp(record, message.sender);
    Handler(record);
}

constexpr std::array kNotices = {
    TeamNotice{0x8004, Handle<comms_result, OnMemberStatus>},
    TeamNotice{0x8008, Handle<CommsPlayerName, OnTeamNameNotice>},
    TeamNotice{0x800A, Handle<CommsStatusList, OnMemberStatusList>},
    TeamNotice{0x90007, HandleRelayed<CommsTeamInvitation, StampInvitation, OnTeamInvitation>},
    TeamNotice{0x90008, HandleRelayed<KQ_IDMsg, StampCancellation, OnInvitationCancelled>},
    TeamNotice{0x98007, HandleRelayed<KQ_ResultMsg, StampAnswer, OnInvitationAnswer>},
    TeamNotice{0xA8000, Handle<CmsResultCreateTeam, OnCreateTeamResult>},
    TeamNotice{0xA8001, Handle<CmsResult, OnInviteMemberResult>},
    TeamNotice{0xA8002, Handle<CmsResult, OnExpelMemberResult>},
    TeamNotice{0xA8003, Handle<CmsResult, OnLeaveTeamResult>},
    TeamNotice{0xA8004, Handle<KQ_TeamInfo, OnTeamInfo>},
    TeamNotice{0xA8005, Handle<KQ_ResultMsg, OnDisbandTeamResult>},
    TeamNotice{0xA8006, Handle<KQ_TeamPlayerInfo, OnTeamPlayerInfo>},
};

}  // namespace

std::span<const TeamNotice> TeamNotices() { return kNotices; }

void TeamMessageDispatch(const CommsMessage& message) {
    // The first match wins, so a second row with an id already listed would never run.
    const auto row = std::find_if(kNotices.begin(), kNotices.end(),
                                  [&](const TeamNotice& notice) { return notice.id == message.id; });
    if (row != kNotices.end()) row->handle(message);
}

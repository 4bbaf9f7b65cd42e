#include "client/comms/TeamMessageDispatch.h"

#include <algorithm>
#include <array>

#include "client/comms/TeamHandlers.h"

namespace {

template <class Record, void (*Handler)(const Record&)>
void Handle(const CommsMessage& message) {
    Handler(ReadNotice<Record>(message));
}

constexpr std::array kNotices = {
    TeamNotice{0x8004, Handle<comms_result, OnMemberStatus>},
    TeamNotice{0x8008, Handle<CommsPlayerName, OnTeamNameNotice>},
    TeamNotice{0x800A, Handle<CommsStatusList, OnMemberStatusList>},
    TeamNotice{0x90007, Handle<CommsTeamInvitation, OnTeamInvitation>},
    TeamNotice{0x90008, Handle<KQ_IDMsg, OnInvitationCancelled>},
    TeamNotice{0x98007, Handle<KQ_ResultMsg, OnInvitationAnswer>},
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
    const auto row = std::find_if(kNotices.begin(), kNotices.end(),
                                  [&](const TeamNotice& notice) { return notice.id == message.id; });
    if (row != kNotices.end()) row->handle(message);
}

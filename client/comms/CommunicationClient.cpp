#include "client/comms/CommunicationClient.h"

#include <vector>

#include "client/comms/cmsClientEx.h"

namespace {

constexpr std::int32_t kNotSent = -1;

// The entry of the name in the group, copied out; false when none has it.
bool FindByName(const FriendGroupSet& groups, std::int32_t group, std::u16string_view name,
                MemberEntry& out) {
    std::vector<MemberEntry> members;
    groups.CopyMembers(group, members);
    for (const MemberEntry& entry : members) {
        if (chatbytes::TextOf(entry.data.name) != name) continue;
        out = entry;
        return true;
    }
    return false;
}

}  // namespace

std::int32_t CommunicationClient::SendFriendRemove(const MemberEntry& entry) {
    return chat_ ? chat_->SendFriendRemove(entry) : kNotSent;
}
std::int32_t CommunicationClient::SendFriendAccept(const MemberEntry& entry) {
    return chat_ ? chat_->SendFriendAccept(entry) : kNotSent;
}
std::int32_t CommunicationClient::SendFriendRefuse(const MemberEntry& entry) {
    return chat_ ? chat_->SendFriendRefuse(entry) : kNotSent;
}

CommunicationClient& GetCommunicationClient() {
    static CommunicationClient client;
    return client;
}

bool FindFriendEntry(std::u16string_view name, MemberEntry& out) {
    return FindByName(GetCommunicationClient().FriendGroups(), 0, name, out);
}

bool SetFriendStatusInGroup0(std::u16string_view name, std::uint32_t status) {
    FriendGroupSet& groups = GetCommunicationClient().FriendGroups();
    MemberEntry entry;
    return FindByName(groups, 0, name, entry) && groups.SetMemberStatus(entry.data.playerId, status) != 0;
}

bool SetFriendStatusInGroup1(std::u16string_view name, std::uint32_t status) {
    FriendGroupSet& groups = GetCommunicationClient().FriendGroups();
    MemberEntry entry;
    return FindByName(groups, 1, name, entry) &&
           groups.SetGroup1MemberStatus(entry.data.playerId, status) != 0;
}

std::int32_t SendFriendRemoval(const MemberEntry& entry) {
    return GetCommunicationClient().SendFriendRemove(entry);
}

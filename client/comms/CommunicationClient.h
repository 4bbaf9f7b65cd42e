#pragma once
// The one object that holds what the client knows about its chat partners. This first version holds the
// friend groups and the chat client it sends through, which the Communication task attaches; without one
// nothing is sent.
#include <cstdint>
#include <string_view>

#include "client/comms/FriendGroup.h"
#include "client/comms/MemberEntry.h"

class cmsClientEx;

class CommunicationClient {
  public:
    FriendGroupSet& FriendGroups() { return friendGroups_; }
    void AttachChatClient(cmsClientEx* chat) { chat_ = chat; }

    // The friend-status packets of sections 3 (removal), 4 (accept) and 5 (refusal) about the entry; -1
    // when no chat client is attached.
    std::int32_t SendFriendRemove(const MemberEntry& entry);
    std::int32_t SendFriendAccept(const MemberEntry& entry);
    std::int32_t SendFriendRefuse(const MemberEntry& entry);

  private:
    FriendGroupSet friendGroups_;
    cmsClientEx* chat_ = nullptr;
};

CommunicationClient& GetCommunicationClient();

// The friend operations of the message-box answers, by the name the friend lists store (a friend's key).
// The entry of the name in friend group 0, copied out; false when the group has none.
bool FindFriendEntry(std::u16string_view name, MemberEntry& out);
// The member status of the name in friend group 0 or 1; false when that group has no such name.
bool SetFriendStatusInGroup0(std::u16string_view name, std::uint32_t status);
bool SetFriendStatusInGroup1(std::u16string_view name, std::uint32_t status);
// Section 3 (removal) for the entry.
std::int32_t SendFriendRemoval(const MemberEntry& entry);

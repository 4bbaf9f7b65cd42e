/*
 * Converts session keys to and from their packet form and keeps a session's member list free of
 * repeated ids on insertion.
 */
#include "client/comms/ChatSession.h"

#include "client/comms/ChatBytes.h"

ChatSessionKey ChatSessionKey::Read(const std::uint8_t* bytes) {
    // The braces fill the fields in declaration order, so reordering them in the struct changes
    // what is read; Write must keep the same order.
    return {chatbytes::Load32(bytes), chatbytes::Load32(bytes + 4), chatbytes::Load32(bytes + 8),
            chatbytes::Load32(bytes + 12), chatbytes::Load32(bytes + 16)};
}

void ChatSessionKey::Write(std::uint8_t* bytes) const {
    for (std::uint32_t word : {GroupId, GroupTime, GroupStatus, LeaderId, spare}) {
        chatbytes::Store32(bytes, word);
        bytes += 4;
    }
}

// The pointer stays valid while other members come and go, because each member has its own
// allocation; removing that member frees it.
ChatMember* ChatSession::FindMember(std::int32_t playerId) const {
    for (const auto& member : members_)
        if (member->GetPlayerId() == playerId) return member.get();
    return nullptr;
}

ChatMember* ChatSession::AddMember(const ChatMember& member) {
    if (MemberCount() >= kMaxMembers) return nullptr;
    if (ChatMember* present = FindMember(member.GetPlayerId())) return present;
    members_.push_back(std::make_unique<ChatMember>(member));
    return members_.back().get();
}

std::int32_t ChatSession::RemoveMember(std::int32_t playerId) {
    for (auto it = members_.begin(); it != members_.end(); ++it) {
        if ((*it)->GetPlayerId() != playerId) continue;
        // Erasing invalidates the iterator, so the loop must end here.
        members_.erase(it);
        return 1;
    }
    return 0;
}

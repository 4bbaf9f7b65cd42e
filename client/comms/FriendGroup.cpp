/*
 * Stores friend entries by player id in two groups that are changed separately: the set passes
 * each call to one group and never copies a change to the other. Callers that want both groups in
 * step must make both calls. Announcement marks and the reception state live beside the entries,
 * and Reset clears them together.
 */
#include "client/comms/FriendGroup.h"

#include "chrCommon/chrOutput.h"

std::int32_t tagFRIEND_GROUP_DATA::AddMember(const MemberEntry& entry) {
    return members_.Insert(entry.data.playerId, entry) ? 1 : 0;
}

std::int32_t tagFRIEND_GROUP_DATA::SetMemberStatus(std::uint32_t playerId, std::uint32_t status) {
    MemberEntry* entry = members_.Find(playerId);
    if (entry == nullptr) return 0;
    entry->data.status = status;
    return 1;
}

std::int32_t tagFRIEND_GROUP_DATA::ChangeMemberCondition(std::uint32_t playerId, std::int32_t condition) {
    MemberEntry* entry = members_.Find(playerId);
    if (entry == nullptr) {
        devUZI::chrDbgPrint("tagFRIEND_GROUP_DATA::ChangeMemberCondition() - NG\n");
        return 0;
    }
    entry->condition = condition;
    return 1;
}

std::int32_t tagFRIEND_GROUP_DATA::GetMember(std::uint32_t playerId, MemberEntry& out) const {
    const MemberEntry* entry = members_.Find(playerId);
    if (entry == nullptr) return 0;
    // The caller may pass the stored entry itself as the target; the copy is then skipped.
    if (entry != &out) out = *entry;
    return 1;
}

void tagFRIEND_GROUP_DATA::CopyMembers(std::vector<MemberEntry>& out) const {
    members_.ForEach([&](std::uint32_t, const MemberEntry& entry) { out.push_back(entry); });
}

void tagFRIEND_GROUP_DATA::Clear() {
    members_.Clear();
    index = 0;
    announcement = kNotAnnounced;
}

void FriendGroupSet::Reset() {
    for (std::int32_t i = 0; i < kGroupCount; ++i) {
        groups_[i].Clear();
        // Set after Clear, which puts the index back to 0; the other way round group 1 would lose
        // its index.
        groups_[i].index = i;
    }
    state_ = kStateReset;
}

std::int32_t FriendGroupSet::MarkAnnounced(std::int32_t i) {
    if (!IsIndex(i)) return 0;
    groups_[i].announcement = tagFRIEND_GROUP_DATA::kAnnounced;
    return 1;
}

std::int32_t FriendGroupSet::IsAnnounced(std::int32_t i) const {
    return IsIndex(i) && groups_[i].announcement == tagFRIEND_GROUP_DATA::kAnnounced ? 1 : 0;
}

std::int32_t FriendGroupSet::AddMember(std::int32_t i, const MemberEntry& entry) {
    return IsIndex(i) ? groups_[i].AddMember(entry) : 0;
}

std::int32_t FriendGroupSet::CopyMembers(std::int32_t i, std::vector<MemberEntry>& out) const {
    if (!IsIndex(i)) return 0;
    groups_[i].CopyMembers(out);
    return 1;
}

void FriendGroupSet::GroupBitsToIndexes(std::uint32_t bits, std::vector<std::int32_t>& out) {
    // Bits 5 (binary 101) give the indexes 1 and 3. Index 0 never comes out, so group 0 has to be
    // filled by a direct call.
    for (std::int32_t i = 1; i < 32; ++i)
        if (bits & (1u << (i - 1))) out.push_back(i);
}

#pragma once
// The friend groups: each holds friend entries by player id; the set holds group 0, which has every
// friend, and group 1, the friends whose group bits name it when the server announced it. Operations
// answer 1 for success and 0 for failure, as the friend-list code tests them.
#include <cstdint>
#include <vector>

#include "client/comms/ChainedMap.h"
#include "client/comms/MemberEntry.h"

class tagFRIEND_GROUP_DATA {
  public:
    static constexpr std::int32_t kAnnounced = 1;
    static constexpr std::int32_t kNotAnnounced = 2;

    // 0, nothing changed, when the entry's player id is present.
    std::int32_t AddMember(const MemberEntry& entry);
    std::int32_t SetMemberStatus(std::uint32_t playerId, std::uint32_t status);
    // An absent id prints "- NG".
    std::int32_t ChangeMemberCondition(std::uint32_t playerId, std::int32_t condition);
    // Copies data and condition into the caller's entry.
    std::int32_t GetMember(std::uint32_t playerId, MemberEntry& out) const;
    std::int32_t HasMember(std::uint32_t playerId) const { return members_.Find(playerId) ? 1 : 0; }
    std::int32_t RemoveMember(std::uint32_t playerId) { return members_.Erase(playerId) ? 1 : 0; }
    // Appends every entry, in bucket order.
    void CopyMembers(std::vector<MemberEntry>& out) const;
    void Clear();
    std::int32_t MemberCount() const { return static_cast<std::int32_t>(members_.Size()); }

    std::int32_t index = 0;
    std::int32_t announcement = kNotAnnounced;

  private:
    struct IdTraits {
        static std::uint32_t Hash(std::uint32_t id) { return id; }
        static bool Matches(std::uint32_t stored, std::uint32_t probe) { return stored == probe; }
    };
    ChainedMap<std::uint32_t, MemberEntry, IdTraits> members_;
};

class FriendGroupSet {
  public:
    static constexpr std::int32_t kGroupCount = 2;
    // The states the friend-list reception sets.
    static constexpr std::int32_t kStateReset = 0;
    static constexpr std::int32_t kStateAnnounced = 1;
    static constexpr std::int32_t kStateComplete = 3;

    FriendGroupSet() { Reset(); }

    // Both groups cleared, their indexes 0 and 1, state 0.
    void Reset();
    // Index arguments other than 0 and 1 answer 0 and change nothing.
    std::int32_t MarkAnnounced(std::int32_t i);
    std::int32_t IsAnnounced(std::int32_t i) const;
    std::int32_t AddMember(std::int32_t i, const MemberEntry& entry);
    std::int32_t CopyMembers(std::int32_t i, std::vector<MemberEntry>& out) const;
    void SetState(std::int32_t value) { state_ = value; }
    std::int32_t GetState() const { return state_; }
    bool IsComplete() const { return state_ == kStateComplete; }
    std::int32_t MemberCount() const { return groups_[0].MemberCount(); }
    // For i = 1 to 31, i when bit i-1 is set (bit 31 is never reported).
    static void GroupBitsToIndexes(std::uint32_t bits, std::vector<std::int32_t>& out);

    // Group 0 for every friend; group 1 follows removals and changes.
    std::int32_t GetMember(std::uint32_t playerId, MemberEntry& out) const {
        return groups_[0].GetMember(playerId, out);
    }
    std::int32_t HasMember(std::uint32_t playerId) const { return groups_[0].HasMember(playerId); }
    std::int32_t AddMember(const MemberEntry& entry) { return groups_[0].AddMember(entry); }
    std::int32_t RemoveMember(std::uint32_t playerId) { return groups_[0].RemoveMember(playerId); }
    std::int32_t SetMemberStatus(std::uint32_t playerId, std::uint32_t status) {
        return groups_[0].SetMemberStatus(playerId, status);
    }
    std::int32_t ChangeMemberCondition(std::uint32_t playerId, std::int32_t condition) {
        return groups_[0].ChangeMemberCondition(playerId, condition);
    }
    void CopyMembers(std::vector<MemberEntry>& out) const { groups_[0].CopyMembers(out); }
    std::int32_t RemoveGroup1Member(std::uint32_t playerId) { return groups_[1].RemoveMember(playerId); }
    std::int32_t SetGroup1MemberStatus(std::uint32_t playerId, std::uint32_t status) {
        return groups_[1].SetMemberStatus(playerId, status);
    }
    std::int32_t ChangeGroup1MemberCondition(std::uint32_t playerId, std::int32_t condition) {
        return groups_[1].ChangeMemberCondition(playerId, condition);
    }

    const tagFRIEND_GROUP_DATA& Group(std::int32_t i) const { return groups_[i]; }

  private:
    static bool IsIndex(std::int32_t i) { return i >= 0 && i < kGroupCount; }

    tagFRIEND_GROUP_DATA groups_[kGroupCount];
    std::int32_t state_ = kStateReset;
};

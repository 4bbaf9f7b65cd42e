#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/MessageRecord.h"

// Skill and status values travel as packed words: bits 0 to 27 the value,
// bits 28 to 31 the management flag.
constexpr std::uint32_t PackedValue(std::int32_t entry) {
    return static_cast<std::uint32_t>(entry) & 0x0FFFFFFFu;
}
constexpr std::uint8_t PackedFlag(std::int32_t entry) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(entry) >> 28);
}

// Number of skills in a skill group: 21, 7, 10, 5 for the groups 0 to 3, 21 for any other.
std::uint8_t GetSkillCount(std::uint8_t type);
// Template identifier of fixed container n of a character, 0xFFFFFFFF for no such container.
std::uint32_t GetFixedContainerTemplateId(std::int32_t number);
// Whether two nationalities oppose each other; one above 2 opposes every nationality.
bool IsOpposingNationality(std::uint16_t a, std::uint16_t b);

// One skill group of one character. Skill indexes are one byte wide: the
// index operations take the caller's index modulo 256.
struct KQ_Skill : RecordOf<KQ_Skill> {
    std::uint8_t SkillType = 4;
    std::uint32_t PlayerID = 0xFFFFFFFF;
    std::vector<std::int32_t> SkillArray;

    KQ_Skill() { ResizeForType(SkillType); }

    // Resizes the entries to the group's skill count (new entries 0); the type stays.
    void ResizeForType(std::uint8_t type);
    // The value of entry n, 0xFFFFFFFF beyond the entries.
    std::uint32_t GetSkillValue(std::uint32_t n) const;
    // The management flag of entry n, 2 beyond the entries.
    std::uint8_t GetManagementFlag(std::uint32_t n) const;
    void CopySkillValues(std::vector<std::uint32_t>& out) const;

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_Skill]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(PlayerID) && w(SkillType) && w(SkillArray);
    }
    void DumpFields(record::Dumper& d) const;
};

// The address of one skill.
struct KQ_SkillIDPack : RecordOf<KQ_SkillIDPack> {
    std::uint8_t SkillType;
    std::uint16_t SkillIndex;

    KQ_SkillIDPack(std::uint8_t type, std::uint8_t index) : SkillType(type), SkillIndex(index) {}

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_SkillIDPack Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(SkillType, " >> SkillType  >> %u\n") && w(SkillIndex, " >> SkillIndex >> %u\n");
    }
};

// The status values of one character. A received total is kept as sent until
// the next SetStatusValue; the index operations take n modulo 256.
struct KQ_Status : RecordOf<KQ_Status> {
    std::uint32_t playerID = 0xFFFFFFFF;
    std::vector<std::int32_t> StatusArray = std::vector<std::int32_t>(3);
    std::uint32_t ToitalStatus = 0;

    // The value of entry n, 0 beyond the entries.
    std::uint32_t GetStatusValue(std::uint32_t n) const;
    // The management flag of entry n, 2 beyond the entries.
    std::uint8_t GetManagement(std::uint32_t n) const;
    // Replaces the value of entry n (its flag stays) and recomputes the total;
    // beyond the entries nothing changes.
    void SetStatusValue(std::uint32_t n, std::uint32_t value);
    // The sum of all values, modulo 2^32.
    std::uint32_t ComputeTotalStatus() const;
    void CopyStatusValues(std::vector<std::uint32_t>& out) const;

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_Status]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(playerID) && w(StatusArray) && w(ToitalStatus);
    }
    void DumpFields(record::Dumper& d) const;
};

// The full record of one character.
struct KQ_Player : RecordOf<KQ_Player> {
    static constexpr std::size_t kFixedContainerCount = 11;

    std::uint32_t userID = 0xFFFFFFFF;
    std::uint32_t playerID = 0xFFFFFFFF;
    std::uint8_t sex = 2;
    std::uint16_t nationality = 0;
    std::vector<std::uint32_t> Figure;
    std::int32_t RankPoint = 0;
    std::u16string name;
    std::uint32_t create_time = 0;
    // Entries 0 to 3 are counters, 4 the crime points, 5 the number of crimes.
    std::vector<std::int32_t> OptionInfo = std::vector<std::int32_t>(6);
    std::u16string OptionText;
    // Item identifiers of the fixed containers, by container number.
    std::vector<std::uint64_t> FixedContainerIDs = std::vector<std::uint64_t>(kFixedContainerCount);

    // Stores the value in entry n when there is one.
    void SetOptionInfo(std::uint32_t n, std::int32_t value);

    static constexpr record::DumpFrame kDump =
        record::Framed(">>>>>[KQ_Player::Dump]\n", "<<<<<[KQ_Player::Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(userID) && w(playerID) && w(sex) && w(nationality) && w(Figure) && w(RankPoint) && w(name) &&
               w(create_time) && w(OptionInfo) && w(OptionText) && w(FixedContainerIDs);
    }
    void DumpFields(record::Dumper& d) const;
};

// Name and faction of another player.
struct KQ_SimplePlayerInfo : RecordOf<KQ_SimplePlayerInfo> {
    std::uint32_t UserID = 0xFFFFFFFF;
    std::uint32_t PlayerID = 0xFFFFFFFF;
    std::uint16_t Nationality = 0;
    std::u16string Name;

    static constexpr record::DumpFrame kDump =
        record::Framed("[>>>>>KQ_SimplePlayerInfo::Dump]\n", "[<<<<<KQ_SimplePlayerInfo::Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(UserID) && w(PlayerID) && w(Nationality) && w(Name);
    }
    void DumpFields(record::Dumper& d) const;
};

// A character to create; the reply carries the created character.
struct KQ_CreatePlayerInfo : RecordOf<KQ_CreatePlayerInfo> {
    std::uint32_t userID = 0xFFFFFFFF;
    std::uint32_t createdPlayerID = 0xFFFFFFFF;
    std::uint64_t playerInstance = 0;
    std::uint16_t initialItemType = 0xFFFF;
    std::uint8_t sex = 2;
    std::uint16_t nationality = 0;
    std::uint16_t LocationID = 0xFFFF;
    std::vector<std::uint32_t> FIGURE;
    std::u16string name;
    KQ_Status Status;
    std::vector<KQ_Skill> SkillList;

    void SetInitialItemType(std::uint16_t type) { initialItemType = type; }

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_CreatePlayerInfo]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(userID, " >userID : %u\n") && w(createdPlayerID, " >created playerID : %u\n") &&
               w(playerInstance, " >player instance : %I64u\n") &&
               w(initialItemType, " >initial item type  : %u\n") && w(sex, " >sex : %u\n") &&
               w(nationality, " >nationality : %u\n") &&
               w(FIGURE, record::IndexedItems{" > figure size : %u\n", " > FIGURE[%d]   :  %d\n"}) &&
               w(name, " >name   : %s\n") && w(LocationID, " >LocationID    : %u\n") &&
               w(Status, " >Status\n") &&
               w(SkillList, record::IndexedItems{" >SkillList\n", " >>>> SkillID[%d]\n"});
    }
};

// One status change told by the server.
struct KQ_UpdateStatus : RecordOf<KQ_UpdateStatus> {
    std::uint8_t StatusIndex = 255;
    std::int32_t Increase = -1;
    bool IgnoreManagement = false;

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_UpdateStatus Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(StatusIndex, " >> Status Index    : %u\n") && w(Increase, " >> Increase      : %d\n") &&
               w(IgnoreManagement, " >> IgnoreManagement      : %d\n");
    }
};

// One skill change told by the server.
struct KQ_UpdateSkill : RecordOf<KQ_UpdateSkill> {
    std::uint8_t SkillType = 255;
    std::uint8_t SkillIndex = 255;
    std::int32_t Increase = -1;
    bool IgnoreManagement = false;

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_UpdateSkill Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(SkillType, " >> Skill Type  : %u\n") && w(SkillIndex, " >> Skill Index : %u\n") &&
               w(Increase, " >> Increase  : %d\n") && w(IgnoreManagement, " >> IgnoreManagement  : %d\n");
    }
};

// The server's notice of changed statuses and skills.
struct KQ_StatusUpdateNotify : RecordOf<KQ_StatusUpdateNotify> {
    std::uint32_t playerID = 0xFFFFFFFF;
    // Only the first entry is used.
    std::vector<std::int32_t> IncreaseRank{0};
    std::vector<KQ_UpdateStatus> UpdateStatusList;
    std::vector<KQ_UpdateSkill> UpdateSkillList;

    // The rank change; a received empty list means no change.
    std::int32_t GetIncreaseRank() const { return IncreaseRank.empty() ? 0 : IncreaseRank.front(); }
    const std::vector<KQ_UpdateStatus>& GetUpdateStatusList() const { return UpdateStatusList; }
    const std::vector<KQ_UpdateSkill>& GetUpdateSkillList() const { return UpdateSkillList; }

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_StatusUpdateNotify Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(playerID, " >> playerID = %u") && w(IncreaseRank) &&
               w.Line(" IncreaseRank = %d\n", GetIncreaseRank()) &&
               w(UpdateStatusList, record::Items{" >> UpdateStatusList\n", nullptr}) &&
               w(UpdateSkillList, record::Items{" >> UpdateSkillList\n", nullptr});
    }
};

// A request to set the management flags of statuses: Index[i] gets Mangement[i].
struct KQ_ChangeStatusManagement : RecordOf<KQ_ChangeStatusManagement> {
    std::uint32_t PlayerID = 0xFFFFFFFF;
    std::vector<std::uint8_t> Index;
    std::vector<std::uint8_t> Mangement;

    void AddEntry(std::uint8_t index, std::uint8_t management);

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_ChangeStatusManagement::Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(PlayerID) && w(Index) && w(Mangement);
    }
    void DumpFields(record::Dumper& d) const;
};

// A request to set the management flags of skills, by parallel lists.
struct KQ_ChangeSkillManagement : RecordOf<KQ_ChangeSkillManagement> {
    std::uint32_t PlayerID = 0xFFFFFFFF;
    std::vector<std::uint8_t> Type;
    std::vector<std::uint8_t> Index;
    std::vector<std::uint8_t> Mangement;

    void AddEntry(std::uint8_t type, std::uint8_t index, std::uint8_t management);

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_ChangeSkillManagement::Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(PlayerID) && w(Type) && w(Index) && w(Mangement);
    }
    void DumpFields(record::Dumper& d) const;
};

inline constexpr auto& WriteSkillFields = record::WriteFields<KQ_Skill>;
inline constexpr auto& ReadSkillFields = record::ReadFields<KQ_Skill>;
inline constexpr auto& WriteSkillIDPackFields = record::WriteFields<KQ_SkillIDPack>;
inline constexpr auto& ReadSkillIDPackFields = record::ReadFields<KQ_SkillIDPack>;
inline constexpr auto& WriteStatusFields = record::WriteFields<KQ_Status>;
inline constexpr auto& ReadStatusFields = record::ReadFields<KQ_Status>;
inline constexpr auto& WritePlayerFields = record::WriteFields<KQ_Player>;
inline constexpr auto& ReadPlayerFields = record::ReadFields<KQ_Player>;
inline constexpr auto& WriteSimplePlayerInfoFields = record::WriteFields<KQ_SimplePlayerInfo>;
inline constexpr auto& ReadSimplePlayerInfoFields = record::ReadFields<KQ_SimplePlayerInfo>;
inline constexpr auto& WriteCreatePlayerInfoFields = record::WriteFields<KQ_CreatePlayerInfo>;
inline constexpr auto& ReadCreatePlayerInfoFields = record::ReadFields<KQ_CreatePlayerInfo>;
inline constexpr auto& WriteUpdateStatusFields = record::WriteFields<KQ_UpdateStatus>;
inline constexpr auto& ReadUpdateStatusFields = record::ReadFields<KQ_UpdateStatus>;
inline constexpr auto& WriteUpdateSkillFields = record::WriteFields<KQ_UpdateSkill>;
inline constexpr auto& ReadUpdateSkillFields = record::ReadFields<KQ_UpdateSkill>;
inline constexpr auto& WriteStatusUpdateNotifyFields = record::WriteFields<KQ_StatusUpdateNotify>;
inline constexpr auto& ReadStatusUpdateNotifyFields = record::ReadFields<KQ_StatusUpdateNotify>;
inline constexpr auto& WriteChangeStatusManagementFields = record::WriteFields<KQ_ChangeStatusManagement>;
inline constexpr auto& ReadChangeStatusManagementFields = record::ReadFields<KQ_ChangeStatusManagement>;
inline constexpr auto& WriteChangeSkillManagementFields = record::WriteFields<KQ_ChangeSkillManagement>;
inline constexpr auto& ReadChangeSkillManagementFields = record::ReadFields<KQ_ChangeSkillManagement>;

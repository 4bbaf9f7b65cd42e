#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/MessageRecord.h"
#include "serial/FieldCodecs.h"

// Teams (parties of players) and the requests that change them; they travel
// on the communication-server connection.

// One team member.
struct KQ_TeamPlayerInfo : RecordOf<KQ_TeamPlayerInfo> {
    std::uint32_t PlayerID = 0xFFFFFFFF;
    std::uint32_t TeamID = 0xFFFFFFFF;
    std::uint32_t LastCreateTime = 0;
    std::u16string PlayerName;
    std::uint8_t Sex = 2;
    std::uint8_t Rank = 0;

    void SetPlayerID(std::uint32_t id) { PlayerID = id; }
    void SetTeamID(std::uint32_t id) { TeamID = id; }
    void SetLastCreateTime(std::uint32_t time) { LastCreateTime = time; }
    void SetPlayerName(const std::u16string& name) { PlayerName = name; }
    std::uint8_t GetSex() const { return Sex; }
    void SetSex(std::uint8_t sex) { Sex = sex; }
    std::uint8_t GetRank() const { return Rank; }
    void SetRank(std::uint8_t rank) { Rank = rank; }

    static constexpr record::DumpFrame kDump =
        record::Framed(">>>>> KQ_TeamPlayerInfo::Dump\n", "<<<<< KQ_TeamPlayerInfo::Dump\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(PlayerID, ">> PlayerID = %u\n") && w(TeamID, ">> TeamID = %u\n") &&
               w(LastCreateTime, ">> LastCreateTime = %u\n") &&
               w.Line(">> PlayerNameLength = %u\n", static_cast<std::uint32_t>(PlayerName.size())) &&
               w(PlayerName, ">> PlayerName = %s\n") && w(Sex, ">> Sex = %u\n") && w(Rank, ">> Rank = %u\n");
    }
};

// A list of team members.
struct KQ_TeamPlayerInfoList : RecordOf<KQ_TeamPlayerInfoList> {
    std::vector<KQ_TeamPlayerInfo> List;

    static constexpr record::DumpFrame kDump =
        record::Framed(">>>>> KQ_TeamPlayerInfoList::Dump\n", "<<<<< KQ_TeamPlayerInfoList::Dump\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(List, record::IndexedItems{">> ListSize = %u\n", ">>>> List[%d]\n"});
    }
};

// One team with its members.
struct KQ_TeamInfo : RecordOf<KQ_TeamInfo> {
    std::uint32_t TeamID = 0xFFFFFFFF;
    std::uint32_t CreateTime = 0;
    std::uint32_t TeamLeaderID = 0xFFFFFFFF;
    std::u16string Name;
    KQ_TeamPlayerInfoList MemberList;

    KQ_TeamPlayerInfoList& GetMemberList() { return MemberList; }
    const KQ_TeamPlayerInfoList& GetMemberList() const { return MemberList; }
    void SetMemberList(const KQ_TeamPlayerInfoList& members) { MemberList = members; }

    static constexpr record::DumpFrame kDump =
        record::Framed(">>>>> KQ_TeamInfo::Dump\n", "<<<<< KQ_TeamInfo::Dump\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(TeamID, ">> TeamID = %u\n") && w(CreateTime, ">> CreateTime = %u\n") &&
               w(TeamLeaderID, ">> TeamLeaderID = %u\n") &&
               w.Line(" >> NameLength : %u\n", static_cast<std::uint32_t>(Name.size())) &&
               w(Name, " >> Name : %s\n") &&
               // The members print one by one; the list's own dump frame is not printed.
               w(MemberList.List, record::IndexedItems{">> MemberList Size = %u\n", ">>>> Member[%d]\n"});
    }
};

// Creates a team; the name travels before the leader.
struct KQ_RequestCreateTeam : RecordOf<KQ_RequestCreateTeam> {
    std::u16string TeamName;
    std::uint32_t TeamLeaderID = 0xFFFFFFFF;

    void SetTeamName(const std::u16string& name) { TeamName = name; }
    void SetTeamLeaderID(std::uint32_t id) { TeamLeaderID = id; }

    static constexpr record::DumpFrame kDump =
        record::Framed(">>>>> KQ_RequestCreateTeam::Dump\n", "<<<<< KQ_RequestCreateTeam::Dump\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(TeamName, ">> TeamName = %s\n") && w(TeamLeaderID, ">> TeamLeaderID = %u\n");
    }
};

// The leader adds a player to a team.
struct KQ_RequestAddTeamMember : RecordOf<KQ_RequestAddTeamMember> {
    std::uint32_t TeamLeaderID = 0xFFFFFFFF;
    std::uint32_t AddPlayerID = 0xFFFFFFFF;
    std::uint32_t TeamID = 0xFFFFFFFF;

    void SetTeamLeaderID(std::uint32_t id) { TeamLeaderID = id; }
    void SetAddPlayerID(std::uint32_t id) { AddPlayerID = id; }
    void SetTeamID(std::uint32_t id) { TeamID = id; }

    static constexpr record::DumpFrame kDump =
        record::Framed(">>>>> KQ_RequestAddTeamMember::Dump\n", "<<<<< KQ_RequestAddTeamMember::Dump\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteU32Triple, ReadU32Triple, TeamLeaderID, AddPlayerID, TeamID) &&
               w.Line(">> TeamLeaderID = %u\n", TeamLeaderID) &&
               w.Line(">> AddPlayerID = %u\n", AddPlayerID) && w.Line(">> TeamID = %u\n", TeamID);
    }
};

// The leader removes a player from a team; with only the leader and the team
// set it also dissolves the team.
struct KQ_RequestDismissTeamMember : RecordOf<KQ_RequestDismissTeamMember> {
    std::uint32_t TeamLeaderID = 0xFFFFFFFF;
    std::uint32_t DismissPlayerID = 0xFFFFFFFF;
    std::uint32_t TeamID = 0xFFFFFFFF;

    void SetTeamLeaderID(std::uint32_t id) { TeamLeaderID = id; }
    void SetDismissPlayerID(std::uint32_t id) { DismissPlayerID = id; }
    void SetTeamID(std::uint32_t id) { TeamID = id; }

    static constexpr record::DumpFrame kDump = record::Framed(">>>>> KQ_RequestDismissTeamMember::Dump\n",
                                                              "<<<<< KQ_RequestDismissTeamMember::Dump\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteU32Triple, ReadU32Triple, TeamLeaderID, DismissPlayerID, TeamID) &&
               w.Line(">> TeamLeaderID = %u\n", TeamLeaderID) &&
               w.Line(">> DismissPlayerID = %u\n", DismissPlayerID) && w.Line(">> TeamID = %u\n", TeamID);
    }
};

// A player leaves a team.
struct KQ_RequestLeaveTeam : RecordOf<KQ_RequestLeaveTeam> {
    std::uint32_t LeavePlayerID = 0xFFFFFFFF;
    std::uint32_t TeamID = 0xFFFFFFFF;

    void SetLeavePlayerID(std::uint32_t id) { LeavePlayerID = id; }
    void SetTeamID(std::uint32_t id) { TeamID = id; }

    static constexpr record::DumpFrame kDump =
        record::Framed(">>>>> KQ_RequestLeaveTeam::Dump\n", "<<<<< KQ_RequestLeaveTeam::Dump\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteU32Pair, ReadU32Pair, LeavePlayerID, TeamID) &&
               w.Line(">> LeavePlayerID = %u\n", LeavePlayerID) && w.Line(">> TeamID = %u\n", TeamID);
    }
};

inline constexpr auto& WriteTeamPlayerInfoFields = record::WriteFields<KQ_TeamPlayerInfo>;
inline constexpr auto& ReadTeamPlayerInfoFields = record::ReadFields<KQ_TeamPlayerInfo>;
inline constexpr auto& ReadTeamPlayerInfoSequence = record::ReadFields<std::vector<KQ_TeamPlayerInfo>>;
inline constexpr auto& WriteTeamPlayerInfoListFields = record::WriteFields<KQ_TeamPlayerInfoList>;
inline constexpr auto& ReadTeamPlayerInfoListFields = record::ReadFields<KQ_TeamPlayerInfoList>;
inline constexpr auto& WriteTeamInfoFields = record::WriteFields<KQ_TeamInfo>;
inline constexpr auto& ReadTeamInfoFields = record::ReadFields<KQ_TeamInfo>;
inline constexpr auto& WriteRequestCreateTeamFields = record::WriteFields<KQ_RequestCreateTeam>;
inline constexpr auto& ReadRequestCreateTeamFields = record::ReadFields<KQ_RequestCreateTeam>;

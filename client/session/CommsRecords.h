#pragma once
// The bodies of the communication-server messages that are not protocol records of the game server.
#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/LoginRecords.h"
#include "client/protocol/MessageRecord.h"

// Request 1.
struct CommsLoginRequest : RecordOf<CommsLoginRequest> {
    std::uint32_t playerId = 0xFFFFFFFF;
    std::u16string playerName;
    std::uint32_t reserved = 0xFFFFFFFF;

    static constexpr record::DumpFrame kDump = record::Bracket("[CommsLoginRequest]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(playerId) && w(playerName) && w(reserved);
    }
};

// Requests 2 (logout), 4 (status) and 6 (keep-alive).
struct CommsIdValue : RecordOf<CommsIdValue> {
    std::uint32_t playerId = 0xFFFFFFFF;
    std::uint32_t value = 0;

    static constexpr record::DumpFrame kDump = record::Bracket("[CommsIdValue]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(playerId) && w(value);
    }
};

// Request 5 and notice 0x8005. Kind 0 ordinary, 1 alliance, 2 team.
struct CommsChatLine : RecordOf<CommsChatLine> {
    std::uint32_t sender = 0xFFFFFFFF;
    std::u16string text;
    std::int32_t kind = 0;
    std::vector<std::uint32_t> recipients;

    static constexpr record::DumpFrame kDump = record::Bracket("[CommsChatLine]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(sender) && w(text) && w(kind) && w(recipients);
    }
};

// Notice 0x8001. Value 2 is 0xFFFFFFFF when the login was refused; value 4 the player's team.
struct CommsLoginNotice : RecordOf<CommsLoginNotice> {
    std::u16string name = u"----";
    std::uint32_t value1 = 0xFFFFFFFF;
    std::uint32_t value2 = 0xFFFFFFFF;
    std::uint32_t value3 = 0xFFFFFFFF;
    std::uint32_t value4 = 0xFFFFFFFF;
    std::uint8_t sex = 2;
    std::uint8_t rank = 0;

    static constexpr record::DumpFrame kDump = record::Bracket("[CommsLoginNotice]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(name) && w(value1) && w(value2) && w(value3) && w(value4) && w(sex) && w(rank);
    }
};

// Notices 0x8002 (logout) and 0x8004 (a player's status).
struct comms_result : RecordOf<comms_result> {
    std::uint32_t result = 0xFFFFFFFF;
    std::uint32_t playerId = 0xFFFFFFFF;
    std::uint32_t value = 0xFFFFFFFF;

    static constexpr record::DumpFrame kDump = record::Bracket("[comms_result]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(result) && w(playerId) && w(value);
    }
};

struct CommsListEntry : RecordOf<CommsListEntry> {
    std::int32_t signedValue = -1;
    std::uint32_t value = 0xFFFFFFFF;
    std::u16string name;
    std::uint32_t lastValue = 0xFFFFFFFF;

    static constexpr record::DumpFrame kDump = record::Bracket("[CommsListEntry]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(signedValue) && w(value) && w(name) && w(lastValue);
    }
};

// Notice 0x8003.
struct CommsListNotice : RecordOf<CommsListNotice> {
    std::uint32_t value = 0xFFFFFFFF;
    std::vector<CommsListEntry> entries;

    static constexpr record::DumpFrame kDump = record::Bracket("[CommsListNotice]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(value) && w(entries);
    }
};

// Notice 0x8008, the answer to request 0xA; result 2 when the name is valid.
struct CommsPlayerName : RecordOf<CommsPlayerName> {
    std::u16string playerName = u"----";
    std::uint32_t playerId = 0xFFFFFFFF;
    std::uint16_t result = 1;

    static constexpr record::DumpFrame kDump = record::Bracket("[CommsPlayerName]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(playerName) && w(playerId) && w(result);
    }
};

struct CommsStatusEntry : RecordOf<CommsStatusEntry> {
    std::uint32_t playerId = 0xFFFFFFFF;
    std::int32_t status = 0;

    static constexpr record::DumpFrame kDump = record::Bracket("[CommsStatusEntry]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(playerId) && w(status);
    }
};

// Notices 0x8009 and 0x800A.
struct CommsStatusList : RecordOf<CommsStatusList> {
    std::vector<CommsStatusEntry> entries;

    static constexpr record::DumpFrame kDump = record::Bracket("[CommsStatusList]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(entries);
    }
};

// The inner record of a team invitation, relayed to the invited player as 0x90007.
struct CommsTeamInvitation : RecordOf<CommsTeamInvitation> {
    std::u16string teamName = u"----";
    std::uint32_t teamId = 0xFFFFFFFF;
    std::uint32_t invitingPlayerId = 0xFFFFFFFF;

    static constexpr record::DumpFrame kDump = record::Bracket("[CommsTeamInvitation]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(teamName) && w(teamId) && w(invitingPlayerId);
    }
};

// Notices 0xA8001 to 0xA8003, and 0xA8000 as CmsResultCreateTeam: a result with the team's name.
struct CmsResult : RecordOf<CmsResult> {
    KQ_ResultMsg result;
    std::u16string teamName;

    static constexpr record::DumpFrame kDump = record::Bracket("[CmsResult]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(result) && w(teamName);
    }
};
using CmsResultCreateTeam = CmsResult;

// The dumps the connection writes to the standard output whatever the dump switch says.
void DumpCommsResult(const comms_result& record);
void DumpCmsResult(const CmsResult& record);
void DumpCmsResultCreateTeam(const CmsResult& record);

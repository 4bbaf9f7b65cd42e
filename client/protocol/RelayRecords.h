#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/MessageRecord.h"
#include "serial/FieldCodecs.h"

// A relayed message is one buffer: the relay header's fields, then the body
// record's fields from the next byte on (each written with its field writer).

// Relay header addressed to a list of players.
struct KQ_SendPlayerIDList : RecordOf<KQ_SendPlayerIDList> {
    std::uint32_t MessageId = 0xFFFFFFFF;
    std::vector<std::uint32_t> PlayerIDList;

    static constexpr record::DumpFrame kDump = record::Framed("+[ KQ_SendPlayerIDList ] Dump call start\n",
                                                              "+[ KQ_SendPlayerIDList ] Dump call End\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteSendPlayerIDListFields, ReadSendPlayerIDListFields, MessageId, PlayerIDList);
    }
    void DumpFields(record::Dumper& d) const {
        d(MessageId, " MessageId     : %u\n");
        d(PlayerIDList, record::IndexedItems{" PlayerIDList  : %d \n", " PlayerID[%d] : %d \n"});
    }
};

// Relay header addressed to everybody inside a sphere; the sphere travels first.
struct KQ_SendWithSphere : RecordOf<KQ_SendWithSphere> {
    KQ_SearchArea_Sphere Sphere;
    std::uint32_t MessageId;

    KQ_SendWithSphere(std::uint32_t messageId, const KQ_SearchArea_Sphere& sphere)
        : Sphere(sphere), MessageId(messageId) {}

    static constexpr record::DumpFrame kDump =
        record::Framed("+[ KQ_SendWithSphere ] Dump start\n", "+[ KQ_SendWithSphere ] Dump end\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(Sphere, "") && w(MessageId, " >> MessageId     : %u\n");
    }
};

// A report the client sends to the game server.
struct KQ_Error : RecordOf<KQ_Error> {
    std::uint32_t error_level;
    std::string error_string;

    KQ_Error(std::uint32_t level, const std::string& text) : error_level(level), error_string(text) {}

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_Error Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(error_level, " >> error_level     : %u\n") && w(error_string, " >> error_string    : %s\n");
    }
};

inline constexpr auto& WriteSendWithSphereFields = record::WriteFields<KQ_SendWithSphere>;
inline constexpr auto& ReadSendWithSphereFields = record::ReadFields<KQ_SendWithSphere>;
inline constexpr auto& WriteErrorFields = record::WriteFields<KQ_Error>;
inline constexpr auto& ReadErrorFields = record::ReadFields<KQ_Error>;

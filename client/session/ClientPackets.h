#pragma once

#include <cstdint>

#include "client/protocol/ItemViewRecords.h"
#include "client/protocol/LoginRecords.h"
#include "client/protocol/MessageRecord.h"

// Records that one client sends another through the server's relays.

// A client-to-client message: its own code and who sent it.
struct KQC_ClientPacket : RecordOf<KQC_ClientPacket> {
    std::int32_t ClientMsgId = -1;
    KQ_PlayerCID sender;

    KQC_ClientPacket() = default;
    KQC_ClientPacket(std::int32_t clientMsgId, const KQ_PlayerCID& cid)
        : ClientMsgId(clientMsgId), sender(cid) {}

    static constexpr record::DumpFrame kDump =
        record::Banner("------------- KQC_ClientPacket -------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(ClientMsgId, "ClientMsgId             : %d\n") && w(sender, "");
    }
};

// What the own character is doing, told to the players nearby.
struct KQC_ActionPacket : RecordOf<KQC_ActionPacket, KQC_ClientPacket> {
    std::int32_t AcitonStatus = -1;
    std::int32_t ActionID = -1;

    KQC_ActionPacket() = default;
    KQC_ActionPacket(std::int32_t clientMsgId, const KQ_PlayerCID& cid, std::int32_t status,
                     std::int32_t action)
        : AcitonStatus(status), ActionID(action) {
        ClientMsgId = clientMsgId;
        sender = cid;
    }

    static constexpr record::DumpFrame kDump =
        record::Banner("------------- KQC_ActionPacket -------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(static_cast<KQC_ClientPacket&>(*this)) && w(AcitonStatus) && w(ActionID);
    }
    void DumpFields(record::Dumper& d) const {
        RecordOf<KQC_ClientPacket>::Dump();  // the base's own dump, not this record's again
        d(AcitonStatus, "AcitonStatus            : %d\n");
        d(ActionID, "ActionID                : %d\n");
    }
};

// The item one trader offers another.
struct KQ_SendTargetSwapItem : RecordOf<KQ_SendTargetSwapItem> {
    std::uint32_t sourcePlayerID = 0xFFFFFFFF;
    std::uint32_t targetPlayerID = 0xFFFFFFFF;
    KQ_ClientSimpleItem item;

    static constexpr record::DumpFrame kDump =
        record::Bracket("++++++++++++++ KQ_SendTargetSwapItem Dump ++++++++++++++ \n");
    template <class Walk>
    bool Fields(Walk& w) {
        // Both ids print under the same label.
        return w(sourcePlayerID, "TargetTemplateID      : %d\n") &&
               w(targetPlayerID, "TargetTemplateID      : %d\n") && w(item, "");
    }
};

// The order that moves another player by force. Only the order travels, not the client-packet part.
struct KQC_CompulsionMove : RecordOf<KQC_CompulsionMove, KQC_ClientPacket> {
    struct Coordinate {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t z = 0;
    };
    // Filled by Deserialize; the default keeps a record that was never read recognisable.
    std::uint32_t SrcPlayerID = 0xFFFFFFFF;
    Coordinate Coord;

    KQC_CompulsionMove() = default;
    KQC_CompulsionMove(std::uint32_t srcPlayerID, std::int32_t x, std::int32_t y, std::int32_t z)
        : SrcPlayerID(srcPlayerID), Coord{x, y, z} {}

    static constexpr record::DumpFrame kDump =
        record::Banner("++++++++++++++ KQC_CompulsionMove Dump ++++++++++++++ \n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(SrcPlayerID, "SrcPlayerID      : %d\n") && w(Coord.x, "x : %d\n") &&
               w(Coord.y, "y : %d\n") && w(Coord.z, "z : %d\n");
    }
};

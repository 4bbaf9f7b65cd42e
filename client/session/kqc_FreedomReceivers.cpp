/*
 * Takes received messages off the connections' queues into the caller's records. Most receivers
 * are generated by macro and go through Take; the others also keep login data for the senders,
 * store the game server's address, decode a raw payload or log a refusal. A true result says that
 * the message arrived, not that the server agreed, so callers must look at the result code in the
 * record.
 */
#include <type_traits>

#include "client/session/kqc_Freedom.h"
#include "serial/DumpPrint.h"
#include "serial/serializer.h"

template <class M>
bool kqc_Freedom::Take(typename M::Record& record) {
    GameServerConnection& connection = *connections_[M::connection];
    bool taken;
    // A serialbuffer record gets the undecoded payload; other record types are decoded by
    // ReceiveRecord.
    if constexpr (std::is_same_v<typename M::Record, serialbuffer>) {
        taken = connection.ReceiveRaw(M::id, record);
    } else {
        taken = connection.ReceiveRecord(M::id, record) == ReceiveResult::Taken;
    }
    if (!taken) DumpPrint("-[ kqc_Freedom::%s ] can't receive data.\n", M::name);
    return taken;
}

#define KQC_DEFINE_RECEIVER(message, id, connection, Record) \
    bool kqc_Freedom::message(Record& record) { return Take<msg::message>(record); }
KQC_COMMON_NOTIFY_MESSAGES(KQC_DEFINE_RECEIVER)
#undef KQC_DEFINE_RECEIVER

// The four receivers below store what the session keeps, or read their payload themselves.

bool kqc_Freedom::NotifySystemLogin(LS_SysTicketPacket& reply) {
    using M = msg::NotifySystemLogin;
    if (connections_[M::connection]->ReceiveRecord(M::id, reply) != ReceiveResult::Taken) return false;
    // Only result 1 changes the session. The ticket and user id kept here go into later requests,
    // so this reply must be taken before they are sent.
    if (reply._result == 1) {
        ticket_ = static_cast<std::int32_t>(reply._ticket);
        userId_ = reply._user_id;
        accountStatus_ = static_cast<std::int32_t>(reply._account_status);
    }
    return true;
}

bool kqc_Freedom::NotifyReserveGameServer(LS_ConnectGameFEInfo& reply) {
    using M = msg::NotifyReserveGameServer;
    if (connections_[M::connection]->ReceiveRecord(M::id, reply) != ReceiveResult::Taken) return false;
    if (reply._result == 1) {
        GameServerConnection& game = *connections_[kGameServer];
        // The connect thread works on this connection under the same lock. Only the address is
        // stored; no connect is ordered.
        std::lock_guard guard(game.Lock());
        game.SetAddress(reply._ip, static_cast<std::int16_t>(reply._port));
    }
    return true;
}

bool kqc_Freedom::NotifyAccountPacketBuff(std::vector<std::uint16_t>& values) {
    using M = msg::NotifyAccountPacketBuff;
    serialbuffer payload;
    if (!connections_[M::connection]->ReceiveRaw(M::id, payload)) return false;
    values.clear();
    serializer in;
    in.BeginRead(payload);
    std::uint32_t count = 0;
    // A payload that ends early still counts as received: the list holds what was there.
    if (in.ReadCount(count)) {
        // The count comes from the payload, so the list grows value by value: a count of 5 with
        // two values present yields two.
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint16_t value = 0;
            if (!in.ReadUInt16(value)) break;
            values.push_back(value);
        }
    }
    in.End();
    return true;
}

bool kqc_Freedom::NotifyLoginGameFE(KQ_ResultMsg& result) {
    using M = msg::NotifyLoginGameFE;
    if (connections_[M::connection]->ReceiveRecord(M::id, result) != ReceiveResult::Taken) {
        DumpPrint("-[ kqc_Freedom::NotifyLoginGameFE ] GetData error\n");
        return false;
    }
    // A code other than 2 is logged but still returns true.
    if (result.resultCode != 2) DumpPrint("-[ KQC_Vuduvev::NotifyLoginGameFE ] authorization error\n");
    return true;
}

#include "client/session/kqc_Freedom.h"
#include "serial/DumpPrint.h"
#include "serial/serializer.h"

bool kqc_Freedom::TakeRecord(const char* receiver, int connection, std::uint32_t id, MessageRecord& record) {
    if (connections_[connection]->ReceiveRecord(id, record) == ReceiveResult::Taken) return true;
    DumpPrint("-[ kqc_Freedom::%s ] can't receive data.\n", receiver);
    return false;
}

bool kqc_Freedom::TakeRaw(const char* receiver, int connection, std::uint32_t id, serialbuffer& buffer) {
    if (connections_[connection]->ReceiveRaw(id, buffer)) return true;
    DumpPrint("-[ kqc_Freedom::%s ] can't receive data.\n", receiver);
    return false;
}

#define KQC_DEFINE_RECORD_RECEIVER(name, id, connection) \
    bool kqc_Freedom::name(MessageRecord& record) { return TakeRecord(#name, connection, id, record); }
#define KQC_DEFINE_RAW_RECEIVER(name, id, connection) \
    bool kqc_Freedom::name(serialbuffer& buffer) { return TakeRaw(#name, connection, id, buffer); }
KQC_FREEDOM_RECORD_RECEIVERS(KQC_DEFINE_RECORD_RECEIVER)
KQC_FREEDOM_RAW_RECEIVERS(KQC_DEFINE_RAW_RECEIVER)
#undef KQC_DEFINE_RECORD_RECEIVER
#undef KQC_DEFINE_RAW_RECEIVER

// The four receivers below store what the session keeps, or read their payload themselves.

bool kqc_Freedom::NotifySystemLogin(MessageRecord& reply) {
    if (connections_[kLoginServer]->ReceiveRecord(0x38000, reply) != ReceiveResult::Taken) return false;
    if (const auto* ticket = dynamic_cast<const LS_SysTicketPacket*>(&reply);
        ticket && ticket->_result == 1) {
        ticket_ = static_cast<std::int32_t>(ticket->_ticket);
        userId_ = ticket->_user_id;
        accountStatus_ = static_cast<std::int32_t>(ticket->_account_status);
    }
    return true;
}

bool kqc_Freedom::NotifyReserveGameServer(MessageRecord& reply) {
    if (connections_[kLoginServer]->ReceiveRecord(0x38005, reply) != ReceiveResult::Taken) return false;
    if (const auto* info = dynamic_cast<const LS_ConnectGameFEInfo*>(&reply); info && info->_result == 1) {
        GameServerConnection& game = *connections_[kGameServer];
        std::lock_guard guard(game.Lock());
        game.SetAddress(info->_ip, static_cast<std::int16_t>(info->_port));
    }
    return true;
}

bool kqc_Freedom::NotifyAccountPacketBuff(std::vector<std::uint16_t>& values) {
    serialbuffer payload;
    if (!connections_[kLoginServer]->ReceiveRaw(0x38013, payload)) return false;
    values.clear();
    serializer in;
    in.BeginRead(payload);
    std::uint32_t count = 0;
    // A payload that ends early still counts as received: the list holds what was there.
    if (in.ReadCount(count)) {
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint16_t value = 0;
            if (!in.ReadUInt16(value)) break;
            values.push_back(value);
        }
    }
    in.End();
    return true;
}

bool kqc_Freedom::NotifyLoginGameFE(MessageRecord& result) {
    if (connections_[kGameServer]->ReceiveRecord(0x8041, result) != ReceiveResult::Taken) {
        DumpPrint("-[ kqc_Freedom::NotifyLoginGameFE ] GetData error\n");
        return false;
    }
    if (const auto* message = dynamic_cast<const KQ_ResultMsg*>(&result);
        message && message->resultCode != 2) {
        DumpPrint("-[ KQC_Vuduvev::NotifyLoginGameFE ] authorization error\n");
    }
    return true;
}

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/MessageRecord.h"
#include "client/protocol/TerrainClusterBattleRecords.h"
#include "serial/FieldCodecs.h"

// Tickets travel as they are but never show in a dump: record::Secret prints the mask.

// The system login request; the password travels only enciphered, in _passkey.
struct LS_SysLoginPacket : RecordOf<LS_SysLoginPacket> {
    std::u16string _account_name;
    std::uint32_t _version = 0;
    std::vector<std::uint8_t> _passkey;

    // Enciphers the password with the account name as the key (both taken as
    // their 16-bit characters and a terminating zero). False, with _passkey
    // unchanged, when either is empty or the cipher refuses the key.
    bool SetPassword(const std::u16string& password);

    static constexpr record::DumpFrame kDump =
        record::Framed("------------- LS_SysLoginPacket begin -------------\n",
                       "------------- LS_SysLoginPacket end -------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_account_name, " > _account_name          : %s\n") &&
               w(_version, " > _version               : %d(0x%x)\n") && w(_passkey);
    }
};

// The login server's answer to the system login.
struct LS_SysTicketPacket : RecordOf<LS_SysTicketPacket> {
    std::uint32_t _result = 0;
    std::uint32_t _ticket = 0;
    std::uint32_t _user_id = 0;
    std::uint32_t _account_status = 0;

    static constexpr record::DumpFrame kDump =
        record::Framed("------------- LS_SysTicketPacket begin -------------\n",
                       "------------- LS_SysTicketPacket end -------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteFourUInt32Fields, ReadFourUInt32Fields, _result, _ticket, _user_id,
                       _account_status);
    }
    void DumpFields(record::Dumper& d) const {
        d(_result, " > _result          : %d\n");
        d(_ticket, record::Secret{" > _ticket          : %d\n"});
        d.Text("\n");
        d(_user_id, " > _user_id         : %u(0x%x)\n");
        d(_account_status, " > _account_status        : %d\n");
    }
};

// The identity pack that goes with the reservation of a game server.
struct LS_IDPacket : RecordOf<LS_IDPacket> {
    std::uint32_t _ticket = 0;
    std::uint32_t _user_id = 0;
    std::uint32_t _player_id = 0;
    std::uint16_t _cluster_id = 0;
    std::uint16_t _machine_id = 0;
    std::vector<std::int32_t> _values;

    static constexpr record::DumpFrame kDump = record::Framed(
        "------------- LS_IDPacket begin -------------\n", "------------- LS_IDPacket end -------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_ticket, record::Secret{" > _ticket          : %d\n"}) && w.Text("\n") &&
               w(_user_id, " > _user_id         : %u(0x%x)\n") &&
               w(_player_id, " > _player_id       : %u(0x%x)\n") &&
               w(_cluster_id, " > _cluster_id      : %u(0x%x)\n") &&
               w(_machine_id, " > _machine_id      : %u(0x%x)\n") &&
               w(_values, record::IndexedItems{nullptr, " > _values[%d]       : %d(0x%x)\n"});
    }
};

// Where to connect to the game front end.
struct LS_ConnectGameFEInfo : RecordOf<LS_ConnectGameFEInfo> {
    std::int32_t _result = 0;
    std::string _ip;
    std::uint16_t _port = 0;
    std::int32_t _count = 0;

    static constexpr record::DumpFrame kDump =
        record::Framed("------------- LS_ConnectGameFEInfo begin -------------\n",
                       "------------- LS_ConnectGameFEInfo end -------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_result, " > _result      : %d\n") && w(_ip, " > _ip          : %s\n") &&
               w(_port, " > _port        : %d\n") && w(_count, " > _count       : %d\n");
    }
};

// The game server's login ticket for a player.
struct KQ_LoginTicket : RecordOf<KQ_LoginTicket> {
    std::uint16_t section = 0;
    std::uint16_t code = 0;
    std::uint32_t playerID = 0xFFFFFFFF;
    std::uint32_t Ticket = 0xFFFFFFFF;
    std::uint32_t Status = 0;
    std::u16string Name;
    std::uint16_t Nationality = 0;
    std::string IP;

    static constexpr record::DumpFrame kDump =
        record::Banner("------------------- KQ_LoginTicket -------------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(section, "section : %u\n") && w(code, "code : %u\n") && w(playerID, "playerID    : %u") &&
               w(Ticket, record::Secret{"Ticket         : %u"}) && w.Text("\n") &&
               w(Status, "Status       : %x\n") && w(Name, "Name         : %s\n") &&
               w(Nationality, "Nationality  : %u\n") && w(IP, "IP            : %s\n");
    }
};

// A player's logout.
struct KQ_LogoutMsg : RecordOf<KQ_LogoutMsg> {
    std::uint32_t playerID = 0xFFFFFFFF;
    std::int32_t section = 0;
    std::uint32_t ticket = 0xFFFFFFFF;
    std::u16string Name;
    std::uint16_t Nationality = 0;
    std::string IP;

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_LogoutMsg]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(playerID, "playerID :   %u\n") && w(section, "section :   %d\n") &&
               w(ticket, record::Secret{"ticket         : %u"}) && w(Name, "Name         : %s\n") &&
               w(Nationality, "Nationality  : %u\n") && w(IP, "IP           : %s\n") && w.Text("\n");
    }
};

// How many players a cluster and the whole world hold.
struct KQ_LoginPlayerNumInfo : RecordOf<KQ_LoginPlayerNumInfo> {
    std::uint16_t code = 1;
    std::uint16_t clusterID = 0xFFFF;
    std::uint32_t clusterPlayerNum = 0;
    std::uint32_t clusterMaxPlayerNum = 0;
    std::uint32_t clusterQueuePlayerNum = 0;
    std::uint32_t worldPlayerNum = 0;
    std::uint32_t worldMaxPlayerNum = 0;
    std::uint32_t worldQueuePlayerNum = 0;

    static constexpr record::DumpFrame kDump =
        record::Framed(">>>>> [KQ_LoginPlayerNumInfo::Dump]\n", "<<<<< [KQ_LoginPlayerNumInfo::Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(code, " >> code = %u\n") && w(clusterID, " >> clusterID = %u\n") &&
               w(clusterPlayerNum, " >> cluster player num = %u\n") &&
               w(clusterMaxPlayerNum, " >> cluster max player num = %u\n") &&
               w(clusterQueuePlayerNum, " >> cluster queue player num = %u\n") &&
               w(worldPlayerNum, " >> world player num = %u\n") &&
               w(worldMaxPlayerNum, " >> world max player num = %u\n") &&
               w(worldQueuePlayerNum, " >> world queue player num = %u\n");
    }
};

// Asks to reserve a place on another game front end.
struct KQ_ReserveGameFE : RecordOf<KQ_ReserveGameFE> {
    std::uint32_t Ticket;
    std::uint32_t PlayerID;
    std::uint16_t DstClusterID;

    KQ_ReserveGameFE(std::uint32_t ticket, std::uint32_t playerID, std::uint16_t dstClusterID)
        : Ticket(ticket), PlayerID(playerID), DstClusterID(dstClusterID) {}

    static constexpr record::DumpFrame kDump =
        record::Framed(">>>>> [KQ_ReserveGameFE::Dump]\n", "<<<<< [KQ_ReserveGameFE::Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(Ticket, record::Secret{" >> Ticket = %u\n"}) && w(PlayerID, " >> PlayerID = %u\n") &&
               w(DstClusterID, " >> DstClusterID = %u\n");
    }
};

// The answer to KQ_ReserveGameFE.
struct KQ_ReserveGameFEResult : RecordOf<KQ_ReserveGameFEResult> {
    std::uint16_t Code = 1;
    std::uint32_t PlayerID = 0xFFFFFFFF;
    std::uint16_t DstClusterID = 0xFFFF;
    std::uint16_t ReservedDstMahcineID = 0xFFFF;
    std::string DstMachineIP;
    std::uint16_t DstMachinePort = 0;

    static constexpr record::DumpFrame kDump =
        record::Framed(">>>>> [KQ_ReserveGameFEResult::Dump]\n", "<<<<< [KQ_ReserveGameFEResult::Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(Code, " >> Code = %d\n") && w(PlayerID, " >> PlayerID = %u\n") &&
               w(DstClusterID, " >> DstClusterID = %u\n") &&
               w(ReservedDstMahcineID, " >> ReservedDstMahcineID = %u\n") &&
               w(DstMachineIP, " >> DstMachineIP = %s\n") && w(DstMachinePort, " >> DstMachinePort = %u\n");
    }
};

// A player's full connection identity.
struct KQ_PlayerCID : RecordOf<KQ_PlayerCID> {
    std::uint32_t userID = 0xFFFFFFFF;
    std::uint32_t playerID = 0xFFFFFFFF;
    KQ_Cluster Cluster;

    KQ_PlayerCID() = default;
    KQ_PlayerCID(std::uint32_t player, std::uint32_t user, const KQ_Cluster& cluster)
        : userID(user), playerID(player), Cluster(cluster) {}

    static constexpr record::DumpFrame kDump =
        record::Framed(">>>>>[KQ_PlayerCID]\n", "<<<<<[KQ_PlayerCID]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(userID, " >> userID         : 0x%x\n") && w(playerID, " >> playerID       : 0x%x\n") &&
               w(Cluster) && w.Line(" >> clusterID      : %u\n", Cluster.clusterID) &&
               w.Line(" >> machineID      : %u\n", Cluster.machineID) &&
               w.Line(" >> socketID       : %u\n", Cluster.socketID);
    }
};

// The general result of a request.
struct KQ_ResultMsg : RecordOf<KQ_ResultMsg> {
    std::uint16_t resultSection = 0;
    std::uint16_t resultCode = 0;
    std::array<std::uint32_t, 6> resultValue{};  // written one after the other, without a count

    KQ_ResultMsg() = default;
    KQ_ResultMsg(std::uint16_t section, std::uint16_t code) : resultSection(section), resultCode(code) {}

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_ResultMsg]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(resultSection, " >result section  : %u\n") && w(resultCode, " >result code     : %u\n") &&
               w(resultValue, record::IndexedItems{nullptr, " >result value[%d]  : %u\n"});
    }
};

inline constexpr auto& WriteLSSysLoginPacketFields = record::WriteFields<LS_SysLoginPacket>;
inline constexpr auto& ReadLSSysLoginPacketFields = record::ReadFields<LS_SysLoginPacket>;
inline constexpr auto& WriteLSIDPacketFields = record::WriteFields<LS_IDPacket>;
inline constexpr auto& ReadLSIDPacketFields = record::ReadFields<LS_IDPacket>;
inline constexpr auto& WriteLSConnectGameFEInfoFields = record::WriteFields<LS_ConnectGameFEInfo>;
inline constexpr auto& ReadLSConnectGameFEInfoFields = record::ReadFields<LS_ConnectGameFEInfo>;
inline constexpr auto& WritePlayerCIDFields = record::WriteFields<KQ_PlayerCID>;
inline constexpr auto& ReadPlayerCIDFields = record::ReadFields<KQ_PlayerCID>;
inline constexpr auto& WriteResultMsgFields = record::WriteFields<KQ_ResultMsg>;
inline constexpr auto& ReadResultMsgFields = record::ReadFields<KQ_ResultMsg>;

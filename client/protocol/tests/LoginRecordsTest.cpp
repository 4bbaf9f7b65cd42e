#include <gtest/gtest.h>

#include "chrMisc/chrBlowfish.h"
#include "client/protocol/LoginRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

Bytes TerminatedLittleEndian(const std::u16string& text) {
    Bytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

TEST(SysLoginPacket, PasswordDeciphersBackWithTheAccountNameKey) {
    struct Case {
        std::u16string account;
        std::u16string password;
        std::size_t passkeyBytes;
    };
    const Case cases[] = {
        {u"ab", u"x", 8},
        {u"ab", u"pass", 16},
        {u"pilot01", u"abc", 8},
        {u"\u30D1\u30A4\u30ED\u30C3\u30C8", u"\u79D8\u5BC6\u306E\u8A00\u8449x", 16},
    };
    for (const Case& c : cases) {
        LS_SysLoginPacket login;
        login._account_name = c.account;
        ASSERT_TRUE(login.SetPassword(c.password));
        ASSERT_EQ(login._passkey.size(), c.passkeyBytes);

        const Bytes key = TerminatedLittleEndian(c.account);
        devUZI::BlowfishCipher cipher;
        ASSERT_TRUE(cipher.SetKey(key.data(), key.size()));
        Bytes plain(login._passkey.size());
        cipher.Decrypt(login._passkey.data(), plain.data(), plain.size());
        Bytes expected = TerminatedLittleEndian(c.password);
        expected.resize(c.passkeyBytes, 0);
        EXPECT_EQ(plain, expected);
    }
}

TEST(SysLoginPacket, EmptyAccountOrPasswordLeavesThePassKey) {
    LS_SysLoginPacket login;
    login._passkey = {1, 2, 3};
    EXPECT_FALSE(login.SetPassword(u"secret"));
    login._account_name = u"pilot";
    EXPECT_FALSE(login.SetPassword(u""));
    EXPECT_EQ(login._passkey, B({1, 2, 3}));
}

TEST(SysLoginPacket, WireCarriesOnlyThePassKeyAndTheDumpNeither) {
    LS_SysLoginPacket login;
    login._account_name = u"AB";
    login._version = 0x10;
    ASSERT_TRUE(login.SetPassword(u"z"));
    EXPECT_EQ(SerializedBytes(login),
              Concat({B({0x82, 'A', 0, 'B', 0, 0, 0, 0, 0x10, 0x88}), login._passkey}));
    ExpectRoundTrip(login, LS_SysLoginPacket());
    EXPECT_EQ(CapturedDump([&] { login.Dump(); }),
              "------------- LS_SysLoginPacket begin -------------\n"
              " > _account_name          : AB\n"
              " > _version               : 16(0x10)\n"
              "------------- LS_SysLoginPacket end -------------\n");
}

// Filled records shared by the byte, round-trip and dump tests.
LS_SysTicketPacket FilledSysTicket() {
    LS_SysTicketPacket ticket;
    ticket._result = 1;
    ticket._ticket = 2;
    ticket._user_id = 26;
    ticket._account_status = 4;
    return ticket;
}

LS_IDPacket FilledIDPacket() {
    LS_IDPacket id;
    id._ticket = 9;
    id._user_id = 16;
    id._player_id = 17;
    id._cluster_id = 6;
    id._machine_id = 5;
    id._values = {-1, 10};
    return id;
}

LS_ConnectGameFEInfo FilledConnectGameFEInfo() {
    LS_ConnectGameFEInfo fe;
    fe._result = -1;
    fe._ip = "192.0.2.1";
    fe._port = 0xFFFF;
    fe._count = 3;
    return fe;
}

KQ_LogoutMsg FilledLogoutMsg() {
    KQ_LogoutMsg logout;
    logout.playerID = 0xFFFFFFFE;
    logout.section = -3;
    logout.Name = u"\u540D";
    logout.Nationality = 0xFFFF;
    logout.IP = "198.51.100.7";
    return logout;
}

KQ_ReserveGameFEResult FilledReserveGameFEResult() {
    KQ_ReserveGameFEResult reserved;
    reserved.Code = 0xFFFF;
    reserved.DstMachineIP = "203.0.113.4";
    reserved.DstMachinePort = 6000;
    return reserved;
}

TEST(LoginRecords, KnownSizesAndBytes) {
    KQ_ResultMsg result(3, 4);
    result.resultValue[5] = 0x01020304;
    EXPECT_EQ(SerializedBytes(result), Concat({B({0, 3, 0, 4}), Repeat(0, 20), B({1, 2, 3, 4})}));
    EXPECT_EQ(SerializedBytes(KQ_ReserveGameFE(0x0A0B0C0D, 7, 0x102)), B({10, 11, 12, 13, 0, 0, 0, 7, 1, 2}));
    EXPECT_EQ(SerializedBytes(KQ_PlayerCID()), Repeat(0xFF, 16));
    EXPECT_EQ(SerializedBytes(KQ_PlayerCID(1, 2, KQ_Cluster(3, 4, 5))),
              B({0, 0, 0, 2, 0, 0, 0, 1, 0, 3, 0, 4, 0, 0, 0, 5}));
    EXPECT_EQ(SerializedBytes(KQ_LoginPlayerNumInfo()), Concat({B({0, 1, 0xFF, 0xFF}), Repeat(0, 24)}));
    EXPECT_EQ(SerializedBytes(FilledSysTicket()), B({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 26, 0, 0, 0, 4}));
    KQ_LoginTicket login;
    login.Name = u"A";
    login.IP = "1.2";
    EXPECT_EQ(SerializedBytes(login), Concat({Repeat(0, 4), Repeat(0xFF, 8), Repeat(0, 4), B({0x81, 'A', 0}),
                                              B({0, 0, 0x83, '1', '.', '2'})}));
}

TEST(LoginRecords, RoundTrips) {
    ExpectRoundTrip(FilledSysTicket(), LS_SysTicketPacket());
    ExpectRoundTrip(FilledIDPacket(), LS_IDPacket());
    ExpectRoundTrip(FilledConnectGameFEInfo(), LS_ConnectGameFEInfo());
    KQ_LogoutMsg logout = FilledLogoutMsg();
    logout.IP = "x";
    ExpectRoundTrip(logout, KQ_LogoutMsg());
    ExpectRoundTrip(FilledReserveGameFEResult(), KQ_ReserveGameFEResult());

    KQ_ResultMsg result(1, 2);
    result.resultValue = {1, 2, 3, 4, 5, 6};
    ExpectRoundTrip(result, KQ_ResultMsg());
    ExpectRoundTrip(KQ_PlayerCID(1, 2, KQ_Cluster(3, 4, 5)), KQ_PlayerCID());
    ExpectRoundTrip(KQ_ReserveGameFE(1, 2, 3), KQ_ReserveGameFE(0, 0, 0));
}

// Every record that carries a ticket prints the mask in its place.
TEST(LoginRecords, DumpsMaskTickets) {
    constexpr std::uint32_t kTicket = 0x5EC2E7;  // 6210279
    LS_SysTicketPacket ticket;
    ticket._ticket = kTicket;
    LS_IDPacket id;
    id._ticket = kTicket;
    KQ_LoginTicket login;
    login.Ticket = kTicket;
    KQ_LogoutMsg logout;
    logout.ticket = kTicket;
    const KQ_ReserveGameFE reserve(kTicket, 1, 2);
    const MessageRecord* records[] = {&ticket, &id, &login, &logout, &reserve};
    for (const MessageRecord* record : records) {
        const std::string dump = CapturedDump([&] { record->Dump(); });
        EXPECT_NE(dump.find(record::kDumpMask), std::string::npos) << dump;
        EXPECT_EQ(dump.find("6210279"), std::string::npos) << dump;
        EXPECT_EQ(dump.find("5ec2e7"), std::string::npos) << dump;
    }
}

// The records whose dumps print every field in stream order, one captured dump each.
TEST(LoginRecords, FieldByFieldDumps) {
    const KQ_LogoutMsg logout = FilledLogoutMsg();
    const LS_ConnectGameFEInfo fe = FilledConnectGameFEInfo();

    KQ_LoginPlayerNumInfo population;
    population.clusterPlayerNum = 10;
    population.clusterMaxPlayerNum = 11;
    population.clusterQueuePlayerNum = 12;
    population.worldPlayerNum = 20;
    population.worldMaxPlayerNum = 21;
    population.worldQueuePlayerNum = 0xFFFFFFFF;

    const KQ_ReserveGameFEResult reserved = FilledReserveGameFEResult();

    struct Case {
        const MessageRecord* record;
        const char* expected;
    };
    const Case cases[] = {
        {&logout,
         "[KQ_LogoutMsg]\n"
         "playerID :   4294967294\n"
         "section :   -3\n"
         "ticket         : ********"
         "Name         : \xE5\x90\x8D\n"
         "Nationality  : 65535\n"
         "IP           : 198.51.100.7\n"
         "\n"},
        {&fe,
         "------------- LS_ConnectGameFEInfo begin -------------\n"
         " > _result      : -1\n"
         " > _ip          : 192.0.2.1\n"
         " > _port        : 65535\n"
         " > _count       : 3\n"
         "------------- LS_ConnectGameFEInfo end -------------\n"},
        {&population,
         ">>>>> [KQ_LoginPlayerNumInfo::Dump]\n"
         " >> code = 1\n"
         " >> clusterID = 65535\n"
         " >> cluster player num = 10\n"
         " >> cluster max player num = 11\n"
         " >> cluster queue player num = 12\n"
         " >> world player num = 20\n"
         " >> world max player num = 21\n"
         " >> world queue player num = 4294967295\n"
         "<<<<< [KQ_LoginPlayerNumInfo::Dump]\n"},
        {&reserved,
         ">>>>> [KQ_ReserveGameFEResult::Dump]\n"
         " >> Code = 65535\n"
         " >> PlayerID = 4294967295\n"
         " >> DstClusterID = 65535\n"
         " >> ReservedDstMahcineID = 65535\n"
         " >> DstMachineIP = 203.0.113.4\n"
         " >> DstMachinePort = 6000\n"
         "<<<<< [KQ_ReserveGameFEResult::Dump]\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(CapturedDump([&] { c.record->Dump(); }), c.expected);
}

TEST(LoginRecords, Dumps) {
    LS_SysTicketPacket ticket = FilledSysTicket();
    ticket._result = 0xFFFFFFFF;
    EXPECT_EQ(CapturedDump([&] { ticket.Dump(); }),
              "------------- LS_SysTicketPacket begin -------------\n"
              " > _result          : -1\n"
              " > _ticket          : ********\n"
              "\n"
              " > _user_id         : 26(0x1a)\n"
              " > _account_status        : 4\n"
              "------------- LS_SysTicketPacket end -------------\n");

    KQ_LoginTicket login;
    login.playerID = 12;
    login.Status = 0x1F;
    login.Name = u"\u30D1\u30A4";
    login.Nationality = 2;
    login.IP = "127.0.0.1";
    EXPECT_EQ(CapturedDump([&] { login.Dump(); }),
              "------------------- KQ_LoginTicket -------------------\n"
              "section : 0\n"
              "code : 0\n"
              "playerID    : 12"
              "Ticket         : ********"
              "\n"
              "Status       : 1f\n"
              "Name         : \xE3\x83\x91\xE3\x82\xA4\n"
              "Nationality  : 2\n"
              "IP            : 127.0.0.1\n"
              "------------------- KQ_LoginTicket -------------------\n");

    EXPECT_EQ(CapturedDump([] { FilledIDPacket().Dump(); }),
              "------------- LS_IDPacket begin -------------\n"
              " > _ticket          : ********\n"
              "\n"
              " > _user_id         : 16(0x10)\n"
              " > _player_id       : 17(0x11)\n"
              " > _cluster_id      : 6(0x6)\n"
              " > _machine_id      : 5(0x5)\n"
              " > _values[0]       : -1(0xffffffff)\n"
              " > _values[1]       : 10(0xa)\n"
              "------------- LS_IDPacket end -------------\n");

    EXPECT_EQ(CapturedDump([] { KQ_ReserveGameFE(1, 77, 3).Dump(); }),
              ">>>>> [KQ_ReserveGameFE::Dump]\n"
              " >> Ticket = ********\n"
              " >> PlayerID = 77\n"
              " >> DstClusterID = 3\n"
              "<<<<< [KQ_ReserveGameFE::Dump]\n");

    EXPECT_EQ(CapturedDump([] { KQ_PlayerCID(0xAB, 0xCD, KQ_Cluster(1, 2, 3)).Dump(); }),
              ">>>>>[KQ_PlayerCID]\n"
              " >> userID         : 0xcd\n"
              " >> playerID       : 0xab\n"
              " >> clusterID      : 1\n"
              " >> machineID      : 2\n"
              " >> socketID       : 3\n"
              "<<<<<[KQ_PlayerCID]\n");

    KQ_ResultMsg result(1, 2);
    result.resultValue[3] = 9;
    EXPECT_EQ(CapturedDump([&] { result.Dump(); }),
              "[KQ_ResultMsg]\n"
              " >result section  : 1\n"
              " >result code     : 2\n"
              " >result value[0]  : 0\n"
              " >result value[1]  : 0\n"
              " >result value[2]  : 0\n"
              " >result value[3]  : 9\n"
              " >result value[4]  : 0\n"
              " >result value[5]  : 0\n");
}

}  // namespace

#include <gtest/gtest.h>

#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/LoginRecords.h"
#include "client/protocol/RecordDumper.h"
#include "client/protocol/VectorRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"
#include "tests/support/OutputCapture.h"

namespace {

// One nested coordinate and one number: the nested record adds no byte of its own.
struct CoordAndId : RecordOf<CoordAndId> {
    Vect3DB coord;
    std::uint32_t id = 0;
    static constexpr record::DumpFrame kDump = record::Bracket("[CoordAndId]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(coord) && w(id);
    }
};

KQ_Location FilledLocation() {
    KQ_Location location;
    location.PlayerID = 0x01020304;
    location.ClusterID = 0x0506;
    location.Coord.x = 7;
    location.Coord.y = -8;
    location.Coord.z = 9;
    location.Rotate.x = 10;
    location.Rotate.y = 11;
    location.Rotate.z = -12;
    return location;
}

TEST(RecordMechanism, SerializeEmptiesTheBufferFirst) {
    serialbuffer buffer(B({1, 2, 3, 4, 5, 6}));
    std::uint8_t skipped[3];
    ASSERT_TRUE(buffer.Read(skipped, 3));
    ASSERT_TRUE(KQ_ItemIDPack(5, 6).Serialize(buffer));
    EXPECT_EQ(buffer.Bytes(), B({0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 6}));
    EXPECT_EQ(buffer.ReadPosition(), 0u);
}

TEST(RecordMechanism, NestedRecordIsItsFieldsInline) {
    CoordAndId record;
    record.coord.x = 1;
    record.coord.y = -1;
    record.coord.z = 0x10203;
    record.id = 0xAABBCCDD;
    EXPECT_EQ(SerializedBytes(record),
              B({0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 2, 3, 0xAA, 0xBB, 0xCC, 0xDD}));
}

TEST(RecordMechanism, ConsecutiveReadsContinueInOneBuffer) {
    serialbuffer buffer;
    serializer s;
    s.BeginWrite(buffer);
    ASSERT_TRUE(WriteItemIDPackFields(s, KQ_ItemIDPack(1, 2)));
    ASSERT_TRUE(WriteItemIDPackFields(s, KQ_ItemIDPack(3, 4)));
    s.End();

    KQ_ItemIDPack first, second;
    ASSERT_TRUE(first.Deserialize(buffer));
    ASSERT_TRUE(second.Deserialize(buffer));
    EXPECT_EQ(first, KQ_ItemIDPack(1, 2));
    EXPECT_EQ(second, KQ_ItemIDPack(3, 4));
    EXPECT_FALSE(second.Deserialize(buffer));
}

// A body cut inside the nested coordinate: PlayerID, ClusterID and Coord.x are
// new, the field whose read failed and everything after it keep their old values.
TEST(RecordMechanism, ShortBodyKeepsEarlierFieldsNewAndTheRestOld) {
    const Bytes full = SerializedBytes(FilledLocation());
    ASSERT_EQ(full.size(), 24u);
    serialbuffer cut(Bytes(full.begin(), full.begin() + 4 + 2 + 4 + 2));

    KQ_Location old;
    old.Coord.y = 100;
    old.Coord.z = 200;
    old.Rotate.z = 300;
    EXPECT_FALSE(old.Deserialize(cut));
    EXPECT_EQ(old.PlayerID, 0x01020304u);
    EXPECT_EQ(old.ClusterID, 0x0506);
    EXPECT_EQ(old.Coord.x, 7);
    EXPECT_EQ(old.Coord.y, 100);
    EXPECT_EQ(old.Coord.z, 200);
    EXPECT_EQ(old.Rotate.x, 0);
    EXPECT_EQ(old.Rotate.z, 300);
    EXPECT_EQ(cut.Remaining(), 2u) << "the failed read consumes nothing";
}

TEST(RecordMechanism, SequenceReadReplacesOldElements) {
    struct Case {
        const char* what;
        Bytes body;
        bool ok;
        std::vector<std::uint8_t> expected;
    };
    const Case cases[] = {
        {"empty sequence", B({0x80}), true, {}},
        {"two new bytes", B({0x82, 9, 8}), true, {9, 8}},
        {"count beyond the data", B({0x83, 9, 8}), false, {}},
        {"count 4294967295", B({0x7F, 0x7F, 0x7F, 0x7F, 0x8F, 1, 2, 3}), false, {}},
        {"unterminated count", B({0x7F, 0x7F, 0x7F, 0x7F, 0x7F}), false, {}},
    };
    for (const Case& c : cases) {
        KQ_Material material;
        material._Attribute = {1, 2, 3, 4, 5};
        serialbuffer buffer(c.body);
        EXPECT_EQ(material.Deserialize(buffer), c.ok) << c.what;
        EXPECT_EQ(material._Attribute, c.expected) << c.what;
    }
}

TEST(RecordMechanism, HostileCountOfRecordsFailsWithoutReadingPastTheData) {
    KQ_ItemCoordDataList list;
    list._item_list.resize(2);
    serialbuffer buffer(B({0, 1, 7, 0x7F, 0x7F, 0x7F, 0x7F, 0x8F, 0, 0, 0}));
    EXPECT_FALSE(list.Deserialize(buffer));
    EXPECT_EQ(list.code, 1);
    EXPECT_EQ(list._scale_id, 7);
    EXPECT_TRUE(list._item_list.empty());
}

struct FormatCase {
    const char* format;
    std::vector<record::DumpArg> args;
    const char* expected;
};

std::string Format(const FormatCase& c) {
    switch (c.args.size()) {
        case 0:
            return record::FormatDumpLine(c.format, {});
        case 1:
            return record::FormatDumpLine(c.format, {c.args[0]});
        default:
            return record::FormatDumpLine(c.format, {c.args[0], c.args[1]});
    }
}

TEST(RecordDumpLine, FollowsTheSystemsConversions) {
    const std::string ip = "10.0.0.1";
    const FormatCase cases[] = {
        {" > _itemID : %I64u\n", {std::uint64_t{0xFFFFFFFFFFFFFFFF}}, " > _itemID : 18446744073709551615\n"},
        {"ItemID = %I64d\n", {std::uint64_t{0xFFFFFFFFFFFFFFFF}}, "ItemID = -1\n"},
        {" > _vehicleID    :%I64u\n", {std::uint32_t{0xFFFFFFFF}}, " > _vehicleID    :4294967295\n"},
        {"PlayerID      = %d\n", {std::uint32_t{0xFFFFFFFF}}, "PlayerID      = -1\n"},
        {" >> Code = %d\n", {std::uint16_t{0xFFFF}}, " >> Code = 65535\n"},
        {" > _count : %u\n", {std::int32_t{-1}}, " > _count : 4294967295\n"},
        {" > _user_id : %u(0x%x)\n", {std::uint32_t{255}}, " > _user_id : 255(0xff)\n"},
        {" > _values[%d] : %d(0x%x)\n",
         {std::int32_t{2}, std::int32_t{-1}},
         " > _values[2] : -1(0xffffffff)\n"},
        {" >>>> TotalSkillValue = %.1f\n", {1234 / 10.0}, " >>>> TotalSkillValue = 123.4\n"},
        {" >radius %f\n", {1.5f}, " >radius 1.500000\n"},
        {"%04x|%-3d|%%\n", {std::uint32_t{0xAB}}, "00ab|171|%\n"},
        {" >> Ticket = %u\n", {record::DumpArg::Mask()}, " >> Ticket = ********\n"},
        {" > _ip : %s\n", {ip}, " > _ip : 10.0.0.1\n"},
        {"--[%d]--", {}, "--[%d]--"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(Format(c), c.expected) << c.format;
}

TEST(RecordDumpLine, WideTextMakesAWideLine) {
    const std::u16string name = u"\u30D1\u30A4\u30ED\u30C3\u30C8";
    EXPECT_EQ(record::FormatDumpLineW("Name         : %s\n", {record::DumpArg(name)}),
              u"Name         : \u30D1\u30A4\u30ED\u30C3\u30C8\n");
    EXPECT_EQ(CapturedDump([&] { record::PrintDumpLine("Name : %s\n", {record::DumpArg(name)}); }),
              "Name : \xE3\x83\x91\xE3\x82\xA4\xE3\x83\xAD\xE3\x83\x83\xE3\x83\x88\n");
}

TEST(RecordDump, NestedRecordPrintsItsOwnDump) {
    EXPECT_EQ(CapturedDump([] { FilledLocation().Dump(); }),
              ">>>>> [KQ_Location Dump]\n"
              " >> PlayerID = 16909060\n"
              " >> ClusterID = 1286\n"
              " >> Coord\n"
              "[Vect3D]\n"
              " >x,y,z : 7, -8, 9\n"
              " >> Rotate\n"
              "[Vect3D]\n"
              " >x,y,z : 10, 11, -12\n"
              "<<<<< [KQ_Location Dump]\n");
}

TEST(RecordDump, DumpModeOffPrintsNothing) {
    const std::int32_t previous = DumpMode;
    DumpMode = DumpModeOff;
    testsupport::OutputCapture capture;
    FilledLocation().Dump();
    KQ_ItemCoordDataList list;
    list._item_list.resize(3);
    list.Dump();
    KQ_BattleInfo().Dump();
    KQ_LoginTicket().Dump();
    std::fflush(stdout);
    EXPECT_EQ(capture.Take(), "");
    DumpMode = previous;
}

}  // namespace

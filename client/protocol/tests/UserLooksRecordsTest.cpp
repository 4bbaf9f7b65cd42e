/*
 * Checks the bytes, change counters, packing and dumps of the player looks, vehicle looks, user
 * and login records. SetFigure and SetEquipment change a looks record and raise its 16-bit
 * _sum_check as they do so. A received list may be shorter than the default one, so one test reads
 * such a body and then runs the getter, setter, packing and dump on it. The login record nests the
 * looks records among others, so its test compares just the first and last bytes by hand.
 */
#include <gtest/gtest.h>

#include "client/protocol/UserLooksRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

const Bytes kFF4 = Repeat(0xFF, 4);

// A looks body whose figure list holds only the given entries.
Bytes LooksWithFigures(std::initializer_list<FigureEntry> entries) {
    // The fixed head is player id 1, sum check 9 and sex 1, values that later expectations use,
    // followed by the count byte. Each entry adds three bytes, so {0x0102, 3} becomes 01 02 03.
    Bytes bytes = Concat({B({0, 0, 0, 1, 0, 9, 1}), B({static_cast<int>(0x80 | entries.size())})});
    for (const FigureEntry& e : entries)
        bytes.insert(bytes.end(), {std::uint8_t(e.value >> 8), std::uint8_t(e.value), e.color});
    return bytes;
}

TEST(UserLooksRecords, DefaultsSerialiseToTheirKnownBytes) {
    const Bytes looks = SerializedBytes(KQ_PlayerLooksInfo());
    // 0x94 is 0x80 plus 20: a new record already has twenty figure entries of three zero bytes
    // each, so the size is 4 + 2 + 1 + 1 + 60 = 68. Sex defaults to 3.
    EXPECT_EQ(looks, Concat({kFF4, B({0, 0, 3, 0x94}), Repeat(0, 60)}));
    EXPECT_EQ(looks.size(), 68u);
    const Bytes vehicle = SerializedBytes(KQ_VehicleLooksInfo());
    // By default there are two equipment slots, two equipment colors and no parts colors, with the
    // counter at the end: 4 + 4 + 9 + 3 + 1 + 2 = 23.
    EXPECT_EQ(vehicle, Concat({kFF4, kFF4, B({0x82}), Repeat(0, 8), B({0x82, 0, 0}), B({0x80}), B({0, 0})}));
    EXPECT_EQ(vehicle.size(), 23u);
    EXPECT_EQ(SerializedBytes(KQ_User()), Concat({kFF4, B({0, 0x80})}));
}

TEST(UserLooksRecords, ChangeCounters) {
    KQ_PlayerLooksInfo looks;
    // 19 is the highest index accepted. Index 20 is refused, and a refused call neither grows the
    // list nor raises the counter.
    EXPECT_TRUE(looks.SetFigure(19, 7, 8));
    EXPECT_EQ(looks._sum_check, 1);
    EXPECT_FALSE(looks.SetFigure(20, 7, 8));
    EXPECT_EQ(looks._sum_check, 1);
    EXPECT_EQ(looks.figure.size(), 20u);
    EXPECT_TRUE(looks.SetFigure(3, 1, 2));
    // The counter follows successful calls, not distinct slots: setting slot 3 twice adds two,
    // which makes 3.
    EXPECT_TRUE(looks.SetFigure(3, 4, 5));
    EXPECT_EQ(looks._sum_check, 3);
    std::uint16_t value = 0;
    std::uint8_t color = 0;
    EXPECT_TRUE(looks.GetFigure(3, value, color));
    EXPECT_EQ(value, 4);
    EXPECT_EQ(color, 5);
    // A refused read must leave the outputs alone, which a marker value of 99 makes visible.
    value = 99;
    EXPECT_FALSE(looks.GetFigure(20, value, color));
    EXPECT_EQ(value, 99);

    // The counter has 16 bits and wraps from 65535 to 0, so a smaller value doesn't mean an older
    // state.
    looks._sum_check = 65535;
    looks.SetFigure(0, 1, 1);
    EXPECT_EQ(looks._sum_check, 0);

    KQ_VehicleLooksInfo vehicle;
    // From two slots, index 5 grows both lists to six and fills the gap with zeros. A lower index
    // afterwards overwrites its slot and doesn't shrink the lists.
    vehicle.SetEquipment(5, 123, 4);
    EXPECT_EQ(vehicle._equipment_list, (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 123}));
    EXPECT_EQ(vehicle._equipment_color, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(vehicle._sum_check, 1);
    vehicle.SetEquipment(1, 9, 9);
    EXPECT_EQ(vehicle._equipment_list.size(), 6u);
    EXPECT_EQ(vehicle._equipment_list[1], 9u);
    vehicle._sum_check = 65535;
    vehicle.SetEquipment(0, 1, 1);
    EXPECT_EQ(vehicle._sum_check, 0);

    KQ_VehicleLooksInfo uneven;
    // The two lists may differ in length. Each one grows by itself to at least the index plus one:
    // equipment goes from 2 to 4, while the eight colors stay.
    uneven._equipment_color.assign(8, 1);
    uneven.SetEquipment(3, 2, 2);
    EXPECT_EQ(uneven._equipment_list.size(), 4u);
    EXPECT_EQ(uneven._equipment_color.size(), 8u);
}

TEST(UserLooksRecords, PackFigures) {
    KQ_PlayerLooksInfo looks;
    looks.SetFigure(0, 1, 1);
    looks.SetFigure(1, 2, 2);
    looks.SetFigure(2, 0, 3);
    looks.SetFigure(3, 0, 4);
    looks.SetFigure(18, 0xABCD, 0);
    looks.SetFigure(19, 0x1234, 0x77);
    // Too long and filled with a pattern, so PackFigures has to set the size itself and replace
    // the old words. The empty vector below covers the opposite case.
    std::vector<std::uint32_t> words(20, 0xEEEEEEEE);
    EXPECT_TRUE(looks.PackFigures(words));
    // Twenty 16-bit values go two to a word into words 0 to 9, and twenty colors four to a word
    // into words 10 to 14. The lower index takes the higher bits: figures 0 and 1 give 0x00010002,
    // and the first four colors give 0x01020304. Word 14 holds colors 16 to 19, so figure 19's
    // 0x77 is its lowest byte.
    ASSERT_EQ(words.size(), 15u);
    EXPECT_EQ(words[0], 0x00010002u);
    EXPECT_EQ(words[1], 0u);
    EXPECT_EQ(words[9], 0xABCD1234u);
    EXPECT_EQ(words[10], 0x01020304u);
    EXPECT_EQ(words[14], 0x00000077u);

    words.clear();
    EXPECT_TRUE(looks.PackFigures(words));
    EXPECT_EQ(words.size(), 15u);
}

// A received figure list may hold fewer than twenty entries.
TEST(UserLooksRecords, ShortReceivedFigureListsStayInBounds) {
    serialbuffer in(LooksWithFigures({{0x0102, 3}, {0x0405, 6}}));
    KQ_PlayerLooksInfo looks;
    ASSERT_TRUE(looks.Deserialize(in));
    ASSERT_EQ(looks.figure.size(), 2u);

    std::uint16_t value = 0;
    std::uint8_t color = 0;
    EXPECT_TRUE(looks.GetFigure(1, value, color));
    EXPECT_EQ(value, 0x0405);
    // The bound is the received length of 2, not the usual twenty, and value keeps its last good
    // result.
    EXPECT_FALSE(looks.GetFigure(2, value, color));
    EXPECT_FALSE(looks.GetFigure(19, value, color));
    EXPECT_EQ(value, 0x0405);

    std::vector<std::uint32_t> words;
    // The output still has 15 words, with entries that weren't received counted as zero. Colors 3
    // and 6 therefore give 0x03060000.
    looks.PackFigures(words);
    EXPECT_EQ(words,
              (std::vector<std::uint32_t>{0x01020405, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x03060000, 0, 0, 0, 0}));

    EXPECT_EQ(CapturedDump([&] { looks.Dump(); }),
              "---------- [KQ_PlayerLooksInfo] Start ----------\n"
              " > _player_id             : 1\n"
              " > _sum_check             : 9\n"
              " > _sex                   : 1\n"
              " > figure[0]             : value[258] color[3]\n"
              " > figure[1]             : value[1029] color[6]\n"
              "---------- [KQ_PlayerLooksInfo] End ----------\n");

    // The list grows just as far as the index needs, from 2 entries to 6 and not to 20, with
    // default entries in the gap. The counter continues from the received 9.
    EXPECT_TRUE(looks.SetFigure(5, 7, 7));
    ASSERT_EQ(looks.figure.size(), 6u);
    EXPECT_EQ(looks.figure[4], FigureEntry{});
    EXPECT_EQ(looks.figure[5], (FigureEntry{7, 7}));
    EXPECT_EQ(looks._sum_check, 10);

    serialbuffer empty(LooksWithFigures({}));
    ASSERT_TRUE(looks.Deserialize(empty));
    EXPECT_TRUE(looks.figure.empty());
    EXPECT_EQ(looks.PackFigures(words), true);
    EXPECT_EQ(words, std::vector<std::uint32_t>(15, 0));
}

TEST(UserLooksRecords, LooksRoundTrip) {
    KQ_PlayerLooksInfo looks;
    looks._player_id = 77;
    looks.SetFigure(7, 0x8001, 200);
    ExpectRoundTrip(looks, KQ_PlayerLooksInfo());
    KQ_VehicleLooksInfo vehicle;
    vehicle._parts_color = {1, 2, 3};
    vehicle.SetEquipment(2, 0x01020304, 5);
    const Bytes bytes = SerializedBytes(vehicle);
    // The counter is written last, after the parts colors, and is 1 because SetEquipment was
    // called once. Writing _parts_color directly didn't raise it.
    EXPECT_EQ(Bytes(bytes.end() - 6, bytes.end()), B({0x83, 1, 2, 3, 0, 1}));
    ExpectRoundTrip(vehicle, KQ_VehicleLooksInfo());
}

TEST(UserLooksRecords, UserReadReplacesTheRegisteredCharacters) {
    KQ_User user;
    // Three old entries, which the count of zero in the body, 0x80, must remove.
    user.player_regist.resize(3);
    serialbuffer in(B({0, 0, 0, 5, 2, 0x80}));
    ASSERT_TRUE(user.Deserialize(in));
    EXPECT_EQ(user.userid, 5u);
    EXPECT_EQ(user.usertype, 2);
    EXPECT_TRUE(user.player_regist.empty());

    KQ_User filled;
    filled.player_regist.resize(2);
    filled.player_regist[1].playerID = 8;
    ExpectRoundTrip(filled, KQ_User());
    const std::string dump = CapturedDump([&] { filled.Dump(); });
    // Cutting the text at the first nested record keeps this check independent of how KQ_PlayerCID
    // prints its fields.
    EXPECT_EQ(dump.substr(0, dump.find(">>>>>[KQ_PlayerCID]")),
              "[KQ_User]\n userid >> 4294967295\n usertype >> 0\n player regist size >> 2\n--[0]--");
    EXPECT_NE(dump.find("<<<<<[KQ_PlayerCID]\n--[1]-->>>>>[KQ_PlayerCID]\n"), std::string::npos);
}

KQ_LoginPlayerInfo FilledLogin() {
    KQ_LoginPlayerInfo info;
    info._code = 3;
    info._player.playerID = 12;
    info._player.name = u"Pilot";
    info._fight_skill.PlayerID = 12;
    info._status.playerID = 12;
    info._player_looks.SetFigure(1, 2, 3);
    info._vehicle_looks.SetEquipment(0, 4, 5);
    info._location.PlayerID = 12;
    info._location.ClusterID = 0x0102;
    info._location.Coord.x = -7;
    info._tgt_town_id = 1;
    info._tgt_facility = 2;
    info._tgt_cluster_id = 0x0304;
    info._tgt_coord.z = 9;
    return info;
}

TEST(UserLooksRecords, LoginPlayerInfo) {
    const KQ_LoginPlayerInfo filled = FilledLogin();
    ExpectRoundTrip(filled, KQ_LoginPlayerInfo());
    const Bytes bytes = SerializedBytes(filled);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 2), B({0, 3}));
    // The tail is 4 + 4 + 2 + 12 = 22 bytes: town, facility, cluster id and coordinate.
    EXPECT_EQ(Bytes(bytes.end() - 22, bytes.end()),
              Concat({B({0, 0, 0, 1, 0, 0, 0, 2, 3, 4}), Repeat(0, 8), B({0, 0, 0, 9})}));

    // A body that ends right after the location.
    serialbuffer in(Bytes(bytes.begin(), bytes.end() - 22));
    // Without the last 22 bytes the nested records are whole, and the read fails once it reaches
    // the target fields. What was read stays in the record and the target ids keep their all-ones
    // defaults, so after a failure the record is partly filled.
    KQ_LoginPlayerInfo read;
    EXPECT_FALSE(read.Deserialize(in));
    EXPECT_EQ(read._code, 3);
    EXPECT_EQ(read._player.name, u"Pilot");
    EXPECT_EQ(read._player_looks.figure, filled._player_looks.figure);
    EXPECT_EQ(read._vehicle_looks._equipment_list, filled._vehicle_looks._equipment_list);
    EXPECT_EQ(read._location.ClusterID, 0x0102);
    EXPECT_EQ(read._location.Coord.x, -7);
    EXPECT_EQ(read._tgt_town_id, 0xFFFFFFFFu);
    EXPECT_EQ(read._tgt_cluster_id, 0xFFFF);

    const std::string dump = CapturedDump([&] { filled.Dump(); });
    // With position 0, rfind can match only at the very start, so this tests what the dump begins
    // with.
    EXPECT_EQ(dump.rfind("------------- KQ_LoginPlayerInfo begin -------------\n > _code              : 3\n"
                         " > _player : \n",
                         0),
              0u);
    // Ties the end of the location dump to the target lines that follow it. 0x0304 prints as 772.
    EXPECT_NE(dump.find("<<<<< [KQ_Location Dump]\n"
                        " > _tgt_town_id       : 1\n"
                        " > _tgt_facility      : 2\n"
                        " > _tgt_cluster_id    : 772\n"
                        " > _tgt_coord : \n"
                        "[Vect3D]\n >x,y,z : 0, 0, 9\n"
                        "------------- KQ_LoginPlayerInfo end -------------\n"),
              std::string::npos);
}

TEST(UserLooksRecords, VehicleDumpPrintsTheCounterThird) {
    KQ_VehicleLooksInfo vehicle;
    vehicle._parts_color = {9};
    vehicle.SetEquipment(1, 300, 2);
    // The equipment lists print as long as they are, so the untouched slot 0 appears with zeros
    // beside slot 1.
    EXPECT_EQ(CapturedDump([&] { vehicle.Dump(); }),
              "---------- [KQ_VehicleLooksInfo] Start ----------\n"
              " > _player_id             : 4294967295\n"
              " > _vehicle_template_id   : 4294967295\n"
              " > _sum_check             : 1\n"
              " > _equipment_list[0]     : 0\n"
              " > _equipment_list[1]     : 300\n"
              " > _equipment_color[0]    : 0\n"
              " > _equipment_color[1]    : 2\n"
              " > _parts_color[0]        : 9\n"
              "---------- [KQ_VehicleLooksInfo] End ----------\n");
}

}  // namespace

/*
 * Checks the byte form, conversion and dumps of the terrain mesh, cluster and battle-info records.
 * The mesh has arrays of fixed length, each still written with a count byte, while battle info is
 * built mainly from sequences whose length may differ from record to record. Battle info gives its
 * numbers a meaning by position, so the filled sample uses distinct values and the dump test ties
 * positions to printed names. One test sets the global DumpMode itself and has to put it back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "client/protocol/TerrainClusterBattleRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"
#include "tests/support/OutputCapture.h"

namespace {

TEST(TerrainMesh, AlwaysSixtySevenBytesWithTheArrayCounts) {
    KQ_TerrainMesh mesh;
    mesh.leadWord = 0x0102;
    mesh.heightMax = -2;
    mesh.heightMin = 3;
    mesh.heightSteps.fill(0x11);
    mesh.colorIndices.fill(0x22);
    mesh.extraData.fill(0x33);
    mesh.trailWord = 0xABCD;
    // The count bytes are 0x80 plus 32, 8 and 16. With them the size is 6 + 33 + 9 + 17 + 2 = 67,
    // and -2 goes out as FF FE.
    EXPECT_EQ(SerializedBytes(mesh), Concat({B({1, 2, 0xFF, 0xFE, 0, 3, 0xA0}), Repeat(0x11, 32), B({0x88}),
                                             Repeat(0x22, 8), B({0x90}), Repeat(0x33, 16), B({0xAB, 0xCD})}));
    ExpectRoundTrip(mesh, KQ_TerrainMesh());
}

TEST(TerrainMesh, ArrayCountsUpToTheLengthFillTheLeadingPositions) {
    struct Case {
        const char* what;
        int stepsCount;
        bool ok;
        int changedSteps;
    };
    // The last column says how many leading entries must take the new value. 33 is one more than
    // the array can hold.
    const Case cases[] = {
        {"count 4", 4, true, 4},
        {"count 0", 0, true, 0},
        {"full count", 32, true, 32},
        {"count above the length", 33, false, 0},
    };
    for (const Case& c : cases) {
        // The body carries as many step bytes as its count says, 33 included, so the last case
        // fails because of the count and not because the data ran out.
        const Bytes body = Concat({B({0, 1, 0, 9, 0, 2, 0x80 | c.stepsCount}), Repeat(0x55, c.stepsCount),
                                   B({0x88}), Repeat(0x66, 8), B({0x90}), Repeat(0x77, 16), B({0, 4})});
        KQ_TerrainMesh mesh;
        mesh.heightSteps.fill(0xEE);
        mesh.trailWord = 0x9999;
        serialbuffer buffer(body);
        EXPECT_EQ(mesh.Deserialize(buffer), c.ok) << c.what;
        // With count 4, steps 0 to 3 become 0x55 and steps 4 to 31 keep 0xEE: a short array is
        // accepted and the rest isn't cleared. With 33 no step is touched, and the trail word,
        // which comes last, keeps 0x9999.
        for (int i = 0; i < 32; ++i) {
            EXPECT_EQ(mesh.heightSteps[i], i < c.changedSteps ? 0x55 : 0xEE) << c.what << " step " << i;
        }
        EXPECT_EQ(mesh.trailWord, c.ok ? 4 : 0x9999) << c.what;
    }
}

TEST(TerrainMesh, BlockDataConvertsBothWaysUnchanged) {
    for (int seed : {0, 1, 0xA5}) {
        std::uint8_t raw[64];
        // The factor 37 is odd, so the 64 bytes all differ modulo 256 and two swapped bytes would
        // show. With seed 1, index 7 gives 260, stored as 4. Seed 0 stands for the all-zero block.
        for (int i = 0; i < 64; ++i) raw[i] = seed == 0 ? 0 : static_cast<std::uint8_t>(i * 37 + seed);
        TerrainBlockData in;
        // This copy takes sizeof in bytes from a 64-byte array, and the comparison below reads 64
        // bytes from out, so both stay in bounds only if TerrainBlockData is exactly 64 bytes.
        // That equals the mesh's 67 written bytes less its three count bytes. The type must also
        // be trivially copyable for memcpy to be valid.
        std::memcpy(&in, raw, sizeof in);
        KQ_TerrainMesh mesh;
        mesh.FromBlockData(in);
        TerrainBlockData out;
        // Filled with a pattern first, so that a byte ToBlockData fails to write shows up as a
        // difference, above all in the all-zero case.
        std::memset(&out, 0xCC, sizeof out);
        mesh.ToBlockData(out);
        EXPECT_EQ(std::memcmp(&out, raw, sizeof raw), 0) << "seed " << seed;
    }
}

TEST(TerrainMesh, DumpGoesToStandardOutputWhateverTheSwitch) {
    KQ_TerrainMesh mesh;
    mesh.heightMax = -5;
    mesh.heightMin = -300;
    // DumpMode is global, so the old value is kept for tests that run later. The check in between
    // uses EXPECT, which doesn't leave the function, so the restore is reached even if the text
    // differs.
    const std::int32_t previous = DumpMode;
    DumpMode = DumpModeOff;
    testsupport::OutputCapture capture;
    mesh.Dump();
    EXPECT_EQ(capture.Take(), "[KQ_TerrainMesh]\n >heightMax: -5\n >heightMin: -300\n");
    DumpMode = previous;
}

TEST(Cluster, BytesAndDump) {
    EXPECT_EQ(SerializedBytes(KQ_Cluster()), Repeat(0xFF, 8));
    // Written as 2 + 2 + 4 bytes, with values chosen so that the bytes run from 0 to 7. In the
    // dump 0x203 appears as 515 and 0x04050607 as 67438087.
    const KQ_Cluster cluster(1, 0x203, 0x04050607);
    EXPECT_EQ(SerializedBytes(cluster), B({0, 1, 2, 3, 4, 5, 6, 7}));
    ExpectRoundTrip(cluster, KQ_Cluster());
    EXPECT_EQ(CapturedDump([&] { cluster.Dump(); }),
              "[KQ_Cluster]\n >clusterID : 1\n >machineID : 515\n >socketID : 67438087\n");
}

// WeaponID lies just above the 32-bit range, so a cut to 32 bits would turn it into 0.
// _weapon_hit_ratio_on_distance is left empty, so the dump covers an empty sequence too.
KQ_BattleInfo FilledBattleInfo() {
    KQ_BattleInfo info;
    info.battle_info_32 = {101, 102, 103, 104};
    info.battle_info_16 = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    info.battle_info_8 = {0xFE};
    info._template_battle_info_32 = {201, 202};
    info._template_battle_info_16 = {11, 12, 13, 14};
    info._template_battle_info_8 = {21, 22, 23, 24};
    info._player_info_32 = {301};
    info._player_info_16 = {81, 1234};
    info._player_info_8 = {0x41, 0};
    info.decrease_weapon_durability = 2;
    info.decrease_weapon_ammunition = 3;
    info.VehicleOpLimiter = true;
    info.WeaponID = 0x100000000;
    info._status = {31, 32, 33};
    info._fight_skill = {-5, 6};
    info._weapon_attack_ratio_on_distance = {0.5f};
    return info;
}

TEST(BattleInfo, DefaultIsOneHundredAndOneBytes) {
    const Bytes bytes = SerializedBytes(KQ_BattleInfo());
    // Nine sequences at their starting lengths take 74 bytes. Three single bytes, the eight-byte
    // WeaponID, 13 bytes of _status and three empty counts add 27. The pair 27 10 is 10000, the
    // default of the third and fourth 16-bit template values, which the dump names as the special
    // attack's rates.
    EXPECT_EQ(
        bytes,
        Concat(
            {B({0x84}),       Repeat(0, 16), B({0x89}),       Repeat(0, 18),
             B({0x81, 0xFF}), B({0x82}),     Repeat(0, 8),    B({0x84, 0, 0, 0, 0, 0x27, 0x10, 0x27, 0x10}),
             B({0x84}),       Repeat(0, 4),  B({0x81}),       Repeat(0, 4),
             B({0x82}),       Repeat(0, 4),  B({0x82, 0, 0}), Repeat(0, 3),
             Repeat(0, 8),    B({0x83}),     Repeat(0, 12),   B({0x80, 0x80, 0x80})}));
    EXPECT_EQ(bytes.size(), 101u);
}

TEST(BattleInfo, RoundTripAndBoolByte) {
    ExpectRoundTrip(FilledBattleInfo(), KQ_BattleInfo());

    Bytes bytes = SerializedBytes(KQ_BattleInfo());
    // Durability and ammunition take one byte each after the 74 bytes of sequences, so the limiter
    // sits at index 76. The offset holds for a default record only, since longer sequences would
    // shift it.
    const std::size_t limiterAt = 74 + 2;
    // A byte of 2 reads as false, so the reader doesn't take every non-zero byte as true. The
    // target record starts with true, which proves that the field was really replaced.
    bytes[limiterAt] = 2;
    KQ_BattleInfo read = FilledBattleInfo();
    serialbuffer buffer(bytes);
    ASSERT_TRUE(read.Deserialize(buffer));
    EXPECT_FALSE(read.VehicleOpLimiter);
    EXPECT_TRUE(read._fight_skill.empty()) << "each sequence is emptied before its count";
}

TEST(BattleInfo, DumpNamesThePositions) {
    const KQ_BattleInfo info = FilledBattleInfo();
    // The names don't follow the index order: the ninth 16-bit value prints before the eighth, and
    // WeaponID, a field of its own, stands among the positions. The skill value 1234 prints as
    // 123.4, that is, in tenths. A position without a name, such as the fourth 32-bit value 104,
    // counts in the size but isn't printed.
    EXPECT_EQ(CapturedDump([&] { info.Dump(); }),
              "[KQ_BattleInfo]\n"
              " > battle_info_32 : size 4\n"
              " > battle_info_16 : size 9\n"
              " > battle_info_8 : size 1\n"
              " >>>> VehicleTemplateID        : 101\n"
              " >>>> VehicleTunableAttack     : 1\n"
              " >>>> VehicleTunableDefence    : 2\n"
              " >>>> VehicleTunableHitRate    : 3\n"
              " >>>> VehicleTunableAvoidRate  : 4\n"
              " >>>> WeaponID                 : 4294967296\n"
              " >>>> WeaponTemplateID         : 102\n"
              " >>>> WeaponTunableAttack      : 5\n"
              " >>>> WeaponTunableHitRate     : 6\n"
              " >>>> WeaponTunableRange       : 103\n"
              " >>>> ShieldTunableDefence     : 7\n"
              " >>>> ShieldTempProbability    : 9\n"
              " >>>> ShieldTunableIndex       : 254\n"
              " >>>> EngineTempAvoidRate      : 8\n"
              " > _template_battle_info_32 : size 2\n"
              " > _template_battle_info_16 : size 4\n"
              " > _template_battle_info_8 : size 4\n"
              " >>>> Vehicle_Temp_Exp = 201 = 201\n"
              " >>>> Vehicle_Temp_RankPoint = 202 = 202\n"
              " >>>> Weapon_Operation_SkillID = 21 = 21\n"
              " >>>> Weapon_Operation_SkillIdx = 11 = 11\n"
              " >>>> Weapon_Type_SkillID = 22 = 22\n"
              " >>>> Weapon_Type_SkillIdx = 12 = 12\n"
              " >>>> SpecialAttack AttackRate = 13\n"
              " >>>> SpecialAttack HitRate = 14\n"
              " > _player_info_32 : size 1\n"
              " > _player_info_16 : size 2\n"
              " > _player_info_8 : size 2\n"
              " >>>> Nationality = 81\n"
              " >>>> RankPoint = 301\n"
              " >>>> TotalSkillValue = 123.4\n"
              " >>>> AccountStatus = 0x41\n"
              " >>>> decrease weapon durability = 2\n"
              " >>>> decrease weapon ammunition = 3\n"
              " >>>> VehicleOpLimiter = 1\n"
              " > _status : size 3\n"
              " >>>> Strength = 31\n"
              " >>>> Spirit = 32\n"
              " >>>> Luck = 33\n"
              " > _fight_skill : size 2\n"
              " >>>> FightSkill[0] = -5\n"
              " >>>> FightSkill[1] = 6\n"
              " > _weapon_attack_ratio_on_distance : size 1\n"
              " >>>> WeaponAttackRatioOnDistance[0] = 0.500000\n"
              " > _weapon_hit_ratio_on_distance : size 0\n");
}

// A received record may carry shorter sequences than the positions the dump
// names: only the positions present are printed.
TEST(BattleInfo, DumpOfShortSequencesPrintsOnlyWhatIsThere) {
    // Written and read back before the dump, so the dump works on a record as a receiver gets it.
    // The template sequences keep one entry each, so the names for their first positions print and
    // the later ones don't. Plain fields such as WeaponID print whatever the sequences hold.
    KQ_BattleInfo info;
    info.battle_info_32.clear();
    info._player_info_32.clear();
    info.battle_info_16.clear();
    info._player_info_16.clear();
    info.battle_info_8.clear();
    info._player_info_8.clear();
    info._status.clear();
    info._template_battle_info_32 = {1};
    info._template_battle_info_16 = {2};
    info._template_battle_info_8 = {3};
    serialbuffer buffer;
    ASSERT_TRUE(info.Serialize(buffer));
    KQ_BattleInfo received;
    ASSERT_TRUE(received.Deserialize(buffer));
    EXPECT_EQ(CapturedDump([&] { received.Dump(); }),
              "[KQ_BattleInfo]\n"
              " > battle_info_32 : size 0\n"
              " > battle_info_16 : size 0\n"
              " > battle_info_8 : size 0\n"
              " >>>> WeaponID                 : 0\n"
              " > _template_battle_info_32 : size 1\n"
              " > _template_battle_info_16 : size 1\n"
              " > _template_battle_info_8 : size 1\n"
              " >>>> Vehicle_Temp_Exp = 1 = 1\n"
              " >>>> Weapon_Operation_SkillID = 3 = 3\n"
              " >>>> Weapon_Operation_SkillIdx = 2 = 2\n"
              " > _player_info_32 : size 0\n"
              " > _player_info_16 : size 0\n"
              " > _player_info_8 : size 0\n"
              " >>>> decrease weapon durability = 0\n"
              " >>>> decrease weapon ammunition = 0\n"
              " >>>> VehicleOpLimiter = 0\n"
              " > _status : size 0\n"
              " > _fight_skill : size 0\n"
              " > _weapon_attack_ratio_on_distance : size 0\n"
              " > _weapon_hit_ratio_on_distance : size 0\n");

    // Vehicle_Temp_Exp comes from the 32-bit template sequence, which still has its entry, yet its
    // line disappears once the 16-bit one is empty. A named template line can therefore depend on
    // more than its own sequence.
    received._template_battle_info_16.clear();
    const std::string dump = CapturedDump([&] { received.Dump(); });
    EXPECT_NE(dump.find(" > _template_battle_info_16 : size 0\n"), std::string::npos);
    EXPECT_EQ(dump.find("Vehicle_Temp_Exp"), std::string::npos);
}

}  // namespace

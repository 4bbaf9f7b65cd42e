/*
 * Pins down the combat records' byte layout, their predicates and setters, and their dump text.
 * The Filled helpers build one record each, and the layout, round-trip and dump tests start from
 * them, so a changed number there also changes expected bytes and text. Multi-byte values are
 * expected with the most significant byte first. A sequence starts with its count, whose last byte
 * has the top bit set: 0x80 is an empty list, 0x82 announces two entries.
 */
#include <gtest/gtest.h>

#include <set>

#include "client/protocol/CombatRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

// Twelve bytes: an item id of 0 in eight bytes, then a template id of 0xFFFFFFFF in four.
const Bytes kDefaultPack = Concat({Repeat(0, 8), Repeat(0xFF, 4)});

// Fixed bytes catch a changed default or field width even when writer and reader still agree with
// each other.
TEST(CombatRecords, DefaultsSerialiseToTheirKnownBytes) {
    // The thirteen 0xFF bytes are three 32-bit ids and the one-byte weapon. Then come section 4,
    // Distance and SpecialAttackID at 0xFFFF, twelve bytes of coordinate, two zero options behind
    // their count 0x82, and the empty battle list.
    EXPECT_EQ(SerializedBytes(KQ_Attack()), Concat({Repeat(0xFF, 13), B({0, 4, 0xFF, 0xFF, 0xFF, 0xFF}),
                                                    Repeat(0, 12), B({0x82}), Repeat(0, 8), B({0x80})}));
    // Behind the two ids and a damage of 0 stand relation 2, result 13, section 2, optional 0, the
    // attack id 0xFFFF, blocker state 4 and attack part 0. The fourteen zeros are attackNumber (4
    // bytes), takenMoney (8) and the two decrease bytes.
    EXPECT_EQ(SerializedBytes(KQ_AttackResult()),
              Concat({Repeat(0xFF, 8), Repeat(0, 4), B({2, 13, 2, 0, 0xFF, 0xFF, 4, 0}), Repeat(0, 14),
                      kDefaultPack, kDefaultPack}));
    // Three 4-byte ids, result, optional, a 2-byte attack id, the blocker state and a 4-byte
    // attack number: 12 + 1 + 1 + 2 + 1 + 4 = 21.
    EXPECT_EQ(SerializedBytes(KQ_AttackResultForAround()),
              Concat({Repeat(0xFF, 12), B({0x0D, 0x00, 0xFF, 0xFF, 0x04}), Repeat(0, 4)}));
    EXPECT_EQ(SerializedBytes(KQ_AttackResultForAround()).size(), 21u);
    // The first four zeros are Section and Code. The six zeros after 0xFFFF are AttackNumber and
    // the two decrease bytes, and TgtItemID closes the record with eight.
    EXPECT_EQ(SerializedBytes(KQ_AttackItemResult()),
              Concat({Repeat(0, 4), Repeat(0xFF, 4), Repeat(0, 4), B({13, 0, 0xFF, 0xFF}), Repeat(0, 6),
                      kDefaultPack, Repeat(0, 8)}));
    EXPECT_EQ(SerializedBytes(KQ_ChainExplosion()), Concat({Repeat(0xFF, 4), Repeat(0, 8), Repeat(0xFF, 4)}));
    // The five 0xFF bytes are the player id and the one-byte damaged part; the twelve zeros are a
    // 4-byte damage and an 8-byte vehicle id.
    EXPECT_EQ(SerializedBytes(KQ_ChainExplosionResult()),
              Concat({Repeat(0, 2), Repeat(0xFF, 5), Repeat(0, 12)}));
}

// Every field holds a different number, so a field written or printed out of its place shows.
KQ_Attack FilledAttack() {
    KQ_Attack attack;
    attack.SourcePlayerID = 1;
    attack.TargetPlayerID = 2;
    attack.TargetVehicleID = 3;
    attack.weapon = 4;
    attack.section = 5;
    attack.Distance = 6;
    attack.SpecialAttackID = 7;
    attack.TargetCoordinate.x = 8;
    attack.TargetCoordinate.y = 9;
    attack.TargetCoordinate.z = 10;
    // BattleInfoList stays empty, so the written record ends in the count byte 0x80.
    attack.OptionInfo = {11, 12};
    return attack;
}

KQ_AttackResult FilledAttackResult() {
    KQ_AttackResult result;
    result.SourcePlayerID = 1;
    result.TargetPlayerID = 2;
    // A negative number also checks the sign: -3 is written as 0xFF, 0xFF, 0xFF, 0xFD.
    result.damage = -3;
    result.RelationToTarget = 4;
    result.result = 5;
    result.Section = 6;
    result.optional = 7;
    // The two bytes differ, so a swapped byte order shows: the value is written as 8, 9 and
    // printed as 2057, which is 8 * 256 + 9.
    result.SpectialAttackID = 0x0809;
    result.blockerfuselagestate = 10;
    result.attackPart = 11;
    result.attackNumber = 12;
    // This field is eight bytes wide, so -13 becomes seven 0xFF bytes and 0xF3.
    result.takenMoney = -13;
    result.decreaseWeaponDurability = 14;
    result.decreaseWeaponAmmunition = 15;
    result.Weapon = KQ_ItemIDPack(16, 17);
    result.BlockerItem = KQ_ItemIDPack(18, 19);
    return result;
}

KQ_AttackResultForAround FilledAround() {
    KQ_AttackResultForAround around;
    around.SourcePlayerID = 1;
    around.TargetPlayerID = 2;
    around.weapon = 3;
    around.result = 4;
    around.optional = 5;
    around.SpecialAttackID = 6;
    around.blockerfuselagestate = 7;
    around.attackNumber = 8;
    return around;
}

KQ_AttackItemResult FilledAttackItemResult() {
    KQ_AttackItemResult itemResult;
    itemResult.Section = 1;
    itemResult.Code = 2;
    itemResult.SourcePlayerID = 3;
    itemResult.Damage = -4;
    itemResult.Result = 5;
    itemResult.Optional = 6;
    itemResult.SpecialAttackID = 7;
    itemResult.AttackNumber = 8;
    itemResult.DecreaseWeaponDurability = 9;
    itemResult.DecreaseWeaponAmmunition = 10;
    itemResult.UseWeapon = KQ_ItemIDPack(11, 12);
    itemResult.TgtItemID = 13;
    return itemResult;
}

KQ_ChainExplosionResult FilledExplosion() {
    KQ_ChainExplosionResult explosion;
    explosion._code = 1;
    explosion._playerID = 2;
    explosion._damaged_part = 3;
    explosion._damage = -4;
    explosion._damaged_vehicleID = 5;
    return explosion;
}

// The expected bytes are written out by hand, because a round trip alone would also pass if writer
// and reader shared the same wrong order.
TEST(CombatRecords, FilledRecordsWriteTheirFieldsInTableOrder) {
    struct Case {
        const char* record;
        Bytes written;
        Bytes expected;
    };
    const Case kCases[] = {
        {"KQ_Attack", SerializedBytes(FilledAttack()),
         B({0, 0, 0, 1, 0, 0, 0, 2, 0, 0,  0,    3, 4, 0, 5,  0, 6, 0, 7,  0,   0,
            0, 8, 0, 0, 0, 9, 0, 0, 0, 10, 0x82, 0, 0, 0, 11, 0, 0, 0, 12, 0x80})},
        {"KQ_AttackResult", SerializedBytes(FilledAttackResult()),
         Concat({B({0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFD, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0, 12}),
                 Repeat(0xFF, 7), B({0xF3, 14, 15}), Repeat(0, 7), B({16, 0, 0, 0, 17}), Repeat(0, 7),
                 B({18, 0, 0, 0, 19})})},
        {"KQ_AttackResultForAround", SerializedBytes(FilledAround()),
         B({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 4, 5, 0, 6, 7, 0, 0, 0, 8})},
        {"KQ_AttackItemResult", SerializedBytes(FilledAttackItemResult()),
         Concat({B({0, 1, 0, 2, 0, 0, 0, 3, 0xFF, 0xFF, 0xFF, 0xFC, 5, 6, 0, 7, 0, 0, 0, 8, 9, 10}),
                 Repeat(0, 7), B({11, 0, 0, 0, 12}), Repeat(0, 7), B({13})})},
        {"KQ_ChainExplosionResult", SerializedBytes(FilledExplosion()),
         Concat({B({0, 1, 0, 0, 0, 2, 3, 0xFF, 0xFF, 0xFF, 0xFC}), Repeat(0, 7), B({5})})},
    };
    for (const Case& c : kCases) {
        // Adds the record's name to a failure message, which would otherwise show nothing but
        // bytes.
        SCOPED_TRACE(c.record);
        EXPECT_EQ(c.written, c.expected);
    }
}

TEST(CombatRecords, AttackItemCarriesItsConstructorValues) {
    KQ_AttackItem attack(1, 2, KQ_ItemIDPack(3, 4));
    // The constructor sets the source id 1, the weapon index 2 and the target pack 3, 4. The crime
    // flag 0 and the attack id 0xFFFF between them are defaults.
    EXPECT_EQ(SerializedBytes(attack),
              Concat({B({0, 0, 0, 1, 2, 0, 0xFF, 0xFF}), Repeat(0, 7), B({3, 0, 0, 0, 4})}));
    // Only bytes six to eight may change: the flag goes from 0 to 1 and the attack id from 0xFFFF
    // to 1, 2.
    attack.SetCrimeFlag();
    attack.SetSpecialAttackID(0x0102);
    EXPECT_EQ(SerializedBytes(attack),
              Concat({B({0, 0, 0, 1, 2, 1, 1, 2}), Repeat(0, 7), B({3, 0, 0, 0, 4})}));
    ExpectRoundTrip(attack, KQ_AttackItem(0, 0, KQ_ItemIDPack()));
}

TEST(CombatRecords, ResultCodePredicatesOverEveryCode) {
    const std::set<int> hits{0, 1, 3, 4};
    const std::set<int> criticals{1, 4};
    const std::set<int> threeOrFour{3, 4};
    KQ_AttackResult result;
    // The counter has to be wider than the field: a std::uint8_t would wrap from 255 to 0 and the
    // loop would never end. Testing all 256 codes also shows that unlisted codes answer false.
    for (int code = 0; code < 256; ++code) {
        result.result = static_cast<std::uint8_t>(code);
        EXPECT_EQ(result.IsHit(), hits.count(code) == 1) << code;
        EXPECT_EQ(result.IsCritical(), criticals.count(code) == 1) << code;
        EXPECT_EQ(result.IsResult3Or4(), threeOrFour.count(code) == 1) << code;
    }
    // The default code is 13, which is outside the hit set.
    EXPECT_FALSE(KQ_AttackResult().IsHit()) << "a result nobody filled is no hit";
}

TEST(CombatRecords, BlockerStateAndRelationPredicates) {
    struct Case {
        std::uint8_t state;
        std::uint8_t relation;
        bool state1Or2;
        bool withRelation1;
        bool withRelation0;
    };
    // Row {2, 2} has a matching state but a relation that is neither 0 nor 1, so only the first
    // predicate holds. The rows with states 0, 3 and 4 show that a matching relation alone is not
    // enough.
    const Case kCases[] = {
        {1, 1, true, true, false},   {2, 0, true, false, true},   {2, 2, true, false, false},
        {0, 1, false, false, false}, {3, 0, false, false, false}, {4, 1, false, false, false},
    };
    for (const Case& c : kCases) {
        KQ_AttackResult result;
        result.blockerfuselagestate = c.state;
        result.RelationToTarget = c.relation;
        // The casts make a failure message print numbers; a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(result.IsBlockerState1Or2(), c.state1Or2) << int(c.state) << "/" << int(c.relation);
        EXPECT_EQ(result.IsBlockerState1Or2WithRelation1(), c.withRelation1)
            << int(c.state) << "/" << int(c.relation);
        EXPECT_EQ(result.IsBlockerState1Or2WithRelation0(), c.withRelation0)
            << int(c.state) << "/" << int(c.relation);
    }
}

TEST(CombatRecords, ResultFlagsAndAccessors) {
    KQ_AttackResult result;
    result.SourcePlayerID = 5;
    result.TargetPlayerID = 6;
    EXPECT_TRUE(result.IsSourcePlayer(5));
    EXPECT_FALSE(result.IsSourcePlayer(6));
    EXPECT_TRUE(result.IsTargetPlayer(6));
    EXPECT_FALSE(result.HasCrimeFlag());
    // Every bit except the lowest is set, so the flag must depend on bit 0 alone.
    result.optional = 0xFE;
    EXPECT_FALSE(result.HasCrimeFlag());
    result.optional = 0x01;
    EXPECT_TRUE(result.HasCrimeFlag());
    EXPECT_FALSE(result.DecreasesDurability());
    EXPECT_FALSE(result.DecreasesAmmunition());
    // The values 1 and 255 are the ends of the non-zero range of a byte; both must count as a
    // decrease.
    result.decreaseWeaponDurability = 1;
    result.decreaseWeaponAmmunition = 255;
    EXPECT_TRUE(result.DecreasesDurability());
    EXPECT_TRUE(result.DecreasesAmmunition());

    KQ_AttackItemResult itemResult;
    itemResult.Code = 7;
    // The id needs more than 32 bits, so a getter that cut it short would fail below.
    itemResult.UseWeapon = KQ_ItemIDPack(0x1122334455667788, 3);
    itemResult.DecreaseWeaponAmmunition = 2;
    EXPECT_EQ(itemResult.GetCode(), 7);
    EXPECT_EQ(itemResult.GetUseWeaponID(), 0x1122334455667788u);
    EXPECT_EQ(itemResult.GetDecreaseWeaponAmmunition(), 2);
    EXPECT_FALSE(itemResult.DecreasesDurability());
    itemResult.DecreaseWeaponDurability = 4;
    EXPECT_EQ(itemResult.GetDecreaseWeaponDurability(), 4);
    EXPECT_TRUE(itemResult.DecreasesDurability());
}

TEST(CombatRecords, AttackOptionInfoStoresOnlyInsideTheEntries) {
    KQ_Attack attack;
    // A fresh record has two options, so index 2 is just past the end. The final comparison shows
    // that the refused call neither stored the 9 nor lengthened the list.
    EXPECT_FALSE(attack.SetOptionInfo(2, 9));
    EXPECT_TRUE(attack.SetOptionInfo(1, -9));
    EXPECT_EQ(attack.OptionInfo, (std::vector<std::int32_t>{0, -9}));
}

TEST(CombatRecords, EmptyBattleListIsOneCountByteAndReplacesOldElements) {
    KQ_Attack attack;
    const Bytes bytes = SerializedBytes(attack);
    EXPECT_EQ(bytes.back(), 0x80);
    EXPECT_EQ(bytes.size(), 41u);

    KQ_Attack received;
    // The receiver starts with more than the stream carries, two battle entries against none and
    // three options against two, so a reader that appended or merely overwrote would be caught.
    received.BattleInfoList.resize(2);
    received.OptionInfo = {1, 2, 3};
    serialbuffer in(bytes);
    ASSERT_TRUE(received.Deserialize(in));
    EXPECT_TRUE(received.BattleInfoList.empty());
    EXPECT_EQ(received.OptionInfo, (std::vector<std::int32_t>{0, 0}));
}

TEST(CombatRecords, FilledRecordsRoundTrip) {
    KQ_Attack attack = FilledAttack();
    // Needs more than 16 bits, so a coordinate component cut to a short would not survive the
    // trip.
    attack.TargetCoordinate.x = -100000;
    attack.OptionInfo = {-1, 2};
    attack.BattleInfoList.resize(2);
    // Only the second entry is changed, so mixed-up entries would show. Its _fight_skill list is
    // empty by default and here tests a filled sequence nested inside another.
    attack.BattleInfoList[1].WeaponID = 0x0102030405060708;
    attack.BattleInfoList[1]._fight_skill = {3, 4};
    ExpectRoundTrip(attack, KQ_Attack());

    KQ_AttackResult result = FilledAttackResult();
    // Needs more than 32 bits and is negative, so both the width and the sign of the field are
    // tested.
    result.takenMoney = -0x123456789;
    ExpectRoundTrip(result, KQ_AttackResult());

    KQ_AttackItemResult itemResult = FilledAttackItemResult();
    itemResult.TgtItemID = 0xFFFFFFFFFFFFFFFF;
    ExpectRoundTrip(itemResult, KQ_AttackItemResult());

    KQ_ChainExplosionResult explosion = FilledExplosion();
    // Sets only the top bit of the 64-bit id.
    explosion._damaged_vehicleID = 1ull << 63;
    ExpectRoundTrip(explosion, KQ_ChainExplosionResult());
    ExpectRoundTrip(FilledAround(), KQ_AttackResultForAround());
}

TEST(CombatRecords, AttackDumpPrintsOnlyTheOptionValuesPresent) {
    KQ_Attack attack = FilledAttack();
    attack.TargetCoordinate.y = -9;
    // One entry fewer than the default, as a received list may have; the line for OptionInfo[1]
    // must then be missing.
    attack.OptionInfo = {7};
    // The dump has an order of its own: section comes first and weapon last before the coordinate,
    // while the stream has weapon ahead of section.
    const std::string head =
        "[KQ_Attack Dump]\n"
        " >> section : 5\n"
        " >> SourcePlayerID : 1\n"
        " >> TargetPlayerID : 2\n"
        " >> TargetVehicleID : 3\n"
        " >> Distance : 6\n"
        " >> SpecialAttackID : 7\n"
        " >> weapon : 4\n"
        " >> Target Coordinate\n"
        "[Vect3D]\n"
        " >x,y,z : 8, -9, 10\n"
        " >> Option Info\n";
    EXPECT_EQ(CapturedDump([&] { attack.Dump(); }),
              head + " >>>> OptionInfo[0]     : 7\n >> BattleInfoList\n");

    // One entry more than the dump has lines for: the 7 must not appear.
    attack.OptionInfo = {5, -6, 7};
    attack.BattleInfoList.resize(1);
    const std::string withBattleInfo = CapturedDump([&] { attack.Dump(); });
    const std::string options = " >>>> OptionInfo[0]     : 5\n >>>> OptionInfo[1]     : -6\n";
    EXPECT_EQ(withBattleInfo.substr(0, head.size() + options.size()), head + options);
    // The search must end exactly behind the two option lines; a line for the third option would
    // push the battle list further back and fail the test.
    EXPECT_EQ(withBattleInfo.find(" >> BattleInfoList\n[KQ_BattleInfo]\n"), head.size() + options.size());
}

TEST(CombatRecords, ResultDumps) {
    KQ_AttackResult result = FilledAttackResult();
    result.optional = 0x81;
    // Only the low 32 bits of the weapon's id are printed.
    result.Weapon = KQ_ItemIDPack(0x100000010, 17);
    // The weapon pack is printed as two plain lines in the middle, while BlockerItem prints at the
    // end as a framed record of its own. Only optional appears in hexadecimal.
    EXPECT_EQ(CapturedDump([&] { result.Dump(); }),
              "[KQ_AttackResult Dump]\n"
              " >> Section : 6\n"
              " >> SourcePlayerID : 1\n"
              " >> TargetPlayerID : 2\n"
              " >> RelationToTarget : 4e\n"
              " >decrease weapon dulability   : 14\n"
              " >decrease weapon ammunition   : 15\n"
              " >weaponID   : 16\n"
              " >weapontempID  : 17\n"
              " >damage   : -3\n"
              " >result   : 5\n"
              " >SpectialAttackID : 2057\n"
              " >blockerfuselagestate : 10\n"
              " >attack part : 11\n"
              " >attack number : 12\n"
              " >taken money   : -13\n"
              " >optional   : 0x81\n"
              "[KQ_ItemIDPack]\n"
              " > _itemID : 18\n"
              " > _templateID : 19\n");

    KQ_AttackResultForAround around = FilledAround();
    around.optional = 0x10;
    EXPECT_EQ(CapturedDump([&] { around.Dump(); }),
              "[KQ_AttackResultForAround Dump]\n"
              " >> SourcePlayerID : 1\n"
              " >> TargetPlayerID : 2\n"
              " >weapon   : 3\n"
              " >result   : 4\n"
              " >SpecialAttackID : 6\n"
              " >blockerfuselagestate : 7\n"
              " >attack number : 8\n"
              " >optional   : 0x10\n");
}

TEST(CombatRecords, ItemAttackAndExplosionDumps) {
    KQ_AttackItem attack(1, 2, KQ_ItemIDPack(3, 4));
    attack.SetCrimeFlag();
    attack.SetSpecialAttackID(5);
    EXPECT_EQ(CapturedDump([&] { attack.Dump(); }),
              " >>>>> [KQ_Attack::Dump]\n"
              " >> SourcePlayerID : 1\n"
              " >> UseWeaponIndex : 2\n"
              " >> CrimeFlag : 1\n"
              " >> SpecialAttackID : 5\n"
              " >> TgtItemID : 3\n"
              " >> TgtItemTemplateID : 4\n"
              " <<<<< [KQ_Attack::Dump]\n");

    KQ_AttackItemResult result = FilledAttackItemResult();
    result.Result = 0;
    // With all eight bits set, the expected 0xff shows that no sign bits spread into the printed
    // number.
    result.Optional = 0xFF;
    EXPECT_EQ(CapturedDump([&] { result.Dump(); }),
              " >>>>> [KQ_AttackItemResult::Dump]\n"
              " >> Section : 1\n"
              " >> Code : 2\n"
              " >> SourcePlayerID : 3\n"
              " >> Damage : -4\n"
              " >> Result : 0\n"
              " >> Optional : 0xff\n"
              " >> SpecialAttackID : 7\n"
              " >> AttackNumber : 8\n"
              " >> Decrease Weapon Durability : 9\n"
              " >> Decrease Weapon Ammunition : 10\n"
              " >> UseWeaponID : 11\n"
              " >> UseWeaponTempID : 12\n"
              " >> TgtItemID : 13\n"
              " <<<<< [KQ_AttackItemResult::Dump]\n");

    // This record is left at its defaults: the two 32-bit ids print as unsigned 4294967295, and
    // the vehicle id starts at 0 instead.
    EXPECT_EQ(CapturedDump([] { KQ_ChainExplosion().Dump(); }),
              " >>>>> [KQ_ChainExplosion::Dump]\n"
              " >> _playerID     : 4294967295\n"
              " >> _vehicleID    : 0\n"
              " >> _expl_tempID  : 4294967295\n"
              " <<<<< [KQ_ChainExplosion::Dump]\n");

    // The damage is the one signed value here and must print as -4, not as a large unsigned
    // number.
    EXPECT_EQ(CapturedDump([] { FilledExplosion().Dump(); }),
              " >>>>> [KQ_ChainExplosionResult::Dump]\n"
              " >> _code                 : 1\n"
              " >> _playerID             : 2\n"
              " >> _damaged_part         : 3\n"
              " >> _damage               : -4\n"
              " >> _damaged_vehicleID    : 5\n"
              " <<<<< [KQ_ChainExplosionResult::Dump]\n");
}

}  // namespace

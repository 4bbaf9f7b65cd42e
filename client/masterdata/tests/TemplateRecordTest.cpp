#include "client/masterdata/TemplateRecord.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/NestedRecords.h"
#include "client/masterdata/records/SpecialAttackTemplate.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "client/masterdata/tests/RecordRoundTrip.h"
#include "client/masterdata/tests/RecordTestSupport.h"

namespace {

ItemTemplate FilledItem() {
    ItemTemplate item;
    item.key = 0x01020304;
    item.subType = 5;
    item.label = u"L";
    item.displayName = u"Name";
    item.secondName = u"Second";
    item.salePriceBasis = -100;
    item.purchasePriceBasis = 0x0102030405060708;
    item.countable = true;
    item.maximumCount = 99;
    item.weight = 2500;
    item.valueC = 6;
    item.lightItem = true;
    item.valueD = 7;
    item.lifetime = 48;
    item.spaceValue = 1;
    item.usablePlace = 2;
    item.valueE = 3;
    item.requiredRank = 4;
    return item;
}

WeaponTemplate FilledWeapon() {
    WeaponTemplate weapon;
    static_cast<ItemTemplate&>(weapon) = FilledItem();
    weapon.byteValue = 1;
    weapon.range = 2;
    weapon.wordValue2 = 3;
    weapon.wordValue3 = 4;
    weapon.wordValue4 = 5;
    weapon.wordValue5 = 6;
    weapon.changeTime = 7;
    weapon.attackValue1 = 8;
    weapon.attackValue2 = 9;
    weapon.ammunition = 540001;
    weapon.ammunitionPerUse = 11;
    weapon.wordValue7 = 12;
    weapon.ammunitionCapacity = 13;
    weapon.firstPair.codeGroup = -1;
    weapon.firstPair.code = 300;
    weapon.secondPair.codeGroup = 2;
    weapon.secondPair.code = -3;
    weapon.firstFloatList = {1.0f, -2.5f, 0.25f};
    weapon.secondFloatList = {8.0f};
    weapon.wordValue8 = 14;
    weapon.arcPlusZ = 10;
    weapon.arcMinusZ = 20;
    weapon.arcMinusX = 30;
    weapon.arcPlusX = 40;
    weapon.specialAttacks = {3, 0xFFFF, 0};
    return weapon;
}

SpecialAttackTemplate FilledSpecialAttack() {
    SpecialAttackTemplate attack;
    attack.attackId = 12;
    attack.name = u"Burst";
    attack.value1 = 1;
    attack.value2 = 2;
    attack.durabilityNeeded = 50;
    attack.attackBonus1 = 3;
    attack.attackBonus2 = 4;
    attack.extraAmmunition = 5;
    std::vector<SkillRequirement> requirements(2);
    requirements[0].skillGroup = 1;
    requirements[0].skillIndex = 4;
    requirements[0].requiredValue = 30;
    requirements[1].skillGroup = 2;
    requirements[1].skillIndex = 20;
    requirements[1].requiredValue = 7;
    attack.skillRequirements = requirements;
    return attack;
}

TEST(TemplateRecord, RowSizesRoundTripsAndShortRows) {
    const RowCase kCases[] = {
        {"SkillRequirement", 7, CheckRow(SkillRequirement{})},
        {"SkillRequirementInfo", 11, CheckRow(SkillRequirementInfo{})},
        {"CodeParamRecord", 9, CheckRow(CodeParamRecord{})},
        {"CodeParamEntry", 9, CheckRow(CodeParamEntry{})},
        {"I32TripleRecord", 12, CheckRow(I32TripleRecord{})},
        {"U32PairRecord", 8, CheckRow(U32PairRecord{})},
        {"AppendItemInfo", 16, CheckRow(AppendItemInfo{})},
        {"IdNameRecord", 5, CheckRow(IdNameRecord{})},
        {"ShopPriceRow", 5, CheckRow(ShopPriceRow{})},
        {"Vector3Record", 12, CheckRow(Vector3Record{})},
        {"IdValueRecord", 8, CheckRow(IdValueRecord{})},
        {"WeaponCodePair", 3, CheckRow(WeaponCodePair{})},
        {"ItemTemplate", 57, CheckRow(ItemTemplate{})},
        {"WeaponTemplate", 57 + 66, CheckRow(WeaponTemplate{})},
        {"SpecialAttackTemplate", 28, CheckRow(SpecialAttackTemplate{})},
        {"filled ItemTemplate", 57 + 2 + 8 + 12, CheckRow(FilledItem())},
        {"filled WeaponTemplate", 57 + 22 + 66 + 16 + 6, CheckRow(FilledWeapon())},
        {"filled SpecialAttackTemplate", 28 + 10 + 14, CheckRow(FilledSpecialAttack())},
    };
    for (const RowCase& c : kCases) ExpectRow(c);
}

TEST(TemplateRecord, WritesTheFileBytes) {
    IdNameRecord ab;
    ab.id = 0;
    ab.name = u"AB";
    IdValueRecord idValue;
    idValue.id = 7;
    idValue.value = -1;
    SkillRequirement requirement;
    requirement.skillGroup = -1;
    requirement.skillIndex = 0x0102;
    requirement.requiredValue = 7;
    ShopPriceRow prices;
    prices.percent = 100;
    prices.value = 2;
    prices.rankFactors = {1, 0x0203};
    struct Case {
        const char* name;
        serialbuffer bytes;
        const char* expected;
    };
    const Case kCases[] = {
        {"Vector3Record(1, -2.5, 0)", Serialized(Vector3Record(1.0f, -2.5f, 0.0f)),
         "3F800000 C0200000 00000000"},
        {"IdValueRecord(7, -1)", Serialized(idValue), "00000007 FFFFFFFF"},
        {"name AB", Serialized(ab), "00000000 82 4100 4200"},
        {"empty name", Serialized(IdNameRecord{}), "FFFFFFFF 80"},
        {"SkillRequirement", Serialized(requirement), "FF 0102 00000007"},
        {"ShopPriceRow", Serialized(prices), "0064 0002 82 0001 0203"},
        {"ItemTemplate", Serialized(FilledItem()),
         "01020304 00000005 81 4C00 84 4E00 6100 6D00 6500 86 5300 6500 6300 6F00 6E00 6400"
         "FFFFFFFFFFFFFF9C 0102030405060708 01 00000063 00000000000009C4 00000006 01 00000007 00000030"
         "01 02 03 04"},
        // Default records: unsigned fields all bits set, signed ones, flags and 64-bit values 0.
        {"default ItemTemplate", Serialized(ItemTemplate{}),
         "FFFFFFFF FFFFFFFF 80 80 80 0000000000000000 0000000000000000 00 FFFFFFFF 0000000000000000"
         "FFFFFFFF 00 FFFFFFFF FFFFFFFF FF FF FF FF"},
        {"default SpecialAttackTemplate", Serialized(SpecialAttackTemplate{}),
         "FFFF 80 FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF 80"},
        {"default SkillRequirementInfo", Serialized(SkillRequirementInfo{}), "00 0000 00000000 00000000"},
        {"default CodeParamRecord", Serialized(CodeParamRecord{}), "00 00000000 00000000"},
        {"default I32TripleRecord", Serialized(I32TripleRecord{}), "00000000 00000000 00000000"},
        {"default U32PairRecord", Serialized(U32PairRecord{}), "FFFFFFFF FFFFFFFF"},
        {"default AppendItemInfo", Serialized(AppendItemInfo{}), "FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF"},
        {"default IdValueRecord", Serialized(IdValueRecord{}), "FFFFFFFF 00000000"},
        {"default ShopPriceRow", Serialized(ShopPriceRow{}), "FFFF FFFF 80"},
        {"default WeaponCodePair", Serialized(WeaponCodePair{}), "00 0000"},
    };
    for (const Case& c : kCases) EXPECT_EQ(Hex(c.bytes.Bytes()), Packed(c.expected)) << c.name;
}

TEST(TemplateRecord, WeaponRowAfterTheItemPart) {
    serialbuffer row = Serialized(FilledWeapon());
    const std::vector<std::uint8_t> tail(row.Data() + Serialized(FilledItem()).Size(),
                                         row.Data() + row.Size());
    EXPECT_EQ(Hex(tail), Packed("01 00000002 00000003 00000004 00000005 00000006 00000007 00000008 00000009"
                                "00083D61 0000000B 0000000C 0000000D FF 012C 02 FFFD"
                                "83 3F800000 C0200000 3E800000 81 41000000 0000000E 0A 14 1E 28"
                                "83 0003 FFFF 0000"));

    // A default weapon: every word all bits set, the arcs 255, both pairs 0, the lists empty.
    const serialbuffer defaultRow = Serialized(WeaponTemplate{});
    const std::vector<std::uint8_t> defaultTail(defaultRow.Data() + Serialized(ItemTemplate{}).Size(),
                                                defaultRow.Data() + defaultRow.Size());
    EXPECT_EQ(Hex(defaultTail),
              Packed("FF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF"
                     "FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF 00 0000 00 0000 80 80 FFFFFFFF"
                     "FF FF FF FF 80"));
}

TEST(TemplateRecord, ListOfBytesAndEmptyList) {
    serialbuffer buffer;
    serializer s;
    s.BeginWrite(buffer);
    record::Writer writer(s);
    EXPECT_TRUE(writer(std::vector<std::uint8_t>{1, 2, 3}) && writer(std::vector<std::uint32_t>{}));
    EXPECT_EQ(Hex(buffer.Bytes()), "8301020380");
}

// A cut row leaves nothing half-built beyond the field that was cut.
TEST(TemplateRecord, RowEndingInsideTheSecondNameKeepsTheEarlierFields) {
    const ItemTemplate source = FilledItem();
    const serialbuffer row = Serialized(source);
    ItemTemplate before;
    before.secondName = u"previous";
    before.salePriceBasis = 77;
    before.requiredRank = 9;
    ItemTemplate item = before;
    const std::size_t insideSecondName = 4 + 4 + 3 + 9 + 5;  // count and two units of "Second"
    EXPECT_FALSE(ReadFrom(Prefix(row, insideSecondName), item));
    EXPECT_EQ(item.key, source.key);
    EXPECT_EQ(item.subType, source.subType);
    EXPECT_EQ(item.label, source.label);
    EXPECT_EQ(item.displayName, source.displayName);
    EXPECT_TRUE(item.secondName.empty());  // a text is read whole or not at all
    EXPECT_EQ(item.salePriceBasis, before.salePriceBasis);
    EXPECT_EQ(item.requiredRank, before.requiredRank);
}

TEST(TemplateRecord, ListCutShortKeepsTheElementsRead) {
    const SpecialAttackTemplate source = FilledSpecialAttack();
    const serialbuffer row = Serialized(source);
    SpecialAttackTemplate attack;
    ASSERT_FALSE(ReadFrom(Prefix(row, row.Size() - 1), attack));
    ASSERT_EQ(attack.skillRequirements.size(), 1u);
    EXPECT_EQ(attack.skillRequirements[0], source.skillRequirements[0]);
    EXPECT_EQ(attack.extraAmmunition, source.extraAmmunition);
}

TEST(TemplateRecord, CountBeyondTheDataIsAReadFailure) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // A shop price row whose factor list claims more factors than follow.
    const Case kCases[] = {
        {"three factors, one present", {0, 100, 0, 2, 0x83, 0, 1}},
        {"largest count", {0, 100, 0, 2, 0x7F, 0x7F, 0x7F, 0x7F, 0x8F, 0, 1}},
        {"count without a last group", {0, 100, 0, 2, 0x7F, 0x7F}},
    };
    for (const Case& c : kCases) {
        ShopPriceRow row;
        row.rankFactors = {5, 6};
        EXPECT_FALSE(ReadFrom(serialbuffer(c.bytes.data(), c.bytes.size()), row)) << c.name;
        EXPECT_EQ(row.percent, 100) << c.name;
        EXPECT_TRUE(row.rankFactors.empty()) << c.name;
    }
    const std::uint8_t hugeName[] = {0, 0, 0, 1, 0x7F, 0x7F, 0x7F, 0x7F, 0x8F};
    IdNameRecord named;
    EXPECT_FALSE(ReadFrom(serialbuffer(hugeName, sizeof hugeName), named));
    EXPECT_EQ(named.id, 1u);
}

TEST(TemplateRecord, ReadingReplacesFilledLists) {
    WeaponTemplate weapon = FilledWeapon();
    weapon.firstFloatList = {9, 9, 9, 9, 9};
    weapon.specialAttacks = {7, 7, 7, 7};
    ASSERT_TRUE(ReadFrom(Serialized(WeaponTemplate{}), weapon));
    EXPECT_TRUE(weapon.firstFloatList.empty());
    EXPECT_TRUE(weapon.specialAttacks.empty());
    EXPECT_EQ(weapon, WeaponTemplate{});

    SpecialAttackTemplate attack = FilledSpecialAttack();
    SpecialAttackTemplate shorter = FilledSpecialAttack();
    shorter.skillRequirements = {shorter.skillRequirements[0]};
    ASSERT_TRUE(ReadFrom(Serialized(shorter), attack));
    EXPECT_EQ(attack, shorter);
}

TEST(TemplateRecord, SerializeReplacesWhatTheBufferHeld) {
    serialbuffer buffer(Serialized(FilledWeapon()));
    std::uint8_t skip[3];
    ASSERT_TRUE(buffer.Read(skip, sizeof skip));
    ASSERT_TRUE(SkillRequirement{}.Serialize(buffer));
    EXPECT_EQ(Hex(buffer.Bytes()), "00000000000000");
    EXPECT_EQ(buffer.ReadPosition(), 0u);
}

TEST(TemplateRecord, DeserializeStartsAtTheReadPosition) {
    serialbuffer buffer;
    serializer s;
    s.BeginWrite(buffer);
    ASSERT_TRUE(record::WriteFields(s, Vector3Record(1, 2, 3)) &&
                record::WriteFields(s, Vector3Record(4, 5, 6)));
    Vector3Record first, second;
    ASSERT_TRUE(ReadFrom(buffer, first));
    std::uint8_t skip[12];
    ASSERT_TRUE(buffer.Read(skip, sizeof skip));
    ASSERT_TRUE(second.Deserialize(buffer));
    EXPECT_EQ(first, Vector3Record(1, 2, 3));
    EXPECT_EQ(second, Vector3Record(4, 5, 6));
}

TEST(TemplateRecord, CopyOutlivesItsSource) {
    auto weapon = std::make_unique<WeaponTemplate>(FilledWeapon());
    auto attack = std::make_unique<SpecialAttackTemplate>(FilledSpecialAttack());
    WeaponTemplate weaponCopy(*weapon);
    SpecialAttackTemplate attackCopy;
    attackCopy = *attack;
    weapon.reset();
    attack.reset();
    EXPECT_EQ(weaponCopy, FilledWeapon());
    EXPECT_EQ(weaponCopy.secondName, u"Second");
    EXPECT_EQ(attackCopy, FilledSpecialAttack());

    SpecialAttackTemplate& self = attackCopy;
    attackCopy = self;
    EXPECT_EQ(attackCopy, FilledSpecialAttack());
}

TEST(TemplateRecord, ClassesOfOneLayoutReadTheSameBytes) {
    CodeParamRecord record;
    record.code = -3;
    record.firstParameter = 10;
    record.secondParameter = -20;
    const serialbuffer row = Serialized(record);
    CodeParamEntry entry;
    ASSERT_TRUE(ReadFrom(row, entry));
    EXPECT_EQ(static_cast<const CodeParamRecord&>(entry), record);
    EXPECT_EQ(Hex(Serialized(entry).Bytes()), Hex(row.Bytes()));
}

// A value record held in a row is its fields and nothing more: no table pointer, no room for one.
TEST(TemplateRecord, ValueRecordsAreTheirFieldsSize) {
    static_assert(!std::is_polymorphic_v<Vector3Record> && !std::is_polymorphic_v<CodeParamEntry>);
    const struct {
        const char* name;
        std::size_t size;
        std::size_t expected;
    } cases[] = {
        {"Vector3Record", sizeof(Vector3Record), 3 * sizeof(float)},
        {"IdValueRecord", sizeof(IdValueRecord), 2 * sizeof(std::uint32_t)},
        {"I32TripleRecord", sizeof(I32TripleRecord), 3 * sizeof(std::int32_t)},
        {"U32PairRecord", sizeof(U32PairRecord), 2 * sizeof(std::uint32_t)},
        // A byte and two 32-bit numbers, the byte padded to their alignment.
        {"CodeParamRecord", sizeof(CodeParamRecord), 3 * sizeof(std::int32_t)},
        {"CodeParamEntry", sizeof(CodeParamEntry), 3 * sizeof(std::int32_t)},
        // A byte, a 16-bit number and two 32-bit ones.
        {"SkillRequirementInfo", sizeof(SkillRequirementInfo), 3 * sizeof(std::int32_t)},
        {"WeaponCodePair", sizeof(WeaponCodePair), 2 * sizeof(std::int16_t)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.size, c.expected) << c.name;
}

TEST(TemplateRecord, CodeParamEquality) {
    struct Case {
        const char* name;
        std::int8_t code;
        std::int32_t first;
        std::int32_t second;
        bool equal;
    };
    const Case kCases[] = {
        {"same", 1, 2, 3, true},
        {"code differs", 2, 2, 3, false},
        {"first differs", 1, 0x102, 3, false},
        {"only second differs", 1, 2, 0x10003, false},
    };
    CodeParamRecord base;
    base.code = 1;
    base.firstParameter = 2;
    base.secondParameter = 3;
    for (const Case& c : kCases) {
        CodeParamRecord other;
        other.code = c.code;
        other.firstParameter = c.first;
        other.secondParameter = c.second;
        EXPECT_EQ(base == other, c.equal) << c.name;
    }
}

TEST(TemplateRecord, ShopPriceRowWithoutFactorsKeepsItsFigures) {
    const std::uint8_t bytes[] = {0, 90, 0, 3, 0x80};
    ShopPriceRow row;
    row.rankFactors = {1, 2};
    ASSERT_TRUE(ReadFrom(serialbuffer(bytes, sizeof bytes), row));
    EXPECT_EQ(row.percent, 90);
    EXPECT_EQ(row.value, 3);
    EXPECT_TRUE(row.rankFactors.empty());
}

TEST(TemplateRecord, SharedCodecRecordsMatchTheCodecBytes) {
    U32PairRecord pair;
    pair.first = 280001;
    pair.second = 2;
    serialbuffer direct;
    serializer s;
    s.BeginWrite(direct);
    ASSERT_TRUE(WriteU32Pair(s, 280001, 2));
    EXPECT_EQ(Hex(Serialized(pair).Bytes()), Hex(direct.Bytes()));
}

}  // namespace

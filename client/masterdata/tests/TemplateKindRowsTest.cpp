// Row sizes, field order and round trips of the item kinds and the other
// template tables.
#include <gtest/gtest.h>

#include <typeinfo>

#include "client/masterdata/records/AccountTemplates.h"
#include "client/masterdata/records/ImprovementTemplates.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/LooksTemplates.h"
#include "client/masterdata/records/MineTemplates.h"
#include "client/masterdata/records/PlainItemTemplates.h"
#include "client/masterdata/records/VehicleEquipmentTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/masterdata/tests/RecordRoundTrip.h"
#include "client/masterdata/tests/RecordTestSupport.h"

namespace {

// Bytes of the item part with an empty name, whose count byte 80 is included. Each UTF-16 unit of
// a name adds two, so "AB" makes it 61.
constexpr std::size_t kItemRow = 57;
// Item part plus the weapon's own 66 bytes while the list of special attacks is empty; each attack
// adds two.
constexpr std::size_t kWeaponRow = kItemRow + 66;

// Takes seven bytes in a row: group 1, index 2, required value 4. The parameter types match the
// field widths.
SkillRequirement Requirement(std::int8_t group, std::int16_t index, std::int32_t required) {
    SkillRequirement requirement;
    requirement.skillGroup = group;
    requirement.skillIndex = index;
    requirement.requiredValue = required;
    return requirement;
}

// The seven bytes of a plain requirement followed by a four-byte extra value, so eleven per entry.
SkillRequirementInfo RequirementInfo(std::int8_t group, std::int16_t index, std::int32_t required,
                                     std::int32_t extra) {
    SkillRequirementInfo info;
    info.skillGroup = group;
    info.skillIndex = index;
    info.requiredValue = required;
    info.extraValue = extra;
    return info;
}

// Serves both CodeParamEntry and CodeParamRecord, which have the same three fields and take nine
// bytes each: one for the code and four for each parameter.
template <class R>
R CodeParam(std::int8_t code, std::int32_t first, std::int32_t second) {
    R record;
    record.code = code;
    record.firstParameter = first;
    record.secondParameter = second;
    return record;
}

// Eight bytes in a row. The id is unsigned and the value signed, so -8 appears as FFFFFFF8.
IdValueRecord IdValue(std::uint32_t id, std::int32_t value) {
    IdValueRecord pair;
    pair.id = id;
    pair.value = value;
    return pair;
}

I32TripleRecord Triple(std::int32_t first, std::int32_t second, std::int32_t third) {
    I32TripleRecord triple;
    triple.first = first;
    triple.second = second;
    triple.third = third;
    return triple;
}

// Five bytes with an empty name, four for the id and one for the count, plus two for each UTF-16
// unit.
IdNameRecord IdName(std::uint32_t id, std::u16string name) {
    IdNameRecord record;
    record.id = id;
    record.name = std::move(name);
    return record;
}

// Works for CampTemplate and TargetTemplate. The name "AB" lengthens the item part by four bytes,
// so a check of the fields behind it has to skip kItemRow + 4.
template <class R>
R FilledCampLayout() {
    R camp;
    camp.displayName = u"AB";
    camp.value = 7;
    camp.nationality = 2;
    return camp;
}

// The default row adds 22 bytes to the item part: two list counts and five four-byte numbers. Here
// two vehicle types of four bytes and three one-byte flags bring 11 more, 57 + 22 + 11 = 90.
DevelopmentToolTemplate FilledTool() {
    DevelopmentToolTemplate tool;
    tool.vehicleTypes = {12, 3};
    tool.classFlags = {0, 1, 1};
    tool.durabilityLimit = 50;
    tool.value1 = 1;
    tool.value2 = 2;
    tool.value3 = 3;
    tool.duration = 30;
    return tool;
}

// The coordinates are exact in binary, so their bytes can be compared literally: 1.0 is 3F800000,
// -2.5 is C0200000 and 0.25 is 3E800000. Each point takes twelve bytes.
EngineTemplate FilledEngine() {
    EngineTemplate engine;
    engine.value = 9;
    engine.points = {Vector3Record(1.0f, -2.5f, 0.0f), Vector3Record(0.25f, 0.0f, 8.0f)};
    return engine;
}

// Lists of different lengths reveal a swap of the two. The -1 shows that a bonus is signed, and
// 0x01020304 shows the byte order.
ClothesTemplate FilledClothes() {
    ClothesTemplate clothes;
    clothes.firstByteList = {1, 2};
    clothes.secondByteList = {3};
    clothes.bonus1 = -1;
    clothes.bonus2 = 2;
    clothes.bonus3 = 0x01020304;
    return clothes;
}

// Both amounts take eight bytes. The first has a different value in each byte, so a wrong byte
// order or a narrowed field shows.
MoneyTemplate FilledMoney() {
    MoneyTemplate money;
    money.firstAmount = 0x0102030405060708;
    money.secondAmount = 10;
    return money;
}

// Two one-byte indices and a seven-byte requirement make the nine bytes beyond the item part.
DyeTemplate FilledDye() {
    DyeTemplate dye;
    dye.firstColourIndex = 2;
    dye.colourIndexEnd = 5;
    dye.requirement = Requirement(1, 0x0203, 40);
    return dye;
}

// One special attack lengthens the weapon part by two bytes, so the two shield values start at
// kWeaponRow + 2.
ShieldTemplate FilledShield() {
    ShieldTemplate shield;
    shield.range = 300;
    shield.specialAttacks = {1};
    shield.shieldValue1 = 0x11;
    shield.shieldValue2 = 0x22;
    return shield;
}

ClothesLooksInfoTemplate FilledLooks() {
    ClothesLooksInfoTemplate looks;
    looks.looksPart = 8;
    looks.looksIndex = 3;
    looks.templateId = 240001;
    return looks;
}

// The two entries differ in length: the first takes 4 + 1 + 4 = 9 bytes, the second 4 + 1 = 5
// because its name is empty. With the nine bytes of the empty record the row has 23. kNoColour is
// written as FFFFFFFF.
TemplateColorInfo FilledColours() {
    TemplateColorInfo colours;
    colours.templateId = 240001;
    colours.partMask = 0x000000F0;
    colours.colours = {IdName(5, u"AB"), IdName(TemplateColorInfo::kNoColour, u"")};
    return colours;
}

// The group is a signed byte, so -1 is written as FF; the index takes two bytes.
SkillNameInfo FilledSkillName() {
    SkillNameInfo skill;
    skill.skillGroup = -1;
    skill.skillIndex = 0x0102;
    skill.name = u"AB";
    return skill;
}

// The id 526 is 0000020E in the file. The comparison with a colour entry further down uses the
// same id and text, so all of them have to change together.
StringTableRecord FilledString() {
    StringTableRecord text;
    text.stringId = 526;
    text.text = u"AB";
    return text;
}

// For VehicleImprovementTemplate and MiningAbilityTemplate, which both hold an id and a list of
// four-byte ids: 4 + 1 + 2 * 4 = 13 bytes.
template <class R>
R FilledIdList() {
    R record;
    record.id = 4;
    record.ids = {1, 2};
    return record;
}

// One list is left empty between the two filled ones. Its lone count byte 80 must still appear in
// the row, otherwise the third list would be read as the second.
ImprovedVehicleInfoTemplate FilledImprovedVehicle() {
    ImprovedVehicleInfoTemplate info;
    info.id = 1;
    info.list1 = {2};
    info.list3 = {3, 4};
    return info;
}

// Without list entries the row has 52 bytes: 5 for id and level, 2 list counts, 12 for the triple,
// 9 for record2 and 24 for the three id and value pairs. The requirement adds 11 and the list2
// entry 9, which makes 72.
VehicleImprovementLevelInfo FilledLevel() {
    VehicleImprovementLevelInfo level;
    level.improvementId = 0x10;
    level.level = 2;
    level.skillRequirements = {RequirementInfo(0, 5, 100, -1)};
    level.list2 = {CodeParam<CodeParamEntry>(3, 4, 5)};
    level.durationTriple = Triple(600, 7, 8);
    level.record2 = CodeParam<CodeParamRecord>(9, 10, 11);
    level.kind8Value = IdValue(0x81, -8);
    level.kind9Value = IdValue(0x91, -9);
    level.kind10Value = IdValue(0xA1, -10);
    return level;
}

// A second list, left empty here, stands between the requirements and record2 and shows as a
// single 80. The empty row is 4 + 12 + 1 + 1 + 9 = 27 bytes, and the two requirements add 22.
MiningTemplate FilledMining() {
    MiningTemplate mining;
    mining.id = 0x20;
    mining.triple = Triple(1, 2, 3);
    mining.requirements = {RequirementInfo(0, 1, 2, 3), RequirementInfo(1, 2, 3, 4)};
    mining.record2 = CodeParam<CodeParamRecord>(-1, 5, 6);
    return mining;
}

// Distinct values in every field, so that any two fields out of order show.
VehicleTemplate FilledVehicle() {
    VehicleTemplate v;
    v.idList = {0x11};
    v.classByte1 = 1;
    v.classByte2 = 2;
    // Pointers in file order, so one loop can number the fields 0x101 to 0x10B. The same counter
    // runs on through the later four-byte fields, up to 0x119 for equipmentId. A field inserted
    // among them shifts every number after it, and the expected bytes have to follow.
    std::uint32_t* const elevenValues[] = {&v.value1, &v.value2,  &v.value3, &v.timeLimit,
                                           &v.value5, &v.value6,  &v.value7, &v.value8,
                                           &v.value9, &v.value10, &v.value11};
    std::uint32_t next = 0x101;
    for (std::uint32_t* value : elevenValues) *value = next++;
    v.classByte3 = 3;
    v.weaponChangeTime = next++;
    v.value13 = next++;
    v.value14 = next++;
    v.skillRequirements = {Requirement(0, 5, 100), Requirement(1, 6, 200)};
    v.classByte4 = 4;
    // A list of lists: after the outer count, each inner row has its own count, 84, and four
    // values of four bytes, so 17 bytes per row.
    v.slotRows = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    // Continues the counter with 0x10F to 0x113; the order of the pointers must again be the order
    // in the file.
    for (std::uint32_t* value : {&v.engineScale1, &v.engineScale2, &v.value17, &v.value18, &v.value19}) {
        *value = next++;
    }
    v.flag = true;
    v.value20 = next++;
    v.chainExplosionReach = next++;
    v.value22 = next++;
    v.classByte5 = 5;
    v.improvementId = next++;
    v.value23 = next++;
    v.equipmentId = next++;
    return v;
}

// Slot kinds take four bytes each, mounts one. The second mount list is empty and still costs its
// count byte, hence 6 + 8 + 2 + 3 = 19 bytes.
VehicleEquipmentTemplate FilledEquipment() {
    VehicleEquipmentTemplate equipment;
    equipment.equipmentId = 3;
    equipment.slotKinds = {0, 1};
    equipment.weaponMounts = {{1, 0, 1}, {}};
    return equipment;
}

// Only the first number of the first entry and the last number of the second are set. The six
// between them keep their default FFFFFFFF, so the two set values mark both ends of the 32 bytes
// the entries take.
AppendItemInfoPackTemplate FilledAppendPack() {
    AppendItemInfoPackTemplate pack;
    pack.id = 1;
    std::vector<AppendItemInfo> entries(2);
    entries[0].first = 2;
    entries[1].fourth = 3;
    pack.entries = entries;
    return pack;
}

ItemDescriptionInfo FilledDescription() {
    ItemDescriptionInfo description;
    description.id = 8;
    description.description = u"AB";
    return description;
}

// The value is a two-byte field, 0002 in the file, between the four-byte id and the text.
MineInfoTemplate FilledMine() {
    MineInfoTemplate mine;
    mine.id = 1;
    mine.value = 2;
    mine.text = u"AB";
    return mine;
}

// With both lists empty the row has 69 bytes: 22 up to valueC, 11 for setting1 and 4 * 9 for the
// other settings. Two pairs add 16 and one id adds 4. The settings carry the codes 1 to 5, so
// exchanged settings show.
MineBlockTemplate FilledMineBlock() {
    MineBlockTemplate block;
    block.blockId = 0x31;
    block.pairs = {IdValue(1, -1), IdValue(2, 2)};
    block.valueA = 0xA;
    block.ids = {0x41};
    block.valueB = 0xB;
    block.miningTime = 0x3C;
    block.valueC = 0xC;
    block.setting1 = RequirementInfo(1, 0x0102, 3, 4);
    block.setting2 = CodeParam<CodeParamRecord>(2, 5, 6);
    block.setting3 = CodeParam<CodeParamRecord>(3, 7, 8);
    block.setting4 = CodeParam<CodeParamRecord>(4, 9, 10);
    block.setting5 = CodeParam<CodeParamEntry>(5, 11, 12);
    return block;
}

// Texts of different length tell the two strings apart; together they add 4 + 2 bytes to the three
// of the empty row.
RankNameInfo FilledRank() {
    RankNameInfo rank;
    rank.rank = 3;
    rank.name = u"AB";
    rank.secondText = u"C";
    return rank;
}

AccountAttribute FilledAccount() {
    AccountAttribute account;
    account.attribute = 1;
    account.flags = {0, 1};
    return account;
}

// The two numbers differ, 5 and 1005 (000003ED), because both are four bytes wide and a swap would
// not change the row's size.
ErrorMessageEntry FilledError() {
    ErrorMessageEntry error;
    error.number = 5;
    error.shownCode = 1005;
    error.text = u"AB";
    return error;
}

TEST(TemplateKindRows, SizesRoundTripsAndShortRows) {
    // Each expected size is the default row plus a sum for the content. The default case pins the
    // fixed fields and count bytes, the filled one the width of the list elements, so a failure in
    // only one of them tells which side changed. A new field alters the constant in both cases.
    const RowCase kCases[] = {
        {"ContainerTemplate", kItemRow, CheckRow(ContainerTemplate{})},
        {"VecContainerTemplate", kItemRow, CheckRow(VecContainerTemplate{})},
        {"FarmProductTemplate", kItemRow, CheckRow(FarmProductTemplate{})},
        {"MarineProductTemplate", kItemRow, CheckRow(MarineProductTemplate{})},
        {"StockFarmProductTemplate", kItemRow, CheckRow(StockFarmProductTemplate{})},
        {"RawMaterialTemplate", kItemRow, CheckRow(RawMaterialTemplate{})},
        {"FuelTemplate", kItemRow, CheckRow(FuelTemplate{})},
        {"OreTemplate", kItemRow, CheckRow(OreTemplate{})},
        {"AmmunitionTemplate", kItemRow, CheckRow(AmmunitionTemplate{})},
        {"EventItemTemplate", kItemRow, CheckRow(EventItemTemplate{})},
        {"BackGroundItemTemplate", kItemRow, CheckRow(BackGroundItemTemplate{})},
        {"WreckageTemplate", kItemRow, CheckRow(WreckageTemplate{})},
        {"CampTemplate", kItemRow + 5, CheckRow(CampTemplate{})},
        {"TargetTemplate", kItemRow + 5, CheckRow(TargetTemplate{})},
        {"filled CampTemplate", kItemRow + 4 + 5, CheckRow(FilledCampLayout<CampTemplate>())},
        {"DevelopmentToolTemplate", kItemRow + 22, CheckRow(DevelopmentToolTemplate{})},
        {"filled DevelopmentToolTemplate", kItemRow + 22 + 2 * 4 + 3, CheckRow(FilledTool())},
        {"EngineTemplate", kItemRow + 5, CheckRow(EngineTemplate{})},
        {"EngineTemplate with two points", kItemRow + 5 + 2 * 12, CheckRow(FilledEngine())},
        {"ClothesTemplate", kItemRow + 14, CheckRow(ClothesTemplate{})},
        {"filled ClothesTemplate", kItemRow + 14 + 3, CheckRow(FilledClothes())},
        {"MoneyTemplate", kItemRow + 16, CheckRow(MoneyTemplate{})},
        {"filled MoneyTemplate", kItemRow + 16, CheckRow(FilledMoney())},
        {"DyeTemplate", kItemRow + 9, CheckRow(DyeTemplate{})},
        {"filled DyeTemplate", kItemRow + 9, CheckRow(FilledDye())},
        {"ShieldTemplate", kWeaponRow + 8, CheckRow(ShieldTemplate{})},
        {"filled ShieldTemplate", kWeaponRow + 2 + 8, CheckRow(FilledShield())},
        {"ClothesLooksInfoTemplate", 9, CheckRow(ClothesLooksInfoTemplate{})},
        {"filled ClothesLooksInfoTemplate", 9, CheckRow(FilledLooks())},
        {"TemplateColorInfo", 9, CheckRow(TemplateColorInfo{})},
        {"TemplateColorInfo with two colours", 9 + 9 + 5, CheckRow(FilledColours())},
        {"SkillNameInfo", 4, CheckRow(SkillNameInfo{})},
        {"filled SkillNameInfo", 4 + 4, CheckRow(FilledSkillName())},
        {"StringTableRecord", 5, CheckRow(StringTableRecord{})},
        {"filled StringTableRecord", 5 + 4, CheckRow(FilledString())},
        {"VehicleImprovementTemplate", 5, CheckRow(VehicleImprovementTemplate{})},
        {"filled VehicleImprovementTemplate", 5 + 8, CheckRow(FilledIdList<VehicleImprovementTemplate>())},
        {"MiningAbilityTemplate", 5, CheckRow(MiningAbilityTemplate{})},
        {"ImprovedVehicleInfoTemplate", 7, CheckRow(ImprovedVehicleInfoTemplate{})},
        {"filled ImprovedVehicleInfoTemplate", 7 + 12, CheckRow(FilledImprovedVehicle())},
        {"VehicleImprovementLevelInfo", 52, CheckRow(VehicleImprovementLevelInfo{})},
        {"filled VehicleImprovementLevelInfo", 52 + 11 + 9, CheckRow(FilledLevel())},
        {"MiningTemplate", 27, CheckRow(MiningTemplate{})},
        {"filled MiningTemplate", 27 + 2 * 11, CheckRow(FilledMining())},
        {"VehicleTemplate", kItemRow + 109, CheckRow(VehicleTemplate{})},
        {"filled VehicleTemplate", kItemRow + 109 + 4 + 2 * 7 + 2 * (1 + 16), CheckRow(FilledVehicle())},
        {"VehicleEquipmentTemplate", 6, CheckRow(VehicleEquipmentTemplate{})},
        {"filled VehicleEquipmentTemplate", 6 + 8 + 2 + 3, CheckRow(FilledEquipment())},
        {"AppendItemInfoPackTemplate", 5, CheckRow(AppendItemInfoPackTemplate{})},
        {"filled AppendItemInfoPackTemplate", 5 + 2 * 16, CheckRow(FilledAppendPack())},
        {"ItemDescriptionInfo", 5, CheckRow(ItemDescriptionInfo{})},
        {"filled ItemDescriptionInfo", 5 + 4, CheckRow(FilledDescription())},
        {"MineInfoTemplate", 7, CheckRow(MineInfoTemplate{})},
        {"filled MineInfoTemplate", 7 + 4, CheckRow(FilledMine())},
        {"MineBlockTemplate", 69, CheckRow(MineBlockTemplate{})},
        {"filled MineBlockTemplate", 69 + 2 * 8 + 4, CheckRow(FilledMineBlock())},
        {"RankNameInfo", 3, CheckRow(RankNameInfo{})},
        {"filled RankNameInfo", 3 + 6, CheckRow(FilledRank())},
        {"AccountAttribute", 2, CheckRow(AccountAttribute{})},
        {"filled AccountAttribute", 2 + 2, CheckRow(FilledAccount())},
        {"ErrorMessageEntry", 9, CheckRow(ErrorMessageEntry{})},
        {"filled ErrorMessageEntry", 9 + 4, CheckRow(FilledError())},
    };
    // The classes differ in type, so CheckRow handles each one while the array is built; what
    // remains has one type and fits a plain loop.
    for (const RowCase& c : kCases) ExpectRow(c);
}

// The bytes after the first `skip` of a row.
template <class R>
std::string RowHexAfter(const R& record, std::size_t skip) {
    // The row needs a name here, since both pointers below refer to its bytes until the vector has
    // copied them. The skip must not exceed the row's size, and it counts bytes: text or list
    // entries in the skipped part have to be added to it.
    const serialbuffer row = Serialized(record);
    return Hex(std::vector<std::uint8_t>(row.Data() + skip, row.Data() + row.Size()));
}

// Compares against literal bytes because a round trip cannot see a wrong order that the writer and
// the reader share, nor can a size check see two swapped fields of equal width.
TEST(TemplateKindRows, FieldOrderInTheFile) {
    // Packed drops the spaces of the expected text, so they may group the bytes by field, and a
    // literal continued on the next line needs none at the joint.
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    };
    // Numbers are written with the most significant byte first, but the UTF-16 units of a text
    // with the low byte first: "AB" is 82 4100 4200, a count of two and then the units. Lists
    // begin with the same kind of count, so 80 is an empty list or text.
    const Case kCases[] = {
        {"camp, after the item part", RowHexAfter(FilledCampLayout<CampTemplate>(), kItemRow + 4),
         "00000007 02"},
        {"development tool", RowHexAfter(FilledTool(), kItemRow),
         "82 0000000C 00000003 83 00 01 01 00000032 00000001 00000002 00000003 0000001E"},
        {"engine", RowHexAfter(FilledEngine(), kItemRow),
         "00000009 82 3F800000 C0200000 00000000 3E800000 00000000 41000000"},
        {"clothes", RowHexAfter(FilledClothes(), kItemRow), "82 01 02 81 03 FFFFFFFF 00000002 01020304"},
        {"money", RowHexAfter(FilledMoney(), kItemRow), "0102030405060708 000000000000000A"},
        {"dye", RowHexAfter(FilledDye(), kItemRow), "02 05 01 0203 00000028"},
        {"shield, after the weapon part", RowHexAfter(FilledShield(), kWeaponRow + 2), "00000011 00000022"},
        {"clothes looks", RowHexAfter(FilledLooks(), 0), "08 00000003 0003A981"},
        {"colours", RowHexAfter(FilledColours(), 0),
         "0003A981 000000F0 82 00000005 82 4100 4200 FFFFFFFF 80"},
        {"skill name", RowHexAfter(FilledSkillName(), 0), "FF 0102 82 4100 4200"},
        {"string", RowHexAfter(FilledString(), 0), "0000020E 82 4100 4200"},
        {"empty string", RowHexAfter(StringTableRecord{}, 0), "FFFFFFFF 80"},
        {"improvement", RowHexAfter(FilledIdList<VehicleImprovementTemplate>(), 0),
         "00000004 82 00000001 00000002"},
        {"improved vehicle", RowHexAfter(FilledImprovedVehicle(), 0),
         "00000001 81 00000002 80 82 00000003 00000004"},
        {"improvement level", RowHexAfter(FilledLevel(), 0),
         "00000010 02 81 00 0005 00000064 FFFFFFFF 81 03 00000004 00000005 00000258 00000007 00000008"
         "09 0000000A 0000000B 00000081 FFFFFFF8 00000091 FFFFFFF7 000000A1 FFFFFFF6"},
        {"mining", RowHexAfter(FilledMining(), 0),
         "00000020 00000001 00000002 00000003 82 00 0001 00000002 00000003 01 0002 00000003 00000004 80"
         "FF 00000005 00000006"},
        {"vehicle, after the item part", RowHexAfter(FilledVehicle(), kItemRow),
         "81 00000011 01 02 00000101 00000102 00000103 00000104 00000105 00000106 00000107 00000108 00000109"
         "0000010A 0000010B 03 0000010C 0000010D 0000010E 82 00 0005 00000064 01 0006 000000C8 04"
         "82 84 00000001 00000002 00000003 00000004 84 00000005 00000006 00000007 00000008"
         "0000010F 00000110 00000111 00000112 00000113 01 00000114 00000115 00000116 05 00000117 00000118"
         "00000119"},
        {"vehicle equipment", RowHexAfter(FilledEquipment(), 0),
         "00000003 82 00000000 00000001 82 83 01 00 01 80"},
        {"append-item pack", RowHexAfter(FilledAppendPack(), 0),
         "00000001 82 00000002 FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF 00000003"},
        {"item description", RowHexAfter(FilledDescription(), 0), "00000008 82 4100 4200"},
        {"mine", RowHexAfter(FilledMine(), 0), "00000001 0002 82 4100 4200"},
        {"mine block", RowHexAfter(FilledMineBlock(), 0),
         "00000031 82 00000001 FFFFFFFF 00000002 00000002 0000000A 81 00000041 0000000B 0000003C 0000000C"
         "01 0102 00000003 00000004 02 00000005 00000006 03 00000007 00000008 04 00000009 0000000A"
         "05 0000000B 0000000C"},
        {"rank name", RowHexAfter(FilledRank(), 0), "03 82 4100 4200 81 4300"},
        {"account attribute", RowHexAfter(FilledAccount(), 0), "01 82 00 01"},
        {"error message", RowHexAfter(FilledError(), 0), "00000005 000003ED 82 4100 4200"},
        // Default records: unsigned fields all bits set, signed fields and flags 0, lists empty.
        {"default camp", RowHexAfter(CampTemplate{}, kItemRow), "FFFFFFFF FF"},
        {"default target", RowHexAfter(TargetTemplate{}, kItemRow), "FFFFFFFF FF"},
        {"default development tool", RowHexAfter(DevelopmentToolTemplate{}, kItemRow),
         "80 80 FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF"},
        {"default engine", RowHexAfter(EngineTemplate{}, kItemRow), "FFFFFFFF 80"},
        {"default clothes", RowHexAfter(ClothesTemplate{}, kItemRow), "80 80 00000000 00000000 00000000"},
        {"default money", RowHexAfter(MoneyTemplate{}, kItemRow), "FFFFFFFFFFFFFFFF FFFFFFFFFFFFFFFF"},
        {"default dye", RowHexAfter(DyeTemplate{}, kItemRow), "FF FF 00 0000 00000000"},
        {"default shield", RowHexAfter(ShieldTemplate{}, kWeaponRow), "FFFFFFFF FFFFFFFF"},
        {"default clothes looks", RowHexAfter(ClothesLooksInfoTemplate{}, 0), "FF FFFFFFFF FFFFFFFF"},
        {"default colours", RowHexAfter(TemplateColorInfo{}, 0), "FFFFFFFF FFFFFFFF 80"},
        {"default skill name", RowHexAfter(SkillNameInfo{}, 0), "00 0000 80"},
        {"default improvement", RowHexAfter(VehicleImprovementTemplate{}, 0), "FFFFFFFF 80"},
        {"default mining ability", RowHexAfter(MiningAbilityTemplate{}, 0), "FFFFFFFF 80"},
        {"default improved vehicle", RowHexAfter(ImprovedVehicleInfoTemplate{}, 0), "FFFFFFFF 80 80 80"},
        {"default improvement level", RowHexAfter(VehicleImprovementLevelInfo{}, 0),
         "FFFFFFFF FF 80 80 00000000 00000000 00000000 00 00000000 00000000"
         "FFFFFFFF 00000000 FFFFFFFF 00000000 FFFFFFFF 00000000"},
        {"default mining", RowHexAfter(MiningTemplate{}, 0),
         "FFFFFFFF 00000000 00000000 00000000 80 80 00 00000000 00000000"},
        {"default vehicle, after the item part", RowHexAfter(VehicleTemplate{}, kItemRow),
         "80 FF FF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF"
         "FFFFFFFF FF FFFFFFFF FFFFFFFF FFFFFFFF 80 FF 80 FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF 00"
         "FFFFFFFF FFFFFFFF FFFFFFFF FF FFFFFFFF FFFFFFFF FFFFFFFF"},
        {"default vehicle equipment", RowHexAfter(VehicleEquipmentTemplate{}, 0), "FFFFFFFF 80 80"},
        {"default append-item pack", RowHexAfter(AppendItemInfoPackTemplate{}, 0), "FFFFFFFF 80"},
        {"default item description", RowHexAfter(ItemDescriptionInfo{}, 0), "FFFFFFFF 80"},
        {"default mine", RowHexAfter(MineInfoTemplate{}, 0), "FFFFFFFF FFFF 80"},
        {"default mine block", RowHexAfter(MineBlockTemplate{}, 0),
         "FFFFFFFF 80 FFFFFFFF 80 FFFFFFFF FFFFFFFF FFFFFFFF 00 0000 00000000 00000000"
         "00 00000000 00000000 00 00000000 00000000 00 00000000 00000000 00 00000000 00000000"},
        {"default rank name", RowHexAfter(RankNameInfo{}, 0), "FF 80 80"},
        {"default account attribute", RowHexAfter(AccountAttribute{}, 0), "FF 80"},
        {"default error message", RowHexAfter(ErrorMessageEntry{}, 0), "FFFFFFFF FFFFFFFF 80"},
    };
    for (const Case& c : kCases) EXPECT_EQ(c.bytes, Packed(c.expected)) << c.name;
}

// Classes of one layout read the same bytes into equal fields; only the class differs.
template <class A, class B, class Layout>
void ExpectOneLayout(const A& source) {
    // Layout has to be a base class of A and B, or one of the two, so that both records can be
    // viewed as the same type and compared.
    const serialbuffer row = Serialized(source);
    B other;
    // A failed assertion leaves only this function, so the caller goes on with its next pair of
    // classes.
    ASSERT_TRUE(ReadFrom(row, other)) << typeid(B).name();
    EXPECT_EQ(static_cast<const Layout&>(other), static_cast<const Layout&>(source)) << typeid(B).name();
    // Writing the record again as B checks the other direction: B's writer must produce the very
    // bytes that its reader accepted.
    EXPECT_EQ(Hex(Serialized(other).Bytes()), Hex(row.Bytes())) << typeid(B).name();
    // If one name were merely an alias of the other, the checks above would hold trivially.
    EXPECT_NE(typeid(other), typeid(source));
}

TEST(TemplateKindRows, ClassesOfOneLayout) {
    // The fields get values other than their defaults, so a class that failed to read one of them
    // would not compare equal by accident.
    OreTemplate ore;
    ore.key = 1;
    ore.displayName = u"AB";
    ore.countable = true;
    ore.requiredRank = 2;
    ExpectOneLayout<OreTemplate, FuelTemplate, ItemTemplate>(ore);
    ExpectOneLayout<OreTemplate, ItemTemplate, ItemTemplate>(ore);
    ExpectOneLayout<OreTemplate, WreckageTemplate, ItemTemplate>(ore);
    // Camp and target rows are tried both ways, each class reading what the other wrote;
    // CampTemplate serves as the common view in both calls.
    ExpectOneLayout<CampTemplate, TargetTemplate, CampTemplate>(FilledCampLayout<CampTemplate>());
    ExpectOneLayout<TargetTemplate, CampTemplate, CampTemplate>(FilledCampLayout<TargetTemplate>());
    ExpectOneLayout<VehicleImprovementTemplate, MiningAbilityTemplate, VehicleImprovementTemplate>(
        FilledIdList<VehicleImprovementTemplate>());
    ExpectOneLayout<MiningAbilityTemplate, VehicleImprovementTemplate, VehicleImprovementTemplate>(
        FilledIdList<MiningAbilityTemplate>());
}

TEST(TemplateKindRows, ColourEntryAndStringRowShareTheirBytes) {
    // Both are a four-byte id followed by a counted text, here 0000020E 82 4100 4200. The id and
    // text given to IdName must equal those in FilledString.
    EXPECT_EQ(Hex(Serialized(FilledString()).Bytes()), Hex(Serialized(IdName(526, u"AB")).Bytes()));
}

}  // namespace

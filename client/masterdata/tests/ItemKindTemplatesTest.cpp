/*
 * Exercises the records of single item kinds in two ways. Some tests serialize a row, sometimes
 * damage its bytes, and read it back into an object that already holds other values, so that
 * leftovers show up. The others fill a record in memory and run its lookup through a table of
 * cases, with indexes at and just past the end of the lists.
 */
#include "client/masterdata/records/ItemKindTemplates.h"

#include <gtest/gtest.h>

#include "client/masterdata/tests/RecordRoundTrip.h"
#include "client/masterdata/tests/RecordTestSupport.h"

namespace {

// Bytes the item part of a row takes while its fields keep their defaults; a kind's own fields
// start at this offset.
constexpr std::size_t kItemRow = 57;

// A failed read still leaves the complete points in the record, so a caller must go by the result
// and not by the list being filled. The count byte is 0x80 plus the number of entries: 0x81
// announces one point, 0x82 two.
TEST(EngineTemplate, CountBeyondThePointsKeepsTheWholePointsRead) {
    EngineTemplate one;
    one.points = {Vector3Record(1.0f, 2.0f, 3.0f)};
    serialbuffer row = Serialized(one);
    std::vector<std::uint8_t> bytes = row.Bytes();
    ASSERT_EQ(bytes[kItemRow + 4], 0x81);
    bytes[kItemRow + 4] = 0x82;  // claims two points, holds one

    EngineTemplate two;
    two.points = {Vector3Record(4.0f, 5.0f, 6.0f), Vector3Record(7.0f, 8.0f, 9.0f)};
    const serialbuffer full = Serialized(two);

    struct Case {
        const char* name;
        serialbuffer row;
    };
    // The first row ends where the second point should start; the second lacks the last 5 of that
    // point's 12 bytes.
    const Case kCases[] = {
        {"count 2, data for 1", serialbuffer(bytes)},
        {"second point cut inside its floats", Prefix(full, full.Size() - 5)},
    };
    for (const Case& c : kCases) {
        EngineTemplate engine;
        // Three old points make sure the size of 1 afterwards comes from the read.
        engine.points = std::vector<Vector3Record>(3, Vector3Record(9.0f, 9.0f, 9.0f));
        EXPECT_FALSE(ReadFrom(c.row, engine)) << c.name;
        ASSERT_EQ(engine.points.size(), 1u) << c.name;
    }
    EngineTemplate engine;
    ASSERT_FALSE(ReadFrom(serialbuffer(bytes), engine));
    EXPECT_EQ(engine.points[0], Vector3Record(1.0f, 2.0f, 3.0f));
}

TEST(EngineTemplate, PointOnlyWhereTheRowHasOne) {
    EngineTemplate engine;
    engine.points = {Vector3Record(1, 0, 0), Vector3Record(2, 0, 0)};
    struct Case {
        std::uint8_t n;
        bool present;
    };
    // Point n was given x = n + 1, so the x value tells which point came back; 2 is the first
    // index past the end.
    const Case kCases[] = {{0, true}, {1, true}, {2, false}, {255, false}};
    for (const Case& c : kCases) {
        const std::optional<Vector3Record> point = engine.Point(c.n);
        ASSERT_EQ(point.has_value(), c.present) << int(c.n);
        if (point) {
            EXPECT_EQ(point->x, c.n + 1.0f);
        }
    }
    EXPECT_FALSE(EngineTemplate{}.Point(0));
}

// The 16 bytes of 0xFF behind a default item row cover the money fields. The amounts start as 1
// and 2, so the record equals the default only if both were overwritten.
TEST(MoneyTemplate, AllOnesAmountsReadBackAsTheDefault) {
    std::vector<std::uint8_t> bytes = Serialized(ItemTemplate{}).Bytes();
    bytes.insert(bytes.end(), 16, 0xFF);
    MoneyTemplate money;
    money.firstAmount = 1;
    money.secondAmount = 2;
    ASSERT_TRUE(ReadFrom(serialbuffer(bytes), money));
    EXPECT_EQ(money, MoneyTemplate{});
}

// The first list must shrink from three entries to one, and the second must become empty because
// the source has none.
TEST(ClothesTemplate, ReadingReplacesTheLists) {
    ClothesTemplate source;
    source.firstByteList = {7};
    source.bonus2 = 5;
    ClothesTemplate clothes;
    clothes.firstByteList = {1, 2, 3};
    clothes.secondByteList = {4, 5};
    ASSERT_TRUE(ReadFrom(Serialized(source), clothes));
    EXPECT_EQ(clothes, source);
}

TEST(DevelopmentToolTemplate, VehicleClassNeedsItsFlag) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> flags;
        std::uint8_t vehicleClass;
        bool allowed;
    };
    // Class n looks at flag n: {1, 0, 1} refuses class 1 because its middle entry is 0. Class 0
    // passes whatever the flags say, and class 3 fails even where a fourth flag is set.
    const Case kCases[] = {
        {"class 0 needs no flag", {}, 0, true},
        {"class 0 ignores a zero flag", {0}, 0, true},
        {"class 1 with a zero flag", {1, 0, 1}, 1, false},
        {"class 1 with a flag", {0, 1}, 1, true},
        {"class 2 with a flag", {0, 0, 2}, 2, true},
        {"class 2 beyond the flags", {1, 1}, 2, false},
        {"class 1 with no flags", {}, 1, false},
        {"class 3 never", {1, 1, 1, 1}, 3, false},
        {"class 255 never", {1, 1, 1}, 255, false},
    };
    for (const Case& c : kCases) {
        DevelopmentToolTemplate tool;
        tool.classFlags = c.flags;
        EXPECT_EQ(tool.AllowsVehicleClass(c.vehicleClass), c.allowed) << c.name;
    }
}

TEST(DevelopmentToolTemplate, VehicleTypesByValueAndTheFrameKinds) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> types;
        std::uint32_t subType;
        std::uint32_t kind;
        bool fits;
    };
    // A listed 12 admits kinds 41 and 101 whatever the sub-type, here 99. For other kinds it is
    // passed over, and the search goes on to the values behind it.
    const Case kCases[] = {
        {"listed sub-type", {12, 3}, 3, 40, true},
        {"unlisted sub-type", {12, 3}, 4, 40, false},
        {"12 serves kind 41", {12}, 99, 41, true},
        {"12 serves kind 101", {12}, 99, 101, true},
        {"12 is not compared as a sub-type", {12}, 12, 40, false},
        {"12 skipped, later value matches", {12, 7}, 7, 42, true},
        {"empty list", {}, 3, 41, false},
    };
    for (const Case& c : kCases) {
        DevelopmentToolTemplate tool;
        tool.vehicleTypes = c.types;
        EXPECT_EQ(tool.FitsVehicleType(c.subType, c.kind), c.fits) << c.name;
    }
}

TEST(DyeTemplate, OffersTheColourRangeOnly) {
    struct Case {
        std::uint8_t first;
        std::uint8_t end;
        std::size_t offered;
    };
    // The end index is exclusive: 2 to 5 offers the three colours 2, 3 and 4. An end at or below
    // the first index offers none, so 6 to 2 must not wrap round to a huge count.
    const Case kCases[] = {{2, 5, 3}, {0, 1, 1}, {5, 5, 0}, {6, 2, 0}, {255, 255, 0}};
    for (const Case& c : kCases) {
        DyeTemplate dye;
        dye.firstColourIndex = c.first;
        dye.colourIndexEnd = c.end;
        EXPECT_EQ(dye.OfferedColourCount(), c.offered) << int(c.first) << ".." << int(c.end);
        // Rows count from 0, so the number of offered colours is itself the first row without one.
        EXPECT_FALSE(dye.ColourIndexOfRow(c.offered)) << int(c.first) << ".." << int(c.end);
        if (c.offered > 0) {
            EXPECT_EQ(dye.ColourIndexOfRow(c.offered - 1), c.end - 1);
        }
    }
    EXPECT_FALSE(DyeTemplate{}.ColourIndexOfRow(0));
}

TEST(ShieldTemplate, BeginsWithAWholeWeaponRow) {
    ShieldTemplate shield;
    shield.displayName = u"Shield";
    shield.range = 40;
    shield.firstFloatList = {1.5f};
    shield.specialAttacks = {2, 0xFFFF};
    shield.shieldValue1 = 1;
    shield.shieldValue2 = 2;
    const WeaponTemplate weaponPart = shield;  // a weapon record of its own, not a view of the shield
    const serialbuffer weaponRow = Serialized(weaponPart);
    const serialbuffer shieldRow = Serialized(shield);
    // The shield's own two values add 8 bytes behind the weapon part.
    ASSERT_EQ(shieldRow.Size(), weaponRow.Size() + 8);
    EXPECT_EQ(Hex(Prefix(shieldRow, weaponRow.Size()).Bytes()), Hex(weaponRow.Bytes()));

    ShieldTemplate read;
    ASSERT_TRUE(ReadFrom(shieldRow, read));
    // The weapon part is compared through its base class, which leaves the shield values out; one
    // of those is checked separately below.
    EXPECT_EQ(static_cast<const WeaponTemplate&>(read), weaponPart);
    EXPECT_EQ(read.shieldValue2, 2u);
}

}  // namespace

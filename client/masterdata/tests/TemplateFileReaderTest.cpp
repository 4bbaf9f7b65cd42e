/*
 * Reads template files and bare record sequences back from memory, built either by the writer or
 * by hand. A file is a four-byte header, a count and then the rows; the count carries seven bits
 * per byte, low group first, and the top bit marks its last byte. Several tests damage one of
 * these parts and check both the returned bool and the rows left in the table, because a failed
 * read can still deliver rows. Once the header is read, the whole-file readers replace what the
 * table held, while ReadRecordSequence starts at the count and appends.
 */
#include "client/masterdata/TemplateFileReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/masterdata/TemplateFileWriter.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "client/masterdata/tests/RecordTestSupport.h"

namespace {

// Only the keys differ. Equal names and lists give the three rows the same length in the file,
// which the offset arithmetic for the last row relies on.
std::vector<WeaponTemplate> ThreeWeapons() {
    std::vector<WeaponTemplate> weapons(3);
    for (std::uint32_t i = 0; i < 3; ++i) {
        weapons[i].key = 100 + i;
        weapons[i].displayName = u"Rifle";
        weapons[i].specialAttacks = {1, 2};
    }
    return weapons;
}

serialbuffer Bytes(const std::vector<std::uint8_t>& bytes) {
    return serialbuffer(bytes.data(), bytes.size());
}

// Appends to a copy, so the buffer passed in can still serve other cases unchanged.
serialbuffer Joined(const serialbuffer& a, const std::vector<std::uint8_t>& tail) {
    serialbuffer joined = a;
    joined.Write(tail.data(), tail.size());
    return joined;
}

std::vector<std::uint32_t> KeysOf(const std::vector<WeaponTemplate>& weapons) {
    std::vector<std::uint32_t> keys;
    for (const WeaponTemplate& weapon : weapons) keys.push_back(weapon.key);
    return keys;
}

TEST(TemplateFileReader, CrimeInfoWorkedExample) {
    serialbuffer file = WriteTemplateFile(std::vector<std::uint32_t>{10, 20});
    // Header 1, count 2 as 80 + 2, then 10 and 20 as four bytes each, most significant byte first:
    // 13 bytes in all.
    EXPECT_EQ(Hex(file.Bytes()), Packed("00000001 82 0000000A 00000014"));
    std::vector<std::uint32_t> values;
    EXPECT_TRUE(ReadU32TableFile(file, values));
    EXPECT_EQ(values, (std::vector<std::uint32_t>{10, 20}));
}

// What a damaged file leaves in a table that already held one row.
TEST(TemplateFileReader, DamagedFilesKeepTheWholeRowsBeforeTheDamage) {
    const serialbuffer whole = WriteTemplateFile(ThreeWeapons());
    // Offset at which the third row starts. The 5 is the header plus a one-byte count; with rows
    // of r bytes the file has 5 + 3r, so this gives 5 + 2r. It holds only while the rows are
    // equally long.
    const std::size_t lastRow = whole.Size() - (whole.Size() - 5) / 3;
    struct Case {
        const char* name;
        serialbuffer file;
        bool read;
        std::vector<std::uint32_t> keys;
    };
    // The key 7 survives only where the four header bytes are incomplete. From the next step on
    // the old row is gone, even if the count then fails. The overlong count has five bytes without
    // the end mark, so the sixth byte, 81, comes too late.
    const Case kCases[] = {
        {"empty file", Bytes({}), false, {7}},
        {"three header bytes", Bytes({0, 0, 0}), false, {7}},
        {"header without count", Bytes({0, 0, 0, 1}), false, {}},
        {"count longer than five bytes", Bytes({0, 0, 0, 1, 0, 0, 0, 0, 0, 0x81}), false, {}},
        {"header and count 0", Bytes({0, 0, 0, 1, 0x80}), true, {}},
        {"third row cut", Prefix(whole, whole.Size() - 1), false, {100, 101}},
        {"third row missing", Prefix(whole, lastRow), false, {100, 101}},
        {"bytes after the last row", Joined(whole, {1, 2, 3}), true, {100, 101, 102}},
        {"whole file", whole, true, {100, 101, 102}},
    };
    for (const Case& c : kCases) {
        // The old row tells a table that was never touched, {7}, from one that was emptied, {}.
        std::vector<WeaponTemplate> table(1);
        table[0].key = 7;
        serialbuffer file = c.file;
        EXPECT_EQ(ReadTemplateFile(file, table), c.read) << c.name;
        EXPECT_EQ(KeysOf(table), c.keys) << c.name;
    }
}

TEST(TemplateFileReader, CountBeyondTheRowsKeepsTheRowsPresent) {
    serialbuffer file = WriteTemplateFile(std::vector<std::uint32_t>{1, 2, 3});
    std::vector<std::uint8_t> bytes = file.Bytes();
    // Index 4 is the count, right after the four header bytes.
    bytes[4] = 0x85;  // five values promised, three follow
    serialbuffer lying = Bytes(bytes);
    std::vector<std::uint32_t> values;
    EXPECT_FALSE(ReadU32TableFile(lying, values));
    EXPECT_EQ(values, (std::vector<std::uint32_t>{1, 2, 3}));

    // A count near 2^32 allocates nothing it was promised.
    serialbuffer huge = Bytes({0, 0, 0, 1, 0x7F, 0x7F, 0x7F, 0x7F, 0x8F, 9});
    // Four bytes 7F give 28 one bits and 8F adds four more plus the end mark, so the count is
    // 0xFFFFFFFF while a single value byte follows.
    std::vector<std::uint8_t> small;
    EXPECT_FALSE(ReadU8TableFile(huge, small));
    EXPECT_EQ(small, (std::vector<std::uint8_t>{9}));
}

TEST(TemplateFileReader, HeaderValueHasNoEffect) {
    serialbuffer one = WriteTemplateFile(ThreeWeapons(), 1);
    serialbuffer other = WriteTemplateFile(ThreeWeapons(), 0xDEADBEEF);
    std::vector<WeaponTemplate> a, b;
    EXPECT_TRUE(ReadTemplateFile(one, a));
    EXPECT_TRUE(ReadTemplateFile(other, b));
    EXPECT_EQ(a, b);
    // Comparing a with b alone would also pass for two empty tables.
    EXPECT_EQ(a, ThreeWeapons());
}

TEST(TemplateFileReader, ReadingTwiceReplacesTheTable) {
    const serialbuffer file = WriteTemplateFile(ThreeWeapons());
    std::vector<WeaponTemplate> table;
    serialbuffer first = file, second = file;
    EXPECT_TRUE(ReadTemplateFile(first, table));
    EXPECT_TRUE(ReadTemplateFile(second, table));
    EXPECT_EQ(table, ThreeWeapons());

    const serialbuffer bytesFile = WriteTemplateFile(std::vector<std::uint8_t>{4, 5});
    // Longer than the two values in the file, so a leftover 9 would show if the old content were
    // only overwritten.
    std::vector<std::uint8_t> bytes{9, 9, 9};
    serialbuffer again = bytesFile;
    EXPECT_TRUE(ReadU8TableFile(again, bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{4, 5}));
}

TEST(TemplateFileReader, SequenceAppendsToWhatTheDestinationHolds) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    // The sequence begins directly with its count; a file header here would be taken for the
    // count.
    out.WriteCount(2);
    out.WriteUInt32(5);
    out.WriteUInt32(6);
    out.End();
    serializer in;
    in.BeginRead(buffer);
    std::vector<std::uint32_t> values{4};
    EXPECT_TRUE(ReadRecordSequence(in, values));
    EXPECT_EQ(values, (std::vector<std::uint32_t>{4, 5, 6}));
}

// A count that promises far more records than follow reserves no more than the bytes left
// could hold, and the records that are whole stay.
TEST(TemplateFileReader, ALyingCountReservesOnlyWhatTheBytesCouldHold) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    // Header and count are written by hand, since the count has to disagree with the three rows
    // that follow.
    out.WriteUInt32(0);
    out.WriteCount(0xFFFFFFFF);
    record::Writer writer(out);
    for (const auto& weapon : ThreeWeapons()) writer(weapon);
    out.End();
    const std::size_t fileBytes = buffer.Size();
    std::vector<WeaponTemplate> table;
    EXPECT_FALSE(ReadTemplateFile(buffer, table));
    EXPECT_EQ(table, ThreeWeapons());
    EXPECT_LE(table.capacity(), fileBytes);
}

}  // namespace

// A table of several megabytes is backed a stretch of rows at a time as it is read: every row arrives,
// after the rows the destination held, also when the count promises more than follow.
TEST(TemplateFileReader, ALargeTableReadsEveryRowAcrossItsStretches) {
    std::vector<WeaponTemplate> weapons(30000);
    for (std::uint32_t i = 0; i < weapons.size(); ++i) {
        weapons[i].key = i;
        weapons[i].specialAttacks = {static_cast<std::uint16_t>(i % 7)};
    }
    // Keeps the table above 3 MiB, 3145728 bytes: with 30000 rows, a row must take at least 105
    // bytes in memory. A smaller record type would need more rows here.
    ASSERT_GT(weapons.size() * sizeof(WeaponTemplate), std::size_t{3} << 20);
    for (const bool lying : {false, true}) {
        SCOPED_TRACE(lying);
        serialbuffer buffer;
        serializer out;
        out.BeginWrite(buffer);
        // The second pass promises 35000 rows and writes 30000, so the read has to fail after
        // delivering all that exist.
        out.WriteCount(static_cast<std::uint32_t>(weapons.size() + (lying ? 5000 : 0)));
        record::Writer writer(out);
        for (const auto& weapon : weapons) writer(weapon);
        out.End();
        serializer in;
        in.BeginRead(buffer);
        std::vector<WeaponTemplate> table(ThreeWeapons());
        EXPECT_EQ(ReadRecordSequence(in, table), !lying);
        // Has to stop the test on a wrong size: the comparisons below step three rows in, and
        // std::equal is given no end for the table's side.
        ASSERT_EQ(table.size(), weapons.size() + 3);
        EXPECT_EQ(std::vector<WeaponTemplate>(table.begin(), table.begin() + 3), ThreeWeapons());
        EXPECT_TRUE(std::equal(weapons.begin(), weapons.end(), table.begin() + 3));
    }
}

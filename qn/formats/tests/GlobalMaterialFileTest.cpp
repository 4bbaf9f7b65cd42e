/*
 * Checks the global material file's reader and writer against bytes laid down by hand, so the
 * layout is held by more than the two agreeing with each other. HandWritten builds one good file.
 * The first test reads it and writes it back byte for byte; the second damages copies of it in one
 * way at a time and also cuts it short at each length. A refused read has to leave the caller's
 * entries untouched.
 */
#include "qn/formats/GlobalMaterialFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the value's bits low byte first whatever the host's byte order: 1.0f is 0x3F800000 and
// goes out as 00 00 80 3F.
void Float(Bytes& out, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(bits >> shift));
}

// Index 0x0102 named "Red" (diffuse 1, 0, 0, 1 and power 2.5, the rest 0), then index 7 named "B".
Bytes HandWritten() {
    Bytes file = {'Q', 'N', 'G', 'M', 1, 0, 2, 0};
    file.insert(file.end(), {0x02, 0x01, 3, 0, 'R', 0, 'e', 0, 'd', 0});
    for (float value : {1.0f, 0.0f, 0.0f, 1.0f}) Float(file, value);
    // With the four diffuse floats before and the power after, these twelve make the 17 floats, or
    // 68 bytes, that an entry has after its name.
    for (int i = 0; i < 12; ++i) Float(file, 0.0f);
    Float(file, 2.5f);
    file.insert(file.end(), {7, 0, 1, 0, 'B', 0});
    for (int i = 0; i < 17; ++i) Float(file, 0.5f);
    return file;
}

TEST(GlobalMaterialFile, AHandWrittenFileReadsItsEntriesInOrderAndWritesBackTheSame) {
    std::vector<QnGlobalMaterialEntry> entries;
    ASSERT_TRUE(ReadGlobalMaterialFile(HandWritten(), entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].index, 0x0102);
    EXPECT_EQ(entries[0].name, u"Red");
    EXPECT_EQ(entries[0].material.Diffuse, (D3DCOLORVALUE{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(entries[0].material.Emissive, D3DCOLORVALUE{});
    EXPECT_EQ(entries[0].material.Power, 2.5f);
    EXPECT_EQ(entries[1].index, 7);
    EXPECT_EQ(entries[1].name, u"B");
    EXPECT_EQ(entries[1].material.Specular.g, 0.5f);
    EXPECT_EQ(WriteGlobalMaterialFile(entries), HandWritten());

    // An empty list still writes a file that reads successfully, which is different from a
    // refusal.
    std::vector<QnGlobalMaterialEntry> none;
    ASSERT_TRUE(ReadGlobalMaterialFile(WriteGlobalMaterialFile({}), none));
    EXPECT_TRUE(none.empty());
}

TEST(GlobalMaterialFile, ABadFileReadsNothingAndLeavesTheEntriesAsTheyWere) {
    const auto changed = [](auto change) {
        Bytes file = HandWritten();
        change(file);
        return file;
    };
    const Bytes good = HandWritten();
    // The header is 8 bytes; the first entry's values start after its index, length and three units.
    constexpr std::size_t kFirstValue = 8 + 4 + 6, kSecondEntry = kFirstValue + 68;
    // The first value is at byte 18 and the second entry at 86, so that entry's index is at 86,
    // its name length at 88 and its single name unit at 90.
    const struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"another magic", changed([](Bytes& f) { f[3] = 'X'; })},
        {"version 2", changed([](Bytes& f) { f[4] = 2; })},
        {"a count beyond the entries", changed([](Bytes& f) { f[6] = 3; })},
        {"a repeated index", changed([](Bytes& f) {
             f[kSecondEntry] = 0x02;
             f[kSecondEntry + 1] = 0x01;
         })},
        {"an empty name", changed([](Bytes& f) { f[kSecondEntry + 2] = 0; })},
        {"a name of 65 units", changed([](Bytes& f) {
             // The 128 bytes inserted after "B" supply the 64 further units that the new length
             // promises, so the file is not short and the length itself is what must be refused.
             f[kSecondEntry + 2] = 65;
             f.insert(f.begin() + kSecondEntry + 6, 128, 'x');
         })},
        {"a value that is no number", changed([](Bytes& f) {
             const auto bits = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN());
             for (int i = 0; i < 4; ++i) f[kFirstValue + i] = std::uint8_t(bits >> (8 * i));
         })},
        {"a byte after the last entry", changed([](Bytes& f) { f.push_back(0); })},
    };
    const std::vector<QnGlobalMaterialEntry> before = {{9, u"Kept", {}}};
    for (const Case& c : cases) {
        std::vector<QnGlobalMaterialEntry> entries = before;
        EXPECT_FALSE(ReadGlobalMaterialFile(c.file, entries)) << c.what;
        EXPECT_EQ(entries, before) << c.what;
    }
    for (std::size_t size = 0; size < good.size(); ++size) {
        std::vector<QnGlobalMaterialEntry> entries = before;
        EXPECT_FALSE(ReadGlobalMaterialFile(std::span(good.data(), size), entries)) << size;
        EXPECT_EQ(entries, before) << size;
    }
}

}  // namespace

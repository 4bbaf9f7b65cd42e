#include "serial/WideText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "serial/RecordFields.h"
#include "tests/support/FieldBytes.h"

namespace {

// A row as the master-data tables hold texts: beside numbers, one text empty, one long.
struct Row {
    std::uint32_t id = 0;
    WideText name;
    WideText note;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(name) && w(note);
    }
};

// The same fields with the standard string, which must travel in the same bytes.
struct StringRow {
    std::uint32_t id = 0;
    std::u16string name;
    std::u16string note;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(name) && w(note);
    }
};

using testsupport::ReadFieldsInto;
using testsupport::WrittenFields;

TEST(WideText, HoldsItsUnitsWithATerminatingZero) {
    const std::u16string longer = u"a name longer than any string keeps in place";
    const struct {
        WideText text;
        std::u16string_view expected;
    } cases[] = {
        {WideText(), u""}, {u"", u""}, {u"ワイド", u"ワイド"}, {longer, longer}, {WideText(longer), longer}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, c.expected);
        EXPECT_EQ(c.text.size(), c.expected.size());
        EXPECT_EQ(c.text.empty(), c.expected.empty());
        EXPECT_EQ(c.text.c_str()[c.text.size()], u'\0');
        EXPECT_EQ(c.text.str(), std::u16string(c.expected));
    }
    EXPECT_EQ(WideText(u"x"), std::u16string(u"x"));
    EXPECT_NE(WideText(u"x"), WideText(u"y"));
}

TEST(WideText, CopiesOfAnOwnedTextOutliveTheOriginal) {
    auto original = std::make_unique<WideText>(u"owned by the text itself");
    const WideText copy = *original;
    WideText assigned;
    assigned = *original;
    WideText moved = std::move(*original);
    EXPECT_TRUE(original->empty());
    original.reset();
    EXPECT_EQ(copy, u"owned by the text itself");
    EXPECT_EQ(assigned, copy);
    EXPECT_EQ(moved, copy);
    assigned = assigned;
    EXPECT_EQ(assigned, copy);
}

// The texts of a row go to the pool when a reader has one; without one each text owns its copy. Either
// way a copy of the row reads the same, and the bytes are those of the standard string.
TEST(WideText, ReadIntoThePoolOrIntoOwnCopies) {
    StringRow written{7, u"displayed name", u""};
    serialbuffer bytes = WrittenFields(written);
    EXPECT_EQ(WrittenFields(Row{7, written.name, written.note}).Bytes(), bytes.Bytes());

    FieldPool pool;
    Row pooled;
    ASSERT_TRUE(ReadFieldsInto(bytes, pooled, &pool));
    bytes.RestoreReadPosition(0);
    Row owned;
    ASSERT_TRUE(ReadFieldsInto(bytes, owned, nullptr));
    for (const Row* row : {&pooled, &owned}) {
        EXPECT_EQ(row->id, 7u);
        EXPECT_EQ(row->name, u"displayed name");
        EXPECT_TRUE(row->note.empty());
    }
    // A copy of a pooled text shares the pool's units; a copy of an owned one has units of its own.
    EXPECT_EQ(WideText(pooled.name).data(), pooled.name.data());
    EXPECT_NE(WideText(owned.name).data(), owned.name.data());
}

// The texts of many rows, some longer than a pool block keeps together, stay whole while the pool lives.
TEST(WideText, APoolKeepsEveryTextWhole) {
    FieldPool pool;
    std::vector<std::u16string> expected;
    std::vector<WideText> texts;
    for (int i = 0; i < 20000; ++i) {
        expected.push_back(
            std::u16string(static_cast<std::size_t>(i % 37 == 0 ? 9000 : i % 23), u'a' + i % 26));
        const serialbuffer bytes = WrittenFields(StringRow{0, expected.back(), u""});
        serialbuffer in(bytes.Data(), bytes.Size());
        Row row;
        ASSERT_TRUE(ReadFieldsInto(in, row, &pool));
        texts.push_back(row.name);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(texts[i], expected[i]) << i;
}

// Pooled texts lie back to back, each its count, its units and a zero unit: no byte is skipped to align
// the next count, which is then read from wherever it lies.
TEST(WideText, PooledTextsLieBackToBack) {
    const std::uint8_t units[] = {'a', 0, 'b', 0, 'c', 0, 'd', 0};
    FieldPool pool;
    std::vector<WideText> texts;
    for (std::uint32_t n : {1u, 2u, 3u, 4u, 1u}) texts.push_back(WideText::FromBytes(units, n, &pool));
    for (std::size_t i = 1; i < texts.size(); ++i) {
        const auto* previous = reinterpret_cast<const std::byte*>(texts[i - 1].data());
        const auto* next = reinterpret_cast<const std::byte*>(texts[i].data());
        EXPECT_EQ(next - previous, static_cast<std::ptrdiff_t>(sizeof(std::uint32_t) +
                                                               (texts[i - 1].size() + 1) * sizeof(char16_t)))
            << i;
    }
    const std::u16string expected[] = {u"a", u"ab", u"abc", u"abcd", u"a"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], expected[i]) << i;
        EXPECT_EQ(texts[i].c_str()[texts[i].size()], u'\0') << i;
    }
}

// A count beyond the bytes left fails without reading, and leaves the text empty.
TEST(WideText, ACountBeyondTheBytesFails) {
    const std::vector<std::uint8_t> bytes{0x00, 0x00, 0x00, 0x01, 0x85, 'a', 0};
    serialbuffer buffer(bytes.data(), bytes.size());
    FieldPool pool;
    Row row{0, u"old", u"old"};
    EXPECT_FALSE(ReadFieldsInto(buffer, row, &pool));
    EXPECT_EQ(row.id, 1u);
    EXPECT_TRUE(row.name.empty());
    EXPECT_EQ(row.note, u"old");
}

}  // namespace

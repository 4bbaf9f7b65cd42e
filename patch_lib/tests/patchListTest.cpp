/*
 * Checks the patch list's byte format from both sides: what serializing a list writes, byte for
 * byte, and what ReadFileList accepts or refuses when the bytes are composed by hand. Hand-written
 * input goes through ListFiles, which stores it in a temporary folder and reads it back as a file.
 * Counts take seven bits a byte, lowest group first, and the high bit marks the last byte. Reader
 * and writer keep the same rules for paths and patterns, so a list that could not be read back is
 * not written either.
 */
#include "patch_lib/patchList.h"

#include <gtest/gtest.h>

#include <string>

#include "patch_lib/commonUtilFunc.h"
#include "tests/support/Bytes.h"
#include "tests/support/ListPaths.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::B;
using testsupport::Bytes;
using testsupport::Concat;

// The 13 bytes every valid list starts with: a count of 4, the tag KQPL as 16-bit units with the
// low byte first, then version 1 as four bytes with the high byte first.
const Bytes kTagAndVersion =
    B({0x84, 0x4B, 0x00, 0x51, 0x00, 0x50, 0x00, 0x4C, 0x00, 0x00, 0x00, 0x00, 0x01});

// Expects the write to succeed, so it is only for lists that are valid; a refused one has to call
// SerializeToBuffer itself.
Bytes Serialized(const serialObject& object) {
    serialbuffer buffer;
    EXPECT_TRUE(object.SerializeToBuffer(buffer));
    return buffer.Bytes();
}

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

fileRecord Record(std::u16string path, std::uint32_t size, Bytes digest) {
    fileRecord record(std::move(path));
    record.size = size;
    record.digest = std::move(digest);
    return record;
}

// A folder to keep list files in, and the ReadFileList of bytes written there by hand.
class ListFiles {
  public:
    // Each call writes over the same list.lst, so one object can serve many inputs in turn.
    bool Read(const Bytes& bytes, patchList& list) const {
        folder_.Write("list.lst", AsText(bytes));
        return ReadFileList(list, testsupport::ListPath(folder_.Path() / "list.lst"));
    }
    // For tests that only ask whether the bytes are accepted; the list read is dropped.
    bool Read(const Bytes& bytes) const {
        patchList list;
        return Read(bytes, list);
    }
    std::u16string Path(const std::string& name) const {
        return testsupport::ListPath(folder_.Path() / name);
    }

  private:
    testsupport::TempFolder folder_;
};

TEST(patchList, BytesAreTheFormatsOwn) {
    const patchList empty;
    // After the tag and version, an empty list is two zero counts, each the single byte 0x80.
    EXPECT_EQ(Serialized(empty), Concat({kTagAndVersion, B({0x80, 0x80})}));

    patchList one;
    one.records.push_back(Record(u"a", 5, testsupport::Pattern(16)));
    one.patterns.push_back(u"*.cfg");
    // One record (81): a path of one unit (81 61 00), the size 5 in four bytes with the high byte
    // first, and a digest count of 16 (90) before its bytes. Then one pattern (81) of five units
    // (85).
    EXPECT_EQ(Serialized(one),
              Concat({kTagAndVersion, B({0x81}), B({0x81, 0x61, 0x00, 0x00, 0x00, 0x00, 0x05, 0x90}),
                      testsupport::Pattern(16),
                      B({0x81, 0x85, 0x2A, 0x00, 0x2E, 0x00, 0x63, 0x00, 0x66, 0x00, 0x67, 0x00})}));

    patchList many;
    for (int i = 0; i < 200; ++i) many.patterns.push_back(u"p");
    // Skips the 13 bytes of tag and version. 200 needs two count bytes: its low seven bits are 72
    // (48), and the rest is 1 with the end bit set (81), since 72 + 128 = 200.
    const Bytes bytes = Serialized(many);
    EXPECT_EQ(Bytes(bytes.begin() + 13, bytes.begin() + 16),
              B({0x80, 0x48, 0x81}));  // no records, 200 patterns

    fileRecord undigested(u"dir\\b.dat");
    // A record that was given only a path has size 0 and a digest count of 0. The path is 9 units
    // long (89), and its backslash is stored as it stands.
    EXPECT_EQ(Serialized(undigested), B({0x89, 'd', 0, 'i', 0, 'r', 0, '\\', 0,    'b',  0,    '.',
                                         0,    'd', 0, 'a', 0, 't', 0, 0x00, 0x00, 0x00, 0x00, 0x80}));
}

TEST(patchList, HandWrittenListsRead) {
    const ListFiles files;
    patchList list;
    ASSERT_TRUE(files.Read(Concat({kTagAndVersion, B({0x80, 0x80})}), list));
    EXPECT_TRUE(list.records.empty());
    EXPECT_TRUE(list.patterns.empty());

    const Bytes oneRecord = Concat({kTagAndVersion, B({0x81, 0x81, 0x61, 0x00, 0x00, 0x00, 0x00, 0x05, 0x90}),
                                    testsupport::Pattern(16), B({0x80})});
    // Reads into the list that has just taken the empty one; exactly one record must be there
    // afterwards.
    ASSERT_TRUE(files.Read(oneRecord, list));
    ASSERT_EQ(list.records.size(), 1u);
    EXPECT_EQ(list.records[0].path, u"a");
    EXPECT_EQ(list.records[0].size, 5u);
    EXPECT_EQ(list.records[0].digest, testsupport::Pattern(16));

    EXPECT_TRUE(files.Read(Concat({oneRecord, B({0x12, 0x34, 0x56})})));  // trailing bytes are ignored
}

TEST(patchList, RoundTripKeepsEverything) {
    const ListFiles files;
    patchList written;
    written.records.push_back(Record(u"Data\\ReadMe.TXT", 5, testsupport::Pattern(16)));
    written.records.push_back(
        Record(u"data\\readme.txt", 0, {}));  // same file to the operations, kept apart here
    // A size near the top of 32 bits and characters outside ASCII, to show that neither is cut or
    // folded on the way.
    written.records.push_back(Record(u"資料\\ＡＢＣ.dat", 0xFFFFFFFEu, testsupport::Pattern(16, 200, 7)));
    written.patterns.push_back(u"save\\*.sav");
    written.patterns.push_back(u"Option?.CFG");
    ASSERT_TRUE(WriteWholeFile(written, files.Path("round.lst")));

    patchList read;
    ASSERT_TRUE(ReadFileList(read, files.Path("round.lst")));
    // The test never sets tag or version, so these are the values a new patchList writes by
    // default.
    EXPECT_EQ(read.tag, u"KQPL");
    EXPECT_EQ(read.version, 1u);
    ASSERT_EQ(read.records.size(), written.records.size());
    for (std::size_t i = 0; i < read.records.size(); ++i) {
        EXPECT_EQ(read.records[i].path, written.records[i].path) << i;
        EXPECT_EQ(read.records[i].size, written.records[i].size) << i;
        EXPECT_EQ(read.records[i].digest, written.records[i].digest) << i;
    }
    ASSERT_EQ(read.patterns.size(), 2u);
    EXPECT_EQ(read.patterns[0], u"save\\*.sav");
    EXPECT_EQ(read.patterns[1], u"Option?.CFG");
}

// A list with one record of the given path (as UTF-16 units) and one pattern.
Bytes ListWith(std::u16string_view path, std::u16string_view pattern) {
    // Writes the count in one byte, so a text must stay below 128 units: four units give 0x84.
    // Each unit follows with its low byte first.
    const auto wide = [](std::u16string_view text) {
        Bytes bytes = B({0x80 | static_cast<int>(text.size())});
        for (char16_t unit : text)
            bytes.insert(bytes.end(), {std::uint8_t(unit & 0xFF), std::uint8_t(unit >> 8)});
        return bytes;
    };
    // The record has size 1 and no digest, so in a refused case the path or the pattern is the
    // only thing that can be wrong.
    return Concat({kTagAndVersion, B({0x81}), wide(path), B({0, 0, 0, 1, 0x80}), B({0x81}), wide(pattern)});
}

TEST(patchList, ReadFileListRefusesWhatIsNoListOfThisVersion) {
    const ListFiles files;
    // Shows first that the builder's output is accepted; without this, the refusals below could
    // come from a mistake in the builder.
    ASSERT_TRUE(files.Read(ListWith(u"a\\b.txt", u"keep\\*")));

    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The count 2^32 - 1 is 7F four times and 8F: 28 bits and then the last four. Few or no bytes
    // follow it, so the reader must fail and not trust the number. 00 80 spells zero in two bytes
    // and is refused because one is enough. The NUL case passes its length of 3, as the text would
    // otherwise end at the NUL.
    const Case kCases[] = {
        {"version 2", B({0x84, 0x4B, 0x00, 0x51, 0x00, 0x50, 0x00, 0x4C, 0x00, 0, 0, 0, 2, 0x80, 0x80})},
        {"tag in lower case",
         B({0x84, 0x6B, 0x00, 0x71, 0x00, 0x70, 0x00, 0x6C, 0x00, 0, 0, 0, 1, 0x80, 0x80})},
        {"tag of no units", B({0x80, 0, 0, 0, 1, 0x80, 0x80})},
        {"empty file", {}},
        {"record count 2^32 - 1",
         Concat({kTagAndVersion, B({0x7F, 0x7F, 0x7F, 0x7F, 0x8F}), testsupport::Repeat(0, 64)})},
        {"pattern count 2^32 - 1", Concat({kTagAndVersion, B({0x80, 0x7F, 0x7F, 0x7F, 0x7F, 0x8F})})},
        {"digest count 2^32 - 1",
         Concat({kTagAndVersion, B({0x81, 0x81, 0x61, 0, 0, 0, 0, 5, 0x7F, 0x7F, 0x7F, 0x7F, 0x8F}),
                 testsupport::Repeat(0, 32)})},
        {"path count 2^32 - 1",
         Concat({kTagAndVersion, B({0x81, 0x7F, 0x7F, 0x7F, 0x7F, 0x8F}), testsupport::Repeat(0, 32)})},
        {"count not ended in 5 bytes",
         Concat({kTagAndVersion, B({0x01, 0x01, 0x01, 0x01, 0x01, 0x80, 0x80})})},
        {"count longer than it needs", Concat({kTagAndVersion, B({0x00, 0x80, 0x80})})},
        {"absolute path", ListWith(u"\\etc\\passwd", u"k")},
        {"slash-absolute path", ListWith(u"/etc/passwd", u"k")},
        {"step up", ListWith(u"..\\x", u"k")},
        {"step up inside", ListWith(u"a\\..\\..\\x", u"k")},
        {"drive", ListWith(u"C:\\x", u"k")},
        {"stream", ListWith(u"x:y", u"k")},
        {"empty path", ListWith(u"", u"k")},
        {"empty segment", ListWith(u"a\\\\b", u"k")},
        {"trailing backslash", ListWith(u"a\\", u"k")},
        {"dot segment", ListWith(u"a\\.\\b", u"k")},
        {"NUL", ListWith(std::u16string_view(u"a\0b", 3), u"k")},
        {"CR", ListWith(u"a\rb", u"k")},
        {"LF", ListWith(u"a\nb", u"k")},
        {"tab", ListWith(u"a\tb", u"k")},
        {"DEL", ListWith(u"a\x7f", u"k")},
        {"pattern stepping up", ListWith(u"a", u"..\\*")},
        {"absolute pattern", ListWith(u"a", u"\\*")},
        {"pattern with a drive", ListWith(u"a", u"C:*")},
        {"empty pattern", ListWith(u"a", u"")},
        {"pattern with LF", ListWith(u"a", u"*\n")},
    };
    for (const Case& c : kCases) EXPECT_FALSE(files.Read(c.bytes)) << c.what;
    patchList list;
    EXPECT_FALSE(ReadFileList(list, files.Path("missing.lst")));
}

TEST(patchList, EveryCutFails) {
    const ListFiles files;
    patchList list;
    list.records.push_back(Record(u"a\\b.txt", 300, testsupport::Pattern(16)));
    list.records.push_back(Record(u"c", 1, {}));
    list.patterns.push_back(u"keep\\*");
    const Bytes whole = Serialized(list);
    // The whole list has to read, so that each failure below is due to the cut alone.
    ASSERT_TRUE(files.Read(whole));
    // Tries each length from 0 to one byte short of the whole, so cuts fall inside counts, paths,
    // sizes, digests and the pattern.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        EXPECT_FALSE(files.Read(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)))) << n;
    }
}

TEST(patchList, WritersRefuseWhatTheReaderWouldRefuse) {
    patchList list;
    list.records.push_back(Record(u"..\\outside", 1, {}));
    serialbuffer buffer;
    EXPECT_FALSE(list.SerializeToBuffer(buffer));
    // Removes the bad record first; the second refusal is then the pattern's alone.
    list.records.Clear();
    list.patterns.push_back(u"C:\\*");
    EXPECT_FALSE(list.SerializeToBuffer(buffer));
}

}  // namespace

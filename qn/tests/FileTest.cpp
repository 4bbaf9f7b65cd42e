/*
 * Runs the file-object engine against an in-memory file system and then a real folder on disk, and
 * checks the path helpers beside it. In the engine tests a case seeds files, opens one by path,
 * compares what the object reports, and hands the object back to DeleteFileObject, which is also
 * the moment a replaced file gets its new contents. The disk tests build a temporary tree and look
 * at it through std::filesystem, so that the result is judged by something other than the code
 * under test. The path tests feed tables of spellings to free functions and to the slot search,
 * and compare the exact strings that come back.
 */
#include "qn/file/QnFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text/Utf8.h"
#include "qn/file/QnDiskFileSystem.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WalkByNames.h"

namespace {

// Makes a byte vector to compare with Contents(). The braces pick the iterator-range constructor,
// because a char iterator cannot become a uint8_t element. A literal passed here ends at its first
// zero byte.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// GoogleTest builds a new fixture object for each test, so files added or replaced by one test are
// gone in the next.
class FileTest : public ::testing::Test {
  protected:
    // The stored spellings mix cases on purpose, DAT_0004 beside dat_0008 and an upper-case LST,
    // so that a lookup in another case has something to prove. Tests that count paths rely on
    // there being three files here.
    void SetUp() override {
        files.AddFile("resource/DATA/DAT_0004/HumanData.XOHD", "human");
        files.AddFile("resource/DATA/dat_0008/StringTable.dat", "strings");
        files.AddFile("resource/DATA/DAT_0001/ara0001.LST", "placement");
        files.AddFolder("Log");
    }
    // Opens an existing file for reading and returns null when the path does not resolve. The
    // caller hands a non-null result to DeleteFileObject.
    tagQN_FILE* OpenRead(const char16_t* path) {
        return engine.CreateFileObject(path, kQnGenericRead, 3, 0, 1);
    }

    // Must stay declared before the engine, which is constructed from it. Tests add files after
    // that construction and the engine still finds them, so it works on this object and not on a
    // copy.
    QnMemoryFileSystem files;
    CQnFile engine{files};
};

struct LookupCase {
    const char16_t* path;
    const char* contents;  // nullptr: not found
};

// The first five rows differ from the stored names only in case, a leading "./", backslashes or a
// doubled separator, and all resolve. The rest must fail: ".." is refused even where the path
// would come back to an existing file, as in DATA/../DATA, and so are a leading separator of
// either kind, a drive prefix, a folder in place of a file, and the empty path.
const LookupCase kLookups[] = {
    {u"resource/DATA/DAT_0004/HumanData.XOHD", "human"},
    {u"./RESOURCE/data/dat_0004/humandata.xohd", "human"},
    {u".\\resource\\DATA\\DAT_0008\\StringTable.dat", "strings"},
    {u"resource/DATA/DAT_0001/ara0001.lst", "placement"},
    {u"resource/DATA/DAT_0001//ara0001.LST", "placement"},
    {u"resource/DATA/../DATA/DAT_0001/ara0001.LST", nullptr},
    {u"../resource/DATA/DAT_0001/ara0001.LST", nullptr},
    {u"/resource/DATA/DAT_0001/ara0001.LST", nullptr},
    {u"\\resource\\DATA\\DAT_0001\\ara0001.LST", nullptr},
    {u"C:resource/DATA/DAT_0001/ara0001.LST", nullptr},
    {u"resource/DATA/DAT_0001", nullptr},
    {u"resource/DATA/DAT_0001/missing.lst", nullptr},
    {u"", nullptr},
};

TEST_F(FileTest, ResourcePathsResolveWithoutCaseAndNeverLeaveTheRoot) {
    for (const LookupCase& c : kLookups) {
        tagQN_FILE* file = OpenRead(c.path);
        // Narrows unit by unit for the failure message only, which is enough because the table
        // holds plain ASCII.
        const std::string path(c.path, c.path + std::char_traits<char16_t>::length(c.path));
        if (!c.contents) {
            EXPECT_EQ(file, nullptr) << path;
            continue;
        }
        ASSERT_NE(file, nullptr) << path;
        // The length is passed explicitly, so the comparison covers exactly GetSize() bytes and
        // not whatever the terminator allows.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(file->GetBuffer()), file->GetSize()), c.contents)
            << path;
        engine.DeleteFileObject(file);
    }
    // The cast chooses between the wide and the narrow overload; a bare nullptr would fit both.
    EXPECT_EQ(engine.CreateFileObject(static_cast<const char16_t*>(nullptr), kQnGenericRead, 3, 0, 1),
              nullptr);
    // Deleting null counts as success, so callers may pass on the result of a failed open.
    EXPECT_TRUE(engine.DeleteFileObject(nullptr));
}

// Two zero bytes end the buffer both for a reader of single bytes and for a reader of 16-bit
// units. For "abc" they are at indexes 3 and 4, while the size stays 3.
TEST_F(FileTest, TheBufferEndsInTwoZeroBytesNotCounted) {
    files.AddFile("a.txt", "abc");
    tagQN_FILE* file = OpenRead(u"a.txt");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetSize(), 3u);
    EXPECT_EQ(file->GetBuffer()[3], 0);
    EXPECT_EQ(file->GetBuffer()[4], 0);
    engine.DeleteFileObject(file);
}

TEST_F(FileTest, TakingTheBytesLeavesAnEmptyFileStillTerminated) {
    files.AddFile("a.txt", "abc");
    tagQN_FILE* file = OpenRead(u"a.txt");
    ASSERT_NE(file, nullptr);
    // Moves away from the start first: TakeBytes must still return all of "abc", not just the "c"
    // after the position, and must set the position back to 0.
    file->Seek(2, 0);
    const std::vector<uint8_t> taken = file->TakeBytes();
    EXPECT_EQ(std::string(taken.begin(), taken.end()), "abc");
    EXPECT_EQ(file->GetSize(), 0u);
    EXPECT_EQ(file->Tell(), 0u);
    // The buffer pointer stays usable after its bytes have been taken, and the two zeros are now
    // at the very start.
    EXPECT_EQ(file->GetBuffer()[0], 0);
    EXPECT_EQ(file->GetBuffer()[1], 0);
    char byte = 'x';
    EXPECT_EQ(file->Read(&byte, 1), 0);
    EXPECT_TRUE(engine.DeleteFileObject(file));
}

TEST_F(FileTest, ReadReportsShortReadsAndLeavesTheRestOfTheBuffer) {
    files.AddFile("r.bin", "0123456789");
    tagQN_FILE* file = OpenRead(u"r.bin");
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // A value no read here can produce, so a count that was never stored would show.
    uint32_t read = 99;
    // Read returns nonzero only when the full count was delivered. This call takes bytes 0 to 5 of
    // the ten.
    EXPECT_NE(file->Read(buffer, 6, &read), 0);
    EXPECT_EQ(read, 6u);
    // Asks for 8 with 4 left: the result is 0, yet the 4 bytes are delivered and counted. They
    // overwrite "0123" at the front with "6789"; "45" from the first read and the two "#" marks
    // stay, which gives "678945##".
    EXPECT_EQ(file->Read(buffer, 8, &read), 0);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(std::string(buffer, 8), "678945##");
    // At the end of the file one byte is a short read, but zero bytes is a full one. The count
    // pointer may be null in both cases.
    EXPECT_EQ(file->Read(buffer, 1, nullptr), 0);
    EXPECT_NE(file->Read(buffer, 0, nullptr), 0);
    engine.DeleteFileObject(file);
}

struct SeekCase {
    int64_t offset;
    int origin;
    uint32_t reached;
};

// The rows run in order on one object, so a row with origin 1 starts from where the row before it
// stopped; do not reorder them. Origin 0 counts from the start and 2 from the end of the ten
// bytes: -3 from the end reaches 7, then 2 from there reaches 9. Targets outside the file are
// pulled to 0 or 10, as with 100 past the end.
const SeekCase kSeeks[] = {
    {4, 0, 4}, {0, 2, 10}, {-3, 2, 7}, {2, 1, 9}, {11, 0, 10}, {100, 2, 10}, {-20, 1, 0}, {-1, 0, 0},
};

TEST_F(FileTest, SeekStaysInsideTheFile) {
    files.AddFile("s.bin", "0123456789");
    tagQN_FILE* file = OpenRead(u"s.bin");
    for (const SeekCase& c : kSeeks) {
        // Seek returns the position reached after that limiting, not the one asked for.
        EXPECT_EQ(file->Seek(c.offset, c.origin), c.reached) << c.offset << " from " << c.origin;
    }
    engine.DeleteFileObject(file);
}

TEST_F(FileTest, FgetsKeepsLineEndsAndSplitsLongLines) {
    const std::string longLine(300, 'x');
    files.AddFile("lines.txt", "key=value\r\n" + longLine + "\nlast");
    tagQN_FILE* file = OpenRead(u"lines.txt");
    // Leaves room for 255 characters and the closing zero, so the line of 300 comes back as 255
    // and then 45 with its line feed. The last line has no line end in the file and gets none
    // added.
    char line[256];
    std::vector<std::string> got;
    while (file->fgets(line, sizeof line)) got.emplace_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"key=value\r\n", std::string(255, 'x'),
                                             std::string(45, 'x') + "\n", "last"}));
    engine.DeleteFileObject(file);
}

// The first two bytes decide the decoding: FF FE means little-endian UTF-16 and is not returned as
// text, anything else is read as code page 932. Line ends are kept in both.
TEST_F(FileTest, FgetwsReadsCodePage932OrUtf16) {
    // "日本語" in code page 932, then a second line.
    files.AddFile("sjis.dat", "\x93\xfa\x96\x7b\x8c\xea\r\nab");
    // The length 10 is needed because the text contains zero bytes, at which a plain literal would
    // be cut. The literal is split after FE because the "A" would otherwise be read as another hex
    // digit of the escape.
    files.AddFile("wide.dat", std::string("\xff\xfe"
                                          "A\0\x42\x30\n\0B\0",
                                          10));
    tagQN_FILE* sjis = OpenRead(u"sjis.dat");
    char16_t line[260];
    ASSERT_NE(sjis->fgetws(line, 260), nullptr);
    EXPECT_EQ(std::u16string(line), u"\u65e5\u672c\u8a9e\r\n");
    ASSERT_NE(sjis->fgetws(line, 260), nullptr);
    EXPECT_EQ(std::u16string(line), u"ab");
    EXPECT_EQ(sjis->fgetws(line, 260), nullptr);
    // Goes back to the start so that the same line can be read again through a smaller buffer.
    sjis->Seek(0, 0);
    // A size of 3 holds two units and the closing zero, so two of the three characters fit. Each
    // takes two bytes in the file but one unit here.
    ASSERT_NE(sjis->fgetws(line, 3), nullptr);
    EXPECT_EQ(std::u16string(line), u"\u65e5\u672c") << "a short buffer takes whole characters";
    engine.DeleteFileObject(sjis);

    // A lead byte without its trail byte must not swallow the line feed after it.
    files.AddFile("broken.dat", "\x81\nab");
    tagQN_FILE* broken = OpenRead(u"broken.dat");
    ASSERT_NE(broken->fgetws(line, 260), nullptr);
    EXPECT_EQ(std::u16string(line), u"\ufffd\n");
    ASSERT_NE(broken->fgetws(line, 260), nullptr);
    EXPECT_EQ(std::u16string(line), u"ab");
    engine.DeleteFileObject(broken);

    tagQN_FILE* wide = OpenRead(u"wide.dat");
    ASSERT_NE(wide->fgetws(line, 260), nullptr);
    EXPECT_EQ(std::u16string(line), u"A\u3042\n");
    ASSERT_NE(wide->fgetws(line, 260), nullptr);
    EXPECT_EQ(std::u16string(line), u"B");
    EXPECT_EQ(wide->fgetws(line, 260), nullptr);
    engine.DeleteFileObject(wide);

    // "a", U+1F600 as a surrogate pair, "\n".
    files.AddFile("pair.dat", std::string("\xff\xfe"
                                          "a\0\x3d\xd8\x00\xde\n\0",
                                          10));
    tagQN_FILE* pair = OpenRead(u"pair.dat");
    // Two units fit beside the zero. After "a" only one is left, too few for the surrogate pair,
    // so the call stops there; the next call returns the pair whole, and the line feed waits for a
    // third.
    ASSERT_NE(pair->fgetws(line, 3), nullptr);
    EXPECT_EQ(std::u16string(line), u"a") << "a short buffer takes whole characters";
    ASSERT_NE(pair->fgetws(line, 3), nullptr);
    EXPECT_EQ(std::u16string(line), u"\U0001F600");
    ASSERT_NE(pair->fgetws(line, 3), nullptr);
    EXPECT_EQ(std::u16string(line), u"\n");
    engine.DeleteFileObject(pair);
}

// The result is the number of values stored, 0 when the text does not match the first conversion,
// and -1 when the input is used up, as in C. The position carries over from call to call, so the
// order of the calls follows the text.
TEST_F(FileTest, FscanfReadsTheTablesFormats) {
    files.AddFile("se.txt", "KQSE0001.rsr\t12\n3\t0.5\t7\nfoo");
    tagQN_FILE* file = OpenRead(u"se.txt");
    char name[260];
    int32_t a = 0, b = 0, c = 0;
    float f = 0;
    EXPECT_EQ(file->fscanf("%s\t%d", name, &a), 2);
    EXPECT_STREQ(name, "KQSE0001.rsr");
    EXPECT_EQ(a, 12);
    EXPECT_EQ(file->fscanf("%d\t%f\t%d", &b, &f, &c), 3);
    EXPECT_EQ(b, 3);
    EXPECT_FLOAT_EQ(f, 0.5f);
    EXPECT_EQ(c, 7);
    // "foo" is no number, and the failed call must leave it unread, since the next one reads the
    // same three letters as a string.
    EXPECT_EQ(file->fscanf("%d", &a), 0) << "a matching failure stores nothing";
    EXPECT_EQ(file->fscanf("%3s", name), 1);
    EXPECT_STREQ(name, "foo");
    EXPECT_EQ(file->fscanf("%d", &a), -1) << "the end of the input";
    engine.DeleteFileObject(file);
}

// A store of the wrong width would spoil a neighbouring variable or leave part of its own unset,
// so the values are picked to need their type: 250 and 65000 do not fit the signed forms,
// 4000000000 exceeds int32_t, and 18000000000000000000 exceeds int64_t. If only the low half of -4
// were stored in the zeroed sl, it would read 4294967292.
TEST_F(FileTest, FscanfStoresEachSizeThroughItsOwnType) {
    files.AddFile("sizes.txt", "-1 -2 -3 -4 250 65000 4000000000 18000000000000000000 ff 2.5 0.25");
    tagQN_FILE* file = OpenRead(u"sizes.txt");
    signed char sc = 0;
    short ss = 0;
    int32_t si = 0;
    int64_t sl = 0;
    unsigned char uc = 0;
    unsigned short us = 0;
    uint32_t ui = 0, hex = 0;
    uint64_t ul = 0;
    double d = 0;
    float f = 0;
    // Takes the Microsoft %I64d next to the standard %llu; both mean 64 bits.
    EXPECT_EQ(file->fscanf("%hhd %hd %d %I64d %hhu %hu %u %llu %x %lf %f", &sc, &ss, &si, &sl, &uc, &us, &ui,
                           &ul, &hex, &d, &f),
              11);
    EXPECT_EQ(sc, -1);
    EXPECT_EQ(ss, -2);
    EXPECT_EQ(si, -3);
    EXPECT_EQ(sl, -4);
    EXPECT_EQ(uc, 250);
    EXPECT_EQ(us, 65000);
    EXPECT_EQ(ui, 4000000000u);
    EXPECT_EQ(ul, 18000000000000000000ull);
    EXPECT_EQ(hex, 0xFFu);
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_FLOAT_EQ(f, 0.25f);
    engine.DeleteFileObject(file);
}

// A %s without a width stops after 259 characters, so that with its zero it fills exactly a buffer
// of 260. Callers that use a bare %s need a buffer at least that large.
TEST_F(FileTest, FscanfNeverStoresMoreThanAPathBuffer) {
    files.AddFile("long.txt", std::string(1000, 'n'));
    tagQN_FILE* file = OpenRead(u"long.txt");
    char name[260];
    EXPECT_EQ(file->fscanf("%s", name), 1);
    EXPECT_EQ(std::strlen(name), 259u);
    engine.DeleteFileObject(file);
}

TEST_F(FileTest, CreateAlwaysReplacesTheFileWhenTheObjectIsDeleted) {
    files.AddFile("kqoption.cfg", "old contents");
    // Disposition 2 starts an empty file whatever was there before. The path also differs in case
    // from the stored name, so a replacement that ignored this would leave two files.
    tagQN_FILE* file = engine.CreateFileObject(u"./KQOPTION.cfg", kQnGenericWrite, 2, 0, 1);
    ASSERT_NE(file, nullptr);
    EXPECT_NE(file->Write("a=1\r\n", 5), 0);
    // fprintf returns the bytes written: "b=22" and the two line-end bytes make 6.
    EXPECT_EQ(file->fprintf("%s=%d\r\n", "b", 22), 6);
    EXPECT_EQ(files.Contents("kqoption.cfg"), Bytes("old contents")) << "nothing replaced before the close";
    EXPECT_TRUE(engine.DeleteFileObject(file));
    EXPECT_EQ(files.Contents("kqoption.cfg"), Bytes("a=1\r\nb=22\r\n"));
    const std::vector<std::string> names = files.Paths();
    EXPECT_EQ(std::count(names.begin(), names.end(), "kqoption.cfg"), 1) << "written under its stored name";
    // The three files of SetUp and this one; the folder Log is not counted among the paths.
    EXPECT_EQ(names.size(), 4u) << "not a second file";
}

TEST_F(FileTest, OpenAlwaysAppendsInPlace) {
    // Disposition 4 opens the file or makes it when absent. Unlike disposition 2, it creates the
    // file at the open and lets each write reach it directly, without waiting for the delete.
    tagQN_FILE* journal = engine.CreateFileObject(u"Log/JournalLog_20261221.log", kQnGenericWrite, 4, 0, 1);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(files.Contents("log/journallog_20261221.log"), Bytes("")) << "made at open";
    journal->Seek(0, 2);
    journal->fprintf("first\r\n");
    EXPECT_EQ(files.Contents("Log/JournalLog_20261221.log"), Bytes("first\r\n")) << "written at once";
    engine.DeleteFileObject(journal);

    journal = engine.CreateFileObject(u"Log/JournalLog_20261221.log", kQnGenericWrite, 4, 0, 1);
    // The 7 is the length of "first\r\n", which shows that the second open kept the contents. The
    // test moves to the end itself before it writes.
    EXPECT_EQ(journal->Seek(0, 2), 7u);
    journal->fprintf("second\r\n");
    engine.DeleteFileObject(journal);
    EXPECT_EQ(files.Contents("Log/JournalLog_20261221.log"), Bytes("first\r\nsecond\r\n"));
}

TEST_F(FileTest, WritesNeedWriteAccessAndAnExistingFolder) {
    tagQN_FILE* reader = OpenRead(u"resource/DATA/DAT_0004/HumanData.XOHD");
    // An object opened for reading refuses the write by returning 0; it does not fail the open.
    EXPECT_EQ(reader->Write("x", 1), 0);
    engine.DeleteFileObject(reader);
    // Opening a file for writing does not create the folder on its path. This check has to come
    // before the folder is made further down.
    EXPECT_EQ(engine.CreateFileObject(u"NoSuchFolder/file.cfg", kQnGenericWrite, 2, 0, 1), nullptr);
    EXPECT_EQ(engine.CreateFileObject(u"../outside.cfg", kQnGenericWrite, 2, 0, 1), nullptr);
    EXPECT_EQ(engine.CreateFileObject(u"missing.cfg", kQnGenericRead, 3, 0, 1), nullptr);
    EXPECT_EQ(engine.CreateFileObject(u"missing.cfg", kQnGenericRead, 1, 0, 1), nullptr);
    // CreateFolder makes one level at a time, so it fails while the parent is absent.
    EXPECT_FALSE(files.CreateFolder("NoSuchFolder/Inner"));
    EXPECT_FALSE(files.CreateFolder("../Outside"));
    // Created in one case and used in another below: the file open must match the folder without
    // case.
    EXPECT_TRUE(files.CreateFolder("noSUCHfolder"));
    tagQN_FILE* made = engine.CreateFileObject(u"NoSuchFolder/file.cfg", kQnGenericWrite, 2, 0, 1);
    EXPECT_NE(made, nullptr);
    engine.DeleteFileObject(made);
    // Makes a file that exists but cannot be read. The open itself must then return null, not an
    // object that looks empty.
    files.FailReads("resource/DATA/DAT_0004/HumanData.XOHD");
    EXPECT_EQ(OpenRead(u"resource/DATA/DAT_0004/HumanData.XOHD"), nullptr);
}

TEST_F(FileTest, NarrowPathsAreCodePage932) {
    files.AddFile("\xe8\xa1\xa8.txt", "table");  // "表" in UTF-8, whose code page 932 form ends in "\"
    // 95 5C is a single character in code page 932 whose second byte equals the backslash. The
    // path must therefore be decoded before it is split; splitting the bytes first would look for
    // a folder.
    tagQN_FILE* file = engine.CreateFileObject("\x95\x5c.txt", kQnGenericRead, 3, 0, 1);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetSize(), 5u);
    engine.DeleteFileObject(file);
}

TEST(QnDiskFileSystem, MatchesCaseOnDiskAndReplacesWhole) {
    namespace fs = std::filesystem;
    const testsupport::TempFolder folder;
    const fs::path root = folder.Path();
    fs::create_directories(root / "Resource" / "DAT_0004");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the code under test looks at it.
    std::ofstream(root / "Resource" / "DAT_0004" / "WearList.XOWL") << "wear";
    std::ofstream(root / "outside.txt") << "outside";
    // The root is the inner folder, so outside.txt is a real file right beside it and
    // "../outside.txt" can fail only because the path leaves the root.
    QnDiskFileSystem disk(root / "Resource");
    CQnFile engine(disk);

    tagQN_FILE* file = engine.CreateFileObject(u"dat_0004\\wearlist.xowl", kQnGenericRead, 3, 0, 1);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetSize(), 4u);
    engine.DeleteFileObject(file);
    EXPECT_EQ(engine.CreateFileObject(u"../outside.txt", kQnGenericRead, 3, 0, 1), nullptr);
    // The explicit length 4 keeps the zero byte and the "x" in the view.
    EXPECT_EQ(disk.Attributes(std::string_view("..\0x", 4)), kQnFileAttributeMissing)
        << "a zero byte must not cut a part down to \"..\"";
    EXPECT_EQ(disk.Attributes("DAT_0004"), kQnFileAttributeDirectory);
    // A folder that already exists in another case counts as success and is not made twice.
    EXPECT_TRUE(disk.CreateFolder("dat_0004"));
    EXPECT_TRUE(disk.CreateFolder("Log"));
    EXPECT_EQ(disk.Attributes("LOG"), kQnFileAttributeDirectory);
    EXPECT_FALSE(disk.CreateFolder("../Escape"));

    tagQN_FILE* out = engine.CreateFileObject(u"DAT_0004/WEARLIST.xowl", kQnGenericWrite, 2, 0, 1);
    out->Write("new", 3);
    EXPECT_TRUE(engine.DeleteFileObject(out));
    // Reads the file back by its original spelling, which shows that the write through
    // WEARLIST.xowl kept the name on disk.
    std::ifstream in(root / "Resource" / "DAT_0004" / "WearList.XOWL");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "Resource" / "DAT_0004"), fs::directory_iterator()),
              1)
        << "no temporary file left";
}

// Whole files come back byte for byte, empty ones and ones larger than any read buffer alike.
TEST(QnDiskFileSystem, ReadsWholeFilesOfAnySize) {
    namespace fs = std::filesystem;
    const testsupport::TempFolder folder;
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{300000}}) {
        std::string bytes(size, '\0');
        // The bytes repeat neither by 256 nor by block: byte 0 is 0 and byte 4096 is 16, so a
        // block that is read twice, skipped or put in the wrong place changes the comparison.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
        const std::string name = "file" + std::to_string(size) + ".bin";
        std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
        QnDiskFileSystem disk(folder.Path());
        const auto read = disk.ReadFile(name);
        // An empty file must give a value that holds no bytes, as distinct from no value at all,
        // so this check matters most for size 0.
        ASSERT_TRUE(read.has_value()) << size;
        EXPECT_EQ(std::string(read->begin(), read->end()), bytes) << size;
    }
}

// The same whether the kernel walks the resource paths or, where it lacks the call, the walk goes name
// by name.
TEST(QnDiskFileSystem, SymbolicLinksReachOnlyWhatLiesUnderTheRoot) {
    for (const bool byNames : testsupport::kBothWalks) {
        SCOPED_TRACE(byNames ? "walked name by name" : "walked by the kernel");
        // Lives for one pass of the loop and is made before the file system, so the whole pass
        // runs with the chosen walk.
        const testsupport::WalkByNames walk(byNames);
        namespace fs = std::filesystem;
        const testsupport::TempFolder folder;
        const fs::path root = folder.Path();
        fs::create_directories(root / "Resource" / "DAT_0004");
        fs::create_directories(root / "Secrets");
        std::ofstream(root / "Secrets" / "key.txt") << "secret";
        std::ofstream(root / "Resource" / "DAT_0004" / "inside.txt") << "inside";
        fs::create_directory_symlink(root / "Secrets", root / "Resource" / "Outside");
        fs::create_symlink(root / "Secrets" / "key.txt", root / "Resource" / "key.txt");
        // An absolute target is still allowed when it lands under the root, so links are judged by
        // where they lead and not by how they are written.
        fs::create_directory_symlink(root / "Resource" / "DAT_0004", root / "Resource" / "Alias");
        // A relative target is resolved from the folder that holds the link, so this one stays
        // under Resource while "../Secrets" below climbs out of it.
        fs::create_directory_symlink("DAT_0004", root / "Resource" / "Relative");
        fs::create_directory_symlink("../Secrets", root / "Resource" / "Up");
        QnDiskFileSystem disk(root / "Resource");

        struct Case {
            const char* path;
            bool found;
        };
        const Case cases[] = {
            {"Outside/key.txt", false},  // a folder link to outside the root
            {"key.txt", false},          // a file link to outside
            {"Alias/inside.txt", true},  // a link that stays inside
            {"Relative/inside.txt", true},
            {"Up/key.txt", false},
            {"DAT_0004/inside.txt", true},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(disk.ReadFile(c.path).has_value(), c.found) << c.path;
            // A refused link must look missing to both calls, so that no caller is told of a file
            // it then cannot read.
            EXPECT_EQ(disk.Attributes(c.path) != kQnFileAttributeMissing, c.found) << c.path;
        }
        const uint8_t bytes[] = {'x'};
        // Writing is held to the same rule, through a folder link and through a file link. The
        // checks after it look at the targets directly, because a false result alone would not
        // prove that nothing was written.
        EXPECT_FALSE(disk.ReplaceFile("Outside/new.txt", bytes));
        EXPECT_FALSE(disk.WriteAt("key.txt", 0, bytes));
        EXPECT_FALSE(fs::exists(root / "Secrets" / "new.txt"));
        std::ifstream in(root / "Secrets" / "key.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "secret");
    }
}

// Links laid at the names a whole-file writer takes for its new file (an earlier writer's and the first
// of the present one's) are neither written through nor renamed over the file: the writer takes a free
// name, and every link keeps its target's bytes.
TEST(QnDiskFileSystem, LinksAtTheWritersTemporaryNamesLeaveTheirTargetsUntouched) {
    namespace fs = std::filesystem;
    const testsupport::TempFolder folder;
    fs::create_directories(folder.Path() / "game");
    folder.Write("game/kqwindow.cfg", "old");
    const std::vector<std::string> linked = {"kqwindow.cfg.qnwrite", "kqwindow.cfg.new0",
                                             "kqwindow.cfg.new1"};
    for (const std::string& name : linked) {
        // The targets lie beside the game folder with known bytes, so a write that followed one of
        // the links would show there.
        folder.Write("target-" + name, "elsewhere");
        fs::create_symlink(folder.Path() / ("target-" + name), folder.Path() / "game" / name);
    }
    QnDiskFileSystem disk(folder.Path() / "game");
    const uint8_t bytes[] = {'n', 'e', 'w'};
    EXPECT_TRUE(disk.ReplaceFile("kqwindow.cfg", bytes));
    for (const std::string& name : linked) {
        EXPECT_EQ(folder.Read("target-" + name), "elsewhere") << name;
        // symlink_status looks at the link itself, where status would follow it and report the
        // target.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.Path() / "game" / name))) << name;
    }
    // Had one of the links been renamed into place, this name would now be a link too.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.Path() / "game" / "kqwindow.cfg")));
    EXPECT_EQ(folder.Read("game/kqwindow.cfg"), "new");
    // Three links and the replaced file make four entries.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "game"), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(linked.size() + 1))
        << "no temporary file of the writer's own left";
}

TEST(QnPath, BareNamesAreSearchedInTheSlotsFolders) {
    QnMemoryFileSystem files;
    files.AddFile("resource/TEXTURE/TEX_0002/face.dds", "f");
    files.AddFile("resource/TEXTURE/TEX_0006/face.dds", "g");
    files.AddFile("STATE/default.rss", "s");
    CQnPath path;
    path.SetPath(QnPathSlot::Texture, u"./resource/TEXTURE/TEX_0001", 0);
    // The indexes are set in the order 0, 5, 1 on purpose. face.dds exists in the folders of index
    // 1 and index 5, and index 1 must win although it was set last. The folder of index 0 has no
    // such file and is passed over.
    path.SetPath(QnPathSlot::Texture, u"./resource/TEXTURE/TEX_0006", 5);
    path.SetPath(QnPathSlot::Texture, u"./resource/TEXTURE/TEX_0002", 1);
    path.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
    // The result joins the folder as it was set and the name as it was asked for, so FACE.DDS
    // keeps its case although the stored name is in lower case.
    EXPECT_EQ(path.Find(QnPathSlot::Texture, u"FACE.DDS", files),
              tagQN_STRING(u"./resource/TEXTURE/TEX_0002/FACE.DDS"));
    EXPECT_EQ(path.Find(QnPathSlot::StateBlock, u"default.rss", files), tagQN_STRING(u"STATE/default.rss"));
    // A name that already leads to a file comes back unchanged; the slot's folder is not put in
    // front of it a second time.
    EXPECT_EQ(path.Find(QnPathSlot::StateBlock, u"STATE/default.rss", files),
              tagQN_STRING(u"STATE/default.rss"));
    // Each slot searches only its own folders. The file can be found through StateBlock, but
    // Sprite has none set.
    EXPECT_EQ(path.Find(QnPathSlot::Sprite, u"default.rss", files), std::nullopt);
    path.SetPath(QnPathSlot::Texture, u"./resource/TEXTURE/TEX_0006", -1);
    EXPECT_EQ(path.Folders(QnPathSlot::Texture).size(), 1u) << "a single folder replaces the list";
}

struct PartCase {
    const char16_t* path;
    const char16_t* folder;
    const char16_t* name;
    const char16_t* extension;
    const char16_t* withoutExtension;
};

// The folder keeps its last separator, so folder and name joined give the path again in every row.
// Only a dot in the name starts an extension, not the one in "b.c", and only the last dot counts:
// name.tar.gz gives gz and leaves name.tar.
const PartCase kParts[] = {
    {u"./resource/OBJECT/obj_0012/ItemData.elt", u"./resource/OBJECT/obj_0012/", u"ItemData.elt", u"elt",
     u"./resource/OBJECT/obj_0012/ItemData"},
    {u"a\\b.c\\file", u"a\\b.c\\", u"file", u"", u"a\\b.c\\file"},
    {u"name.tar.gz", u"", u"name.tar.gz", u"gz", u"name.tar"},
    {u"folder/", u"folder/", u"", u"", u"folder/"},
    {u"", u"", u"", u"", u""},
};

TEST(QnPath, PathPartHelpers) {
    for (const PartCase& c : kParts) {
        EXPECT_EQ(QnGetFilePath(c.path), tagQN_STRING(c.folder));
        EXPECT_EQ(QnGetFileName(c.path), tagQN_STRING(c.name));
        EXPECT_EQ(QnGetFileExtension(c.path), tagQN_STRING(c.extension));
        EXPECT_EQ(QnRemoveFileExtension(c.path), tagQN_STRING(c.withoutExtension));
    }
    // The bytes are 95 5C, 5C, 95 5C and ".txt"; only the 5C in the middle stands alone and
    // separates.
    EXPECT_EQ(QnGetFileName("\x95\x5c\\\x95\x5c.txt"), "\x95\x5c.txt") << "a trail byte 0x5C is no separator";
    // A lead byte before a byte that cannot follow it decodes alone, so the "/" after it separates.
    EXPECT_EQ(QnGetFileName("a\x87/b.dds"), "b.dds");
    // Here the lead byte is the last one of the string, so it stands for itself with no byte after
    // it to pair with.
    EXPECT_EQ(QnGetFileName("a/\x87"), "\x87");
    // The result is the length in units, and 0 serves for null, for empty and for too long: 0x8000
    // units are already refused.
    EXPECT_EQ(QnIsValidString(static_cast<const char16_t*>(nullptr)), 0u);
    EXPECT_EQ(QnIsValidString(u""), 0u);
    EXPECT_EQ(QnIsValidString(u"SE"), 2u);
    EXPECT_EQ(QnIsValidString(std::u16string(0x8000, u'a').c_str()), 0u);
}

TEST(QnPath, FullPathOfAFolderStaysUnderTheRootAndEndsInASeparator) {
    struct Case {
        const char16_t* folder;
        const char16_t* full;  // empty: refused
    };
    // Only the first row names its type. The loop deduces the list's element type from it, and the
    // other braces convert to that.
    for (const Case& c : {Case{u"ANIM", u"ANIM/"},
                          {u"./ANIM\\brv\\", u"ANIM/brv/"},
                          {u"a//b/./c", u"a/b/c/"},
                          {u"", u""},
                          {u".", u""},
                          {u"../ANIM", u""},
                          {u"ANIM/../..", u""},
                          {u"/etc", u""},
                          {u"C:\\ANIM", u""}}) {
        // Accepted folders come out with "/" throughout, without "." or empty parts, and with one
        // separator at the end. A path with no parts left, such as ".", gives the empty string
        // just like a refused one, so callers cannot tell the two apart.
        EXPECT_EQ(QnSetFullPath(c.folder), tagQN_STRING(c.full)) << platform::Utf16ToUtf8(c.folder);
    }
    EXPECT_EQ(QnSetFullPath(nullptr), tagQN_STRING());
}

}  // namespace

#include "chrCommon/chrFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/TempFolder.h"

namespace devUZI {
namespace {

using testsupport::TempFolder;

constexpr std::uint32_t kReadShared = chrFileRead | chrFileShareRead;
constexpr std::uint32_t kCreateAnew = chrFileWrite | chrFileShareRead | chrFileCreate;  // 0x1021
constexpr std::uint32_t kOpenOrCreate = kCreateAnew | chrFileKeepExisting;              // 0x3021
constexpr std::uint32_t kReadExclusive = chrFileRead | chrFileShareNone;                // 0

TEST(chrFile, OpenFlagsDecideCreationAndContent) {
    TempFolder folder;
    const std::string path = folder / "data.bin";
    chrFile file;
    EXPECT_FALSE(file.Open(path.c_str(), kReadExclusive));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(folder.Exists("data.bin"));

    ASSERT_TRUE(file.Open(path.c_str(), kCreateAnew));
    EXPECT_EQ(file.Write("hello", 5), 5u);
    file.Close();
    EXPECT_EQ(folder.Read("data.bin"), "hello");

    ASSERT_TRUE(file.Open(path.c_str(), kOpenOrCreate));  // keeps the content
    file.Close();
    EXPECT_EQ(folder.Read("data.bin"), "hello");

    ASSERT_TRUE(file.Open(path.c_str(), kCreateAnew));  // cuts it
    file.Close();
    EXPECT_EQ(folder.Read("data.bin"), "");

    EXPECT_FALSE(file.Open(folder.Path().c_str(), kReadShared));  // a folder is no file
}

// Sharing rules, one case per pair of opens on one file; the second open comes from another wrapper,
// as another process would make it.
TEST(chrFile, SharingIsKeptBetweenOpens) {
    struct Case {
        std::uint32_t first;
        std::uint32_t second;
        bool secondOpens;
    };
    const Case kCases[] = {
        {kReadShared, kReadShared, true},
        {kReadShared, chrFileRead | chrFileShareReadWrite, true},
        {kReadShared, kReadExclusive, false},
        {kReadExclusive, kReadShared, false},
        {kReadShared, kOpenOrCreate, false},
        {kCreateAnew, kReadShared, false},
        {kCreateAnew, kReadExclusive, false},
        {kOpenOrCreate, kOpenOrCreate, false},
        {chrFileReadWrite | chrFileShareReadWrite, chrFileRead | chrFileShareReadWrite, false},
    };
    TempFolder folder;
    const std::string path = folder / "shared.bin";
    for (const auto& c : kCases) {
        folder.Write("shared.bin", "content");
        chrFile first, second;
        ASSERT_TRUE(first.Open(path.c_str(), c.first));
        EXPECT_EQ(second.Open(path.c_str(), c.second), c.secondOpens)
            << std::hex << c.first << " " << c.second;
        second.Close();
        first.Close();
        EXPECT_TRUE(second.Open(path.c_str(), kReadExclusive)) << "the first open must release the file";
    }
}

TEST(chrFile, AFailedCreateLeavesAHeldFileAlone) {
    TempFolder folder;
    const std::string path = folder / "held.log";
    chrStdioFile writer;
    ASSERT_TRUE(writer.Open(path.c_str(), kCreateAnew));
    writer.PutText("line one\n");
    writer.Flush();

    chrStdioFile intruder;
    EXPECT_FALSE(intruder.Open(path.c_str(), kCreateAnew));
    EXPECT_EQ(errno, EWOULDBLOCK);
    EXPECT_EQ(folder.Read("held.log"), "line one\n");
}

TEST(chrFile, OpeningAnOpenWrapperClosesTheOldFile) {
    TempFolder folder;
    const std::string first = folder / "first.bin";
    const std::string second = folder / "second.bin";
    chrFile file;
    ASSERT_TRUE(file.Open(first.c_str(), kCreateAnew));
    ASSERT_TRUE(file.Open(second.c_str(), kCreateAnew));
    chrFile other;
    EXPECT_TRUE(other.Open(first.c_str(), kReadExclusive));  // the first file's lock is gone

    other.Close();

    chrStdioFile stream;
    ASSERT_TRUE(stream.Open(first.c_str(), kOpenOrCreate));
    EXPECT_FALSE(stream.Open(second.c_str(), kReadExclusive));  // file still holds the second one
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_TRUE(other.Open(first.c_str(), kReadExclusive)) << "the reopen closed the old stream first";
}

TEST(chrFile, AStreamThatCannotBeMadeReleasesItsDescriptor) {
    TempFolder folder;
    const std::string path = folder / "odd.bin";
    chrStdioFile stream;
    // Read access with create asks for a "w+" stream, which a read-only descriptor cannot carry.
    EXPECT_FALSE(stream.Open(path.c_str(), chrFileRead | chrFileCreate));
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.GetHandle(), chrFile::kInvalidHandle);
    chrFile check;
    EXPECT_TRUE(check.Open(path.c_str(), kReadExclusive));
}

TEST(chrFile, PositionsAndSizes) {
    TempFolder folder;
    const std::string path = folder / "sizes.bin";
    for (int variant = 0; variant < 2; ++variant) {
        chrStdioFile stdioFile;
        chrFile plainFile;
        chrFile& file = variant == 0 ? plainFile : stdioFile;
        ASSERT_TRUE(file.Open(path.c_str(), chrFileReadWrite | chrFileCreate | chrFileBinary));
        EXPECT_EQ(file.Write("0123456789", 10), 10u) << variant;
        EXPECT_EQ(file.Tell(), 10u) << variant;
        EXPECT_EQ(file.Seek(4, 0), 4u) << variant;
        EXPECT_EQ(file.GetSize(), 10u) << variant;
        EXPECT_EQ(file.Tell(), 4u) << "GetSize keeps the position; variant " << variant;
        char bytes[4] = {};
        EXPECT_EQ(file.Read(bytes, 3), 3u) << variant;
        EXPECT_EQ(std::string(bytes), "456") << variant;
        EXPECT_EQ(file.Read(bytes, 0), 0u) << variant;
        EXPECT_TRUE(file.Truncate(6)) << variant;
        EXPECT_EQ(file.GetSize(), 6u) << variant;
        EXPECT_EQ(file.Seek(0, 7), chrFile::kInvalidPosition) << variant;
        file.Close();
        EXPECT_EQ(folder.Read("sizes.bin"), "012345") << variant;
    }
    chrFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kReadShared));
    std::int32_t high = 77;
    EXPECT_EQ(file.Seek(-2, 2, -1), 4u);  // the distance is high:offset, here -2
    EXPECT_EQ(file.Tell(&high), 4u);
    EXPECT_EQ(high, 0);
}

TEST(chrFile, ReadLineDeliversWholeLines) {
    TempFolder folder;
    const std::string longLine(300, 'x');
    const std::string exactLine(128, 'y');
    folder.Write("lines.txt", longLine + "\nshort\r\n\nlast");
    folder.Write("exact.txt", exactLine);
    chrStdioFile file;
    ASSERT_TRUE(file.Open((folder / "lines.txt").c_str(), kReadShared));
    chrMString line("previous");
    const struct {
        bool result;
        std::string text;
    } kExpected[] = {{true, longLine}, {true, "short"}, {true, ""}, {true, "last"}, {false, ""}};
    for (const auto& e : kExpected) {
        EXPECT_EQ(file.ReadLine(line), e.result) << e.text;
        EXPECT_EQ(std::string(line.GetText()), e.text);
    }

    // A last line that fills whole pieces is still delivered as a line.
    ASSERT_TRUE(file.Open((folder / "exact.txt").c_str(), kReadShared));
    EXPECT_TRUE(file.ReadLine(line));
    EXPECT_EQ(std::string(line.GetText()), exactLine);
    EXPECT_FALSE(file.ReadLine(line));

    // A binary stream keeps the carriage return.
    ASSERT_TRUE(file.Open((folder / "lines.txt").c_str(), kReadShared | chrFileBinary));
    file.ReadLine(line);
    file.ReadLine(line);
    EXPECT_EQ(std::string(line.GetText()), "short\r");
}

TEST(chrFile, NamesComeFromTheFullPath) {
    TempFolder folder;
    const std::string path = folder / "KQClient0003.log";
    chrStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kCreateAnew));
    chrMString name, base, full;
    file.GetNameAndExtension(name);
    file.GetBaseName(base);
    file.GetFullPath(full);
    EXPECT_STREQ(name.GetText(), "KQClient0003.log");
    EXPECT_STREQ(base.GetText(), "KQClient0003");
    EXPECT_EQ(std::string(full.GetText()), path);

    chrFileStatus status;
    EXPECT_TRUE(file.GetStatus(status));
    EXPECT_EQ(std::string(status.fullPath), path);
    EXPECT_EQ(status.attributes, chrFileAttributeNormal);
    EXPECT_GT(status.lastWriteTime, 0);

    file.SetFullPath("/elsewhere/other.txt");
    file.GetNameAndExtension(name);
    EXPECT_STREQ(name.GetText(), "other.txt");
    file.Close();  // the stream's Close keeps the path
    file.GetFullPath(full);
    EXPECT_STREQ(full.GetText(), "/elsewhere/other.txt");
}

TEST(chrFile, AbandonAndCloseClearWhatTheySay) {
    TempFolder folder;
    const std::string path = folder / "a.bin";
    chrFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kCreateAnew));
    file.Abandon();
    EXPECT_FALSE(file.IsOpen());
    chrMString full("unchanged");
    file.GetFullPath(full);
    EXPECT_STREQ(full.GetText(), "");
    chrFile other;
    EXPECT_TRUE(other.Open(path.c_str(), kReadExclusive)) << "abandon closed the descriptor";
}

}  // namespace
}  // namespace devUZI

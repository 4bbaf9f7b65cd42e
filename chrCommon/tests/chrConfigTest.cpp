#include "chrCommon/chrConfig.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace devUZI {
namespace {

using testsupport::TempFolder;

// value nullptr: the line gives no entry at all.
struct LineCase {
    const char* line;
    const char* key;
    const char* value;
};

const LineCase kLines[] = {
    {"key=value", "key", "value"},
    {"  key  =  value  ", "key", "value"},
    {"\tkey\t=\tvalue\t", "key", "value"},
    {"key = a b", "key", "a b"},
    {"key = a = b", "key", "a"},
    {"key==b", "key", "b"},
    {"=key=value", "key", "value"},
    {"\v\fkey\r", "key", nullptr},
    {"key=", "key", nullptr},
    {"key", "key", nullptr},
    {"=value", "value", nullptr},
    {"=", "", nullptr},
    {"    ", "", nullptr},
    {"#key=1", "#key", nullptr},
    {"  # key = 1", "# key", nullptr},
    {"key#=1", "key#", "1"},
    {"A=1\r\n", "A", "1"},
    {"A=1\n", "A", "1"},
    {"A=1\rB=2", "A", "1"},
    {"A=1\rB=2", "B", nullptr},
    {"name=\x82\xa0\x81\x40", "name", "\x82\xa0\x81\x40"},  // ends in a full-width space: kept
    {"\x81\x40name=x", "\x81\x40name", "x"},
    {"name=v\t", "name", "v"},
    {"k=v\x85", "k", "v\x85"},  // bytes from 0x80 on are never white space
};

TEST(chrConfig, ParsesSampleLines) {
    for (const auto& c : kLines) {
        chrConfig config;
        EXPECT_TRUE(config.Parse(c.line));
        std::string value = "untouched";
        const bool found = config.GetString(c.key, value);
        if (c.value) {
            EXPECT_TRUE(found) << c.line;
            EXPECT_EQ(value, c.value) << c.line;
        } else {
            EXPECT_FALSE(found) << c.line;
            EXPECT_EQ(value, "untouched") << c.line;
        }
    }
}

TEST(chrConfig, LinesWithoutEntryLeaveTheTableEmpty) {
    chrConfig config;
    config.Parse("key=\nkey\n=value\n=\n   \n#key=1\n  # key = 1\n\n\n");
    EXPECT_TRUE(config.IsEmpty());
}

TEST(chrConfig, KeepsOrderAndTheFirstOccurrence) {
    TempFolder folder;
    folder.Write("first.cfg", "A=1\nB=x\nA=2\n");
    folder.Write("second.cfg", "A=3\nC=4\n");
    chrConfig config;
    ASSERT_TRUE(config.Load((folder / "first.cfg").c_str()));
    ASSERT_TRUE(config.Load((folder / "second.cfg").c_str()));
    const std::vector<std::pair<std::string, std::string>> expected = {{"A", "1"}, {"B", "x"}, {"C", "4"}};
    EXPECT_EQ(config.Entries(), expected);
}

TEST(chrConfig, KeysMatchExactly) {
    chrConfig config;
    config.Parse("Key=1\nlong key=2");
    EXPECT_TRUE(config.HasKey("Key"));
    EXPECT_FALSE(config.HasKey("key"));
    EXPECT_FALSE(config.HasKey("Ke"));
    EXPECT_FALSE(config.HasKey("Key "));
    EXPECT_TRUE(config.HasKey("long key"));
}

TEST(chrConfig, LoadReadsFilesWithEitherLineEnd) {
    TempFolder folder;
    folder.Write("dos.cfg", "A=1\r\nB = two words \r\n\r\n");
    folder.Write("last.cfg", "A=1\nB=2");  // no line feed after the last line
    folder.Write("empty.cfg", "");
    for (const char* name : {"dos.cfg", "last.cfg"}) {
        chrConfig config;
        ASSERT_TRUE(config.Load((folder / name).c_str())) << name;
        std::string a, b;
        EXPECT_TRUE(config.GetString("A", a) && config.GetString("B", b)) << name;
        EXPECT_EQ(a, "1") << name;
        EXPECT_EQ(b, std::string(name) == "dos.cfg" ? "two words" : "2") << name;
    }
    chrConfig empty;
    EXPECT_TRUE(empty.Load((folder / "empty.cfg").c_str()));
    EXPECT_TRUE(empty.IsEmpty());

    chrConfig missing;
    missing.Parse("kept=1");
    EXPECT_FALSE(missing.Load((folder / "missing.cfg").c_str()));
    EXPECT_FALSE(missing.Load(folder.Path().c_str()));
    EXPECT_TRUE(missing.HasKey("kept"));
    EXPECT_EQ(missing.Entries().size(), 1u);
}

TEST(chrConfig, GetNumberConvertsLikeStrtoulOnThirtyTwoBits) {
    struct NumberCase {
        const char* value;
        std::uint32_t number;
    };
    const NumberCase kNumbers[] = {
        {"0x10", 16},
        {"0X1f", 31},
        {"010", 8},
        {"12abc", 12},
        {"abc", 0},
        {"4294967295", 4294967295u},
        {"4294967296", 4294967295u},
        {"99999999999999999999999", 4294967295u},
        {"-1", 4294967295u},
        {"-5", 4294967291u},
        {"+7", 7},
        {"- 7", 0},
        {"--7", 0},
        {"08", 0},
    };
    for (const auto& c : kNumbers) {
        chrConfig config;
        config.Parse(std::string("n=") + c.value);
        std::uint32_t number = 12345;
        EXPECT_TRUE(config.GetNumber("n", number, 0)) << c.value;
        EXPECT_EQ(number, c.number) << c.value;
    }
    chrConfig config;
    std::uint32_t untouched = 12345;
    EXPECT_FALSE(config.GetNumber("n", untouched, 0));
    EXPECT_EQ(untouched, 12345u);
}

TEST(chrConfig, GetStringIntoALibraryString) {
    chrConfig config;
    config.Parse("name=value");
    chrMString out("old");
    EXPECT_FALSE(config.GetString("other", out));
    EXPECT_STREQ(out.GetText(), "old");
    EXPECT_TRUE(config.GetString("name", out));
    EXPECT_STREQ(out.GetText(), "value");
}

TEST(chrConfig, ClearEmptiesForReuse) {
    chrConfig config;
    config.Parse("A=1");
    config.Clear();
    EXPECT_TRUE(config.IsEmpty());
    config.Parse("A=2");
    std::string a;
    EXPECT_TRUE(config.GetString("A", a));
    EXPECT_EQ(a, "2");
}

}  // namespace
}  // namespace devUZI

/*
 * Runs the help text reader over an index and pages held in memory and checks which topics it
 * finds and what text comes back. An index line gives a topic and the name of a page in the help
 * folder, and the page's contents become the topic's text. Find returns 1 for a known topic and 0
 * otherwise. The files have to be added before a lookup, because each call of Found starts a new
 * reader.
 */
#include "client/gamewindow/HelpTextReader.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/MemoryFiles.h"

namespace {

constexpr char16_t kHelpFolder[] = u"./resource/DATA/DAT_0005/";
constexpr char16_t kHelpIndex[] = u"helpInit.hbd";

// Memory files are named without the leading "./" that the reader's folder carries.
std::string File(const std::string& name) { return "resource/DATA/DAT_0005/" + name; }

class HelpTextReaderTest : public testing::Test {
  protected:
    HelpTextReader::Entry Found(const char16_t* topic, int expected = 1) {
        HelpTextReader reader(kHelpFolder, kHelpIndex);
        // The marker text tells a topic that wasn't found, which leaves the entry alone, from a
        // found topic whose page is empty.
        HelpTextReader::Entry entry{u"untouched", u"untouched"};
        EXPECT_EQ(reader.Find(entry, topic), expected);
        return entry;
    }

    testsupport::ScopedMemoryFiles memory;
};

TEST_F(HelpTextReaderTest, AHandWrittenWideIndexAndPageGiveTheTopicsText) {
    // UTF-16LE with its mark: "Move, move.txt //c\r\n" and the page "word\t1 //c\r\nnext\r\n".
    auto wide = [](std::u16string_view text) {
        std::string bytes = "\xFF\xFE";
        // The low byte goes first, so u'M' (0x004D) becomes 4D 00.
        for (char16_t unit : text) bytes += {char(unit & 0xFF), char(unit >> 8)};
        return bytes;
    };
    memory.files.AddFile(File("helpInit.hbd"), wide(u"Move, move.txt //c\r\n"));
    memory.files.AddFile(File("move.txt"), wide(u"word\t1 //c\r\nnext\r\n"));
    const HelpTextReader::Entry entry = Found(u"Move");
    EXPECT_EQ(entry.topic.str(), u"Move");
    // The tab turns into a space, the comment is cut but the space before it stays, and each
    // "\r\n" comes back as a single "\n".
    EXPECT_EQ(entry.text.str(), u"word 1 \nnext\n");
}

TEST_F(HelpTextReaderTest, IndexLines) {
    memory.files.AddFile(File("helpInit.hbd"), std::string_view("// comment only\n"
                                                                "\n"
                                                                "Alone\n"
                                                                "First, first.txt\n"
                                                                "First, second.txt\n"
                                                                "[Two words] \"quoted.txt\" ignored\n"
                                                                "Empty,empty.txt\n"
                                                                "Missing,none.txt\n"
                                                                "Outside,../DAT_0010/towninfo.lst\n"
                                                                "Rooted,/etc/passwd\n"
                                                                "x" +
                                                                std::string(256, 'y') + ",long.txt\n"));
    memory.files.AddFile(File("first.txt"), std::string_view("one\n"));
    memory.files.AddFile(File("second.txt"), std::string_view("two\n"));
    memory.files.AddFile(File("quoted.txt"), std::string_view("three"));
    memory.files.AddFile(File("empty.txt"), std::string_view(""));
    memory.files.AddFile(File("long.txt"), std::string_view("long"));
    // This page exists, so the miss for "Outside" comes from its path and not from an absent file.
    memory.files.AddFile("resource/DATA/DAT_0010/towninfo.lst", std::string_view("secret"));

    EXPECT_EQ(Found(u"First").text.str(), u"one\n") << "a repeated topic keeps the first text";
    // The page holds "three" without a line end, and the reader adds one. The word after the
    // quoted name plays no part.
    EXPECT_EQ(Found(u"Two words").text.str(), u"three\n") << "bracketed topic, quoted page";
    EXPECT_EQ(Found(u"Empty").text.str(), u"") << "an empty page gives an empty text";
    struct Absent {
        const char16_t* topic;
        const char* why;
    };
    for (const Absent& c :
         {Absent{u"Alone", "one token"}, Absent{u"Missing", "no page file"}, Absent{u"first", "another case"},
          Absent{u"Outside", "a page outside the folder"}, Absent{u"Rooted", "an absolute page"}}) {
        const HelpTextReader::Entry entry = Found(c.topic, 0);
        EXPECT_EQ(entry.text.str(), u"untouched") << c.why;
    }
    HelpTextReader reader(kHelpFolder, kHelpIndex);
    HelpTextReader::Entry entry;
    // The topic in the index has 257 characters. Neither the whole topic nor its first 255
    // characters, looked up next, may match, so an overlong topic is left out rather than
    // shortened.
    EXPECT_EQ(reader.Find(entry, tagQN_STRING(u"x" + std::u16string(256, u'y'))), 0);
    EXPECT_EQ(reader.Find(entry, tagQN_STRING(u"x" + std::u16string(254, u'y'))), 0) << "nor a cut one";
}

TEST_F(HelpTextReaderTest, AMissingIndexLeavesTheReaderEmpty) {
    HelpTextReader reader(kHelpFolder, kHelpIndex);
    // Parse reports 0 without an index, and a lookup afterwards is still allowed and simply finds
    // nothing.
    EXPECT_EQ(reader.Parse(), 0);
    HelpTextReader::Entry entry;
    EXPECT_EQ(reader.Find(entry, u"Move"), 0);
}

}  // namespace

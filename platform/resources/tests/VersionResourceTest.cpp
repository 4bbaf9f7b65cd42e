/*
 * Runs VersionResource against a hand-written sample, against malformed texts and against its own
 * output, then reads files through ReadVersionResource. The sample mixes upper and lower case
 * digits, line endings and two tables, so several tests can share it. Files go into a temporary
 * folder.
 */
#include "platform/resources/VersionResource.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace platform {
namespace {

// Written by hand from the format's description.
constexpr std::string_view kHandWritten =
    "# the updater library\r\n"
    "translation 0411 04B0\n"
    "translation 0409 04e4\n"
    "\n"
    "[041104b0]\n"
    "FileVersion=1, 0, 1, 2\n"
    "ProductName=KQ \xe3\x82\xa2\xe3\x83\x83\xe3\x83\x97\n"  // three katakana
    "[040904E4]\n"
    "Comments=a=b\n";

TEST(VersionResourceTest, ReadsTranslationsAndStringTablesWrittenByHand) {
    VersionResource resource;
    ASSERT_TRUE(resource.Parse(kHandWritten));
    EXPECT_EQ(resource.FirstTranslation(), (VersionTranslation{0x0411, 0x04b0}));
    // Both pairs come back in file order. The escapes stand for the numbers 0x0411, 0x04b0, 0x0409
    // and 0x04e4, not for letters.
    EXPECT_EQ(resource.Query(u"\\VarFileInfo\\Translation"), std::u16string(u"\u0411\u04b0\u0409\u04e4"));
    EXPECT_EQ(resource.Query(u"\\StringFileInfo\\041104b0\\FileVersion"), u"1, 0, 1, 2");
    // The header in the sample has "b0" and the query "B0"; both parse to the same key.
    EXPECT_EQ(resource.Query(u"\\StringFileInfo\\041104B0\\ProductName"), u"KQ アップ");
    // Only the first "=" divides name and value.
    EXPECT_EQ(resource.Query(u"\\StringFileInfo\\040904e4\\Comments"), u"a=b");
}

TEST(VersionResourceTest, QueriesThatNameNothingAnswerNoValue) {
    VersionResource resource;
    ASSERT_TRUE(resource.Parse(kHandWritten));
    // In turn: a name that only the other table has, a path without a name, a table of four
    // digits, a part too many, no leading backslash, letters that are not hex, an unknown root, an
    // empty path and a lone backslash.
    for (const std::u16string_view subBlock :
         {u"\\StringFileInfo\\040904e4\\FileVersion", u"\\StringFileInfo\\041104b0",
          u"\\StringFileInfo\\0411\\x", u"\\StringFileInfo\\041104b0\\FileVersion\\more",
          u"StringFileInfo\\041104b0\\FileVersion", u"\\StringFileInfo\\0411zzzz\\FileVersion",
          u"\\Other\\Translation", u"", u"\\"})
        EXPECT_FALSE(resource.Query(subBlock).has_value()) << std::string(subBlock.begin(), subBlock.end());
    VersionResource empty;
    // Strings without a translation line are a valid text, so Parse succeeds and only the
    // translation queries come back without a value.
    ASSERT_TRUE(empty.Parse("[041104b0]\nFileVersion=1\n"));
    EXPECT_FALSE(empty.Query(u"\\VarFileInfo\\Translation").has_value());
    EXPECT_FALSE(empty.FirstTranslation().has_value());
}

TEST(VersionResourceTest, TextOutsideTheFormatIsRefusedWhole) {
    // In turn: a string before a header, a language of three digits, no code page, a code page of
    // five characters, a space among the header's digits, no closing bracket, no equals sign and
    // an empty name.
    for (const std::string_view text :
         {"FileVersion=1\n", "translation 411 04b0\n", "translation 0411\n", "translation 0411 04b0x\n",
          "[0411 4b0]\n", "[041104b0\n", "[041104b0]\nno equals sign\n", "[041104b0]\n=value\n"}) {
        VersionResource resource;
        // Set before the failing Parse, to show that a refusal does not disturb what the resource
        // already holds.
        resource.SetString({0x0411, 0x04b0}, u"Kept", u"before");
        EXPECT_FALSE(resource.Parse(text)) << text;
        EXPECT_EQ(resource.Query(u"\\StringFileInfo\\041104b0\\Kept"), u"before") << text;
    }
}

TEST(VersionResourceTest, WhatTheWriterFormatsReadsBackAndLongValuesAreCut) {
    VersionResource written;
    written.AddTranslation({0x0411, 0x04b0});
    written.SetString({0x0411, 0x04b0}, u"FileVersion", u"1, 0, 1, 2");
    // SetString already cuts the 5000 units to 1024, so the formatted text carries the short value
    // and Parse has nothing left to cut.
    written.SetString({0x0409, 0x04e4}, u"FileVersion", std::u16string(5000, u'9'));
    VersionResource read;
    ASSERT_TRUE(read.Parse(written.Format()));
    EXPECT_EQ(read.FirstTranslation(), (VersionTranslation{0x0411, 0x04b0}));
    EXPECT_EQ(read.Query(u"\\StringFileInfo\\041104b0\\FileVersion"), u"1, 0, 1, 2");
    EXPECT_EQ(read.Query(u"\\StringFileInfo\\040904e4\\FileVersion")->size(), VersionResource::kLargestValue);
}

TEST(VersionResourceTest, TheFileBesideTheProgramIsReadAndAnOversizedOneRefused) {
    testsupport::TempFolder folder;
    folder.Write("KQClient.version", std::string(kHandWritten));
    const std::optional<VersionResource> read = ReadVersionResource(folder / "KQClient");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Query(u"\\StringFileInfo\\041104b0\\FileVersion"), u"1, 0, 1, 2");

    EXPECT_FALSE(ReadVersionResource(folder / "Missing").has_value());
    // The content is one long comment, which the format allows, so only its size can be the reason
    // for refusal: 65536 letters and 3 more bytes.
    folder.Write("Large.version", "# " + std::string(VersionResource::kLargestFile, 'x') + "\n");
    EXPECT_FALSE(ReadVersionResource(folder / "Large").has_value());
}

}  // namespace
}  // namespace platform

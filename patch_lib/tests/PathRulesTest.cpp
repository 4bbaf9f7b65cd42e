// The rules that names from lists meet before they reach the disk: plain relative names, joins under a
// root, wildcards, and the disk's spelling of a list path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "patch_lib/DiskPath.h"
#include "patch_lib/RelativeName.h"
#include "patch_lib/WildcardMatch.h"
#include "platform/text/Utf8.h"
#include "tests/support/ListPaths.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Shown(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

TEST(IsPlainRelativeName, AcceptsOnlyNamesThatStayInTheirFolder) {
    struct Case {
        std::u16string_view path;
        bool plain;
    };
    const Case kCases[] = {
        {u"a", true},
        {u"dir\\sub\\file.txt", true},
        {u"dir/sub", true},
        {u"..a\\b..", true},  // dots inside a name are no step
        {u"\u8cc7\u6599\\*.dat", true},
        {u"", false},
        {u"\\a", false},
        {u"/a", false},
        {u"\\\\server\\share", false},
        {u"C:\\a", false},
        {u"C:a", false},
        {u"a:stream", false},
        {u"..", false},
        {u"a\\..\\b", false},
        {u"a/../b", false},
        {u".", false},
        {u"a\\.", false},
        {u"a\\\\b", false},
        {u"a\\", false},
        {std::u16string_view(u"a\0", 2), false},
        {u"a\r", false},
        {u"a\n", false},
        {u"\x1f", false},
        {u"\x7f", false},
        {u"\x85", false},
    };
    for (const Case& c : kCases) EXPECT_EQ(IsPlainRelativeName(c.path), c.plain) << Shown(c.path);
}

TEST(JoinUnderRoot, JoinsWithOneBackslashOrRefuses) {
    std::u16string out = u"unchanged";
    EXPECT_TRUE(JoinUnderRoot(u"C\\game", u"a\\b", out));
    EXPECT_EQ(out, u"C\\game\\a\\b");
    EXPECT_TRUE(JoinUnderRoot(u"C\\game\\", u"a", out));
    EXPECT_EQ(out, u"C\\game\\a");
    out = u"unchanged";
    EXPECT_FALSE(JoinUnderRoot(u"C\\game", u"..\\x", out));
    EXPECT_FALSE(JoinUnderRoot(u"C\\game", u"\\etc", out));
    EXPECT_EQ(out, u"unchanged");
    // Without a root a name still has to be plain: a server's name never picks its own place.
    EXPECT_FALSE(JoinUnderRoot(u"", u"\\etc\\passwd", out));
    EXPECT_FALSE(JoinUnderRoot(u"", u"..\\x", out));
    EXPECT_FALSE(JoinUnderRoot(u"", u"C:\\x", out));
    EXPECT_EQ(out, u"unchanged");
    EXPECT_TRUE(JoinUnderRoot(u"", u"a\\b", out));
    EXPECT_EQ(out, u"a\\b");
}

TEST(WildcardMatches, StarsAndQuestionMarksWithTheFolding) {
    struct Case {
        std::u16string_view pattern, name;
        bool matches;
    };
    const Case kCases[] = {
        {u"*", u"", true},
        {u"*", u"anything.txt", true},
        {u"*.lst", u"patch.lst", true},
        {u"*.LST", u"patch.lst", true},
        {u"*.lst", u"patch.lst.bak", false},
        {u"*.*", u"noext", false},
        {u"?", u"x", true},
        {u"?", u"", false},
        {u"??", u"x", false},
        {u"a*b*c", u"aXbYbZc", true},
        {u"a*b*c", u"aXbYbZ", false},
        {u"save\\*", u"save\\slot1\\data", true},
        {u"\uFF21*", u"\uFF41bc", true},        // full-width A folds
        {u"\u00C9*", u"\u00E9t\u00E9", false},  // accented letters do not
        {u"abc", u"ABC", true},
        {u"abc", u"abd", false},
        {u"**a**", u"bab", true},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(WildcardMatches(c.pattern, c.name), c.matches)
            << Shown(c.pattern) << " on " << Shown(c.name);
    }
    // A pattern built to make a backtracking matcher take exponential time finishes at once.
    const std::u16string hostile = u"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b";
    EXPECT_FALSE(WildcardMatches(hostile, std::u16string(5000, u'a')));
}

TEST(DiskPath, FindsNamesSpeltInAnotherCaseAndKeepsNewOnes) {
    const testsupport::TempFolder folder;
    fs::create_directories(folder.Path() / "Data" / "Sub");
    folder.Write("Data/Sub/File.TXT", "x");
    folder.Write("Data/Sub/\xef\xbc\xa1.txt", "x");  // full-width A
    const std::string root = folder.Path().string();
    const std::u16string list = testsupport::ListPath(folder.Path());
    struct Case {
        std::u16string_view relative;
        std::string disk;
    };
    const Case kCases[] = {
        {u"\\Data\\Sub\\File.TXT", "/Data/Sub/File.TXT"},
        {u"\\data\\sub\\file.txt", "/Data/Sub/File.TXT"},
        {u"\\DATA\\SUB\\\uFF41.TXT", "/Data/Sub/\xef\xbc\xa1.txt"},
        {u"\\data\\New\\Name.txt", "/Data/New/Name.txt"},  // the first missing name and all below keep theirs
        {u"\\data\\sub\\", "/Data/Sub/"},
        {u"\\data\\sub\\..\\SUB\\file.txt", "/Data/Sub/../Sub/File.TXT"},
        {u"\\d\u00C4ta", "/d\xc3\x84ta"},  // no folding beyond A-Z
    };
    for (const Case& c : kCases)
        EXPECT_EQ(DiskPath(list + std::u16string(c.relative)), root + c.disk) << Shown(c.relative);
    EXPECT_EQ(DiskPath(u""), ".");
    EXPECT_EQ(DiskPath(u"rel\\path"), "rel/path");
}

}  // namespace

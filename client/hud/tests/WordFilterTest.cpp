/*
 * Loads word lists from files held in memory and checks how they are parsed, matched and masked. A
 * test writes list bytes under DICTIONARY/, the global file factory is pointed at that memory, and
 * LoadFile reads them into a WordFilterList whose words are folded once, at loading. Match and
 * Mask then work on that list, and LoadAll does the same for the four lists of the shared
 * WordFilter. The fixture replaces a global pointer, so it puts the old one back when it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/WordFilter.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/WordListFiles.h"

namespace {

using testsupport::WordListFile;

// The lists in memory under DICTIONARY/, the engine's file factory reading them.
class WordFilterTest : public testing::Test {
  protected:
    // saved takes the old factory in the initializer list, before the body overwrites the global.
    WordFilterTest() : factory(files), saved(QN::g_pGlobal->pFile) { QN::g_pGlobal->pFile = &factory; }
    // factory dies with the fixture, so the global must stop pointing at it here.
    ~WordFilterTest() override { QN::g_pGlobal->pFile = saved; }

    // The table tests add the same name again for each case, so the later bytes have to replace
    // the earlier ones.
    void AddList(const char* name, const std::string& bytes) {
        files.AddFile(std::string("DICTIONARY/") + name, std::string_view(bytes));
    }
    void AddAllLists() {
        for (const char* name : {"cnn.dat", "cnd.dat", "tn.dat", "ct.dat"})
            AddList(name, WordListFile({u"bad"}));
    }
    // A list of the words, loaded through its file.
    WordFilterList Loaded(const std::vector<std::u16string>& words) {
        // Each call writes ct.dat anew and returns an independent list, so a test can load several
        // in turn.
        AddList("ct.dat", WordListFile(words));
        WordFilterList list;
        EXPECT_TRUE(list.LoadFile(kWordFilterFolder, u"ct.dat"));
        return list;
    }
    std::u16string Masked(const WordFilterList& list, std::u16string_view text) {
        std::u16string out;
        list.Mask(out, text, kWordFilterMask);
        return out;
    }

    // Declared before factory, which is built on it and so must be destroyed first.
    QnMemoryFileSystem files;
    CQnFile factory;
    CQnFile* saved;
};

// The bytes contain zeros, so the string needs its length: 2 for the byte order mark and 40
// characters of 2 bytes each make 82. The full-width space U+3000 is stored low byte first, as 00
// 30.
TEST_F(WordFilterTest, AHandWrittenListLoadsItsTitleDescriptionAndBareWords) {
    // "#Kq Filter Word List\r\n#names\r\nAbc\r\nx y\r\n" in UTF-16LE, a full-width space in the second word.
    const std::string bytes{
        "\xFF\xFE"
        "#\0K\0q\0 \0F\0i\0l\0t\0e\0r\0 \0W\0o\0r\0d\0 \0L\0i\0s\0t\0\r\0\n\0"
        "#\0n\0a\0m\0e\0s\0\r\0\n\0"
        "A\0b\0c\0\r\0\n\0"
        "x\0\x00\x30y\0\r\0\n\0",
        82};
    AddList("cnn.dat", bytes);
    WordFilterList list;
    ASSERT_TRUE(list.LoadFile(u"DICTIONARY", u"cnn.dat"));
    EXPECT_EQ(list.Title(), u"Kq Filter Word List");
    EXPECT_EQ(list.Description(), u"names");
    // Loading lowers the capitals and turns the full-width space into a plain one.
    EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"abc", u"x y"}));
}

TEST_F(WordFilterTest, AListLoadsOnlyWithBothHeaderLines) {
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
        std::u16string title;
        std::size_t words;
    };
    // The cut at 46 bytes keeps the 2-byte mark and the 22 characters of the first line with its
    // line end. A file that stops there loads with no words, while a second line that is present
    // but lacks '#' fails. The title is stored before the second line is checked, so it survives
    // that failure.
    const Case cases[] = {
        {"the header after other text", WordListFile(u"list 1: Kq Filter Word List (names)", u"d", {u"w"}),
         true, u"list 1: Kq Filter Word List (names)", 1},
        {"a narrow file", "#Kq Filter Word List\r\n#d\r\nw\r\n", true, u"Kq Filter Word List", 1},
        {"only the header line", WordListFile(u"Kq Filter Word List", u"", {}).substr(0, 46), true,
         u"Kq Filter Word List", 0},
        {"no '#' before the header", "Kq Filter Word List\r\n#d\r\nw\r\n", false, u"", 0},
        {"no header text", WordListFile(u"Filter Words", u"d", {u"w"}), false, u"", 0},
        {"no '#' on the second line", "#Kq Filter Word List\r\nd\r\nw\r\n", false, u"Kq Filter Word List", 0},
        {"an empty second line", "#Kq Filter Word List\r\n\r\nw\r\n", false, u"Kq Filter Word List", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddList("tn.dat", c.bytes);
        WordFilterList list;
        EXPECT_EQ(list.LoadFile(kWordFilterFolder, u"tn.dat"), c.loads);
        EXPECT_EQ(list.Title(), c.title);
        EXPECT_EQ(list.Words().size(), c.words);
    }
    WordFilterList missing;
    EXPECT_FALSE(missing.LoadFile(kWordFilterFolder, u"none.dat"));
}

TEST_F(WordFilterTest, WordsAreFoldedCutAndStoredOnce) {
    // The reader takes at most 259 characters at a time, so 300 letters give words of 259 and 41.
    // The three spellings of "abc" fold to one word, as do the two of "full width"; the empty line
    // adds none, and a lone carriage return is dropped from its word.
    const std::u16string longWord(300, u'q');
    const WordFilterList list = Loaded({u"ABC", u"abc", u"aBc", u"", u"FULL\u3000WIDTH", u"full width",
                                        u"\uFF21\uFF22", longWord, u"lone\rcr"});
    // Full-width letters are not folded: U+FF21 stays as listed.
    EXPECT_EQ(list.Words(),
              (std::vector<std::u16string>{u"abc", u"full width", u"\uFF21\uFF22", std::u16string(259, u'q'),
                                           std::u16string(41, u'q'), u"lonecr"}))
        << "a line longer than the reader's buffer comes in two pieces, each a word";
}

TEST_F(WordFilterTest, MatchRefusesATextHoldingAListedWord) {
    // Match answers 1 for a text without listed words and 0 for one that holds any. The text is
    // folded like the list, so U+3000 equals a blank, but a blank is not skipped: "ab c" does not
    // hold "abc".
    const WordFilterList list = Loaded({u"ABC", u"ng\u3000word"});
    struct Case {
        std::u16string text;
        std::int32_t result;
    };
    const Case cases[] = {
        {u"xabcx", 0},           {u"XABCX", 0},        {u"ab c", 1},     {u"ab", 1},
        {u"an ng word here", 0}, {u"NG\u3000WORD", 0}, {u"\uFF41bc", 1}, {u"", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.Match(c.text), c.result) << testing::PrintToString(c.text.size());
    EXPECT_EQ(WordFilterList().Match(u"abc"), 1) << "an empty list matches nothing";
}

TEST_F(WordFilterTest, MaskStarsListedWordsAndKeepsTheRestAsTyped) {
    struct Case {
        const char* name;
        std::vector<std::u16string> words;
        std::u16string text;
        std::u16string masked;
    };
    // The words are applied in list order to a text that already carries the stars of earlier
    // words. In "xABCDEx" starring "abc" first removes the C that "cde" needs, which leaves DE.
    // After a hit the search goes on behind it, so "aaaaa" gives two pairs and a single a.
    const Case cases[] = {
        {"capitals kept, each word starred letter for letter",
         {u"bad"},
         u"A BAD Day, bad!",
         u"A *** Day, ***!"},
        {"across a blank and inside a word", {u"a b"}, u"xA\u3000By a b", u"x***y ***"},
        {"of two overlapping words the earlier listed wins", {u"abc", u"cde"}, u"xABCDEx", u"x***DEx"},
        {"the other order", {u"cde", u"abc"}, u"xABCDEx", u"xAB***x"},
        {"back to back", {u"aa"}, u"aaaaa", u"****a"},
        {"no words", {}, u"Plain", u"Plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Masked(Loaded(c.words), c.text), c.masked);
    }
}

TEST_F(WordFilterTest, MaskCutsALongLineTo259Characters) {
    const WordFilterList list = Loaded({u"z"});
    std::u16string line(300, u'y');
    // Index 258 is the last character kept and 259 the first one cut, so one of the two z shows up
    // as a star.
    line[258] = u'z';
    line[259] = u'z';
    std::u16string expected(259, u'y');
    expected[258] = u'*';
    EXPECT_EQ(Masked(list, line), expected);
    // The cut does not depend on any word being listed.
    EXPECT_EQ(Masked(WordFilterList(), line), line.substr(0, 259));
}

TEST_F(WordFilterTest, LoadAllReloadsEveryListAndFailsWhenOneFails) {
    WordFilter& filter = WordFilter::GetInstance();
    AddAllLists();
    // Replaces the "bad" list that AddAllLists wrote, so the Chat list can be told from the
    // others.
    AddList("ct.dat", WordListFile({u"chat"}));
    ASSERT_TRUE(filter.LoadAll());
    EXPECT_EQ(filter.GetList(WordFilter::Chat).Words(), (std::vector<std::u16string>{u"chat"}));
    EXPECT_EQ(filter.GetList(WordFilter::CharacterNamesAlt).Match(u"so bad"), 0);

    // This list held "bad" after the first LoadAll; the failed reload must leave it empty and not
    // keep the old word.
    AddList("cnd.dat", "no header\r\n");
    AddList("tn.dat", WordListFile({u"team"}));
    EXPECT_FALSE(filter.LoadAll());
    EXPECT_TRUE(filter.GetList(WordFilter::CharacterNamesAlt).Words().empty());
    EXPECT_EQ(filter.GetList(WordFilter::TeamNames).Words(), (std::vector<std::u16string>{u"team"}))
        << "the lists after the failed one still load";
}

TEST(ReplaceCharTest, ReplacesEveryOccurrence) {
    // The old content shows that the result replaces the output string and is not appended to it.
    std::u16string out = u"old";
    ReplaceChar(out, u"a\u3000b\u3000", u'\u3000', u' ');
    EXPECT_EQ(out, u"a b ");
}

}  // namespace

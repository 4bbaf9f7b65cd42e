/*
 * Checks how the parser turns text into token lists, first one line at a time through ParseLine
 * and then from files held in memory through ParseTextFile. The Tokens helper flattens a stored
 * list into a vector, which lets a whole line be compared at once. The file tests point the QN
 * globals at a local file system and restore the saved copy as their last step.
 */
#include "client/xm/XmParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace {

// A line without a stored list gives an empty vector, since the loop tests the pointer before it
// asks for the count.
std::vector<std::u16string> Tokens(const CXmParser& parser, uint32_t line) {
    std::vector<std::u16string> tokens;
    const CXmTokenList* list = parser.GetItem(line);
    for (uint32_t i = 0; list && i < list->Count(); ++i) tokens.push_back(*list->GetItem(i));
    return tokens;
}

TEST(XmParserTest, LinesSplitIntoNumbersStringsOperatorsAndNames) {
    using Tokens_ = std::vector<std::u16string>;
    struct Case {
        const char16_t* line;
        bool result;
        Tokens_ tokens;  // empty: no token list
    };
    // A sign right before a digit joins the number, so x-1 gives two tokens, while the spaced
    // minus in x - y stands alone. An open or stray bracket fails the line but its tokens are
    // still stored, unlike 1.2.3 or a leading =, which leave no list.
    const Case cases[] = {
        {u"BEGIN DATA", true, {u"BEGIN", u"DATA"}},
        {u"# note", true, {}},
        {u"  \t\u3000", true, {}},
        {u"a = 1.5f", true, {u"a", u"=", u"1.5f"}},
        {u"x-1", true, {u"x", u"-1"}},
        {u"1+2", true, {u"1", u"+2"}},
        {u"x - y", true, {u"x", u"-", u"y"}},
        {u".5", true, {u".5"}},
        {u"12ab", true, {u"12", u"ab"}},
        {u"1.2.3", false, {}},
        {u"= 1", false, {}},
        {u"a =", false, {}},
        {u"f(a)", true, {u"f", u"(", u"a", u")"}},
        {u"f(a", false, {u"f", u"(", u"a"}},
        {u"a)", false, {u"a", u")"}},
        {u"say \"hello world\"", true, {u"say", u"hello world"}},
        {u"x \"\"", true, {u"x"}},
        {u"x \"open", false, {}},
        {u"a # b", true, {u"a", u"#", u"b"}},
    };
    for (const Case& c : cases) {
        // A new parser for each case keeps the line's list at index 0 and the count at 0 or 1.
        CXmParser parser;
        EXPECT_EQ(parser.ParseLine(c.line), c.result) << std::u16string(c.line).size();
        EXPECT_EQ(Tokens(parser, 0), c.tokens) << int(c.line[0]);
        EXPECT_EQ(parser.Count(), c.tokens.empty() ? 0u : 1u);
    }
    CXmParser parser;
    EXPECT_FALSE(parser.ParseLine(u"x \"" + std::u16string(260, u's') + u"\"")) << "a string over 259 units";
}

TEST(XmParserTest, AFileKeepsTheListsOfItsGoodLines) {
    tagQN_GLOBAL saved = *QN::g_pGlobal;
    QnMemoryFileSystem files;
    CQnFile file{files};
    QN::g_pGlobal->pFileSystem = &files;
    QN::g_pGlobal->pFile = &file;
    files.AddFile("scene.txt",
                  std::string_view("BEGIN SCENE\r\n= bad\r\n\r\n" + std::string(300, 'z') + "\r\nEND\r\n"));
    CXmParser parser;
    // The result speaks for the file and not for its lines: it is true although one line fails and
    // another is too long.
    EXPECT_TRUE(parser.ParseTextFile(u"scene.txt"));
    ASSERT_EQ(parser.Count(), 2u) << "the failing and the over-long line left out";
    EXPECT_EQ(Tokens(parser, 0), (std::vector<std::u16string>{u"BEGIN", u"SCENE"}));
    EXPECT_EQ(Tokens(parser, 1), (std::vector<std::u16string>{u"END"})) << "no CR reaches the tokens";
    EXPECT_FALSE(parser.ParseTextFile(u"none.txt"));
    EXPECT_FALSE(parser.ParseTextFile(u""));
    *QN::g_pGlobal = saved;
}

TEST(XmParserTest, LinesOfUpTo259BytesArriveWholeWithEitherLineEnd) {
    tagQN_GLOBAL saved = *QN::g_pGlobal;
    QnMemoryFileSystem files;
    CQnFile file{files};
    QN::g_pGlobal->pFileSystem = &files;
    QN::g_pGlobal->pFile = &file;
    const std::string a259(259, 'a'), a258(258, 'a'), a260(260, 'a');
    // The 518-byte line is twice 259, which shows that the rest of an over-long line is not
    // delivered as a line of its own. The NUL case passes its length of 8, because a plain literal
    // would end at the NUL.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::u16string> lines;  // the one token of each line delivered
    } cases[] = {
        {"259 bytes and LF", a259 + "\nEND\n", {std::u16string(259, u'a'), u"END"}},
        {"258 bytes and CR LF", a258 + "\r\nEND\r\n", {std::u16string(258, u'a'), u"END"}},
        {"259 bytes and CR LF", a259 + "\r\nEND", {std::u16string(259, u'a'), u"END"}},
        {"259 bytes at the end of the file", "BEGIN\r\n" + a259, {u"BEGIN", std::u16string(259, u'a')}},
        {"260 bytes and LF", a260 + "\nEND\n", {u"END"}},
        {"518 bytes and CR LF", a259 + a259 + "\r\nEND", {u"END"}},
        {"a NUL ends the text of its line", std::string("a\0b\nEND\n", 8), {u"a", u"END"}},
    };
    for (const auto& c : cases) {
        files.AddFile("lines.txt", std::string_view(c.text));
        CXmParser parser;
        EXPECT_TRUE(parser.ParseTextFile(u"lines.txt")) << c.what;
        std::vector<std::u16string> lines;
        for (uint32_t i = 0; i < parser.Count(); ++i) {
            const std::vector<std::u16string> tokens = Tokens(parser, i);
            // A list without exactly one token becomes a question mark, which matches no expected
            // line.
            lines.push_back(tokens.size() == 1 ? tokens[0] : u"?");
        }
        EXPECT_EQ(lines, c.lines) << c.what;
    }
    *QN::g_pGlobal = saved;
}

}  // namespace

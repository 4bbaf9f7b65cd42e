#include "chrCommon/chrTokenizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace devUZI {
namespace {

std::vector<std::string> Tokens(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> tokens;
    for (chrTokenizer t(text, delimiters); t != chrTokenizer(); ++t) tokens.push_back(*t);
    return tokens;
}

TEST(chrTokenizer, RunsOfDelimitersSeparateTokens) {
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
    };
    const Case kCases[] = {
        {"a=b", "=", {"a", "b"}},
        {"==a==b==", "=", {"a", "b"}},
        {"a=b=c", "=", {"a", "b", "c"}},
        {"", "=", {}},
        {"===", "=", {}},
        {"abc", "=", {"abc"}},
        {"a\n\n\nb\n", "\n", {"a", "b"}},
        {"a, b;c", ",; ", {"a", "b", "c"}},
    };
    for (const auto& c : kCases) EXPECT_EQ(Tokens(c.text, c.delimiters), c.tokens) << c.text;
}

TEST(chrTokenizer, PostIncrementReturnsTheStateBefore) {
    chrTokenizer t("one two", " ");
    const chrTokenizer before = t++;
    EXPECT_EQ(*before, "one");
    EXPECT_EQ(*t, "two");
    EXPECT_FALSE(before == t);
    ++t;
    EXPECT_TRUE(t.AtEnd());
    EXPECT_EQ(t, chrTokenizer());
    EXPECT_EQ(*t, "two");  // reaching the end keeps the last token; only the positions say "end"
    ++t;                   // advancing at the end stays at the end
    EXPECT_EQ(t, chrTokenizer());

    chrTokenizer trailing("last==", "=");  // the end found behind trailing delimiters
    ++trailing;
    EXPECT_EQ(trailing, chrTokenizer());
    EXPECT_EQ(*trailing, "last");
}

}  // namespace
}  // namespace devUZI

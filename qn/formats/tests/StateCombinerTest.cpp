/*
 * Checks the state combiner's "pattern = file" lines, which keep their order through parsing and
 * writing, and the wildcard match used with such patterns.
 */
#include "qn/formats/StateCombiner.h"

#include <gtest/gtest.h>

namespace {

TEST(StateCombinerTest, RulesReadInOrderAndMatchWildcards) {
    const auto rules = ParseStateCombiner("# comment\n  *_GLASS* = 3DFX_glass.rss \r\nhull* = fog.rss\n\n");
    ASSERT_TRUE(rules);
    ASSERT_EQ(rules->size(), 2u);
    EXPECT_EQ((*rules)[0], (std::pair<std::string, std::string>{"*_GLASS*", "3DFX_glass.rss"}));
    EXPECT_EQ(ParseStateCombiner(WriteStateCombiner(*rules)), rules);
    for (const char* bad : {"hull fog.rss", "= fog.rss", "hull* =", "a\0b = c"})
        EXPECT_FALSE(ParseStateCombiner(bad)) << bad;

    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // A star may stand for no characters, case is ignored, and the pattern has to cover the whole
    // name: "abc" does not match "abcd".
    const Case cases[] = {
        {"*", "", true},
        {"*", "anything", true},
        {"hull*", "HULL_LOF", true},
        {"*_LOF*", "body_LOF_2", true},
        {"*_LOF*", "body_LO", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXcYYb", false},
        {"abc", "abcd", false},
        {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QnWildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

}  // namespace

/*
 * Checks how typed text becomes tokens, how the command registry finds and runs a command for
 * them, and how placeholders in text are replaced. The first three tests call the free text
 * helpers directly; the others go through the registry singleton with the HudTest fixture around
 * them. KeepingCommand copies its tokens into a vector owned by the test and returns 7, so a run
 * can be told from the 0 that the registry gives for a line it cannot run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/CommandRegistry.h"
#include "client/hud/CommandWords.h"
#include "client/hud/tests/HudFixture.h"

namespace {

using hudtest::HudTest;

// A command that keeps the tokens it ran with.
class KeepingCommand : public SlashCommand {
  public:
    // The vector is held by reference, so it has to outlive the last run of the command, which the
    // registry owns after Register.
    KeepingCommand(std::u16string word, std::vector<CommandTokens>& runs)
        : SlashCommand(std::move(word)), runs_(runs) {}
    std::int32_t Execute(const CommandTokens& tokens) override {
        runs_.push_back(tokens);
        return 7;
    }

  private:
    std::vector<CommandTokens>& runs_;
};

TEST(CommandLineTest, SplitsAtTheSeparatorDroppingEmptyPiecesAndAppends) {
    struct Case {
        std::u16string text;
        CommandTokens tokens;
    };
    const std::vector<Case> cases = {
        {u"/FPS  on", {u"/FPS", u"on"}}, {u"  /bank ", {u"/bank"}}, {u"/", {u"/"}}, {u"", {}}, {u"   ", {}},
        {u"a b  c", {u"a", u"b", u"c"}},
    };
    for (const Case& c : cases) {
        // The list starts with one token, so a split that cleared its output instead of appending
        // would fail even for the empty text.
        CommandTokens tokens{u"kept"};
        SplitWideText(c.text, tokens, u' ');
        CommandTokens expected{u"kept"};
        expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
        EXPECT_EQ(tokens, expected) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(CommandLineTest, OnlyALeadingSlashMakesACommandLine) {
    EXPECT_TRUE(StartsWithSlash(u"/bank"));
    EXPECT_TRUE(StartsWithSlash(u"/"));
    EXPECT_FALSE(StartsWithSlash(u" /bank"));
    EXPECT_FALSE(StartsWithSlash(u""));
    EXPECT_FALSE(StartsWithSlash(u"hello /bank"));
}

TEST(CommandLineTest, LowerCasingTouchesOnlyAsciiCapitals) {
    EXPECT_EQ(LowerAscii(u"/FpS"), u"/fps");
    // Full-width capitals and other letters stay as typed.
    EXPECT_EQ(LowerAscii(u"\uFF21\u00C9Z"), u"\uFF21\u00C9z");
}

TEST_F(HudTest, RegistryHoldsTheFiftyWordsInTheirClasses) {
    CommandRegistry& registry = CommandRegistry::GetInstance();
#define KQ_EXPECT_WORD(name, text) \
    EXPECT_NE(dynamic_cast<SlashCommand*>(registry.Find(text)), nullptr) << #name;
    KQ_COMMAND_WORDS(KQ_EXPECT_WORD)
#undef KQ_EXPECT_WORD
    EXPECT_NE(dynamic_cast<CoordPlaceholder*>(registry.Find(u"<coord>")), nullptr);
    EXPECT_EQ(registry.Find(u"/FPS"), nullptr) << "keys are lower case";
}

TEST_F(HudTest, DispatchLowerCasesTheWordInPlaceAndRunsItsCommand) {
    std::vector<CommandTokens> runs;
    CommandRegistry& registry = CommandRegistry::GetInstance();
    registry.Register(std::make_unique<KeepingCommand>(u"/Keep", runs));
    CommandTokens tokens;
    SplitWideText(u"/KEEP  on", tokens, u' ');
    EXPECT_EQ(registry.Dispatch(tokens), 7);
    // Dispatch writes the lower-cased word back into the caller's list, so it needs a variable it
    // may change.
    EXPECT_EQ(tokens, (CommandTokens{u"/keep", u"on"}));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], tokens);
    EXPECT_EQ(registry.SplitAndRun(u"/kEeP", u' '), 7);

    struct Case {
        const char* name;
        std::u16string line;
    };
    for (const Case& c : {Case{"a slash alone", u"/"}, Case{"a blank line", u"   "}, Case{"no line", u""},
                          Case{"an unknown word", u"/nosuch x"}}) {
        EXPECT_EQ(registry.SplitAndRun(c.line, u' '), 0) << c.name;
    }
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(HudTest, TheFirstRegistrationOfAKeyWinsAndLongWordsAreCut) {
    std::vector<CommandTokens> first, second;
    CommandRegistry& registry = CommandRegistry::GetInstance();
    registry.Register(std::make_unique<KeepingCommand>(u"/twice", first));
    // Lower-cased, this word gives the key /twice again, so the second command cannot be reached
    // and its vector stays empty.
    registry.Register(std::make_unique<KeepingCommand>(u"/TWICE", second));
    EXPECT_EQ(registry.SplitAndRun(u"/twice", u' '), 7);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());

    const std::u16string word = u"/" + std::u16string(299, u'W');
    registry.Register(std::make_unique<KeepingCommand>(word, first));
    // The word has 300 units, but its key is cut to 259: the slash and 258 letters, in lower case.
    // Find does not cut what it is given, so the lookup with the 300-unit lower-case word fails.
    const std::u16string key = u"/" + std::u16string(258, u'w');
    ASSERT_NE(registry.Find(key), nullptr);
    EXPECT_EQ(registry.Find(key)->Word(), word) << "the object keeps its whole word";
    EXPECT_EQ(registry.Find(LowerAscii(word)), nullptr);
}

TEST_F(HudTest, PlaceholdersExpandOnlyTheRegisteredLowerCaseWord) {
    // 21600 km east of the meridian's origin and on the equator: the own player at the origin.
    State().worldOrigin = {21600, -10800, 0};
    const std::u16string coord = u"<N 0.0000 E 180.0000>";
    struct Case {
        std::u16string text;
        std::u16string expanded;
    };
    // An opening sign without a registered word behind it is copied as it stands. In <<coord> the
    // first sign is copied and the second starts the placeholder, which is still found.
    const std::vector<Case> cases = {
        {u"I am at <coord>", u"I am at " + coord},
        {u"<coord> and <coord>", coord + u" and " + coord},
        {u"<COORD>", u"<COORD>"},
        {u"<x> y", u"<x> y"},
        {u"<//bank>", u"<//bank>"},
        {u"ends with <coo", u"ends with <coo"},
        {u"a > b", u"a > b"},
        {u"<<coord>", u"<" + coord},
        {u"", u""},
    };
    const CommandRegistry& registry = CommandRegistry::GetInstance();
    for (const Case& c : cases) {
        // Unlike SplitWideText, the expansion replaces its output, so the old text must be gone
        // even when the input is empty.
        std::u16string out = u"stale";
        registry.ExpandPlaceholders(out, c.text, u'<', u'>');
        EXPECT_EQ(out, c.expanded) << std::string(c.text.begin(), c.text.end());
    }
    EXPECT_EQ(registry.Translate(u"<coord>"), coord);
    EXPECT_EQ(registry.Translate(u"/bank"), u"/bank") << "a command's own transformation is a copy";
}

TEST_F(HudTest, CoordinatesInSpaceAreKilometresFromTheOrigin) {
    State().areaNumber = GameState::kFirstSpaceArea;
    State().worldOrigin = {12, -3, 7};
    // The pose is in metres and the origin in kilometres: 12 + 1500/1000 = 13.5, -3 + 0.25 = -2.75
    // and 7 - 2 = 5, printed with three decimals.
    own->pose.translation = {1500.0f, 250.0f, -2000.0f};
    EXPECT_EQ(CommandRegistry::GetInstance().Translate(u"<coord>"), u"<X:13.500 Y:-2.750 Z:5.000>");
    State().SetOwnPlayer(nullptr);
    EXPECT_EQ(CommandRegistry::GetInstance().Translate(u"<coord>"), u"<coord>") << "no own player";
}

}  // namespace

/*
 * Checks the character sheet by changing the session's state and reading the text of its fields.
 * Values reach the fields when the sheet is shown or when a refresh is asked for, so the tests set
 * the state first and then open, show or refresh. A refresh of a hidden sheet changes nothing
 * until the next show. The team name is the exception: it is handed to the sheet as text.
 */
#include "client/sheetwindows/CharacterWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/WindowsPort.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/sheetwindows/TeamWindows.h"

namespace {

using Sheet = CharacterWindow;

// The sheet of the sample layout over the own player's items.
class CharacterWindowTest : public gamewindowtest::GameWindowTest {
  protected:
    CharacterWindowTest() { LoadSampleUi(); }

    std::u16string TextOf(std::uint32_t id) { return sheet().FindChild(id)->GetText(); }
    // The sheet has to be registered by the time this or TextOf is called, so the tests open it
    // first.
    Sheet& sheet() { return *Registry().Find<Sheet>(Sheet::kId); }
    // Entry 0 is strength, followed by spirit and luck, as the values 12, 5 and 9 show in the test
    // of the whole sheet.
    void SetStrength(std::int32_t strength) { Session().Status().statuses.values[0] = strength; }
};

TEST_F(CharacterWindowTest, AStatShowsItsBonusOnlyWhenThereIsOne) {
    struct Case {
        std::int32_t bonus;
        const char16_t* shown;
    };
    // A bonus of 0 adds no brackets, a positive one gets its plus sign, and the text with brackets
    // ends in a blank that belongs to the expected value.
    for (const Case& c : {Case{0, u"12"}, Case{3, u"12 (+3) "}, Case{-2, u"12 (-2) "}})
        EXPECT_EQ(Sheet::FormatStat(12, c.bonus), c.shown) << c.bonus;
    EXPECT_EQ(std::u16string(Sheet::GetStatName(1)), u"Spirit");
    // Index 3 lies past the last stat and gives null, so a caller must test the result before
    // making a string of it.
    EXPECT_EQ(Sheet::GetStatName(3), nullptr);
}

TEST_F(CharacterWindowTest, TheSheetShowsMoneyGroupedStatsCountersAndRank) {
    itemwindowtest::OwnItems items(Session());
    items.Purse(1234567);
    Session().Status().statuses.values = {12, 5, 9};
    Open<Sheet>();
    EXPECT_EQ(TextOf(Sheet::kMoneyText), u"1,234,567");
    EXPECT_EQ(TextOf(Sheet::kStrengthText), u"12") << "no clothes worn, no bonus";
    EXPECT_EQ(TextOf(Sheet::kSpiritText), u"5");
    EXPECT_EQ(TextOf(Sheet::kLuckText), u"9");
    EXPECT_EQ(TextOf(Sheet::kFirstCounterText), u"0");
    EXPECT_EQ(TextOf(Sheet::kRankText), u"Unknown") << "no rank names loaded";
    EXPECT_EQ(TextOf(Sheet::kFactionText), u"-----") << "no faction bit";
    EXPECT_EQ(TextOf(Sheet::kTeamText), u"-----") << "in no team";
}

TEST_F(CharacterWindowTest, WithoutAMoneyItemTheMoneyFieldShowsDashes) {
    Open<Sheet>();
    EXPECT_EQ(TextOf(Sheet::kMoneyText), u"-----");
}

TEST_F(CharacterWindowTest, TheLoadLimitFollowsStrength) {
    Session().lightItemWeight = 1500;
    Open<Sheet>();
    struct Case {
        std::int32_t strength;
        const char16_t* load;
    };
    // The limit rises in a straight line from 7000 at strength 0 to 200000 at 700, about 275.71 a
    // point with the fraction dropped. Strength 1 gives 7275 and 100 gives 34571 (7000 + 27571.4).
    // Beyond 700 it stays at 200000.
    const std::vector<Case> cases = {{0, u"1500/7000"},
                                     {1, u"1500/7275"},
                                     {100, u"1500/34571"},
                                     {700, u"1500/200000"},
                                     {800, u"1500/200000"}};
    for (const Case& c : cases) {
        SetStrength(c.strength);
        WindowsPort::Get().UpdateWeightDisplay();
        EXPECT_EQ(TextOf(Sheet::kLoadText), c.load) << c.strength;
    }
}

TEST_F(CharacterWindowTest, AHiddenSheetKeepsItsValuesUntilShown) {
    Sheet& shown = Open<Sheet>();
    shown.Hide();
    Session().lightItemWeight = 42;
    // Asked for while the sheet is hidden, the refresh must leave the old weight of 0 in the
    // field; the show below brings in the 42.
    RefreshCharacterWindowValues();
    EXPECT_EQ(TextOf(Sheet::kLoadText).substr(0, 2), u"0/");
    shown.Show();
    EXPECT_EQ(TextOf(Sheet::kLoadText), u"42/7000");
}

TEST_F(CharacterWindowTest, TheTeamNameComesFromTheTeamCode) {
    Open<Sheet>();
    TeamWindows teams;
    teams.SetCharacterTeamName(u"Wolves");
    EXPECT_EQ(TextOf(Sheet::kTeamText), u"Wolves");
    // An empty name means no team and brings the dashes back instead of leaving the field blank.
    teams.SetCharacterTeamName(u"");
    EXPECT_EQ(TextOf(Sheet::kTeamText), u"-----");
}

}  // namespace

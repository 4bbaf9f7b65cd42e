/*
 * Runs /develop, /product and /refine against a made-up town and checks which factory window
 * opens, what the journal says and what the item window state holds. The result depends on the
 * kind of the selected factory, the nations it serves and whether the player is a criminal. The
 * fixture loads the factory rows and then the town rows that point at them by id; a test selects
 * an entry of the town and runs the command with RunThenFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageLog.h"
#include "client/hud/tests/HudFixture.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/session/ItemWindowState.h"
#include "tests/support/JournalTexts.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/TownFacilityRows.h"

namespace {

using testsupport::JournalTexts;
using testsupport::ResourceTexts;
using testsupport::SetOwnNationAndCrime;
using testsupport::TownFacilityRow;

constexpr std::uint32_t kTown = 3;
constexpr std::uint8_t kOwnNation = 1;

// A town of factories: entries 0 to 5 of the kinds 0 to 5 serve the player's nation; entry 6 (kind 4)
// and entry 7 (kind 1) serve only the other nation; entry 8 (kind 1) serves none.
class FacilityCommandsTest : public hudtest::HudTest {
  protected:
    FacilityCommandsTest() {
        AddWindow(window_id::kJournal);
        for (std::int32_t id : kFactoryWindows) AddWindow(id);
        PlayerTemplateRegistry& registry = GetClientSession()->Registry();
        std::vector<FactoryInfoTemplate> factories;
        // Ids 20 to 25 carry the kinds 0 to 5, so a town row with id 24 is a factory of kind 4 and
        // one with id 21 is of kind 1.
        for (std::uint32_t kind = 0; kind <= 5; ++kind) factories.push_back(Factory(20 + kind, kind));
        serialbuffer factoryFile = WriteTemplateFile(factories);
        EXPECT_TRUE(registry.ReadFactoryInfo(factoryFile));
        // A row's place in this list is the entry number that SelectFacility takes, so a row put
        // in the middle would shift the cases below. The three flags are indexed by nation: {0, 1,
        // 0} serves nation 1, the player's.
        std::vector<TownFacilityInfoTemplate> town;
        for (std::uint32_t kind = 0; kind <= 5; ++kind)
            town.push_back(TownFacilityRow(kTown, 3, 20 + kind, {0, 1, 0}));
        town.push_back(TownFacilityRow(kTown, 3, 24, {0, 0, 1}));
        town.push_back(TownFacilityRow(kTown, 3, 21, {0, 0, 1}));
        town.push_back(TownFacilityRow(kTown, 3, 21, {0, 0, 0}));
        serialbuffer townFile = WriteTemplateFile(town);
        EXPECT_TRUE(registry.ReadTownFacilityInfo(townFile));
        SetOwnNationAndCrime(kOwnNation, false);
    }

    static FactoryInfoTemplate Factory(std::uint32_t id, std::uint32_t kind) {
        FactoryInfoTemplate row;
        row.facilityType = 3;
        row.facilityId = id;
        row.subCategory = kind;
        return row;
    }
    // The factory window shown, -1 for none.
    std::int32_t ShownWindow() const {
        for (std::int32_t id : kFactoryWindows)
            if (GameWindowRegistry::GetInstance().GetShownWindow(id)) return id;
        return -1;
    }

    // In the cases below, 212 belongs to /develop at kinds 0 to 2, 230 to /develop at kind 3, 222
    // to /product and 226 to /refine.
    static constexpr std::int32_t kFactoryWindows[] = {212, 230, 222, 226};
};

TEST_F(FacilityCommandsTest, EachFactoryCommandOpensTheWindowOfItsKinds) {
    struct Case {
        const char* name;
        const char16_t* word;
        std::int32_t entry;
        bool criminal;
        std::int32_t window;
        std::vector<std::int32_t> texts;
    };
    // A factory of the wrong kind is passed over in silence, while a refusal for nation or crime
    // leaves a journal text. /product opens at the other nation's factory, where /develop is
    // refused with 343.
    const std::vector<Case> cases = {
        {"develop at kind 0", u"/develop", 0, false, 212, {}},
        {"develop at kind 1", u"/develop", 1, false, 212, {}},
        {"develop at kind 2", u"/develop", 2, false, 212, {}},
        {"develop at kind 3", u"/develop", 3, false, 230, {}},
        {"develop at kind 4", u"/develop", 4, false, -1, {}},
        {"develop at kind 5", u"/develop", 5, false, -1, {}},
        {"product at kind 4", u"/product", 4, false, 222, {}},
        {"product at kind 0", u"/product", 0, false, -1, {}},
        {"refine at kind 5", u"/refine", 5, false, 226, {}},
        {"refine at kind 4", u"/refine", 4, false, -1, {}},
        {"product at the other nation's factory", u"/product", 6, false, 222, {}},
        {"develop at the other nation's factory", u"/develop", 7, false, -1, {343}},
        {"develop where no nation is served", u"/develop", 8, false, -1, {342}},
        {"develop as a criminal", u"/develop", 1, true, -1, {383}},
        {"product as a criminal", u"/product", 4, true, -1, {383}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Windows, journal, item window state and selection are reset for each case; otherwise an
        // earlier window or text could pass for this case's result.
        for (std::int32_t id : kFactoryWindows) GameWindowRegistry::GetInstance().GetWindow(id)->Hide();
        GetMessageLog().Clear();
        GetClientSession()->GetItemWindowState()->Clear();
        SetOwnNationAndCrime(kOwnNation, c.criminal);
        Selection().Clear();
        Selection().SelectFacility(kTown, c.entry);
        // Refused commands give 1 too, so the outcome has to be read from the window, the journal
        // and the state.
        EXPECT_EQ(RunThenFrame({c.word, u"0"}), 1);
        EXPECT_EQ(ShownWindow(), c.window);
        EXPECT_EQ(JournalTexts(), ResourceTexts(c.texts));
        const ItemWindowState& state = *GetClientSession()->GetItemWindowState();
        // An opened window leaves mode 2 with the town and entry as ids; after a refusal the mode
        // is 0, as Clear left it.
        EXPECT_EQ(state.Mode(), c.window < 0 ? 0 : 2);
        if (c.window >= 0) {
            EXPECT_EQ(state.Id(0), static_cast<std::int32_t>(kTown));
            EXPECT_EQ(state.Id(1), c.entry);
        }
    }
}

TEST_F(FacilityCommandsTest, FactoryCommandsNeedASelectedFactory) {
    for (const char16_t* word : {u"/develop", u"/product", u"/refine"}) {
        Selection().Clear();
        EXPECT_EQ(RunThenFrame({word, u"0"}), 1);
        // The fixture gives town 4 no rows, so this selection names a facility that does not
        // exist.
        Selection().SelectFacility(kTown + 1, 0);
        EXPECT_EQ(RunThenFrame({word, u"0"}), 1);
        EXPECT_EQ(ShownWindow(), -1);
    }
}

}  // namespace

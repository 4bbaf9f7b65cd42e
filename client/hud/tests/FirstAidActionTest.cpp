/*
 * Checks when a first-aid kit may be used and what the first-aid window is started with. The
 * fixture leaves the player on foot; Equip boards the armed machine, loads the machine and kit
 * templates and stores the kit, so a test that needs a machine calls it first. UseFirstAidItem
 * then either writes one journal text or starts the window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageLog.h"
#include "client/hud/tests/HudFixture.h"
#include "client/itemwindows/FirstAidWindows.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/JournalTexts.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using testsupport::JournalTexts;

constexpr std::uint32_t kTool = 310001;
constexpr std::uint64_t kToolId = 5000;
constexpr std::uint32_t kShell = 540001;
constexpr std::uint64_t kShellsId = 4000;
constexpr std::uint32_t kBag = 110005;
constexpr std::uint64_t kBagId = 2002;

// The own player's first-aid kit (kind 31) for Battle Frames, usable while the body is at or below the
// limit; the armed machine's body is at 80 of 200.
class FirstAidTest : public hudtest::HudTest {
  protected:
    FirstAidTest() {
        AddWindow(window_id::kJournal);
        // Ownership goes to AddGameWindow with the unique_ptr; the member is a plain pointer for
        // looking at the window and must not be deleted.
        window = static_cast<FirstAidWindow*>(testsupport::AddGameWindow(std::make_unique<FirstAidWindow>()));
    }
    void Equip(std::uint32_t limit) {
        Board();
        PlayerTemplateRegistry& registry = GetClientSession()->Registry();
        std::vector<VehicleTemplate> machines(2);
        for (VehicleTemplate& row : machines) row.classByte1 = 0;
        ASSERT_TRUE(LoadKindRows(registry, machines, 41));
        std::vector<DevelopmentToolTemplate> tools(2);
        tools[1].vehicleTypes = {DevelopmentToolTemplate::kBFKinds};
        // The limit is a percentage: the body at 80 of 200 is at 40, so a limit of 50 lets the kit
        // work and one of 30 does not. Compared as a bare 80, the body would be above both.
        tools[1].durabilityLimit = limit;
        // The template counts in seconds; the window turns this into 12000 milliseconds.
        tools[1].duration = 12;
        ASSERT_TRUE(LoadKindRows(registry, tools, 31));
        // The kit rides in the machine's ammunition bag (2002) beside the shells.
        PlayerItemStore& store = GetClientSession()->ItemStore();
        ASSERT_TRUE(testsupport::StoreItemRecord(
            store, kBagId, testsupport::BagBytes(kBagId, kBag, {{kShellsId, kShell}, {kToolId, kTool}})));
        // The bag's record lists the kit by id and template, and the kit gets a record of its own
        // besides.
        ASSERT_TRUE(testsupport::StoreItemRecord(store, kToolId, testsupport::ItemBytes(kToolId, kTool, 1)));
    }

    FirstAidWindow* window = nullptr;
};

TEST_F(FirstAidTest, OnFootTheKitCannotBeUsed) {
    CommandRegistry::GetInstance().UseFirstAidItem({kToolId, kTool});
    EXPECT_EQ(JournalTexts(), std::vector<std::u16string>{ResourceText(354)});
    EXPECT_FALSE(window->IsShown());
}

TEST_F(FirstAidTest, AnItemThatIsNoKitCannotBeUsed) {
    Equip(50);
    // The body is within the limit here, so the refusal comes from the item. It shares text 354
    // with the case on foot.
    CommandRegistry::GetInstance().UseFirstAidItem({kShellsId, kShell});
    EXPECT_EQ(JournalTexts(), std::vector<std::u16string>{ResourceText(354)});
}

TEST_F(FirstAidTest, ABodyAboveTheLimitNeedsNoFirstAid) {
    Equip(30);
    CommandRegistry::GetInstance().UseFirstAidItem({kToolId, kTool});
    EXPECT_EQ(JournalTexts(), std::vector<std::u16string>{ResourceText(429)});
    EXPECT_FALSE(window->IsShown());
}

// The gauge is shown behind the item window the kit was used from, which keeps the front.
TEST_F(FirstAidTest, ADamagedBodyStartsTheFirstAidWindow) {
    Equip(50);
    // The backpack is shown first and so holds the front, which starting the gauge must not take
    // from it.
    GameWindow* backpack = AddWindow(window_id::kBackpack);
    backpack->Show();
    CommandRegistry::GetInstance().UseFirstAidItem({kToolId, kTool});
    EXPECT_TRUE(JournalTexts().empty());
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(CUiManager::GetInstance().GetTopWindow(), backpack) << "shown without being activated";
    EXPECT_EQ(window->vehicleItemId, testsupport::kArmedMachineId);
    EXPECT_EQ(window->firstAidItemId, kToolId);
    EXPECT_EQ(window->durationMs, 12000);
    EXPECT_EQ(window->Timer().GetDuration(), 12000) << "the gauge runs the template's duration";
    EXPECT_TRUE(window->IsRunning());
}

}  // namespace

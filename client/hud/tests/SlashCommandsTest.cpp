/*
 * Feeds token lists to the fixture's Run and checks the returned number together with what the
 * command changed: a task's suspension, the player's status, the chat, window visibility or the
 * message log. The return value alone often cannot tell success from a quiet refusal, so the tests
 * look at those effects too. The command word is the first token; for the speaking commands the
 * second is the chat kind. State persists between calls within a test, so the order of steps
 * matters. Tests that register the menu bar layout destroy the layout registry at their end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageLog.h"
#include "client/hud/tests/HudFixture.h"
#include "client/player/PlayerObject.h"
#include "client/sheetwindows/MainMenuWindow.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "qn/task/QnTask.h"
#include "tests/support/GameWindows.h"
#include "tests/support/SampleGameScene.h"

namespace {

using hudtest::HudTest;

// The cases share one overlay and run in order, so an ignored argument shows up as the previous
// state being kept. "ON" after "on" leaves 1 and "ON" after "off" leaves 0, both with result 1.
// The command word itself is matched without regard to case, as "/FPS" shows.
TEST_F(HudTest, FpsSwitchesTheOverlayOnlyForExactlyOnOrOff) {
    tagQN_TASK* overlay = tasks.CreateTask(u"RendDbg", 0, 0x7000000, 0, 0, nullptr, nullptr);
    State().tasks[GameState::SlotRendDbg] = overlay;
    // The overlay starts suspended, so the first "on" has to resume it.
    tasks.SuspendTask(overlay);
    struct Case {
        CommandTokens line;
        std::int32_t result;
        std::int32_t shown;
    };
    const std::vector<Case> cases = {
        {{u"/fps", u"0", u"on"}, 1, 1}, {{u"/fps", u"0", u"ON"}, 1, 1}, {{u"/fps", u"0", u"off"}, 1, 0},
        {{u"/fps", u"0", u"ON"}, 1, 0}, {{u"/fps", u"0"}, 0, 0},        {{u"/FPS", u"0", u"on"}, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), c.result) << std::string(c.line.back().begin(), c.line.back().end());
        EXPECT_EQ(State().frameRateDisplay, c.shown);
        EXPECT_EQ(overlay->suspended, c.shown == 0);
    }
}

// The result reports the speech, not the gesture: "5" without words and chat kind 2 both play
// their gesture yet return 0. Words are joined with a space after each one, so "a", "b" becomes "a
// b " with a trailing space.
TEST_F(HudTest, GesturePlaysANumberUpTo99AndSaysTheRest) {
    struct Case {
        const char* name;
        CommandTokens line;
        std::int32_t result;
        std::int32_t played;  // -1: nothing played
        std::vector<ChatLine> said;
    };
    const std::vector<Case> cases = {
        {"gesture 0 with a line",
         {u"/gesture", u"0", u"0", u"hello"},
         1,
         0,
         {{u"hello ", 0, false, true, 5}}},
        {"not a number", {u"/gesture", u"0", u"x", u"hello"}, 0, -1, {}},
        {"above 99", {u"/gesture", u"0", u"100"}, 0, -1, {}},
        {"no line to say", {u"/gesture", u"0", u"5"}, 0, 5, {}},
        {"team chat", {u"/gesture", u"4", u"7", u"a", u"b"}, 1, 7, {{u"a b ", 4, false, true, 5}}},
        {"a chat kind that says nothing", {u"/gesture", u"2", u"8", u"hi"}, 0, 8, {}},
        {"no gesture", {u"/gesture", u"0"}, 0, -1, {}},
    };
    for (const Case& c : cases) {
        // The player is shared by the cases. Clearing the status bits and putting -1 in the value
        // keeps an earlier gesture from satisfying a later case.
        own->status = 0;
        own->statusValue = -1;
        chat.clear();
        EXPECT_EQ(Run(c.line), c.result) << c.name;
        EXPECT_EQ((own->status & PlayerObject::kGesture) != 0, c.played >= 0) << c.name;
        if (c.played >= 0) {
            EXPECT_EQ(own->statusValue, c.played) << c.name;
        }
        EXPECT_EQ(chat, c.said) << c.name;
    }
}

// Chat kind 3 is accepted and kind 0 refused with 0. Unlike /gesture, having no words still
// returns 1, so only the empty chat shows that nothing was said.
TEST_F(HudTest, AllianceSpeaksOnlyInTheAllianceChat) {
    EXPECT_EQ(Run({u"/alliance", u"3", u"hi", u"all"}), 1);
    EXPECT_EQ(chat, (std::vector<ChatLine>{{u"hi all ", 3, false, true, 3}}));
    chat.clear();
    EXPECT_EQ(Run({u"/alliance", u"0", u"hi"}), 0);
    EXPECT_EQ(Run({u"/alliance", u"3"}), 1) << "nothing to say";
    EXPECT_TRUE(chat.empty());
}

TEST_F(HudTest, SashiosaeDoesNothing) { EXPECT_EQ(Run({u"/sashiosae"}), 1); }

// The main menu bar with its buttons, from its layout.
MainMenuWindow& AddMainMenu() {
    // The layout has to be registered before Create, which builds the bar from it. Ownership of
    // the window passes to AddGameWindow; the returned reference does not own it.
    CUiLayoutRegistry::GetInstance().AddLayout(testsupport::MainMenuBarLayout());
    auto made = std::make_unique<MainMenuWindow>();
    made->Create();
    return static_cast<MainMenuWindow&>(*testsupport::AddGameWindow(std::move(made)));
}

// Result 0 means there is no main menu to ask. Once there is one, the result is 1 even where the
// button is disabled, so visibility has to be checked separately.
TEST_F(HudTest, MenuCommandsRunTheMainMenusTogglesAndDoNothingWhereItsButtonIsDisabled) {
    GameWindow* character = AddWindow(window_id::kCharacter);
    GameWindow* machine = AddWindow(window_id::kMachine);
    EXPECT_EQ(Run({u"/character"}), 0) << "no main menu";
    EXPECT_FALSE(character->IsShown());
    MainMenuWindow& menu = AddMainMenu();
    EXPECT_EQ(Run({u"/character"}), 1);
    EXPECT_TRUE(character->IsShown());
    EXPECT_EQ(Run({u"/character"}), 1);
    EXPECT_FALSE(character->IsShown());

    // Refresh on foot disables the machine button. After boarding, EnableMachineButtons is called
    // before the toggle is expected to work.
    menu.Refresh();
    EXPECT_EQ(Run({u"/machine"}), 1) << "on foot the button is disabled";
    EXPECT_FALSE(machine->IsShown());
    Board();
    menu.EnableMachineButtons();
    EXPECT_EQ(Run({u"/machine"}), 1);
    EXPECT_TRUE(machine->IsShown());
    // The registry is a singleton, so the layout added here would otherwise still be registered
    // after this test.
    CUiLayoutRegistry::DestroyInstance();
}

// The command returns 1 with no window 200, when showing it and when hiding it. Showing also makes
// the list the active window, and hiding must leave the active pointer null.
TEST_F(HudTest, MarkHidesAShownCoordinateListAndLeavesNoWindowActive) {
    EXPECT_EQ(Run({u"/mark"}), 1) << "no list window";
    GameWindow* list = AddWindow(200);
    EXPECT_EQ(Run({u"/mark"}), 1);
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(GameWindowRegistry::GetInstance().ActiveWindow(), list);
    EXPECT_EQ(Run({u"/mark"}), 1);
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(GameWindowRegistry::GetInstance().ActiveWindow(), nullptr);
}

// Five frames are run for three expected highlights, so a scan that ran on too long would be
// noticed. On foot the highlight carries 50.0f and 6, in a machine 500.0f and 2.
TEST_F(HudTest, ScanOutlinesThePickableObjectsOnExactlyThreeFrames) {
    using Highlight = hudtest::ScriptedPicking::Highlight;
    EXPECT_EQ(Run({u"/scan"}), 1);
    Frame(5);
    EXPECT_EQ(picking->highlights, std::vector<Highlight>(3, Highlight{0xff00ffff, 50.0f, 6}));
    EXPECT_TRUE(Jobs(GameState::SlotRend3DGs).empty()) << "the scan has ended";

    // Without this the three records of the first scan would be counted with those of the second.
    picking->highlights.clear();
    Board();
    EXPECT_EQ(Run({u"/scan"}), 1);
    Frame(5);
    EXPECT_EQ(picking->highlights, std::vector<Highlight>(3, Highlight{0xff00ffff, 500.0f, 2}));
}

// Both calls return 1, so the second is known to be ignored only because the height stays at 3 and
// the log does not grow.
TEST_F(HudTest, UnstickLiftsTheOwnPlayerOnceUntilItsWaitEnds) {
    AddWindow(window_id::kJournal);
    State().worldOrigin = {0, 0, 0};
    EXPECT_EQ(Run({u"/unstick"}), 1);
    // No body: a radius of 1, three times it upwards.
    EXPECT_FLOAT_EQ(own->pose.translation.y, 3.0f);
    const std::size_t lines = GetMessageLog().Entries().size();
    EXPECT_EQ(lines, 2u) << "moved, and wait before moving";

    EXPECT_EQ(Run({u"/unstick"}), 1);
    EXPECT_FLOAT_EQ(own->pose.translation.y, 3.0f) << "the wait still runs";
    EXPECT_EQ(GetMessageLog().Entries().size(), lines) << "nothing posted";
}

// The two commands have opposite gates: /transport opens on foot and returns 0 in a machine, while
// /auto opens only in a machine and returns 1 either way.
TEST_F(HudTest, AutopilotAndTransportOpenThroughTheirGates) {
    AddWindow(window_id::kJournal);
    GameWindow* autopilot = AddWindow(window_id::kAutopilot);
    GameWindow* transport = AddWindow(276);
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    EXPECT_EQ(Run({u"/auto"}), 1) << "on foot";
    EXPECT_FALSE(autopilot->IsShown());
    EXPECT_EQ(Run({u"/transport"}), 1);
    EXPECT_TRUE(transport->IsShown());
    EXPECT_EQ(registry.ActiveWindow(), transport);
    // Hidden by hand so that the check after boarding tests the refusal and not a window left
    // open.
    transport->ShowEx(false, false, true);

    Board();
    EXPECT_EQ(Run({u"/transport"}), 0) << "in a machine";
    EXPECT_FALSE(transport->IsShown());
    EXPECT_EQ(Run({u"/auto"}), 1);
    EXPECT_TRUE(autopilot->IsShown());
    EXPECT_EQ(registry.ActiveWindow(), autopilot);
    EXPECT_TRUE(GetMessageLog().Entries().empty());
}

TEST_F(HudTest, ACriminalGetsNoTransport) {
    AddWindow(window_id::kJournal);
    GameWindow* transport = AddWindow(276);
    KQ_Player player = GetClientSession()->PlayerRecord();
    // Six entries are assigned first so that index 4 exists. The record is a copy, and takes
    // effect only once it is set back.
    player.OptionInfo.assign(6, 0);
    player.OptionInfo[4] = 1;
    GetClientSession()->SetPlayerRecord(player);
    EXPECT_EQ(Run({u"/transport"}), 0);
    EXPECT_FALSE(transport->IsShown());
    ASSERT_EQ(GetMessageLog().Entries().size(), 1u);
    EXPECT_EQ(GetMessageLog().Entries().front().text, ResourceText(383));
}

TEST_F(HudTest, TheMapCommandRunsTheMenusMapToggle) {
    AddMainMenu();
    std::vector<GameWindow*> maps;
    // maps[0] is window 260, the one the toggle is expected to show and hide.
    for (std::int32_t id = 260; id <= 264; ++id) maps.push_back(AddWindow(id));
    EXPECT_EQ(Run({u"/map"}), 1);
    EXPECT_TRUE(maps[0]->IsShown()) << "no view has a current id: the map window";
    EXPECT_EQ(Run({u"/map"}), 1);
    EXPECT_FALSE(maps[0]->IsShown());
    CUiLayoutRegistry::DestroyInstance();
}

// The three refusals return 1 and post nothing. Window 289 is registered so that its staying
// hidden comes from the selection and not from a missing window.
TEST_F(HudTest, TalkSpeaksOnlyForASelectedKnownNpc) {
    AddWindow(window_id::kJournal);
    GameWindow* talk = AddWindow(289);
    EXPECT_EQ(Run({u"/talk"}), 1) << "nothing selected";
    Selection().SelectPlayer(7);
    EXPECT_EQ(Run({u"/talk"}), 1) << "a player selected";
    Selection().SelectBackgroundNpc({1, 12});
    EXPECT_EQ(Run({u"/talk"}), 1) << "no such NPC";
    EXPECT_FALSE(talk->IsShown());
    EXPECT_TRUE(GetMessageLog().Entries().empty());
}

}  // namespace

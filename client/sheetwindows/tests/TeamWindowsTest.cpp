/*
 * Checks TeamWindows against the windows that the registry itself creates. The fixture builds the
 * manager and the registry's windows for each test and destroys them with the session afterwards,
 * so arguments, titles and log lines do not carry over. Windows are addressed by number, and the
 * tests compare what is read back with the registry's own window or the message log.
 */
#include "client/sheetwindows/TeamWindows.h"

#include <gtest/gtest.h>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageLog.h"
#include "client/session/ClientSession.h"
#include "client/sheetwindows/WindowsManager.h"

namespace {

// The registry's windows made as at an entry into the game.
struct TeamWindowsTest : ::testing::Test {
    TeamWindowsTest() {
        // Called just so that the manager exists before the registry creates its windows.
        WindowsManager::GetInstance();
        GameWindowRegistry::GetInstance().CreateWindows();
        GetMessageLog().Clear();
    }
    ~TeamWindowsTest() override {
        GetMessageLog().Clear();
        // The windows go first, while the session still exists.
        GameWindowRegistry::Destroy();
        DestroyClientSession();
    }
    TeamWindows windows;
};

TEST_F(TeamWindowsTest, ThePagesAreTheRegistrysWindowsWithWhatTheyAreTold) {
    for (std::int32_t id : {249, 254, 291, 292, 293, 294, 295, 296}) EXPECT_TRUE(windows.HasWindow(id)) << id;
    EXPECT_FALSE(windows.HasWindow(9999));
    EXPECT_FALSE(windows.IsWindowShown(team_window::kInvitation)) << "a new window is hidden";
    windows.ShowWindow(team_window::kInvitation, true);
    EXPECT_TRUE(GameWindowRegistry::GetInstance().GetWindow(team_window::kInvitation)->IsShown());
    windows.ShowWindow(team_window::kInvitation, false);
    EXPECT_FALSE(windows.IsWindowShown(team_window::kInvitation));

    windows.SetWindowArgument1(team_window::kInvitation, 8);
    windows.SetWindowArgument2(team_window::kInvitation, 51);
    windows.SetWindowTitleText(team_window::kInvitation, u"Bears");
    // Writing to a number without a window is ignored, and reading it below gives 0 and not the 8
    // passed here.
    windows.SetWindowArgument1(9999, 8);
    EXPECT_EQ(windows.GetWindowArgument1(team_window::kInvitation), 8u);
    EXPECT_EQ(windows.GetWindowArgument2(team_window::kInvitation), 51u);
    EXPECT_EQ(windows.GetWindowTitleText(team_window::kInvitation), u"Bears");
    EXPECT_EQ(windows.GetWindowArgument1(9999), 0u) << "a window that is not there keeps nothing";
    // Arguments belong to one window: the 51 given to the invitation leaves this one at 0.
    EXPECT_EQ(windows.GetWindowArgument2(team_window::kInviting), 0u);

    windows.SetTeamName(u"Wolves");
    EXPECT_EQ(windows.GetTeamName(), u"Wolves");
    EXPECT_EQ(windows.DisbandWindowTeamName(), u"Wolves");
    windows.SetFirstControlEnabled(false);
    EXPECT_FALSE(windows.firstControlEnabled);
}

TEST_F(TeamWindowsTest, AnAnnouncedStatusGoesToTheTeamLogUntilTheLogIsCleared) {
    // The row has to come first, since the posted line takes the name Kai from it; the status
    // appears as its plain number, 2.
    windows.AddMemberRow({u"Kai", 8});
    windows.SetMemberStatus(8, 2, true);
    windows.PostJournalInfo(u"kept");
    ASSERT_EQ(GetMessageLog().Entries().size(), 2u);
    EXPECT_EQ(GetMessageLog().Entries().front().text, u"[Kai] が [2] になりました");
    EXPECT_EQ(GetMessageLog().Entries().front().kind, journal_kind::kTeam);
    windows.ClearTeamLog();
    ASSERT_EQ(GetMessageLog().Entries().size(), 1u) << "only the team lines go";
    EXPECT_EQ(GetMessageLog().Entries().front().text, u"kept");
}

}  // namespace

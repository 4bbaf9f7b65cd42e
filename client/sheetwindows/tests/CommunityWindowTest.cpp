/*
 * Checks that the port object works through the community window registered under id 250: without
 * that window it reports none and gives no chosen players, and once the window exists, its
 * refresh, chosen-player and reset calls show in the window's rows and counters.
 */
#include "client/sheetwindows/CommunityWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/comms/CommunicationClient.h"
#include "client/session/ClientSession.h"
#include "client/sheetwindows/WindowsManager.h"

namespace {

TEST(CommunityWindow, ThePortRebuildsTheRowsFromGroup1AndGivesTheChosenPlayers) {
    CommunityWindows port;
    EXPECT_FALSE(port.HasCommunityWindow()) << "before the windows are made";
    EXPECT_TRUE(port.ChosenPlayerIds().empty());
    port.RefreshFriendList();

    WindowsManager::GetInstance();
    GameWindowRegistry::GetInstance().CreateWindows();
    auto* window = dynamic_cast<CommunityWindow*>(GameWindowRegistry::GetInstance().GetWindow(250));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(port.HasCommunityWindow());

    FriendGroupSet& groups = GetCommunicationClient().FriendGroups();
    groups.Reset();
    groups.MarkAnnounced(1);
    // Player 8 goes into group 0 only and player 9 into groups 0 and 1, so a list built from group
    // 0 would show 8 as well.
    for (std::uint32_t id : {8u, 9u}) {
        MemberEntry entry;
        entry.data.playerId = id;
        groups.AddMember(0, entry);
    }
    MemberEntry inGroup1;
    inGroup1.data.playerId = 9;
    groups.AddMember(1, inGroup1);
    port.RefreshFriendList();
    EXPECT_EQ(window->Rows(), (std::vector<std::uint32_t>{9})) << "the list shows group 1";
    EXPECT_EQ(window->Refreshes(), 1);

    window->chosen = {9, 8};
    EXPECT_EQ(port.ChosenPlayerIds(), (std::vector<std::uint32_t>{9, 8}));
    port.ResetFriendList();
    EXPECT_TRUE(window->Rows().empty());
    EXPECT_TRUE(port.ChosenPlayerIds().empty());
    EXPECT_EQ(window->Resets(), 1);

    // The friend groups are reached through a global accessor, so they are emptied here rather
    // than left filled for the next test.
    groups.Reset();
    GameWindowRegistry::Destroy();
    DestroyClientSession();
}

}  // namespace

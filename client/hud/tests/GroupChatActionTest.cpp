/*
 * Checks who is invited when a group chat is opened from the checked friends or a party chat with
 * /party, and what happens at the limits for members and open chats. The group chat tests fill the
 * friend groups and the community window with Choose and then run the command. Results are read
 * from the chat sessions, often through MemberIds, and from the message box through Box. A
 * RecordedCmsClient takes the place of the chat connection, and the fixture's destructor clears
 * what the tests left in the communication client.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/comms/CommunicationClient.h"
#include "client/comms/tests/RecordedCmsClient.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/hud/tests/HudFixture.h"
#include "client/sheetwindows/CommunityWindow.h"
#include "client/ui/widgets/UiListView.h"
#include "platform/text/WideFormat.h"
#include "tests/support/GameWindows.h"
#include "tests/support/SampleResources.h"

namespace {

constexpr std::int32_t kOwnId = 0x11;

// Status 3 is online and 1 is not. The checked value goes into the friend entry itself and is
// separate from the row's check mark in the list. Padding the id to three digits makes the names
// sort like the ids: friend 020 comes before friend 100.
MemberEntry Friend(std::uint32_t playerId, std::uint32_t status, std::int32_t checked) {
    MemberEntry entry;
    entry.data.playerId = playerId;
    entry.data.status = status;
    // Names in the order of the ids, as the community window sorts its rows by name.
    entry.data.name =
        chatbytes::Terminated<kChatNameUnits>(platform::WideFormatString(u"friend %03u", playerId));
    entry.condition = checked;
    return entry;
}

// The communication client connected as the own player, and the community window listing friends.
class GroupChatTest : public hudtest::HudTest {
  protected:
    GroupChatTest() {
        CommunicationClient& client = GetCommunicationClient();
        chat.LogIn(kOwnId);
        client.AttachChatClient(&chat);
        ChatMember own;
        own.SetPlayerId(kOwnId);
        own.SetName(u"me");
        client.SetOwnMember(own);
        testsupport::RegisterCommunityWindowLayouts();
        auto made = std::make_unique<CommunityWindow>();
        made->Create();
        made->Reset();
        community = static_cast<CommunityWindow*>(testsupport::AddGameWindow(std::move(made)));
    }
    ~GroupChatTest() override {
        // The client was given the address of chat, a member of this fixture. It is detached here,
        // in the destructor body, while chat still exists.
        CommunicationClient& client = GetCommunicationClient();
        client.Sessions().CloseAll();
        client.FriendGroups().Reset();
        client.AttachChatClient(nullptr);
        client.SetOwnMember(ChatMember{});
    }
    // The one open group chat's members' ids, in order.
    std::vector<std::int32_t> MemberIds() {
        std::vector<ChatSessionKey> keys;
        GetCommunicationClient().Sessions().CollectKeys(keys);
        std::vector<std::int32_t> ids;
        // With no chat or more than one the list stays empty, so a test that finds ids here also
        // proves that exactly one chat is open.
        if (keys.size() != 1) return ids;
        for (const auto& member : GetCommunicationClient().Sessions().Find(keys[0])->GetMembers())
            ids.push_back(member->GetPlayerId());
        return ids;
    }
    const MessageWindow* Box() {
        const MessageWindowQueue* queue = GameWindowRegistry::GetInstance().ExistingQueue();
        return queue ? queue->Shown() : nullptr;
    }

    // The entries as friends of groups 0 and 1, every row checked in the community window.
    void Choose(const std::vector<MemberEntry>& entries) {
        // Both groups receive the same friends, so a friend turns up at least twice and the
        // command has to drop the repeats.
        for (const MemberEntry& entry : entries) {
            GetCommunicationClient().FriendGroups().AddMember(0, entry);
            GetCommunicationClient().FriendGroups().AddMember(1, entry);
        }
        community->Refresh();
        for (std::int32_t row = 0; row < community->List()->GetCount(); ++row)
            community->List()->SetItemChecked(row, true);
    }

    RecordedCmsClient chat;
    CommunityWindow* community = nullptr;
};

TEST_F(GroupChatTest, TheCheckedOnlineFriendsAreInvitedOnceEach) {
    // Friend 21 is left out although its row is checked, because its entry is not; 22 is not
    // online; 20 is given twice to both groups but is invited once.
    Choose({Friend(20, 3, 1), Friend(21, 3, 0), Friend(22, 1, 1), Friend(20, 3, 1), Friend(23, 3, 1)});
    CommandRegistry::GetInstance().OpenCheckedFriendsGroupChat();
    EXPECT_EQ(MemberIds(), (std::vector<std::int32_t>{kOwnId, 20, 23}))
        << "not the unchecked, not the offline, not twice";
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(GroupChatTest, AtSixteenMembersTheInvitationsStop) {
    std::vector<MemberEntry> friends;
    // Twenty friends are chosen, but beside the own member there is room for fifteen: 100 to 114.
    for (std::uint32_t id = 100; id < 120; ++id) friends.push_back(Friend(id, 3, 1));
    Choose(friends);
    CommandRegistry::GetInstance().OpenCheckedFriendsGroupChat();
    const std::vector<std::int32_t> ids = MemberIds();
    ASSERT_EQ(ids.size(), 16u);
    EXPECT_EQ(ids.back(), 114) << "the own player and the first fifteen";
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Text(), ResourceText(294)) << "the members exceeded, not the chats";
}

TEST_F(GroupChatTest, FourOpenChatsShowTheLimitAndOpenNoMore) {
    ChatSessionManager& sessions = GetCommunicationClient().Sessions();
    // The differing time makes four separate sessions. They are party chats, yet they use up the
    // limit for group chats.
    for (std::uint32_t time = 1; time <= 4; ++time)
        sessions.GetOrCreate({kOwnId, time, kPartyChatSession, kOwnId});
    Choose({Friend(20, 3, 1)});
    CommandRegistry::GetInstance().OpenCheckedFriendsGroupChat();
    EXPECT_EQ(sessions.GetGroupCount(), 0);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Text(), ResourceText(293));
}

TEST_F(GroupChatTest, WithoutAConnectionNothingOpens) {
    RecordedCmsClient offline;
    // This client has not logged in, and it replaces the connected one.
    GetCommunicationClient().AttachChatClient(&offline);
    Choose({Friend(20, 3, 1)});
    CommandRegistry::GetInstance().OpenCheckedFriendsGroupChat();
    EXPECT_EQ(GetCommunicationClient().Sessions().GetGroupCount(), 0);
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(GroupChatTest, PartyInvitesTheSelectedPlayer) {
    PlayerObject* other = Other(7);
    other->SetName(u"seven");
    Selection().SelectPlayer(7);
    CommandTokens line{u"/party"};
    EXPECT_EQ(CommandRegistry::GetInstance().Dispatch(line), 1);
    ChatSessionManager& sessions = GetCommunicationClient().Sessions();
    EXPECT_EQ(sessions.GetPartyCount(), 1);
    EXPECT_EQ(MemberIds(), (std::vector<std::int32_t>{kOwnId, 7}));

    // MemberIds needs a single open chat, so the first party is closed before the second is
    // opened.
    sessions.CloseAll();
    Selection().Clear();
    line = {u"/party"};
    EXPECT_EQ(CommandRegistry::GetInstance().Dispatch(line), 1);
    EXPECT_EQ(MemberIds(), (std::vector<std::int32_t>{kOwnId})) << "without a target only the own member";
}

TEST_F(GroupChatTest, PartyWithFourOpenChatsShowsItsLimit) {
    ChatSessionManager& sessions = GetCommunicationClient().Sessions();
    // Here group chats fill the limit and the party chat is refused, with text 292 where the group
    // chat shows 293. Dispatch still gives 1.
    for (std::uint32_t time = 1; time <= 4; ++time)
        sessions.GetOrCreate({kOwnId, time, kGroupChatSession, kOwnId});
    CommandTokens line{u"/party"};
    EXPECT_EQ(CommandRegistry::GetInstance().Dispatch(line), 1);
    EXPECT_EQ(sessions.GetPartyCount(), 0);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Text(), ResourceText(292));
}

}  // namespace

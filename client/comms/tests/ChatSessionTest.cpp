#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/comms/ChatSession.h"
#include "client/comms/ChatSessionManager.h"
#include "client/sheetwindows/ConversationWindow.h"
#include "client/ui/UiManager.h"

namespace {

ChatSessionKey Key(std::uint32_t kind, std::uint32_t time = 500, std::uint32_t leader = 7) {
    return {7, time, kind, leader, 0};
}

ChatMember Member(std::int32_t playerId, std::u16string_view name = u"m", std::int32_t state = 1) {
    ChatMember member;
    member.SetPlayerId(playerId);
    member.SetName(name);
    member.SetState(state);
    return member;
}

TEST(ChatSessionKey, MatchesWhenIdTimeAndKindAgreeAndTheStoredLeaderBitsAreInTheProbe) {
    struct Case {
        ChatSessionKey stored;
        ChatSessionKey probe;
        bool matches;
    };
    const Case cases[] = {
        {{7, 500, 1, 7, 0}, {7, 500, 1, 7, 9}, true},       // equal but the spare word
        {{7, 500, 1, 0, 0}, {7, 500, 1, 12345, 0}, true},   // stored leader 0: any probe
        {{7, 500, 1, 0x3, 0}, {7, 500, 1, 0x7, 0}, true},   // probe leader a superset
        {{7, 500, 1, 0x7, 0}, {7, 500, 1, 0x3, 0}, false},  // ... not a subset
        {{7, 500, 1, 0, 0}, {7, 501, 1, 0, 0}, false},      // another time, never
        {{7, 500, 1, 0, 0}, {7, 501, 1, 0xFFFFFFFF, 0}, false},
        {{7, 500, 1, 7, 0}, {8, 500, 1, 7, 0}, false},  // another opener
        {{7, 500, 1, 7, 0}, {7, 500, 2, 7, 0}, false},  // another kind
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.stored.Matches(c.probe), c.matches)
            << c.stored.LeaderId << " against " << c.probe.GroupTime << "/" << c.probe.LeaderId;
}

TEST(ChatSessionKey, TravelsAsFiveLittleEndianWords) {
    const ChatSessionKey key{0x01020304, 0x0A0B0C0D, 2, 0xFFFFFFFE, 0x11};
    std::uint8_t bytes[ChatSessionKey::kSize];
    key.Write(bytes);
    const std::uint8_t expected[] = {4, 3, 2,    1,    0x0D, 0x0C, 0x0B, 0x0A, 2, 0,
                                     0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x11, 0,    0, 0};
    EXPECT_TRUE(std::equal(std::begin(bytes), std::end(bytes), std::begin(expected)));
    EXPECT_EQ(ChatSessionKey::Read(expected), key);
}

TEST(ChatSession, TheFiftyFirstMemberIsRefusedAndAPresentIdComesBackUnchanged) {
    ChatSession session(Key(1));
    ChatMember* first = session.AddMember(Member(1, u"First", 3));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(session.AddMember(Member(1, u"Other", 4)), first);
    EXPECT_EQ(first->Name(), u"First");
    EXPECT_EQ(first->GetState(), 3);
    for (std::int32_t id = 2; id <= 50; ++id) ASSERT_NE(session.AddMember(Member(id)), nullptr);
    EXPECT_EQ(session.MemberCount(), 50);
    EXPECT_EQ(session.AddMember(Member(51)), nullptr);
    EXPECT_EQ(session.AddMember(Member(1)), nullptr) << "a full session refuses a present id too";
    EXPECT_EQ(session.MemberCount(), 50);
}

TEST(ChatSession, MembersKeepTheirOrderAndGoOneByOneOrAllTogether) {
    ChatSession session(Key(2));
    for (std::int32_t id : {30, 10, 20}) session.AddMember(Member(id));
    std::vector<std::int32_t> order;
    for (const auto& member : session.GetMembers()) order.push_back(member->GetPlayerId());
    EXPECT_EQ(order, (std::vector<std::int32_t>{30, 10, 20}));
    EXPECT_EQ(session.FindMember(10)->GetPlayerId(), 10);
    EXPECT_EQ(session.FindMember(11), nullptr);
    EXPECT_EQ(session.RemoveMember(10), 1);
    EXPECT_EQ(session.RemoveMember(10), 0);
    EXPECT_EQ(session.MemberCount(), 2);
    session.RemoveAllMembers();
    EXPECT_EQ(session.MemberCount(), 0);
}

// The manager over the installed conversation windows; the UI manager's windows go after each test.
struct SessionManager : ::testing::Test {
    ChatSessionManager manager;

    void TearDown() override { CUiManager::GetInstance().RemoveAllWindows(); }
    static std::size_t UiWindows() { return CUiManager::GetInstance().Windows().Count(); }
    static ConversationWindow* WindowOf(const ChatSession* session) {
        return dynamic_cast<ConversationWindow*>(session->window);
    }
};

TEST_F(SessionManager, GetOrCreateMakesAWindowOfTheKindInTheUiAndCountsTheKind) {
    ChatSession* group = manager.GetOrCreate(Key(1));
    ChatSession* party = manager.GetOrCreate(Key(2, 600));
    ASSERT_NE(group, nullptr);
    ASSERT_NE(party, nullptr);
    ASSERT_NE(WindowOf(group), nullptr);
    ASSERT_NE(WindowOf(party), nullptr);
    EXPECT_EQ(WindowOf(group)->GetId(), ConversationWindow::kGroupChatLayout);
    EXPECT_EQ(WindowOf(party)->GetId(), ConversationWindow::kPartyChatLayout);
    EXPECT_EQ(WindowOf(group)->ConversationKind(), 1);
    EXPECT_EQ(WindowOf(group)->Session(), group);
    EXPECT_EQ(group->Key(), Key(1));
    EXPECT_EQ(UiWindows(), 2u);
    EXPECT_EQ(manager.Windows().size(), 2u);
    EXPECT_EQ(manager.GetGroupCount(), 1);
    EXPECT_EQ(manager.GetPartyCount(), 1);
}

TEST_F(SessionManager, KindThreeMakesNothingAndAnExistingKeyLeavesTheCounts) {
    EXPECT_EQ(manager.GetOrCreate(Key(3)), nullptr);
    EXPECT_EQ(UiWindows(), 0u);
    EXPECT_TRUE(manager.Windows().empty());

    ChatSession* stored = manager.GetOrCreate({7, 500, 1, 0, 0});
    EXPECT_EQ(manager.GetOrCreate(Key(1, 500, 99)), stored) << "stored leader 0 matches any probe";
    EXPECT_EQ(manager.Find(Key(1, 501)), nullptr);
    EXPECT_EQ(manager.GetGroupCount(), 1);
    EXPECT_EQ(UiWindows(), 1u);
}

TEST_F(SessionManager, RemovingAPartySessionLowersOnlyThePartyCountAndLeavesItsWindow) {
    manager.GetOrCreate(Key(1));
    manager.GetOrCreate(Key(2, 600));
    ConversationWindow* partyWindow = WindowOf(manager.Find(Key(2, 600)));
    EXPECT_EQ(manager.Remove(Key(2, 601)), 0);
    EXPECT_EQ(manager.Remove(Key(2, 600)), 1);
    EXPECT_EQ(partyWindow->Session(), nullptr) << "the window forgets the session that went";
    EXPECT_EQ(manager.GetPartyCount(), 0);
    EXPECT_EQ(manager.GetGroupCount(), 1);
    EXPECT_EQ(manager.Find(Key(2, 600)), nullptr);
    EXPECT_EQ(manager.Windows().size(), 2u);
    EXPECT_EQ(UiWindows(), 2u);
}

TEST_F(SessionManager, CloseAllLeavesTheWindowsListedUntilCloseAllWindows) {
    ChatSession* group = manager.GetOrCreate(Key(1));
    ConversationWindow* window = WindowOf(group);
    window->ShowEx(true, false, false);
    manager.GetOrCreate(Key(2, 600));
    manager.CloseAll();
    EXPECT_EQ(window->Session(), nullptr);
    EXPECT_EQ(manager.GetGroupCount(), 0);
    EXPECT_EQ(manager.GetPartyCount(), 0);
    EXPECT_EQ(manager.Find(Key(1)), nullptr);
    EXPECT_EQ(manager.Windows().size(), 2u);
    EXPECT_FALSE(window->IsClosed());
    manager.CloseAllWindows();
    EXPECT_TRUE(manager.Windows().empty());
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(window->IsVisible());
}

TEST_F(SessionManager, CollectKeysWalksTheBucketsOfGroupTime) {
    for (std::uint32_t time : {205u, 5u, 3u, 105u}) manager.GetOrCreate(Key(1, time));
    std::vector<ChatSessionKey> keys;
    manager.CollectKeys(keys);
    std::vector<std::uint32_t> times;
    for (const ChatSessionKey& key : keys) times.push_back(key.GroupTime);
    EXPECT_EQ(times, (std::vector<std::uint32_t>{3, 205, 5, 105}));
}

TEST_F(SessionManager, TheWindowListTakesEachWindowOnceAndIgnoresNull) {
    ConversationWindow a(1);
    ConversationWindow b(2);
    manager.AddWindow(&a);
    manager.AddWindow(&a);
    manager.AddWindow(nullptr);
    manager.AddWindow(&b);
    EXPECT_EQ(manager.Windows(), (std::vector<ConversationView*>{&a, &b}));
    manager.RemoveWindow(&a);
    manager.RemoveWindow(&a);
    EXPECT_EQ(manager.Windows(), (std::vector<ConversationView*>{&b}));
}

TEST_F(SessionManager, HideAllWindowsHidesEverySessionsWindow) {
    ChatSession* group = manager.GetOrCreate(Key(1));
    ChatSession* party = manager.GetOrCreate(Key(2, 600));
    WindowOf(group)->ShowEx(true, false, false);
    WindowOf(party)->ShowEx(true, false, false);
    manager.HideAllWindows();
    EXPECT_FALSE(WindowOf(group)->IsVisible());
    EXPECT_FALSE(WindowOf(party)->IsVisible());
    EXPECT_FALSE(WindowOf(group)->IsClosed());
}

}  // namespace

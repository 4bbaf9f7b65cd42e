/*
 * Feeds member notices for group and party chats into the communication client and checks the
 * lines the chat window receives, whether the session survives and whether the member is dropped.
 * Open builds a session with two members and ties it to the recording window. OnGroupMemberNotice
 * then gets a payload with the same key, and that key is what makes the notice and the session
 * meet. The client lives outside the fixture, so sessions are closed between cases and again when
 * a test ends.
 */
#include "client/gamewindow/GroupMemberNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/comms/CommunicationClient.h"
#include "client/comms/GroupPayloads.h"
#include "client/gamewindow/tests/RecordingConversation.h"

namespace {

using gamewindowtest::RecordingConversation;

constexpr std::int32_t kOwner = 0x31;
constexpr std::int32_t kGuest = 0x42;

ChatSessionKey KeyOf(std::uint32_t kind) { return {kOwner, 77, kind, kOwner, 0}; }

GroupUserPayload Notice(std::uint32_t kind, std::int32_t memberId) {
    GroupUserPayload notice;
    notice.key = KeyOf(kind);
    notice.playerId = memberId;
    return notice;
}

// The chat's owner and a guest, the member the notice is about in the case's state; the window records.
struct GroupMemberNoticeTest : ::testing::Test {
    // The sessions hold a pointer to the window member. A destructor's body runs before the
    // members are destroyed, so the sessions are closed while that pointer is still valid.
    ~GroupMemberNoticeTest() override {
        comms.Sessions().CloseAll();
        comms.Sessions().CloseAllWindows();
    }
    ChatSession* Open(std::uint32_t kind, std::int32_t memberId, std::int32_t state) {
        ChatSession* session = comms.Sessions().GetOrCreate(KeyOf(kind));
        for (const std::int32_t id : {kOwner, kGuest}) {
            ChatMember member;
            member.SetPlayerId(id);
            member.SetName(u"Ann");
            // Only the member the notice is about gets the case's state; the other one stays at 2.
            member.SetState(id == memberId ? state : 2);
            session->AddMember(member);
        }
        // Assigning a fresh recorder drops the lines of the case before while the window's address
        // stays the same.
        window = RecordingConversation();
        window.kind = static_cast<std::int32_t>(kind);
        window.session = session;
        session->window = &window;
        return session;
    }

    CommunicationClient& comms = GetCommunicationClient();
    RecordingConversation window;
};

// The member's state picks the line: a guest in state 1 declined, one in state 4 left, and one in
// state 3 posts nothing but is removed all the same.
TEST_F(GroupMemberNoticeTest, AnOwnerLeavingAGroupChatPostsLeftOnlyAndAPartyChatIsAlsoDeletedAndClosed) {
    struct Case {
        const char* what;
        std::uint32_t kind;
        std::int32_t memberId;
        std::int32_t state;
        std::vector<std::u16string> lines;
        bool sessionStays;
    } cases[] = {
        {"group chat owner left", 1, kOwner, 2, {u"[Ann] がグループチャットから退席しました"}, true},
        {"party chat owner left",
         2,
         kOwner,
         4,
         {u"[Ann] がパーティチャットから退席しました", u"このパーティチャットは削除されました"},
         false},
        {"party guest declined", 2, kGuest, 1, {u"[Ann] が招待を断りました"}, true},
        {"group guest declined", 1, kGuest, 1, {u"[Ann] が招待を断りました"}, true},
        {"group inviter left", 1, kGuest, 4, {u"[Ann] がグループチャットから退席しました"}, true},
        {"another state", 1, kGuest, 3, {}, true},
    };
    for (const Case& c : cases) {
        ChatSession* session = Open(c.kind, c.memberId, c.state);
        OnGroupMemberNotice(comms, Notice(c.kind, c.memberId));
        EXPECT_EQ(window.lines, c.lines) << c.what;
        EXPECT_EQ(comms.Sessions().Find(KeyOf(c.kind)) != nullptr, c.sessionStays) << c.what;
        EXPECT_EQ(window.session != nullptr, c.sessionStays) << c.what;
        if (c.sessionStays) {
            // The session pointer is used only where the case keeps the session. After a party
            // owner leaves, the lookup by key no longer finds it.
            EXPECT_EQ(session->FindMember(c.memberId), nullptr) << c.what << ": the member is gone";
        } else {
            EXPECT_TRUE(window.controlsOff) << c.what << ": the window is kept, its controls off";
            EXPECT_FALSE(window.closed) << c.what;
        }
        // Kinds repeat in the table, so a session left open would be handed out again by
        // GetOrCreate with its old members.
        comms.Sessions().CloseAll();
    }
}

TEST_F(GroupMemberNoticeTest, ANoticeForNoSessionOrNoSuchMemberChangesNothing) {
    // No session exists yet, so the party count of 0 shows that a notice doesn't create one.
    OnGroupMemberNotice(comms, Notice(2, kOwner));
    EXPECT_EQ(comms.Sessions().GetPartyCount(), 0);
    ChatSession* session = Open(2, kGuest, 2);
    OnGroupMemberNotice(comms, Notice(2, 0x99));
    EXPECT_TRUE(window.lines.empty());
    EXPECT_EQ(session->MemberCount(), 2);
}

}  // namespace

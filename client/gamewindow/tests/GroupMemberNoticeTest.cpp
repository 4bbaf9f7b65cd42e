#include "client/gamewindow/GroupMemberNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/comms/ChatSessionManager.h"
#include "client/gamewindow/tests/RecordingConversation.h"

namespace {

using gamewindowtest::RecordingConversation;

constexpr std::uint32_t kOwner = 0x31;
constexpr std::int32_t kGuest = 0x42;

ChatSessionKey KeyOf(std::uint32_t kind) {
    ChatSessionKey key;
    key.GroupId = kOwner;
    key.GroupTime = 77;
    key.GroupStatus = kind;
    key.LeaderId = kOwner;
    return key;
}

GroupMemberNotice Notice(std::uint32_t kind, std::int32_t memberId, std::int32_t state,
                         const char16_t* name) {
    GroupMemberNotice notice;
    notice.key = KeyOf(kind);
    notice.memberId = memberId;
    notice.member.SetPlayerId(memberId);
    notice.member.SetState(state);
    notice.member.SetName(name);
    return notice;
}

TEST(GroupMemberNotice, AnOwnerLeavingAGroupChatPostsLeftOnlyAndAPartyChatIsAlsoDeletedAndClosed) {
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
        {"another state", 1, kGuest, 3, {}, true},
    };
    for (const Case& c : cases) {
        ChatSessionManager chats;
        ChatSession* session = chats.GetOrCreate(KeyOf(c.kind));
        ASSERT_TRUE(session) << c.what;
        RecordingConversation window;
        window.kind = static_cast<std::int32_t>(c.kind);
        window.session = session;
        session->window = &window;
        OnGroupMemberNotice(chats, Notice(c.kind, c.memberId, c.state, u"Ann"));
        EXPECT_EQ(window.lines, c.lines) << c.what;
        EXPECT_EQ(chats.Find(KeyOf(c.kind)) != nullptr, c.sessionStays) << c.what;
        EXPECT_EQ(window.session != nullptr, c.sessionStays) << c.what;
    }
}

TEST(GroupMemberNotice, ANoticeForNoSessionChangesNothing) {
    ChatSessionManager chats;
    OnGroupMemberNotice(chats, Notice(2, kOwner, 2, u"Ann"));
    EXPECT_EQ(chats.GetPartyCount(), 0);
    EXPECT_EQ(GetChatClosedText(1), u"このグループチャットは削除されました");
    EXPECT_EQ(GetChatClosedText(3), u"");
}

}  // namespace

/*
 * Checks group chat from bytes to windows: the packet readers and writers alone, the text
 * builders, the operations on sessions, and last the receiver with whole packets. The third word
 * of a key is the kind, 1 for a group chat and 2 for a party chat. A member's state is 1 when
 * invited, 2 when taking part, 3 after leaving or declining and 4 for the inviter. Cases that loop
 * in one test need a fresh key or closed sessions, so that one case does not feed the next.
 */
#include "client/comms/GroupChatReceiver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/comms/ChatLeave.h"
#include "client/comms/ChatSessionOperations.h"
#include "client/comms/ChatSessionTexts.h"
#include "client/comms/GroupPayloads.h"
#include "client/comms/cmsPackets.h"
#include "client/comms/tests/GroupChatFixture.h"

namespace {

using namespace grouptest;
using testsupport::B;
using testsupport::Concat;
using testsupport::GroupRecord;
using testsupport::GroupRequestBytes;
using testsupport::GroupUserBytes;
using testsupport::Le32;
using testsupport::Repeat;

const std::u16string kPartyDeleted = u"このパーティチャットは削除されました";
const std::u16string kGroupDeleted = u"このグループチャットは削除されました";

// The window's log ends each line with a newline; an empty list gives the empty log of a window
// nobody wrote to.
std::u16string LogOf(const std::vector<std::u16string>& lines) {
    std::u16string log;
    for (const std::u16string& line : lines) log += line + u'\n';
    return log;
}

// The bytes are spelled out instead of coming from the shared builders, so a mistake made alike in
// builder and reader would still show.
TEST(GroupPayloads, HandWrittenPayloadsOfCodesFiveAndSixReadAsTheirLayoutsSay) {
    // Code 6: status 5, key (1, 2, 2, 3, 0), about player 8 in state 2, name "Ann", from player 9, one
    // receiver.
    Bytes user = B({5, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2, 0,   0, 0,   3, 0,   0,
                    0, 0, 0, 0, 0, 8, 0, 0, 0, 2, 0, 0, 0, 'A', 0, 'n', 0, 'n', 0});
    // The 32 bytes of words and 6 of name are filled with zeros up to 96, the end of the 64-byte
    // name field. The words joined on behind then land at 96 for the sender, 100 for the receiver
    // count and 104 for the receiver.
    user.resize(96, 0);
    user = Concat({user, B({9, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0})});
    const auto packet = ReadGroupUser(user.data(), user.size());
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->chatStatus, 5u);
    EXPECT_EQ(packet->key, (ChatSessionKey{1, 2, 2, 3, 0}));
    EXPECT_EQ(packet->playerId, 8);
    EXPECT_EQ(packet->state, 2);
    EXPECT_EQ(chatbytes::TextOf(packet->name), u"Ann");
    EXPECT_EQ(packet->senderId, 9);

    // Code 5: key (1, 2, 1, 3, 0), for player 7 from player 9, two records behind the group name "ab"
    // (4 bytes, a terminator and 2 bytes of padding): 9 "Bo" in state 4, 7 "A" in state 1.
    const Bytes request = B({1, 0,   0,   0, 1,   0, 0, 0, 2, 0, 0, 0, 1, 0,  0, 0, 3, 0,   0,  0, 0, 0, 0,
                             0, 1,   0,   0, 0,   7, 0, 0, 0, 9, 0, 0, 0, 2,  0, 0, 0, 0,   0,  0, 0, 8, 0,
                             0, 0,   'a', 0, 'b', 0, 0, 0, 0, 0, 9, 0, 0, 0,  4, 0, 0, 0,   18, 0, 0, 0, 'B',
                             0, 'o', 0,   0, 0,   7, 0, 0, 0, 1, 0, 0, 0, 16, 0, 0, 0, 'A', 0,  0, 0});
    // The count 2 stands at 36 and the name field's size 8 at 44, so the records start at 48 + 8 =
    // 56. "Bo" takes 12 + 4 + 2 = 18 bytes and the next record starts at 74: records are packed
    // without padding, and the reader has to cope with words that are not aligned.
    const auto read = ReadGroupRequest(request.data(), request.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->key, (ChatSessionKey{1, 2, 1, 3, 0}));
    EXPECT_EQ(read->invitedId, 7);
    EXPECT_EQ(read->inviterId, 9);
    ASSERT_EQ(read->members.size(), 2u);
    EXPECT_EQ(read->members[0].GetPlayerId(), 9);
    EXPECT_EQ(read->members[0].GetState(), 4);
    EXPECT_EQ(read->members[0].Name(), u"Bo");
    EXPECT_EQ(read->members[1].GetPlayerId(), 7);
    EXPECT_EQ(read->members[1].Name(), u"A");
    // A record carries id, state, size and name but nothing for this word, so it has to stay 0.
    EXPECT_EQ(read->members[1].GetFirstWord(), 0u);
}

// Ties the writers to the readers, so that a layout changed on one side alone shows here. The
// group name is not empty, which moves the records; the second member reads right only if both
// sides agree on the length of the name field.
TEST(GroupPayloads, OurWritersPacketsReadBack) {
    const ChatSessionKey key{9, 500, 1, 9, 0};
    cmsGroupInfo info(key, 1, kAda, kBen, u"team");
    info.TryAdd(Member(kBen, u"Ben", 4));
    info.TryAdd(Member(kAda, u"Ada", 1));
    const auto request = ReadGroupRequest(info.GetData(), static_cast<std::size_t>(info.GetDataSize()));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->key, key);
    ASSERT_EQ(request->members.size(), 2u);
    EXPECT_EQ(request->members[1].Name(), u"Ada");

    // The announced player and the sender differ, 10 and 9, so swapped ids would show.
    cmsGroupUser user(3, key, kCid, 1, u"Cid", kBen);
    user.AddReceiver(kAda);
    const auto packet = ReadGroupUser(user.GetData(), static_cast<std::size_t>(user.GetDataSize()));
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->playerId, kCid);
    EXPECT_EQ(chatbytes::TextOf(packet->name), u"Cid");
    EXPECT_EQ(packet->senderId, kBen);
}

TEST(GroupPayloads, APacketThatDoesNotFitIsDroppedWholeAndLongNamesAreCut) {
    const GroupKeyWords key{9, 500, 1, 9, 0};
    // An empty group name and two records of 12 + 6 + 2 = 20 bytes, so the request ends at 52 + 40
    // = 92. A patched copy differs from it in a single word.
    const Bytes good = GroupRequestBytes(key, 7, 9, {{9, 4, u"Ben"}, {7, 1, u"Ada"}});
    // Takes the bytes by value, so patching leaves good as it is for the next case.
    const auto withWordIn = [](Bytes bytes, std::size_t at, std::uint32_t value) {
        const Bytes word = Le32(value);
        std::copy(word.begin(), word.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    const auto withWord = [&](std::size_t at, std::uint32_t value) { return withWordIn(good, at, value); };
    // A request built without records has a count of 0, and a record joined on by hand would not
    // be read; the count is therefore set afterwards.
    const auto Counted = [&](const Bytes& bytes, std::uint32_t count) {
        return withWordIn(bytes, 36, count);
    };
    // The first record begins at 48 + 4 (an empty group name's field).
    struct Case {
        // A record needs 12 bytes of words and 2 for the terminator, so a size of 13 fails by one.
        // The record joined on by hand has the right size, 12 + 8 = 20, but its last unit is 'x'
        // where the zero belongs.
        const char* what;
        Bytes payload;
    } dropped[] = {
        {"no room for the header", Bytes(good.begin(), good.begin() + 47)},
        {"a name field past the payload", withWord(44, 4000)},
        {"more records than the bytes could hold", withWord(36, 60)},
        {"one record more than there are", withWord(36, 3)},
        {"a record shorter than its fixed part and a terminator", withWord(52 + 8, 13)},
        {"a record size of 0, which would not advance", withWord(52 + 8, 0)},
        {"a record past the payload", withWord(52 + 8, 500)},
        {"a record name without its terminator",
         Counted(Concat({GroupRequestBytes(key, 7, 9, {}), Le32(9), Le32(4), Le32(20),
                         B({'B', 0, 'e', 0, 'n', 0, 'x', 0})}),
                 1)},
        {"records past the 832 bytes the packet buffer holds",
         [&] {
             // A record takes 12 + 18 + 2 = 32 bytes and 40 of them 1280, so this request is
             // consistent in itself and fails only for its length.
             std::vector<GroupRecord> many(40, GroupRecord{11, 2, u"abcdefghi"});
             return GroupRequestBytes(key, 7, 9, many);
         }()},
    };
    {
        // One record is read and the 20 bytes behind it are ignored: trailing bytes are no reason
        // to refuse.
        Bytes counted = withWord(36, 1);
        ASSERT_TRUE(ReadGroupRequest(counted.data(), counted.size())) << "fewer records than follow is fine";
    }
    for (const Case& c : dropped)
        EXPECT_FALSE(ReadGroupRequest(c.payload.data(), c.payload.size())) << c.what;
    // The sender's word fills 96 to 99, so 100 bytes are the least that is read. The receiver
    // count that would follow at 100 is not needed for it.
    const Bytes user = GroupUserBytes(5, key, 8, 2, u"Ann", 9);
    EXPECT_FALSE(ReadGroupUser(user.data(), 99)) << "the sender's word cut off";
    EXPECT_TRUE(ReadGroupUser(user.data(), 100));

    // This record is well formed and only its name is too long. Names are cut to 31 units, which
    // with a terminator make the 32 units of a name field.
    const std::u16string longName(40, u'n');
    const Bytes longRequest = GroupRequestBytes(key, 7, 9, {{9, 4, longName}});
    const auto request = ReadGroupRequest(longRequest.data(), longRequest.size());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->members[0].Name(), std::u16string(31, u'n'));
    Bytes longUser = GroupUserBytes(3, key, 8, 1, u"", 9);
    // Sets the low byte of all 32 units of the name field, 32 to 95, so no terminator is left in
    // it and the reader has to end the name itself.
    for (std::size_t at = 32; at < 96; at += 2) longUser[at] = 'n';
    const auto announced = ReadGroupUser(longUser.data(), longUser.size());
    ASSERT_TRUE(announced);
    EXPECT_EQ(chatbytes::TextOf(announced->name), std::u16string(31, u'n'));
}

TEST(ChatSessionTexts, EachBuilderHasItsPartyAndGroupTextAndNothingForOtherKindsOrANullName) {
    struct Case {
        // The third text comes from a call that must give nothing, either for a kind other than 1
        // and 2 or for a null name with a valid kind.
        std::u16string party, group, other;
    } cases[] = {
        {FormatInvitationDeclinedText(2, u"Ann"), FormatInvitationDeclinedText(1, u"Ann"),
         FormatInvitationDeclinedText(3, u"Ann")},
        {FormatMemberJoinedText(2, u"Ann"), FormatMemberJoinedText(1, u"Ann"),
         FormatMemberJoinedText(2, nullptr)},
        {FormatMemberDeclinedText(2, u"Ann"), FormatMemberDeclinedText(1, u"Ann"),
         FormatMemberDeclinedText(0, u"Ann")},
        {FormatMemberLeftText(2, u"Ann"), FormatMemberLeftText(1, u"Ann"), FormatMemberLeftText(1, nullptr)},
        {FormatSessionDeletedText(2), FormatSessionDeletedText(1), FormatSessionDeletedText(3)},
        {FormatSessionLimitText(2), FormatSessionLimitText(1), FormatSessionLimitText(0)},
    };
    // The loop pairs these rows with the cases above by index, so both tables must keep the same
    // order and length. The third row holds one text twice: a declined invitation is worded alike
    // for both kinds.
    const std::u16string expected[][2] = {
        {u"[Ann] からのパーティチャットへの招待を断りました",
         u"[Ann] からのグループチャットへの招待を断りました"},
        {u"[Ann] がパーティチャットに参加しました", u"[Ann] がグループチャットに参加しました"},
        {u"[Ann] が招待を断りました", u"[Ann] が招待を断りました"},
        {u"[Ann] がパーティチャットから退席しました", u"[Ann] がグループチャットから退席しました"},
        {kPartyDeleted, kGroupDeleted},
        {u"これ以上パーティチャットを開くことが出来ません",
         u"これ以上グループチャットを開くことが出来ません"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].party, expected[i][0]) << i;
        EXPECT_EQ(cases[i].group, expected[i][1]) << i;
        EXPECT_EQ(cases[i].other, u"") << i;
    }
    EXPECT_EQ(FormatMemberJoinedText(1, u"%s%d"), u"[%s%d] がグループチャットに参加しました")
        << "a name is never a format";
}

// Member and window operations.

TEST_F(GroupChatTest, TheMemberListShowsTheOwnNameOnceThenTheOthersTakingPartOrInviting) {
    // The own name comes first, whether or not the session lists the player and whatever the
    // state. Others appear only in states 2 and 4, so Ben in state 3 is missing from the second
    // case. The participant text counts the lines shown, not the members: two invited members
    // still give 1.
    struct Case {
        const char* what;
        std::vector<ChatMember> members;
        std::vector<std::u16string> lines;
        const char16_t* participants;
    } cases[] = {
        {"only invited members",
         {Member(kAnn, u"Ann", 1), Member(kBen, u"Ben", 1)},
         {u"Ada"},
         u"1 participants"},
        {"the own member inviting",
         {Member(kAda, u"Ada", 4), Member(kAnn, u"Ann", 2), Member(kBen, u"Ben", 3)},
         {u"Ada", u"Ann"},
         u"2 participants"},
        {"the own member taking part",
         {Member(kBen, u"Ben", 4), Member(kAda, u"Ada", 2)},
         {u"Ada", u"Ben"},
         u"2 participants"},
        {"members left or declined",
         {Member(kAda, u"Ada", 3), Member(kAnn, u"Ann", 3)},
         {u"Ada"},
         u"1 participants"},
    };
    // A new time per case gives each its own key, session and window, since the earlier sessions
    // stay open.
    std::uint32_t time = 1;
    for (const Case& c : cases) {
        const ChatSessionKey key{kAda, time++, 1, kAda, 0};
        Open(key, c.members);
        ASSERT_EQ(RefreshChatSessionWindow(client, key), client.Sessions().Find(key)) << c.what;
        EXPECT_EQ(WindowOf(key)->MemberLines(), c.lines) << c.what;
        EXPECT_EQ(WindowOf(key)->ParticipantText(), c.participants) << c.what;
    }
    // Null tells the caller that the key has no session.
    EXPECT_EQ(RefreshChatSessionWindow(client, ChatSessionKey{1, 1, 1, 1, 0}), nullptr);
}

TEST_F(GroupChatTest, MemberOperationsCopyTheMemberOutBeforeTheChangeAndRefuseAFullSession) {
    const ChatSessionKey key{kAda, 1, 2, kAda, 0};
    ChatSession* session = Open(key, {Member(kAda, u"Ada", 4), Member(kAnn, u"Ann", 1)});

    // An update goes by player id: Ann's name and state are replaced, while Ben, who is new,
    // raises the count to 3.
    EXPECT_EQ(UpdateSessionMember(client, key, Member(kAnn, u"Anna", 2)), 1);
    EXPECT_EQ(StateOf(key, kAnn), 2);
    EXPECT_EQ(session->FindMember(kAnn)->Name(), u"Anna") << "a present member is overwritten";
    EXPECT_EQ(UpdateSessionMember(client, key, Member(kBen, u"Ben", 1)), 1);
    EXPECT_EQ(session->MemberCount(), 3);

    ChatMember out;
    // The session already holds 2 when the call returns, so only this copy lets a caller see that
    // Ben went from 1 to 2, the change that counts as joining.
    EXPECT_EQ(SetSessionMemberState(client, key, kBen, 2, out), 1);
    EXPECT_EQ(out.GetState(), 1) << "the copy keeps the old state";
    EXPECT_EQ(StateOf(key, kBen), 2);
    EXPECT_EQ(RemoveSessionMember(client, key, kBen, out), 1);
    EXPECT_EQ(out.Name(), u"Ben");
    EXPECT_EQ(RemoveSessionMember(client, key, kBen, out), 0);
    EXPECT_EQ(SetSessionMemberState(client, key, kBen, 2, out), 0);

    // Ids from 100 up stay clear of the named players, so each step adds a new member and the loop
    // ends at the limit.
    for (std::int32_t id = 100; session->MemberCount() < ChatSession::kMaxMembers; ++id)
        session->AddMember(Member(id, u"m", 2));
    EXPECT_EQ(UpdateSessionMember(client, key, Member(kCid, u"Cid", 2)), 0) << "full";
    EXPECT_EQ(UpdateSessionMember(client, key, Member(kAnn, u"Ann", 3)), 0) << "full, even for a present id";

    // An unknown key is an ordinary outcome for these operations: they return 0 and the caller
    // decides what follows.
    const ChatSessionKey none{1, 1, 1, 1, 0};
    EXPECT_EQ(UpdateSessionMember(client, none, Member(kCid, u"Cid", 2)), 0);
    EXPECT_EQ(FindSessionMember(client, none, kAnn, out), 0);
    EXPECT_EQ(AppendSessionText(client, none, u"x"), 0);
    EXPECT_EQ(CloseChatSession(client, none, 1), 0);
    EXPECT_EQ(AppendSessionText(client, key, u""), 0) << "an empty line is never appended";
}

// Opening the window is the step by which an invited player joins: it changes the own state, tells
// the others and refills the window.
TEST_F(GroupChatTest, OpeningAChatSendsTheJoinAndBringsTheWindowUpEmptiedAndFilled) {
    for (const std::uint32_t kind : {1u, 2u}) {
        chat.sent.clear();
        // The kind serves as the time as well, so the two rounds have different keys.
        const ChatSessionKey key{kBen, kind, kind, kBen, 0};
        Open(key, {Member(kBen, u"Ben", 4), Member(kAda, u"Ada", 1), Member(kAnn, u"Ann", 1)});
        ConversationWindow* window = WindowOf(key);
        ASSERT_FALSE(window->IsVisible()) << "a new session's window waits hidden";
        // Old text that has to be gone afterwards, as opening empties the log.
        window->AppendChatLine(u"old");
        window->SetControlsEnabled();
        OpenChatSessionWindow(client, key);
        EXPECT_EQ(StateOf(key, kAda), 2);
        // The join goes to the other members in list order, Ann included although she has not
        // answered yet; Ada is no receiver of her own packet.
        EXPECT_EQ(SentStatuses(), (std::vector<SentStatus>{{6, kAda, 2, {kBen, kAnn}}})) << kind;
        EXPECT_TRUE(window->IsVisible());
        EXPECT_EQ(CUiManager::GetInstance().GetTopWindow(), window);
        EXPECT_EQ(window->Log(), u"");
        EXPECT_TRUE(window->AreControlsEnabled());
        EXPECT_EQ(window->IsInvitationEnabled(), kind == 1) << "a party chat's guests invite nobody";
        // Ann is still in state 1 and therefore not listed, though she was told of the join.
        EXPECT_EQ(window->MemberLines(), (std::vector<std::u16string>{u"Ada", u"Ben"}));
    }
}

TEST_F(GroupChatTest, ClosingASessionKeepsItsWindowWithTheTextOrClosesIt) {
    const ChatSessionKey kept{kBen, 1, 1, kBen, 0};
    const ChatSessionKey closed{kBen, 2, 2, kBen, 0};
    Open(kept, {Member(kAda, u"Ada", 2)});
    Open(closed, {Member(kAda, u"Ada", 2)});
    // Both windows are fetched before the close, because WindowOf reaches a window only through
    // its session.
    ConversationWindow* keptWindow = WindowOf(kept);
    ConversationWindow* closedWindow = WindowOf(closed);

    // A flag of 0 keeps the window and 1 closes it. Either way the window loses its session, so it
    // does not point to one that is gone. A kept window gets the given text as its last line and
    // has its controls switched off.
    EXPECT_EQ(CloseChatSession(client, kept, 0, u"bye"), 1);
    EXPECT_EQ(CloseChatSession(client, closed, 1), 1);
    EXPECT_EQ(client.Sessions().GetGroupCount(), 0);
    EXPECT_EQ(client.Sessions().GetPartyCount(), 0);
    EXPECT_EQ(keptWindow->Log(), u"bye\n");
    EXPECT_FALSE(keptWindow->AreControlsEnabled());
    EXPECT_EQ(keptWindow->Session(), nullptr);
    EXPECT_FALSE(keptWindow->IsClosed());
    EXPECT_TRUE(closedWindow->IsClosed());
    EXPECT_EQ(closedWindow->Session(), nullptr);
    EXPECT_EQ(client.Sessions().Windows(), (std::vector<ConversationView*>{keptWindow}))
        << "a closed window leaves the manager's list";
    EXPECT_TRUE(chat.sent.empty()) << "a local close tells nobody";
}

// The whole set.

TEST_F(GroupChatTest, ClosingEveryChatKeepingTheWindowsLeavesThemOpenWithTheDeletedTextLastAndControlsOff) {
    // Ben leads both chats, so Ada is a guest in each and closing has to send a leave, status 4,
    // rather than a deletion.
    const ChatSessionKey group{kBen, 1, 1, kBen, 0};
    const ChatSessionKey party{kBen, 2, 2, kBen, 0};
    Open(group, {Member(kBen, u"Ben", 4), Member(kAda, u"Ada", 2)});
    Open(party, {Member(kBen, u"Ben", 4), Member(kAda, u"Ada", 2)});
    ConversationWindow* windows[] = {WindowOf(group), WindowOf(party)};
    windows[0]->AppendChatLine(u"hello");

    // No client is passed, as this works on the one shared client. Earlier talk stays in the log,
    // and the deleted text for the chat's kind goes behind it.
    CloseAllChatSessions(0);
    EXPECT_EQ(client.OpenSessionCount(), 0);
    EXPECT_EQ(windows[0]->Log(), u"hello\n" + kGroupDeleted + u"\n");
    EXPECT_EQ(windows[1]->Log(), kPartyDeleted + u"\n");
    for (ConversationWindow* window : windows) {
        EXPECT_FALSE(window->IsClosed());
        EXPECT_FALSE(window->AreControlsEnabled());
        EXPECT_EQ(window->Session(), nullptr);
    }
    // One packet per session, each about Ada in state 3.
    EXPECT_EQ(SentStatuses().size(), 2u);
    for (const SentStatus& sent : SentStatuses()) EXPECT_EQ(sent, (SentStatus{4, kAda, 3, {kBen}}));
}

TEST_F(GroupChatTest, ClosingEveryChatWithItsWindowLeavesNoChatWindow) {
    Open({kBen, 1, 1, kBen, 0}, {Member(kBen, u"Ben", 4), Member(kAda, u"Ada", 2)});
    Open({kAda, 2, 2, kAda, 0}, {Member(kAda, u"Ada", 4)});
    // A window detached earlier is still the manager's.
    Open({kBen, 3, 1, kBen, 0}, {Member(kAda, u"Ada", 2)});
    // This leaves a window without a session, so the three windows counted below belong to only
    // two sessions. Closing every session alone would miss it.
    CloseChatSession(client, {kBen, 3, 1, kBen, 0}, 0);
    // A copy of the list, because closing empties the manager's own. The loop at the end relies on
    // closed windows still being there to be read.
    const std::vector<ConversationView*> windows = client.Sessions().Windows();
    ASSERT_EQ(windows.size(), 3u);

    CloseAllChatSessions(1);
    EXPECT_EQ(client.OpenSessionCount(), 0);
    EXPECT_TRUE(client.Sessions().Windows().empty());
    for (ConversationView* window : windows)
        EXPECT_TRUE(dynamic_cast<ConversationWindow*>(window)->IsClosed());
}

TEST_F(GroupChatTest, TheWholeSetDeletesALedPartyAndALoneGroupChatAndLeavesTheOthers) {
    struct Case {
        // Status 2 deletes a chat and 4 only leaves it. Ada deletes the party she leads and the
        // group chat in which she is alone; in the other two she leaves and Ben is told. The
        // packet for the lone group chat is about Ben, the leader in the key, although he is no
        // member, and it has no receivers.
        const char* what;
        ChatSessionKey key;
        std::vector<ChatMember> members;
        SentStatus sent;
    } cases[] = {
        {"a party the player leads",
         {kAda, 1, 2, kAda, 0},
         {Member(kAda, u"Ada", 4), Member(kBen, u"Ben", 2)},
         {2, kAda, 3, {kBen}}},
        {"a party another leads",
         {kBen, 1, 2, kBen, 0},
         {Member(kBen, u"Ben", 4), Member(kAda, u"Ada", 2)},
         {4, kAda, 3, {kBen}}},
        {"a group chat of one", {kBen, 1, 1, kBen, 0}, {Member(kAda, u"Ada", 2)}, {2, kBen, 3, {}}},
        {"a group chat of two",
         {kBen, 1, 1, kBen, 0},
         {Member(kBen, u"Ben", 4), Member(kAda, u"Ada", 2)},
         {4, kAda, 3, {kBen}}},
    };
    // Leaving every chat and closing every chat with its window must send the same packets. The
    // unary plus turns each lambda into a plain function pointer, which gives the list a single
    // element type.
    for (void (*whole)() : {+[] { LeaveAllChatSessions(); }, +[] { CloseAllChatSessions(1); }}) {
        for (const Case& c : cases) {
            chat.sent.clear();
            Open(c.key, c.members);
            whole();
            EXPECT_EQ(SentStatuses(), std::vector<SentStatus>{c.sent}) << c.what;
            // The last two cases share a key, so a session left open would bring its members into
            // the next case.
            client.Sessions().CloseAll();
        }
    }
}

// The receiver: Ada's session with Ben (the leader unless the case says otherwise) and Ann.

TEST_F(GroupChatTest, EachChatStatusChangesTheMembersWritesItsLineAndSendsWhatItMust) {
    const std::u16string annLeftParty = u"[Ann] がパーティチャットから退席しました";
    const std::u16string annLeftGroup = u"[Ann] がグループチャットから退席しました";
    const std::u16string annDeclined = u"[Ann] が招待を断りました";
    const std::u16string annJoinedParty = u"[Ann] がパーティチャットに参加しました";
    const std::u16string annJoinedGroup = u"[Ann] がグループチャットに参加しました";
    struct Case {
        const char* what;
        // The kind decides what ends a chat. A party chat ends by status 2 from its leader, not
        // from a guest, and also when the leader leaves with status 4. A group chat ends by status
        // 2 from an ordinary member, yet goes on when its opener leaves.
        std::uint32_t kind;
        // This state, held before the packet, picks the line for status 4: 1 gives the declined
        // text, 2 the left text and 3 none. State 4 is silent in a party chat but counts as
        // leaving in a group chat.
        std::int32_t annState;  // 0: Ann is not in the session
        // Status 3 adds or overwrites a member without a line. Status 5 sets a state and writes
        // the joined line for 1 to 2 but not for 2 to 3. Status 6 joins, and 7 and 9 take the
        // member out.
        std::uint32_t status;
        std::int32_t about;
        std::int32_t state;
        // Statuses 6, 7 and 9 change something only when the sender is the player they are about,
        // while 4 and 5 may be relayed by another member. Status 5 from Cid, who is not in the
        // session, changes nothing, and neither do the two packets sent in Ada's own name.
        std::int32_t sender;
        std::vector<std::u16string> lines;
        std::optional<std::int32_t> stateAfter;  // of the member the packet is about; none: not there
        bool ends = false;                       // session gone, window kept with its controls off
        // Status 9 in a party chat is the one case that makes the client send: it tells Ben that
        // Ann has left, as a status 4 about her in state 3. Ada and the removed Ann are no
        // receivers. In a group chat Ann is removed and nothing is sent.
        std::vector<SentStatus> sent = {};
        // With Ada as leader, a declined party invitation writes its line; under another leader
        // the same packet takes Ann out silently.
        std::int32_t leader = kBen;
        // A party leader who leaves from state 4 gives only the deleted line. From state 2 the
        // left line comes first, as for any participant, and the deleted line follows.
        std::int32_t leaderState = 4;
    } cases[] = {
        {"2 party from its leader", 2, 2, 2, kBen, 3, kBen, {kPartyDeleted}, std::nullopt, true},
        {"2 party from a guest", 2, 2, 2, kBen, 3, kAnn, {}, 4},
        {"2 group from a member", 1, 2, 2, kBen, 3, kAnn, {}, std::nullopt, true},
        {"3 adds a new member", 1, 2, 3, kCid, 1, kBen, {}, 1},
        {"3 overwrites a present one", 1, 2, 3, kAnn, 1, kBen, {}, 1},
        {"3 party adds a new member", 2, 2, 3, kCid, 1, kBen, {}, 1},
        {"4 of a member in state 3", 1, 3, 4, kAnn, 3, kAnn, {}, std::nullopt},
        {"4 party invited", 2, 1, 4, kAnn, 3, kAnn, {annDeclined}, std::nullopt},
        {"4 party taking part", 2, 2, 4, kAnn, 3, kAnn, {annLeftParty}, std::nullopt},
        {"4 party inviter", 2, 4, 4, kAnn, 3, kAnn, {}, std::nullopt},
        {"4 group invited", 1, 1, 4, kAnn, 3, kAnn, {annDeclined}, std::nullopt},
        {"4 group taking part", 1, 2, 4, kAnn, 3, kAnn, {annLeftGroup}, std::nullopt},
        {"4 group inviter", 1, 4, 4, kAnn, 3, kAnn, {annLeftGroup}, std::nullopt},
        {"4 relayed about another", 1, 2, 4, kAnn, 3, kBen, {annLeftGroup}, std::nullopt},
        {"4 party leader in state 4", 2, 2, 4, kBen, 3, kBen, {kPartyDeleted}, std::nullopt, true},
        {"4 party leader in state 2",
         2,
         2,
         4,
         kBen,
         3,
         kBen,
         {u"[Ben] がパーティチャットから退席しました", kPartyDeleted},
         std::nullopt,
         true,
         {},
         kBen,
         2},
        {"4 group opener",
         1,
         2,
         4,
         kBen,
         3,
         kBen,
         {u"[Ben] がグループチャットから退席しました"},
         std::nullopt,
         false,
         {},
         kBen,
         2},
        {"4 of a stranger", 1, 2, 4, kCid, 3, kBen, {}, std::nullopt},
        {"5 group 1 to 2", 1, 1, 5, kAnn, 2, kBen, {annJoinedGroup}, 2},
        {"5 party 1 to 2", 2, 1, 5, kAnn, 2, kAnn, {annJoinedParty}, 2},
        {"5 2 to 3", 1, 2, 5, kAnn, 3, kAnn, {}, 3},
        {"5 from a stranger", 1, 1, 5, kAnn, 2, kCid, {}, 1},
        {"6 joined", 2, 1, 6, kAnn, 2, kAnn, {annJoinedParty}, 2},
        {"6 group joined", 1, 1, 6, kAnn, 2, kAnn, {annJoinedGroup}, 2},
        {"6 about another than its sender", 1, 1, 6, kAnn, 2, kBen, {}, 1},
        {"7 party led by another", 2, 1, 7, kAnn, 3, kAnn, {}, std::nullopt},
        {"7 party the player leads", 2, 1, 7, kAnn, 3, kAnn, {annDeclined}, std::nullopt, false, {}, kAda},
        {"7 group", 1, 1, 7, kAnn, 3, kAnn, {annDeclined}, std::nullopt},
        {"7 about another than its sender", 1, 1, 7, kAnn, 3, kBen, {}, 1},
        {"9 party taking part",
         2,
         2,
         9,
         kAnn,
         5,
         kAnn,
         {annLeftParty},
         std::nullopt,
         false,
         {{4, kAnn, 3, {kBen}}}},
        {"9 party invited",
         2,
         1,
         9,
         kAnn,
         5,
         kAnn,
         {annDeclined},
         std::nullopt,
         false,
         {{4, kAnn, 3, {kBen}}}},
        {"9 group invited", 1, 1, 9, kAnn, 5, kAnn, {}, std::nullopt},
        {"9 group inviter", 1, 4, 9, kAnn, 5, kAnn, {annLeftGroup}, std::nullopt},
        {"9 about another than its sender", 2, 2, 9, kAnn, 5, kBen, {}, 2},
        {"8 is not a chat status", 1, 2, 8, kAnn, 3, kAnn, {}, 2},
        {"9 in the own player's name", 2, 2, 9, kAda, 5, kAda, {}, 2},
        {"2 party in the own leader's name", 2, 2, 2, kAda, 3, kAda, {}, 2, false, {}, kAda},
    };
    std::uint32_t time = 1;
    for (const Case& c : cases) {
        chat.sent.clear();
        // The first word stays Ben's id even where Ada leads; the fourth word is the one that
        // names the leader.
        const ChatSessionKey key{kBen, time++, c.kind, static_cast<std::uint32_t>(c.leader), 0};
        std::vector<ChatMember> members = {Member(kAda, u"Ada", 2), Member(kBen, u"Ben", c.leaderState)};
        if (c.annState) members.push_back(Member(kAnn, u"Ann", c.annState));
        ChatSession* session = Open(key, members);
        // Session and window are fetched before the packet, since neither can be found by key once
        // it has ended the chat. For an ended chat the checks expect null and leave the old
        // session pointer alone.
        ConversationWindow* window = WindowOf(key);

        // Packets about Ben carry the name "Ann" too, yet the expected lines say [Ben]: the text
        // takes its name from the session's member, not from the packet.
        Dispatch(6, GroupUserBytes(c.status, Words(key), static_cast<std::uint32_t>(c.about),
                                   static_cast<std::uint32_t>(c.state), c.about == kCid ? u"Cid" : u"Ann",
                                   static_cast<std::uint32_t>(c.sender)));
        EXPECT_EQ(window->Log(), LogOf(c.lines)) << c.what;
        EXPECT_EQ(SentStatuses(), c.sent) << c.what;
        EXPECT_EQ(client.Sessions().Find(key) == nullptr, c.ends) << c.what;
        EXPECT_EQ(window->AreControlsEnabled(), !c.ends) << c.what;
        EXPECT_FALSE(window->IsClosed()) << c.what;
        EXPECT_EQ(window->Session(), c.ends ? nullptr : session) << c.what;
        if (!c.ends) {
            EXPECT_EQ(StateOf(key, c.about), c.stateAfter) << c.what;
        }
        client.Sessions().CloseAll();
    }
}

TEST_F(GroupChatTest, AJoinAfterAStateChangeShowsTheJoinedLineAgainAndTheListFollows) {
    const ChatSessionKey key{kAda, 1, 1, kAda, 0};
    Open(key, {Member(kAda, u"Ada", 4), Member(kAnn, u"Ann", 1)});
    ConversationWindow* window = WindowOf(key);
    // Ann goes from 1 to 2 here, which writes the first line. The same packet again finds her in 2
    // and stays silent, while status 6 writes its line although she is in 2 already. All three
    // carry an empty name, and hers stays in the list.
    Dispatch(6, GroupUserBytes(5, Words(key), kAnn, 2, u"", kAnn));
    EXPECT_EQ(window->MemberLines(), (std::vector<std::u16string>{u"Ada", u"Ann"}));
    EXPECT_EQ(window->ParticipantText(), u"2 participants");
    Dispatch(6, GroupUserBytes(5, Words(key), kAnn, 2, u"", kAnn));
    Dispatch(6, GroupUserBytes(6, Words(key), kAnn, 2, u"", kAnn));
    EXPECT_EQ(window->Log(),
              LogOf({u"[Ann] がグループチャットに参加しました", u"[Ann] がグループチャットに参加しました"}))
        << "once for 1 to 2, again for the join";
}

TEST_F(GroupChatTest, APacketForAnUnknownChatGetsTheAbsenceReplyButAnAbsenceReplyDoesNot) {
    // The key of a party chat that Ada's client has not opened.
    const GroupKeyWords unknown{kBen, 77, 2, kBen, 0};
    Dispatch(6, GroupUserBytes(5, unknown, kAnn, 2, u"", kAnn));
    ASSERT_EQ(chat.sent.size(), 1u);
    // The absence reply is a status 9 about the replying player herself, in state 5.
    EXPECT_EQ(SentStatuses(), (std::vector<SentStatus>{{9, kAda, 5, {kAnn}}})) << "to the offset-96 sender";
    // The key starts at 4, so its second word, the time, stands at 8.
    EXPECT_EQ(WordAt(chat.sent[0].payload, 4 + 4), 77u) << "with the packet's key";
    // From here on an empty record has to speak for one packet at a time, so the reply checked
    // above is cleared away.
    chat.sent.clear();
    Dispatch(6, GroupUserBytes(9, unknown, kAnn, 5, u"", kAnn));
    EXPECT_TRUE(chat.sent.empty()) << "two clients without the chat would answer each other for ever";
    Dispatch(7, GroupUserBytes(5, unknown, kAnn, 2, u"", kAnn));
    EXPECT_TRUE(chat.sent.empty()) << "code 7 shares the queue and is dropped";
    Dispatch(6, GroupUserBytes(5, unknown, kAnn, 2, u"", kAda));
    EXPECT_TRUE(chat.sent.empty()) << "no reply to a packet in the own player's name";
}

TEST_F(GroupChatTest, TheChatServersNoticeOfADroppedPartyLeaderEndsThePartyInItsWindow) {
    const ChatSessionKey key{kBen, 1, 2, kBen, 0};
    Open(key, {Member(kAda, u"Ada", 2), Member(kBen, u"Ben", 2)});
    ConversationWindow* window = WindowOf(key);
    // User code 8 uses the layout of code 6, but status and sender are 0 here; the key and the
    // player say what happened. The outcome matches a status 4 from a leader in state 2: the left
    // line, then the deleted line, and the session is gone.
    Dispatch(8, GroupUserBytes(0, Words(key), kBen, 0, u"", 0));
    EXPECT_EQ(window->Log(), LogOf({u"[Ben] がパーティチャットから退席しました", kPartyDeleted}));
    EXPECT_EQ(client.Sessions().Find(key), nullptr);
    EXPECT_FALSE(window->AreControlsEnabled());
    EXPECT_TRUE(chat.sent.empty());
}

// Requests: Ben (9) invites Ada (7) into Ben's chat with Ann (8) invited as well.

std::vector<GroupRecord> BensMembers() { return {{kBen, 4, u"Ben"}, {kAda, 1, u"Ada"}, {kAnn, 1, u"Ann"}}; }

TEST_F(GroupChatTest, ANewGroupChatIsJoinedAtOnceAndItsWindowShown) {
    const ChatSessionKey key{kBen, 5, 1, kBen, 0};
    // For a group chat the request alone is enough and nobody is asked: Ada goes from 1 in the
    // records to 2, while Ann keeps her 1.
    Dispatch(5, GroupRequestBytes(Words(key), kAda, kBen, BensMembers()));
    ConversationWindow* window = WindowOf(key);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SentStatuses(), (std::vector<SentStatus>{{6, kAda, 2, {kBen, kAnn}}}));
    EXPECT_EQ(StateOf(key, kAda), 2);
    EXPECT_EQ(StateOf(key, kAnn), 1);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->MemberLines(), (std::vector<std::u16string>{u"Ada", u"Ben"}));
    EXPECT_TRUE(boxes.invitations.empty());

    // The same request again, with Cid and Ben in another state: only Cid is new, nothing opens.
    chat.sent.clear();
    // Opening a window empties its log, so this line would vanish if the second request opened the
    // window again.
    window->AppendChatLine(u"talk");
    // Members the session already has keep what it holds: Ben stays in state 4 under his old name
    // although this request says 2 and "Benny".
    Dispatch(5, GroupRequestBytes(Words(key), kAda, kBen, {{kBen, 2, u"Benny"}, {kCid, 1, u"Cid"}}));
    EXPECT_TRUE(chat.sent.empty());
    EXPECT_EQ(StateOf(key, kBen), 4);
    EXPECT_EQ(client.Sessions().Find(key)->FindMember(kBen)->Name(), u"Ben");
    EXPECT_EQ(StateOf(key, kCid), 1);
    EXPECT_EQ(window->Log(), u"talk\n") << "the window was not opened again";
    EXPECT_EQ(client.Sessions().GetGroupCount(), 1);
}

TEST_F(GroupChatTest, ANewPartyChatAsksThePlayerWithTheLeadersName) {
    const ChatSessionKey key{kBen, 5, 2, kBen, 0};
    Dispatch(5, GroupRequestBytes(Words(key), kAda, kBen, BensMembers()));
    ASSERT_EQ(boxes.invitations.size(), 1u);
    EXPECT_EQ(boxes.invitations[0].first, key);
    // The request gives inviter and leader only as ids, so the name for the question comes from
    // its member records.
    EXPECT_EQ(boxes.invitations[0].second, u"Ben");
    EXPECT_TRUE(chat.sent.empty());
    // The session and its window are made before the player answers, which is why the window can
    // be found here without having been shown.
    ASSERT_NE(WindowOf(key), nullptr);
    EXPECT_FALSE(WindowOf(key)->IsVisible()) << "hidden until the answer";
}

TEST_F(GroupChatTest, AnInvitationBeyondFourOfItsKindIsDeclinedWithTwoJournalLines) {
    struct Case {
        std::uint32_t kind;
        std::u16string limit, declined;
    } cases[] = {
        {2, u"これ以上パーティチャットを開くことが出来ません",
         u"[Ben] からのパーティチャットへの招待を断りました"},
        {1, u"これ以上グループチャットを開くことが出来ません",
         u"[Ben] からのグループチャットへの招待を断りました"},
    };
    for (const Case& c : cases) {
        // Four chats of Cid's use up the kind. Their member lists are empty, as only the number of
        // chats matters.
        for (std::uint32_t time = 1; time <= 4; ++time) Open({kCid, time, c.kind, kCid, 0}, {});
        chat.sent.clear();
        journal.lines.clear();
        const ChatSessionKey key{kBen, 5, c.kind, kBen, 0};
        Dispatch(5, GroupRequestBytes(Words(key), kAda, kBen, BensMembers()));
        EXPECT_TRUE(boxes.invitations.empty()) << "no question";
        // The decline is a status 7 about Ada in state 3, and it goes to Ann as well as to Ben,
        // who invited her.
        EXPECT_EQ(SentStatuses(), (std::vector<SentStatus>{{7, kAda, 3, {kBen, kAnn}}})) << c.kind;
        // The reason comes first and the declined invitation second; the comparison keeps that
        // order.
        EXPECT_EQ(journal.lines, (std::vector<std::pair<std::u16string, std::uint32_t>>{{c.limit, 0x80},
                                                                                        {c.declined, 0x80}}));
        EXPECT_EQ(client.Sessions().Find(key), nullptr);
        EXPECT_EQ(client.Sessions().Windows().size(), 4u) << "its window closed with it";
        // Both the sessions and their windows have to go, or the next kind would find 8 windows
        // instead of 4.
        client.Sessions().CloseAll();
        client.Sessions().CloseAllWindows();
    }
}

TEST_F(GroupChatTest, WithPartyChatSwitchedOffAnInvitationIsDeclinedSilently) {
    // The fixture has switched party chat on, so the test turns it off here; the destructor
    // discards the settings, and later tests do not inherit the 0.
    GetOptionSettings()->enablePartyChat = 0;
    const ChatSessionKey key{kBen, 5, 2, kBen, 0};
    Dispatch(5, GroupRequestBytes(Words(key), kAda, kBen, BensMembers()));
    // The same decline goes out as at the limit, so the inviter gets an answer, while the player
    // sees neither a question nor a journal line.
    EXPECT_EQ(SentStatuses(), (std::vector<SentStatus>{{7, kAda, 3, {kBen, kAnn}}}));
    EXPECT_TRUE(boxes.invitations.empty());
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(client.Sessions().GetPartyCount(), 0);
    EXPECT_TRUE(client.Sessions().Windows().empty());
}

TEST_F(GroupChatTest, ARequestWithoutItsInviterOrLeaderOrThatDoesNotFitLeavesNoSession) {
    struct Case {
        // The member that must be present depends on the kind. The group request names Cid (10) as
        // inviter and the party request has him as leader in its key, but the records hold only 9,
        // 7 and 8. That Ben, the party's inviter, is listed does not help.
        const char* what;
        Bytes request;
    } cases[] = {
        {"a group chat whose inviter is missing",
         GroupRequestBytes({kBen, 5, 1, kBen, 0}, kAda, kCid, BensMembers())},
        {"a party chat whose leader is missing",
         GroupRequestBytes({kCid, 5, 2, kCid, 0}, kAda, kBen, BensMembers())},
        {"a request cut inside its records",
         [] {
             Bytes bytes = GroupRequestBytes({kBen, 5, 1, kBen, 0}, kAda, kBen, BensMembers());
             // Ann's record, the last one, says 20 bytes and has 17 left. Ben's and Ada's records
             // before it are whole, yet the request is dropped with them.
             bytes.resize(bytes.size() - 3);
             return bytes;
         }()},
        {"a kind that is no chat", GroupRequestBytes({kBen, 5, 3, kBen, 0}, kAda, kBen, BensMembers())},
    };
    for (const Case& c : cases) {
        Dispatch(5, c.request);
        EXPECT_EQ(client.OpenSessionCount(), 0) << c.what;
        EXPECT_TRUE(client.Sessions().Windows().empty()) << c.what;
        // Not even a decline goes back: such a request is dropped without an answer.
        EXPECT_TRUE(chat.sent.empty()) << c.what;
        EXPECT_TRUE(boxes.invitations.empty()) << c.what;
    }
}

}  // namespace

/*
 * These tests cover what the communication client sends: prepared chat text, session lines, group
 * status changes, invitations, presence notices and the goodbye at task end. The fixture attaches
 * a recording chat client that is already logged in, and the tests read the packets back from its
 * sent list by byte offset. Several of them also check the local state that a send changes, since
 * it changes even when the send fails. The last test works on the process-wide client and has to
 * clean it up afterwards.
 */
#include "client/comms/CommunicationClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "client/comms/ChatText.h"
#include "client/comms/CommunicationTask.h"
#include "client/comms/tests/RecordedCmsClient.h"
#include "client/core/ChatCommandPort.h"
#include "tests/support/Bytes.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ScopedPort.h"

namespace {

using testsupport::Bytes;

// The player id and the user id differ, so a packet that mixes them up fails the notice test.
constexpr std::int32_t kOwnId = 7;
constexpr std::uint32_t kOwnUser = 70;

// The registry's side of the chat text: the words of each command run, and "<me>" expanded.
class RecordedCommands final : public ChatCommandPort {
  public:
    void RunTokens(std::vector<std::u16string>& words) override { runs.push_back(words); }
    std::u16string ExpandPlaceholders(std::u16string_view text, char16_t opener, char16_t closer) override {
        std::u16string out(text);
        // With '<' and '>' this builds "<me>". The loop searches from the start after each
        // replacement and ends because "Ada" contains no placeholder.
        const std::u16string word = std::u16string(1, opener) + u"me" + closer;
        for (std::size_t at = out.find(word); at != std::u16string::npos; at = out.find(word))
            out.replace(at, word.size(), u"Ada");
        return out;
    }
    std::vector<std::vector<std::u16string>> runs;
};

// Reads a little-endian word. The at() calls throw when the payload is too short, so the test
// fails instead of reading past the end.
std::uint32_t WordAt(const Bytes& bytes, std::size_t offset) {
    return std::uint32_t{bytes.at(offset)} | std::uint32_t{bytes.at(offset + 1)} << 8 |
           std::uint32_t{bytes.at(offset + 2)} << 16 | std::uint32_t{bytes.at(offset + 3)} << 24;
}

// The text of a group chat line: UTF-16 units from offset 36 to the terminator.
std::u16string GroupChatText(const Bytes& payload) {
    std::u16string text;
    // Testing at + 1 keeps a lone last byte from being read as half a unit. Without a terminator
    // the text runs to the end of the payload.
    for (std::size_t at = 36; at + 1 < payload.size(); at += 2) {
        const auto unit = static_cast<char16_t>(payload[at] | payload[at + 1] << 8);
        if (unit == 0) break;
        text += unit;
    }
    return text;
}

ChatMember Member(std::int32_t playerId, std::u16string_view name, std::int32_t state) {
    ChatMember member;
    member.SetPlayerId(playerId);
    member.SetName(name);
    member.SetState(state);
    return member;
}

struct CommunicationClientTest : ::testing::Test {
    CommunicationClientTest() {
        client.AttachChatClient(&chat);
        chat.LogIn(kOwnId);
        // Clears whatever the login sent, so sent[0] in a test is that test's first packet.
        chat.sent.clear();
        client.SetOwnMember(Member(kOwnId, u"Ada", 2));
        MemberEntry own;
        own.data.userId = kOwnUser;
        own.data.playerId = kOwnId;
        // The notice test relies on this 3: it differs from both presence values, 1 and 0, so a
        // notice that overwrote the entry would show.
        own.data.status = 3;
        own.data.name = chatbytes::Terminated<kChatNameUnits>(u"Ada");
        own.condition = 1;
        client.SetOwnFriendData(own);
    }
    // The order of these members matters. The port takes the address of commands and the client
    // that of chat, so each is declared after what it points to, and is destroyed before it.
    RecordedCommands commands;
    ScopedPort<ChatCommandPort> installed{&commands};
    RecordedCmsClient chat;
    CommunicationClient client;
    testsupport::OutputCapture output;
};

TEST_F(CommunicationClientTest, PrepareChatTextRunsCommandsWithTheChannelWordAndCutsTextTo255) {
    const std::u16string longLine(300, u'x');
    const std::u16string exact(255, u'y');
    struct Case {
        const char16_t* text;
        bool commands;
        bool placeholders;
        std::int32_t channel;
        std::optional<std::u16string> sent;  // none: nothing to send
        std::vector<std::vector<std::u16string>> runs;
    };
    // A line starting with a slash runs as a command and leaves nothing to send, unless commands
    // are off, when it goes out as plain text. For /alliance the channel number is put in as the
    // second word with channels 0 and 4, but not with 5, and /bank gets none even with channel 0.
    // Plain text is cut to 255 units, line breaks become underscores, and <me> is expanded only
    // when placeholders are on.
    const Case cases[] = {
        {u"/bank", true, true, 0, std::nullopt, {{u"/bank"}}},
        {u"/alliance hello there", true, true, 0, std::nullopt, {{u"/alliance", u"0", u"hello", u"there"}}},
        {u"/alliance hello there", true, true, 4, std::nullopt, {{u"/alliance", u"4", u"hello", u"there"}}},
        {u"/alliance hello there", true, true, 5, std::nullopt, {{u"/alliance", u"hello", u"there"}}},
        {u"/alliance hello", false, true, 5, u"/alliance hello", {}},
        {longLine.c_str(), true, false, 0, std::u16string(255, u'x'), {}},
        {exact.c_str(), true, false, 0, exact, {}},
        {u"one\ntwo\n", true, false, 0, u"one_two_", {}},
        {u"hi <me>", true, true, 0, u"hi Ada", {}},
        {u"hi <me>", true, false, 0, u"hi <me>", {}},
        {u"", true, true, 0, std::nullopt, {}},
        {nullptr, true, true, 0, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // The port is shared by all rows, so the runs of the row before must go first.
        commands.runs.clear();
        // Starting from a filled string shows that the text is replaced and not appended to.
        std::u16string out = u"untouched";
        const bool send = PrepareChatText(c.text, c.commands, c.placeholders, out, c.channel);
        // The text may be null, which can't be turned into a string, and the long rows are
        // shortened to 24 units for the failure message.
        const std::u16string shown = c.text ? std::u16string(c.text).substr(0, 24) : u"(null)";
        EXPECT_EQ(send, c.sent.has_value()) << std::string(shown.begin(), shown.end());
        // The output is compared only when there is something to send. What it holds otherwise is
        // left open.
        if (c.sent) {
            EXPECT_EQ(out, *c.sent) << std::string(shown.begin(), shown.end());
        }
        EXPECT_EQ(commands.runs, c.runs) << std::string(shown.begin(), shown.end());
    }
}

TEST_F(CommunicationClientTest, ASessionLineKeeps255CharactersWholeAndCutsLongerOnesTo254) {
    ChatSession session(ChatSessionKey{1, 2, 1, 4, 0});
    session.AddMember(Member(kOwnId, u"Ada", 2));
    struct Case {
        std::u16string text;
        std::u16string sent;
    };
    // The cut is not at the limit itself: 255 characters pass whole, but 256 come out as 254, so
    // one character too many costs two.
    const Case cases[] = {
        {std::u16string(300, u'x'), std::u16string(254, u'x')},
        {std::u16string(256, u'x'), std::u16string(254, u'x')},
        {std::u16string(255, u'y'), std::u16string(255, u'y')},
        {u"a\nb", u"a_b"},
    };
    for (const Case& c : cases) {
        chat.sent.clear();
        client.SendSessionText(session, c.text);
        ASSERT_EQ(chat.sent.size(), 1u);
        EXPECT_EQ(chat.sent[0].userCode, 3u);
        EXPECT_EQ(GroupChatText(chat.sent[0].payload), c.sent) << c.text.size();
    }
}

TEST_F(CommunicationClientTest, GroupSendersNeedTheOwnMemberInTheSessionAndSetItsStateFirst) {
    // The own player, 7, is not a member here, so a sender has to give up before it touches the
    // session or the connection.
    ChatSession without(ChatSessionKey{1, 2, 1, 4, 0});
    without.AddMember(Member(8, u"Bo", 1));
    EXPECT_EQ(client.SendGroupStatus6(without), -1);
    EXPECT_TRUE(chat.sent.empty()) << "no own member: nothing is sent";
    EXPECT_EQ(without.FindMember(8)->GetState(), 1) << "and no member's state changes";

    ChatSession with(ChatSessionKey{1, 2, 1, 4, 0});
    with.AddMember(Member(kOwnId, u"Ada", 1));
    with.AddMember(Member(8, u"Bo", 1));
    struct Case {
        const char* name;
        // A member pointer lets one loop run all three senders. They take the session as const,
        // yet the state of the own member inside it changes.
        std::int32_t (CommunicationClient::*send)(const ChatSession&);
        std::int32_t ownState;
    };
    const Case cases[] = {
        {"status 6 (join)", &CommunicationClient::SendGroupStatus6, 2},
        {"status 7 (decline)", &CommunicationClient::SendGroupStatus7, 3},
        {"status 4 (leave)", &CommunicationClient::SendGroupStatus4, 3},
    };
    for (const Case& c : cases) {
        chat.sent.clear();
        // Each row starts again from state 1. Otherwise the leave row, which expects 3, would pass
        // on the 3 left behind by the decline row.
        with.FindMember(kOwnId)->SetState(1);
        (client.*c.send)(with);
        EXPECT_EQ(with.FindMember(kOwnId)->GetState(), c.ownState) << c.name;
        EXPECT_EQ(chat.sent.size(), 1u) << c.name;
    }
}

TEST_F(CommunicationClientTest, AnInvitationMakesTheOwnMemberTheInviterEvenWhenTheSendFails) {
    ChatSession session(ChatSessionKey{1, 2, 1, 4, 0});
    session.AddMember(Member(kOwnId, u"Ada", 2));
    session.AddMember(Member(8, u"Bo", 1));
    // Makes the recording client report a failed send. The own member still ends in state 4, so
    // the state is set whatever the send returns and is not rolled back.
    chat.sendResult = -1;
    EXPECT_EQ(client.InviteToGroupChat(session, Member(8, u"Bo", 1)), -1);
    EXPECT_EQ(session.FindMember(kOwnId)->GetState(), 4);
}

TEST_F(CommunicationClientTest, NoticesCarryThePresenceWhileTheOwnFriendEntryKeepsStatus3) {
    struct Case {
        std::int32_t (CommunicationClient::*send)(const std::vector<std::int32_t>&);
        std::uint32_t presence;
    };
    for (const Case& c : {Case{&CommunicationClient::SendOnlineNotice, 1},
                          Case{&CommunicationClient::SendOfflineNotice, 0}}) {
        chat.sent.clear();
        (client.*c.send)({8, 9});
        ASSERT_EQ(chat.sent.size(), 1u);
        // The notice holds the user id at offset 4, the player id at 8 and the presence at 12.
        const Bytes& notice = chat.sent[0].payload;
        EXPECT_EQ(chat.sent[0].userCode, 14u);
        EXPECT_EQ(WordAt(notice, 4), kOwnUser);
        EXPECT_EQ(WordAt(notice, 8), static_cast<std::uint32_t>(kOwnId));
        EXPECT_EQ(WordAt(notice, 12), c.presence);
        // The presence goes only into the packet. Writing it to the own entry would lose status 3
        // after the first notice.
        EXPECT_EQ(client.OwnFriendEntry().data.status, 3u);
        EXPECT_EQ(chat.ownFriend.status, 3u) << "the chat client's own block is not the notice's copy";
    }
}

TEST_F(CommunicationClientTest, ResetLeavesTheSessionsAndTheOwnFriendEntry) {
    client.Sessions().GetOrCreate(ChatSessionKey{1, 2, 1, 4, 0});
    MemberEntry friendEntry;
    friendEntry.data.playerId = 8;
    client.FriendGroups().AddMember(friendEntry);
    // Reset clears the own player id and the friend list, but the open session and the own friend
    // entry have to survive it.
    client.Reset();
    EXPECT_EQ(client.GetOwnPlayerId(), ChatMember::kNoPlayer);
    EXPECT_EQ(chat.spare, -1);
    std::vector<MemberEntry> friends;
    client.FriendGroups().CopyMembers(0, friends);
    EXPECT_TRUE(friends.empty());
    EXPECT_EQ(client.Sessions().GetGroupCount(), 1);
    EXPECT_EQ(client.OwnFriendEntry().data.playerId, static_cast<std::uint32_t>(kOwnId));
    EXPECT_EQ(client.OwnFriendEntry().data.status, 3u);
}

TEST_F(CommunicationClientTest, TheTaskEndTellsMutualFriendsThenLeavesEveryChatThenDisconnects) {
    // The task end works on the process-wide client and not on the fixture's, so the chat client
    // and the own member are set up again here.
    GetCommunicationClient().AttachChatClient(&chat);
    GetCommunicationClient().SetOwnMember(Member(kOwnId, u"Ada", 2));
    // This adds player 11 with status 3 and player 9 with status 1. Only status 3 counts as
    // mutual, so the offline notice must list one friend.
    for (const std::uint32_t status : {3u, 1u}) {
        MemberEntry entry;
        entry.data.playerId = 8 + status;
        entry.data.status = status;
        GetCommunicationClient().FriendGroups().AddMember(entry);
    }
    ChatSession* group = GetCommunicationClient().Sessions().GetOrCreate(ChatSessionKey{9, 1, 1, 9, 0});
    group->AddMember(Member(kOwnId, u"Ada", 2));
    group->AddMember(Member(8, u"Bo", 2));
    // The party's key carries the own id where the group's carries 9, which makes the own player
    // its leader. That is why the party is deleted while the group is just left.
    ChatSession* party =
        GetCommunicationClient().Sessions().GetOrCreate(ChatSessionKey{kOwnId, 1, 2, kOwnId, 0});
    party->AddMember(Member(kOwnId, u"Ada", 2));
    party->AddMember(Member(8, u"Bo", 2));
    CommunicationTaskEnd(nullptr);
    std::vector<std::uint32_t> codes;
    for (const auto& sent : chat.sent) codes.push_back(sent.userCode);
    // Stops the test here when too few packets were sent, because the lines below index the first
    // three.
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[0], 14u) << "the offline notice";
    EXPECT_EQ(WordAt(chat.sent[0].payload, 12), 0u);
    EXPECT_EQ(WordAt(chat.sent[0].payload, 80), 1u) << "to the one mutual friend";
    EXPECT_EQ(codes[1], 6u);
    EXPECT_EQ(codes[2], 6u);
    // The two packets are sorted because the test doesn't fix which chat is left first.
    std::vector<std::uint32_t> statuses = {WordAt(chat.sent[1].payload, 0), WordAt(chat.sent[2].payload, 0)};
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, (std::vector<std::uint32_t>{2, 4})) << "the led party deleted, the group left";
    EXPECT_EQ(chat.GetChatState(), cmsClient::CHAT_LOGGED_OUT) << "then the Disconnect";
    EXPECT_EQ(GetCommunicationClient().Sessions().GetGroupCount(), 0);
    EXPECT_EQ(GetCommunicationClient().Sessions().GetPartyCount(), 0);
    // The process-wide client outlives this test, so its friends are removed, and it is detached
    // from chat, which is destroyed with the fixture.
    GetCommunicationClient().FriendGroups().Reset();
    GetCommunicationClient().AttachChatClient(nullptr);
}

}  // namespace

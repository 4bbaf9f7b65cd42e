/*
 * Follows chat lines from their arrival to the place where they are shown. Team lines go to the
 * team log and may start a HUD notice, group and party packets go to conversation windows, and
 * server messages go to the windows port; recording ports installed by the fixture catch what has
 * no window of its own here. Payloads are built by the sending class or by hand and reach the code
 * either directly as a packet view or through the chat queue, which needs two runs of the watcher.
 * The reader of group lines is also tested alone with short and unterminated payloads.
 */
#include "client/comms/ChatLines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "client/comms/CommunicationTask.h"
#include "client/comms/GroupChatLine.h"
#include "client/comms/ServerMessages.h"
#include "client/comms/cmsPackets.h"
#include "client/comms/tests/GroupChatFixture.h"
#include "client/core/TeamWindowsPort.h"
#include "client/hud/HudAnimMessage.h"
#include "client/hud/WordFilter.h"
#include "client/session/CommsServerConnection.h"
#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvLibrary.h"

namespace {

using namespace grouptest;
using testsupport::B;
using testsupport::Concat;
using testsupport::Repeat;

constexpr std::int32_t kTeamLog = 295;
// Serves both as the id of the animation set registered by the fixture and as the message id that
// NoticesShown() looks for in the HUD's slots.
constexpr std::int32_t kTeamNotice = 5125;

// The journal, the windows 295 may be and the server messages shown.
class RecordedWindows final : public WindowsPort {
  public:
    bool HasWindow(std::int32_t id) const override { return id == kTeamLog && teamLog != Absent; }
    bool IsWindowShown(std::int32_t id) const override { return id == kTeamLog && teamLog == Shown; }
    void PostJournalMessage(const std::u16string& text, std::uint32_t kind) override {
        lines.emplace_back(text, kind);
    }
    void ShowServerMessage(const std::u16string& text) override { serverMessages.push_back(text); }

    // Hidden means that window 295 exists but is not shown: HasWindow() is then true and
    // IsWindowShown() false. Absent makes both false and Shown makes both true.
    enum State { Absent, Hidden, Shown } teamLog = Absent;
    std::vector<std::pair<std::u16string, std::uint32_t>> lines;
    std::vector<std::u16string> serverMessages;
};

class RecordedTeamLog final : public TeamWindowsPort {
  public:
    void PostTeamLogMessage(const std::u16string& text) override { lines.push_back(text); }
    std::vector<std::u16string> lines;
};

// The own team of Ada with Bo (9) and an entry of player 10 without a name; the chat word list holds
// "darn"; the HUD's notice and its banner are sets of the animation library.
struct ChatLinesTest : GroupChatTest {
    ChatLinesTest() {
        WindowsPort::Install(&windows);
        TeamWindowsPort::Install(&teamLog);
        KQ_TeamInfo& team = GetCommsServerConnection().ownTeamInfo;
        team.MemberList.List.resize(3);
        team.MemberList.List[0].PlayerID = kAda;
        team.MemberList.List[0].PlayerName = u"Ada";
        team.MemberList.List[1].PlayerID = kBen;
        team.MemberList.List[1].PlayerName = u"Bo";
        team.MemberList.List[2].PlayerID = kCid;
        WordFilter::GetInstance().GetList(WordFilter::Chat).AddEntry(u"darn");
        for (std::uint32_t id : {4103u, static_cast<std::uint32_t>(kTeamNotice)}) {
            auto set = std::make_unique<CBrvAnimationSet>();
            set->SetEndTime(100.0f);
            CBrvLibrary::GetInstance().Register(id, std::move(set));
        }
        HudAnimMessage::GetInstance().StopAll();
    }
    ~ChatLinesTest() override {
        GetCommsServerConnection().ownTeamInfo = KQ_TeamInfo{};
        WordFilter::GetInstance().GetList(WordFilter::Chat).Clear();
        HudAnimMessage::DestroyInstance();
        CBrvLibrary::DestroyInstance();
        // The installed port is a member of this fixture, so the earlier one goes back before that
        // member is destroyed and the pointer would dangle.
        TeamWindowsPort::Install(savedTeam);
    }

    static std::int32_t NoticesShown() {
        std::int32_t shown = 0;
        // Each comparison adds 0 or 1, so a notice started twice in two slots would count as 2,
        // while other messages do not count.
        for (std::int32_t i = 0; i < HudAnimMessage::kSlotCount; ++i)
            shown += HudAnimMessage::GetInstance().Slot(i).messageId == kTeamNotice;
        return shown;
    }
    // A chat-queue packet as the chat watcher pops it.
    static ChatPacketView View(const Bytes& payload) {
        ChatPacketView view;
        // The size is cut together with the data, so a payload longer than the view loses its tail
        // and the size never claims more than was copied.
        view.size =
            static_cast<std::int32_t>(std::min<std::size_t>(payload.size(), ChatPacketView::kDataRoom));
        std::copy_n(payload.begin(), view.size, view.data.begin());
        return view;
    }
    static Bytes GroupLine(const ChatSessionKey& key, std::int32_t sender, std::u16string_view text) {
        cmsGroupChat packet(key, sender, text);
        // The recipient is appended behind the text, and the bytes are copied out because
        // GetData() points into the local packet.
        packet.AddPlayer(kAda);
        return Bytes(packet.GetData(), packet.GetData() + packet.GetDataSize());
    }
    std::u16string WindowText(const ChatSessionKey& key) {
        ConversationWindow* window = WindowOf(key);
        // A missing window gives a text of its own, so it cannot pass for an open window whose log
        // is still empty.
        return window ? window->Log() : u"<no window>";
    }

    RecordedWindows windows;
    RecordedTeamLog teamLog;
    TeamWindowsPort* savedTeam = &TeamWindowsPort::Get();
};

TEST_F(ChatLinesTest, ATeamLineShowsOnlyForANamedMemberAndTheHudTellsOfItOnlyWhileTheLogIsHidden) {
    struct Case {
        std::uint32_t sender;
        RecordedWindows::State log;
        std::vector<std::u16string> posted;
        std::int32_t notices;
    };
    // Ann is not in the team and player 10 has no name there, so neither line is posted. Bo's line
    // is posted whatever the state of the log, but the notice starts only when the window exists
    // and is hidden.
    const std::vector<Case> cases = {
        {kAnn, RecordedWindows::Hidden, {}, 0},
        {static_cast<std::uint32_t>(kCid), RecordedWindows::Hidden, {}, 0},
        {kBen, RecordedWindows::Shown, {u"[Bo]\n\u3000hi ****"}, 0},
        {kBen, RecordedWindows::Absent, {u"[Bo]\n\u3000hi ****"}, 0},
        {kBen, RecordedWindows::Hidden, {u"[Bo]\n\u3000hi ****"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sender " << c.sender << ", log state " << c.log);
        teamLog.lines.clear();
        HudAnimMessage::GetInstance().StopAll();
        windows.teamLog = c.log;
        ShowTeamChatLine(c.sender, u"hi darn");
        EXPECT_EQ(teamLog.lines, c.posted);
        EXPECT_EQ(NoticesShown(), c.notices);
    }
    // This relies on the last case above, which leaves the log hidden and one notice showing.
    ShowTeamChatLine(kBen, u"again");
    EXPECT_EQ(NoticesShown(), 1) << "not started again while it shows";
}

TEST_F(ChatLinesTest, GroupAndPartyLinesShowAlikeInTheirWindowsFilteredAndOnlyFromMembers) {
    const ChatSessionKey party{kBen, 5, 1, kBen, 0};
    const ChatSessionKey group{kAnn, 6, 2, kAnn, 0};
    for (const ChatSessionKey& key : {party, group}) {
        Open(key, {Member(kAda, u"Ada", 2), Member(kAnn, u"Ann", 2), Member(kBen, u"Bo", 2)});
        OpenChatSessionWindow(client, key);
    }
    // Forgets whatever opening the two sessions sent, so that the check at the end sees only what
    // the three lines caused.
    chat.sent.clear();
    ShowGroupChatPacket(View(GroupLine(party, kBen, u"well darn it")));
    ShowGroupChatPacket(View(GroupLine(group, kBen, u"well darn it")));
    // The session is held but player 10 is not in it, so the line is dropped without a status
    // going back to its sender.
    ShowGroupChatPacket(View(GroupLine(group, kCid, u"not a member")));
    EXPECT_EQ(WindowText(party), u"[Bo]\n\u3000well **** it\n");
    EXPECT_EQ(WindowText(group), WindowText(party)) << "one format for both kinds";
    EXPECT_TRUE(SentStatuses().empty()) << "the sessions are held here";
}

TEST_F(ChatLinesTest, ALineOfASessionNotHeldHereTellsItsSenderWithStatusNine) {
    const ChatSessionKey unknown{kAnn, 8, 2, kAnn, 0};
    // No session was opened for this key. The answer goes to the sender alone, and the line does
    // not open a window.
    ShowGroupChatPacket(View(GroupLine(unknown, kAnn, u"anyone?")));
    const std::vector<SentStatus> sent = SentStatuses();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].chatStatus, 9u);
    EXPECT_EQ(sent[0].receivers, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(kAnn)}));
    EXPECT_EQ(WindowOf(unknown), nullptr);
}

TEST_F(ChatLinesTest, AHandWrittenGroupLineReadsAsItsLayoutSays) {
    // Status 3, key (8, 2, 2, 8, 0), sender 9, 8 text bytes, one recipient, "Hi" and padding, recipient 7.
    const Bytes payload = B({3, 0, 0, 0, 8, 0, 0, 0, 2, 0, 0, 0, 2,   0, 0,   0, 8, 0, 0, 0, 0, 0, 0, 0,
                             9, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0, 'H', 0, 'i', 0, 0, 0, 0, 0, 7, 0, 0, 0});
    // The nine words before the text take 36 bytes. "Hi" and its terminator are 6 bytes, padded to
    // 8 so that the recipient starts on a whole word, which makes 48 bytes in all.
    const std::optional<GroupChatLine> line = ReadGroupChatLine(payload.data(), payload.size());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->key, (ChatSessionKey{8, 2, 2, 8, 0}));
    EXPECT_EQ(line->senderId, kBen);
    EXPECT_EQ(line->text, u"Hi");
    const Bytes written = GroupLine({8, 2, 2, 8, 0}, kBen, u"Hi");
    EXPECT_EQ(written, payload) << "our writer lays it out the same";
}

TEST_F(ChatLinesTest, TheGroupLineReaderStaysInsideTheCopyAndCutsTheTextAt255) {
    // The word for the text's byte count stays zero here, and text is still read below: the reader
    // goes by the terminator, the payload's end and the limit of 255.
    const Bytes header = Concat({B({3, 0, 0, 0}), Repeat(0, 32)});
    const Bytes unterminated = Concat({header, Repeat('a', 1200 - header.size())});
    struct Case {
        const char* name;
        Bytes payload;
        std::optional<std::size_t> textLength;
    };
    // 35 bytes are one short of the 36 before the text, so there is no line at all. From 36 on
    // there is one, if only with an empty text; 300 bytes of text give 150 units, and a lone byte
    // gives none.
    const std::vector<Case> cases = {
        {"shorter than the words before the text", Repeat(3, 35), std::nullopt},
        {"no room for a text", header, 0},
        {"a lone byte after the header", Concat({header, B({'a'})}), 0},
        {"no terminator in 1,200 bytes", unterminated, 255},
        {"the payload ends before a terminator", Concat({header, Repeat('a', 300)}), 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<GroupChatLine> line = ReadGroupChatLine(c.payload.data(), c.payload.size());
        ASSERT_EQ(line.has_value(), c.textLength.has_value());
        if (line) {
            EXPECT_EQ(line->text.size(), *c.textLength);
        }
    }
}

TEST_F(ChatLinesTest, AServerMessageIsReadOnlyInsideTheViewWhateverItsSizeSays) {
    // Every byte of the view a text unit, its padding too, so only the view's end stops the text.
    for (const std::int32_t size : {ChatPacketView::kDataRoom, ChatPacketView::kDataRoom + 20, -1,
                                    std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(size);
        auto view = std::make_unique<ChatPacketView>();
        static_assert(std::is_trivially_copyable_v<ChatPacketView>);
        std::memset(static_cast<void*>(view.get()), 'a', sizeof(ChatPacketView));
        // Set after the fill, which overwrites the size field as well.
        view->size = size;
        windows.serverMessages.clear();
        ShowServerMessagePacket(*view);
        ASSERT_EQ(windows.serverMessages.size(), 1u);
        // The text starts 16 bytes into the data. A size beyond the view is held to the view's
        // end, and a negative one gives an empty message that is still shown.
        const std::size_t units = size < 0 ? 0 : (ChatPacketView::kDataRoom - 16) / 2;
        EXPECT_EQ(windows.serverMessages[0], std::u16string(units, u'\u6161'));
    }
}

TEST_F(ChatLinesTest, TheChatWatcherReadsNextFrameWhatCameAndHandsEachKindOn) {
    const ChatSessionKey group{kAnn, 6, 2, kAnn, 0};
    Open(group, {Member(kAda, u"Ada", 2), Member(kAnn, u"Ann", 2)});
    OpenChatSessionWindow(client, group);
    Bytes unknownKind = GroupLine(group, kAnn, u"word five");
    unknownKind[0] = 5;
    const Bytes serverMessage = Concat({B({4, 0, 0, 0}), Repeat(0, 12), B({'U', 0, 'p', 0, 0, 0})});
    // All three arrive under the same user code, so the first word alone tells them apart: 3 is a
    // group line, 4 a server message, and 5 is not handled.
    for (const Bytes& payload : {GroupLine(group, kAnn, u"hello"), unknownKind, serverMessage})
        chat.Receive(cms_code::kGroupChat, payload);

    // The first run only turns the queue's sides round; the second reads what came before it.
    WatchChatMessage();
    EXPECT_EQ(WindowText(group), u"") << "the packets wait on the side just written";
    WatchChatMessage();
    EXPECT_EQ(WindowText(group), u"[Ann]\n\u3000hello\n") << "word 5 is dropped";
    EXPECT_EQ(windows.serverMessages, (std::vector<std::u16string>{u"Up"}));
}

}  // namespace

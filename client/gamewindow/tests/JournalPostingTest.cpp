/*
 * Tests how posted lines reach the message log, the journal window and the sound table, and what
 * leaving the game or closing the destination lists does to windows, trade and chat. The fixture
 * empties the global log and puts a recording sound table in the view state. Tests then add
 * recording windows under fixed ids, call a posting or cleanup function and compare what the log,
 * windows and sounds took in. Because this state is global, a test that swaps in a local scheduler
 * or chat client has to take it out again before it returns.
 */
#include "client/gamewindow/JournalPosting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/comms/CommunicationClient.h"
#include "client/comms/tests/RecordedCmsClient.h"
#include "client/core/CommunityPort.h"
#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/gamewindow/JournalShortcuts.h"
#include "client/gamewindow/LeaveGame.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/ServerMessage.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/render/ViewState.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/session/ClientSession.h"
#include "client/session/SwapItemState.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/GameWindows.h"
#include "tests/support/ScopedPort.h"

namespace {

// Keeps the category and entry of each sound asked for, in order, and drops the other arguments,
// so a test can compare the whole list.
class RecordingSounds : public SoundEffectTable {
  public:
    bool PlaySE(std::uint32_t category, std::uint32_t entry, std::uint32_t, std::uint32_t, std::uintptr_t,
                std::int32_t, std::int32_t) override {
        played.emplace_back(category, entry);
        return false;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> played;
};

// What held when a window was hidden: the guideline-skip flag, the trade phase and the log's size.
struct HiddenMoment {
    std::int32_t skipGuideline;
    std::int32_t tradePhase;
    std::size_t logSize;
    // Compares all three fields, which lets a test check a whole vector of moments with one
    // EXPECT_EQ.
    bool operator==(const HiddenMoment&) const = default;
};

// A window that keeps what it is told: its refreshes with the log's size then, its log text, and the
// moments it was hidden.
class RecordingWindow : public GameWindow, public LogTextWindow, public DestinationListHolder {
  public:
    using GameWindow::GameWindow;
    void ClearList() override { ++listClears; }
    // The size is read during the refresh itself, so a refresh sent before its line was stored
    // would show up as a number one too small.
    void Refresh() override { logSizes.push_back(GetMessageLog().Entries().size()); }
    // Adds no separator of its own, so a line break in the result must have come from the poster.
    void AppendLogText(const std::u16string& line) override { log += line; }
    // The base class handles the change first; then, on hiding only, the global state is copied.
    // Because that happens inside the hide call, the copy shows which cleanup steps had already
    // run by then.
    void OnShow(bool shown, bool withSound) override {
        GameWindow::OnShow(shown, withSound);
        if (!shown)
            hidden.push_back({GetGameState()->skipGuideline, GetClientSession()->GetSwapItemState()->phase,
                              GetMessageLog().Entries().size()});
    }
    std::vector<std::size_t> logSizes;
    std::vector<HiddenMoment> hidden;
    std::u16string log;
    int listClears = 0;
};

class JournalPostingTest : public gamewindowtest::GameWindowTest {
  protected:
    // The log is global and may still hold lines from an earlier test, so it is emptied before
    // anything is posted.
    JournalPostingTest() {
        GetMessageLog().Clear();
        auto recording = std::make_unique<RecordingSounds>();
        // The plain pointer has to be taken before the move, since the view state owns the table
        // afterwards and the local pointer is then null.
        sounds = recording.get();
        savedSounds = std::exchange(GetViewState().soundEffects, std::move(recording));
    }
    // Putting the saved table back destroys the recording one, so sounds must not be used after
    // this point.
    ~JournalPostingTest() override {
        GetViewState().soundEffects = std::move(savedSounds);
        GetMessageLog().Clear();
    }
    // The cast holds because the window handed over is made as a RecordingWindow in the same
    // statement.
    static RecordingWindow* Add(std::int32_t id) {
        return static_cast<RecordingWindow*>(
            testsupport::AddGameWindow(std::make_unique<RecordingWindow>(id)));
    }
    // Reduces the log to kind and text, in log order, so that a failed comparison concerns only
    // what was posted.
    static std::vector<std::pair<std::uint32_t, std::u16string>> LoggedLines() {
        std::vector<std::pair<std::uint32_t, std::u16string>> lines;
        for (const MessageLog::Entry& entry : GetMessageLog().Entries())
            lines.emplace_back(entry.kind, entry.text);
        return lines;
    }

    // Borrowed from the view state, which owns the table while the test runs.
    RecordingSounds* sounds = nullptr;
    std::unique_ptr<SoundEffectTable> savedSounds;
};

using Lines = std::vector<std::pair<std::uint32_t, std::u16string>>;

// No window 247 is added here, so all three lines are dropped. The one sound, category 1 entry 38,
// belongs to the warning and does not depend on the line being logged.
TEST_F(JournalPostingTest, AWarningBeforeTheWindowsExistIsNotLoggedButItsSoundPlays) {
    PostJournalWarning(u"too heavy");
    PostJournalInfo(u"info");
    PostJournalNotice(u"notice");
    EXPECT_TRUE(GetMessageLog().Entries().empty());
    EXPECT_EQ(sounds->played, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 38}}));
}

// The sizes 1, 2, 3 prove that each journal line is stored before the window refreshes. The talk
// and team lines are entries four and five; they are logged too, but cause no refresh of window
// 247.
TEST_F(JournalPostingTest, EachPostingFunctionWritesItsKindAndTheJournalShowsItAtOnce) {
    RecordingWindow* journal = Add(247);
    PostJournalInfo(u"info");
    PostJournalWarning(u"warning");
    PostJournalNotice(u"notice");
    PostLogMessage(u"talk");
    PostTeamLogMessage(u"team");
    EXPECT_EQ(
        LoggedLines(),
        (Lines{{1, u"info"}, {512, u"warning"}, {1024, u"notice"}, {8192, u"talk"}, {0x8000, u"team"}}));
    EXPECT_EQ(journal->logSizes, (std::vector<std::size_t>{1, 2, 3})) << "the journal kinds only";
    EXPECT_EQ(sounds->played.size(), 1u);
}

// Runs the same table twice, without and then with window 247. The first pass must leave no trace,
// so the expected lines are collected in the second pass only.
TEST_F(JournalPostingTest, EachShortcutPostsItsOwnKindOnlyWhileTheJournalExists) {
    struct Shortcut {
        void (*post)(const std::u16string&);
        std::uint32_t kind;
        const char16_t* text;
    };
    const Shortcut shortcuts[] = {
        {PostJournalKind2, 2, u"rose"},           {PostJournalKind4, 4, u"fell"},
        {PostJournalKind8, 8, u"skill rose"},     {PostJournalKind16, 16, u"skill fell"},
        {PostJournalKind32, 32, u"own chat"},     {PostJournalKind64, 64, u"other chat"},
        {PostJournalKind128, 128, u"system"},     {PostJournalKind256, 256, u"Critical Hit!"},
        {PostJournalKind2048, 2048, u"promoted"}, {PostJournalKind4096, 4096, u"demoted"}};
    for (const Shortcut& shortcut : shortcuts) shortcut.post(shortcut.text);
    EXPECT_TRUE(GetMessageLog().Entries().empty()) << "no journal window yet";
    RecordingWindow* journal = Add(247);
    Lines expected;
    for (const Shortcut& shortcut : shortcuts) {
        shortcut.post(shortcut.text);
        expected.emplace_back(shortcut.kind, shortcut.text);
    }
    EXPECT_EQ(LoggedLines(), expected);
    EXPECT_EQ(journal->logSizes.size(), std::size(shortcuts)) << "the journal shows each line at once";
    EXPECT_TRUE(sounds->played.empty());
}

// An empty message is still logged: banner, break, empty text, break, hence the two breaks in a
// row. Only the on-screen task depends on the text.
TEST_F(JournalPostingTest, AServerMessageIsANoticeUnderItsBannerAndShowsOnScreenUnlessEmpty) {
    Add(247);
    CQnTask tasks;
    // A local scheduler takes the global one's place, so the drawing task can be looked up here
    // and thrown away afterwards.
    CQnTask* savedScheduler = std::exchange(QN::g_pGlobal->pTask, &tasks);
    tagQN_TASK* communication = tasks.CreateTaskEx(u"Communication", nullptr, 6, 0, 0, nullptr, nullptr);
    // The test searches for the drawing task under this communication task, so the slot has to be
    // filled before the first message.
    GetGameState()->tasks[GameState::SlotCommunication] = communication;

    ShowServerMessage(u"");
    EXPECT_EQ(tasks.SearchTcb(communication, u"DrawComServerMessage"), nullptr) << "nothing on screen";
    ShowServerMessage(u"Up at noon");
    EXPECT_NE(tasks.SearchTcb(communication, u"DrawComServerMessage"), nullptr);
    EXPECT_EQ(LoggedLines(), (Lines{{1024, u"********** ServerMessage **********\n\n"},
                                    {1024, u"********** ServerMessage **********\nUp at noon\n"}}));

    // The slot is cleared before its task is deleted, and the global pointer is put back before
    // the local scheduler goes out of scope. The checks above are EXPECTs, which do not leave the
    // test early, so this part is reached even after a failure.
    GetGameState()->tasks[GameState::SlotCommunication] = nullptr;
    tasks.DeleteAllTask();
    QN::g_pGlobal->pTask = savedScheduler;
}

// Unlike the journal kinds, these two are logged with no window present. Window 295 receives only
// the line posted after it was added, with a break appended; the earlier line is not replayed to
// it.
TEST_F(JournalPostingTest, TeamAndTalkLinesAreLoggedWithoutTheirWindows) {
    PostTeamLogMessage(u"no team window");
    PostLogMessage(u"no talk window");
    EXPECT_EQ(LoggedLines(), (Lines{{0x8000, u"no team window"}, {8192, u"no talk window"}}));
    RecordingWindow* team = Add(295);
    PostTeamLogMessage(u"joined");
    EXPECT_EQ(team->log, u"joined\n");
}

TEST_F(JournalPostingTest, LeavingTheGameHidesTheWindowsKeepsThemAndSkipsTheNextGuideline) {
    GetGameState()->skipGuideline = 0;
    RecordingWindow* journal = Add(247);
    RecordingWindow* trade = Add(271);
    journal->Show();
    trade->Show();
    PostJournalInfo(u"before");
    // Any phase but 0 would do to show the reset. The trade window must later report {1, 0, 1}:
    // flag set, phase already 0, and the one posted line still in the log.
    GetClientSession()->GetSwapItemState()->phase = 5;
    // Drops the refresh caused by posting, so that what remains was caused by the cleanup; the
    // same goes for the hidden moments below.
    journal->logSizes.clear();
    trade->hidden.clear();

    struct SelectionHud : HudPort {
        int clears = 0;
        void ClearTargetSelection() override { ++clears; }
    } hud;
    {
        // The port is installed for the cleanup call alone and taken out at the end of the block,
        // while hud is still alive.
        ScopedPort<HudPort> installed(&hud);
        LeaveGameCleanup();
    }

    // In order: the flag, the trade phase cleared (a trade window hidden with a trade under way would
    // cancel it on a session that is leaving), the windows hidden, the log emptied, the journal refreshed.
    EXPECT_EQ(trade->hidden, (std::vector<HiddenMoment>{{1, 0, 1}}));

    EXPECT_EQ(hud.clears, 1) << "nothing in the world stays selected";
    EXPECT_EQ(GetGameState()->skipGuideline, 1);
    EXPECT_EQ(GameWindowRegistry::GetInstance().GetWindow(247), journal) << "hidden, not deleted";
    EXPECT_EQ(GameWindowRegistry::GetInstance().GetWindow(271), trade);
    EXPECT_FALSE(journal->IsShown());
    EXPECT_FALSE(trade->IsShown());
    EXPECT_EQ(GetClientSession()->GetSwapItemState()->phase, 0);
    EXPECT_EQ(journal->logSizes, (std::vector<std::size_t>{0})) << "the journal shows the emptied log";
}

// Friend 8 has status 3 and friend 9 status 1, and both are in groups 0 and 1. Only 8 may be told,
// so the choice rests on the status and not on group membership.
TEST_F(JournalPostingTest, LeavingTheGameLeavesEveryChatThenTellsTheMutualFriendsAndEmptiesTheFriendLists) {
    struct Community : CommunityPort {
        int resets = 0;
        bool HasCommunityWindow() const override { return true; }
        void ResetFriendList() override { ++resets; }
    } community;
    ScopedPort<CommunityPort> installed(&community);
    RecordedCmsClient chat;
    CommunicationClient& comms = GetCommunicationClient();
    comms.AttachChatClient(&chat);
    for (const auto& [id, status] : {std::pair{8u, 3u}, std::pair{9u, 1u}}) {
        MemberEntry entry;
        entry.data.playerId = id;
        entry.data.status = status;
        comms.FriendGroups().AddMember(0, entry);
        comms.FriendGroups().AddMember(1, entry);
    }
    comms.FriendGroups().SetState(FriendGroupSet::kStateComplete);
    chat.LogIn(7);
    // Forgets what logging in sent, so that index 0 is the first message of the cleanup.
    chat.sent.clear();
    ChatMember own;
    own.SetPlayerId(7);
    comms.SetOwnMember(own);
    ChatSession* group = comms.Sessions().GetOrCreate(ChatSessionKey{8, 1, 1, 8, 0});
    group->AddMember(own);
    ChatMember other;
    other.SetPlayerId(8);
    group->AddMember(other);

    LeaveGameCleanup();
    // The global client must let go of chat before this local object is destroyed; its list of
    // sent messages stays readable.
    comms.AttachChatClient(nullptr);

    // An ASSERT, because the lines below index both messages and would read past the end of a
    // shorter list.
    ASSERT_EQ(chat.sent.size(), 2u);
    EXPECT_EQ(chat.sent[0].userCode, 6u);
    EXPECT_EQ(chat.sent[0].payload.at(0), 4) << "the chat left first";
    EXPECT_EQ(comms.OpenSessionCount(), 0);
    EXPECT_TRUE(comms.Sessions().Windows().empty()) << "its window closed";
    // The notice is read by byte offset: presence at 12, number of receivers at 80, the first
    // receiver's id from 84. A payload that is too short makes at() throw instead of reading
    // beyond it.
    const testsupport::Bytes& notice = chat.sent[1].payload;
    EXPECT_EQ(chat.sent[1].userCode, 14u);
    EXPECT_EQ(notice.at(12), 0) << "presence 0";
    EXPECT_EQ(notice.at(80), 1) << "one receiver";
    EXPECT_EQ(notice.at(84), 8) << "the mutual friend only";
    EXPECT_EQ(community.resets, 1);
    EXPECT_EQ(comms.FriendGroups().MemberCount(), 0);
    EXPECT_EQ(comms.FriendGroups().Group(1).MemberCount(), 0);
    EXPECT_EQ(comms.FriendGroups().GetState(), FriendGroupSet::kStateReset);
}

// Window 277 is of the same class as the five others and so holds a list as well. That it stays
// open and uncleared shows that the windows are picked by id, not by type.
TEST_F(JournalPostingTest, ACutSceneEmptiesAndHidesTheDestinationListsOnly) {
    std::vector<RecordingWindow*> lists;
    for (std::int32_t id : {303, 274, 276, 275, 306}) lists.push_back(Add(id));
    RecordingWindow* other = Add(277);
    for (RecordingWindow* window : lists) window->Show();
    other->Show();
    CloseDestinationListWindows();
    for (RecordingWindow* window : lists) {
        EXPECT_FALSE(window->IsShown()) << window->Id();
        EXPECT_EQ(window->listClears, 1) << window->Id();
    }
    EXPECT_TRUE(other->IsShown());
    EXPECT_EQ(other->listClears, 0);
}

}  // namespace

/*
 * Runs the communication task frame by frame against a chat server on loopback and checks the step
 * it stands at, its suspended watchers, its journal notices and its packets. The connection TCB
 * moves on by having its routine replaced, so the tests read the current step from that pointer.
 * Two kinds of time are at work: the retry intervals follow a manual clock that the tests advance,
 * while the network exchange takes real time and has to be polled for. The communication client,
 * client session and game state are process-wide, so the fixture sets them up before a test and
 * tears them down afterwards in a fixed order.
 */
#include "client/comms/CommunicationTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/comms/ChatLeave.h"
#include "client/comms/CommunicationClient.h"
#include "client/comms/cmh/tests/RecordingChatClient.h"
#include "client/comms/cmsClientEx.h"
#include "client/core/ConversationPort.h"
#include "client/core/GameState.h"
#include "client/core/TaskHandle.h"
#include "client/core/WindowsPort.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "tests/peers/ChatServerPeer.h"
#include "tests/peers/LoopbackTcpPeer.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ScopedPort.h"
#include "tests/support/ShippedFiles.h"

namespace {

using namespace std::chrono_literals;
using testpeers::ChatServerPeer;

// The two ids differ so that a mix-up of player and user id shows in the checks.
constexpr std::int32_t kOwnId = 7;
constexpr std::int32_t kOwnUser = 70;
// Notices() compares whole lines with this text, so it must equal the posted notice exactly; after
// a rewording the count would stay at 0.
const std::u16string kFailureNotice = u"高濃度のヴァルクス粒子が検出されています";

// The journal lines the steps post.
class RecordedJournal final : public WindowsPort {
  public:
    void PostJournalMessage(const std::u16string& text, std::uint32_t) override { lines.push_back(text); }
    std::vector<std::u16string> lines;
};

// A conversation window that keeps what the chat code does to it.
class RecordedWindow final : public ConversationView {
  public:
    explicit RecordedWindow(ChatSession* session) : session_(session) {}
    std::int32_t ConversationKind() const override { return kGroupChat; }
    ChatSession* Session() const override { return session_; }
    void SetSession(ChatSession* session) override { session_ = session; }
    void HideWindow() override {}
    void ShowWindow() override {}
    void CloseWindow() override { closed = true; }
    void Reset() override {}
    void AddMemberLine(std::u16string_view) override {}
    void ClearMemberList() override {}
    // The view is copied into a string of its own, because it need not outlive the call.
    void AppendChatLine(std::u16string_view line) override { lines.emplace_back(line); }
    void SetParticipantCount(std::int32_t) override {}
    void DisableControl(std::int32_t) override {}
    void EnableControl() override {}
    void EnableControls() override {}
    // Recorded as controls off: the lost connection test expects this call when a session closes
    // but its window stays.
    void SetControlsEnabled() override { controlsOff = true; }

    std::vector<std::u16string> lines;
    bool closed = false;
    bool controlsOff = false;

  private:
    // Not owned. It is null once the chat code has detached the window from a closed session.
    ChatSession* session_;
};

class RecordedWindows final : public ConversationPort {
  public:
    // The chat code holds on to the raw pointer, so each window sits behind a unique_ptr: its
    // address stays the same when the vector grows.
    ConversationView* CreateConversationWindow(std::int32_t, ChatSession* session) override {
        windows.push_back(std::make_unique<RecordedWindow>(session));
        return windows.back().get();
    }
    std::vector<std::unique_ptr<RecordedWindow>> windows;
};

// The "Communication" task on the headless engine, its chat client attached to the communication client
// and pointed at the chat server on loopback, the own player 7 (user 70) in the game state.
struct CommunicationTaskTest : ::testing::Test {
    CommunicationTaskTest() {
        savedScheduler = QN::g_pGlobal->pTask;
        // Must come before Start(), which names no scheduler: Frame() only runs the tasks in this
        // one.
        QN::g_pGlobal->pTask = &tasks;
        chat.SetWaits(kScaledWaits);
        GetCommunicationClient().AttachChatClient(&chat);
        ConnectionSettings& settings = GetClientSession()->settings;
        settings.chatServerIP.Assign("127.0.0.1");
        settings.chatServerServerPort = peer.Port();
        // Port 0 lets the system pick a free local port; the failing connect test puts a taken one
        // here instead.
        settings.chatServerClientPort = 0;
        GetGameState()->controlTimer.Control(tagQN_CONTROLTIMER::kRestart);
        // The player is filled in here but not yet placed in the game state, so a test can first
        // show the step that waits for it.
        own.playerId = kOwnId;
        own.userId = kOwnUser;
        own.SetName(u"Ada");
    }
    ~CommunicationTaskTest() override {
        // Ending the task can still send packets and closes the sessions, so it comes first, while
        // the chat client is attached and the sessions exist. In tests that ended the task
        // themselves the pointer is already null.
        DeleteTaskAndClear(task);
        chat.Disconnect();
        tasks.DeleteAllTask();
        GetCommunicationClient().Sessions().CloseAll();
        GetCommunicationClient().Sessions().CloseAllWindows();
        // The communication client outlives the fixture, so it must let go of the chat member
        // before that is destroyed.
        GetCommunicationClient().AttachChatClient(nullptr);
        DestroyClientSession();
        DestroyGameState();
        // Comes last, after the tasks of the local scheduler are gone, so that the global pointer
        // does not outlast the member it points to.
        QN::g_pGlobal->pTask = savedScheduler;
    }

    void Start() { task = CreateCommunicationTask(); }
    // Running frames leaves the manual clock where it is, so an interval cannot elapse however
    // many frames run.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) tasks.ExecuteAllTask();
    }
    // Frames, a millisecond apart, until the condition holds (bounded by the peers' deadline).
    bool FramesUntil(const std::function<bool()>& condition) {
        // The deadline uses the real clock, because the server's answers arrive in real time and
        // the manual clock would never reach it.
        const auto deadline = std::chrono::steady_clock::now() + testpeers::kGenerousDeadline;
        while (std::chrono::steady_clock::now() < deadline) {
            // The frame runs before the check, so even a condition that already holds costs one
            // frame.
            Frame();
            if (condition()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // The clock counts in units of 100 ns: 9.9 seconds become 99,000,000 units and 0.1 seconds
    // 1,000,000, together exactly the 10 second interval.
    void AdvanceSeconds(double seconds) { clock.Advance100ns(static_cast<std::uint64_t>(seconds * 1e7)); }

    // Taken by position, since two TCBs bear the name ConCommunicationServer and a search by name
    // could not tell them apart. The first in execution order is the one that walks through the
    // steps.
    tagQN_TCB* ConnectTcb() const { return task ? task->Tcbs().front() : nullptr; }
    bool At(QnTcbRoutine step) const { return ConnectTcb() && QnTcbRoutine(ConnectTcb()->routine) == step; }
    tagQN_TCB* Watcher(const char16_t* name) const { return QN::g_pGlobal->pTask->SearchTcb(task, name); }
    int Notices() const {
        int count = 0;
        for (const std::u16string& line : journal.lines) count += line == kFailureNotice;
        return count;
    }
    void PlaceOwnPlayer() { GetGameState()->SetOwnPlayer(&own); }
    // The own friend status packets the chat server got.
    std::size_t FriendStatusArrivals() {
        std::size_t count = 0;
        // Counts from the start of the peer, not since the last call; the comparison adds 0 or 1
        // for each packet.
        for (const auto& arrival : peer.Arrivals()) count += arrival.packet.userCode == 9;
        return count;
    }

    testsupport::OutputCapture output;
    // Declaration order matters from here on: the clock precedes the scope that installs it, and
    // the recorders precede the ports that point at them. Destruction runs in reverse, so a port
    // is uninstalled before its recorder goes.
    QnManualClock clock{1'000'000'000};
    QnScopedClock scopedClock{clock};
    CQnTask tasks;
    CQnTask* savedScheduler = nullptr;
    RecordedJournal journal;
    RecordedWindows conversations;
    ScopedPort<WindowsPort> installedJournal{&journal};
    ScopedPort<ConversationPort> installedConversations{&conversations};
    ChatServerPeer peer{testsupport::ShippedScrambleTable()};
    cmsClientEx chat{testsupport::ShippedScrambleTable()};
    // The game state gets a pointer to this player; the destructor body destroys the game state
    // before this member goes.
    PlayerObject own;
    tagQN_TASK* task = nullptr;
};

TEST_F(CommunicationTaskTest, TheStartMakesFiveTcbsWithTheWatchersSuspended) {
    Start();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->order, 6u);
    EXPECT_EQ(task->pData, GetGameState());
    std::vector<std::u16string> names;
    for (tagQN_TCB* tcb : task->Tcbs()) names.push_back(tcb->name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"ConCommunicationServer", u"WatchChatMessage",
                                                  u"ConCommunicationServer", u"WatchGroupMessage",
                                                  u"WatchFriendMessage"}))
        << "in execution order: order 1 in creation order, then 2 and 3";
    for (const char16_t* name : {u"WatchChatMessage", u"WatchGroupMessage", u"WatchFriendMessage"})
        EXPECT_TRUE(Watcher(name)->suspended) << std::string(name, name + 5);
}

TEST_F(CommunicationTaskTest, TheStepsGoFromTheServerToMonitoringAndStartTheWatchersInTurn) {
    Start();
    Frame();
    EXPECT_TRUE(At(ChatOpenTransport));
    // More frames than the step would need, to show that it waits for the player and does not
    // merely lag.
    Frame(3);
    EXPECT_TRUE(At(ChatOpenTransport)) << "no own player: step 2 waits";
    PlaceOwnPlayer();
    Frame();
    EXPECT_TRUE(At(ChatSendTransportLogin));
    EXPECT_EQ(GetCommunicationClient().GetOwnPlayerId(), kOwnId);
    EXPECT_EQ(GetCommunicationClient().ownUserId, kOwnUser);
    // The own friend entry is filled in the same frame that finds the player, before any login is
    // sent.
    EXPECT_EQ(GetCommunicationClient().OwnFriendEntry().data.status, 3u);
    EXPECT_EQ(GetCommunicationClient().OwnFriendEntry().condition, 1);
    Frame();
    EXPECT_TRUE(At(ChatWaitTransport));
    ASSERT_TRUE(FramesUntil([&] { return At(ChatWaitLogin); }));
    EXPECT_EQ(chat.spare, kOwnUser);
    EXPECT_TRUE(Watcher(u"WatchChatMessage")->suspended) << "until the chat login is answered";
    // The chat login's answer resumes two watchers at once; the friend watcher depends on the game
    // login flag instead.
    ASSERT_TRUE(FramesUntil([&] { return At(ChatWaitGameLogin); }));
    EXPECT_FALSE(Watcher(u"WatchChatMessage")->suspended);
    EXPECT_FALSE(Watcher(u"WatchGroupMessage")->suspended);
    EXPECT_TRUE(Watcher(u"WatchFriendMessage")->suspended) << "until the game login";
    Frame(3);
    EXPECT_TRUE(At(ChatWaitGameLogin));
    EXPECT_EQ(FriendStatusArrivals(), 0u);
    GetGameState()->gameLoginFlag = 1;
    Frame();
    EXPECT_TRUE(At(ChatMonitor));
    EXPECT_FALSE(Watcher(u"WatchFriendMessage")->suspended);
    // The friend watcher begins with its list routine; it changes to the status routine only after
    // a complete list.
    EXPECT_EQ(QnTcbRoutine(Watcher(u"WatchFriendMessage")->routine), WatchFriendMessage);
    ASSERT_TRUE(peer.WaitForArrivals(3));
    EXPECT_TRUE(FramesUntil([&] { return FriendStatusArrivals() == 1; })) << "one friend status goes out";
    // Further frames show that the monitoring step is stable and that a normal login posts no
    // failure notice.
    Frame(5);
    EXPECT_TRUE(At(ChatMonitor));
    EXPECT_EQ(Notices(), 0);
}

TEST_F(CommunicationTaskTest, AGameLoginDoneFirstPassesStep7InItsFirstFrame) {
    GetGameState()->gameLoginFlag = 1;
    PlaceOwnPlayer();
    Start();
    // Polling stops as soon as the step is installed, before it has run, so the single frame below
    // is its first.
    ASSERT_TRUE(FramesUntil([&] { return At(ChatWaitGameLogin); }));
    Frame();
    EXPECT_TRUE(At(ChatMonitor)) << "step 7 passed in the frame it first ran";
}

TEST_F(CommunicationTaskTest, ANameOf31CharactersGoesToTheOwnMemberButNotToTheFriendEntry) {
    struct Case {
        std::u16string name;
        std::u16string friendName;
    };
    // The two lengths stand on either side of the friend entry's limit: 30 characters are taken
    // whole, while 31 leave the name empty rather than cut.
    const Case cases[] = {{std::u16string(31, u'n'), u""},
                          {std::u16string(30, u'm'), std::u16string(30, u'm')}};
    for (const Case& c : cases) {
        own.SetName(c.name.c_str());
        PlaceOwnPlayer();
        Start();
        // The first frame installs step 2, the second runs it and copies the player's name.
        Frame(2);
        EXPECT_EQ(GetCommunicationClient().GetOwnName(), c.name);
        EXPECT_EQ(chatbytes::TextOf(GetCommunicationClient().OwnFriendEntry().data.name), c.friendName);
        // The second case needs a new task and a disconnected chat client, or it would not go
        // through step 2 again.
        DeleteTaskAndClear(task);
        chat.Disconnect();
    }
}

TEST_F(CommunicationTaskTest, ASilentServerGetsANoticeDisconnectAndConnectEveryIntervalNeverAFailure) {
    peer.SetSilent(true);
    // The transport's own waits long enough that it stays connecting through the test.
    chat.SetWaits(CmhUdpClient::Waits{});
    PlaceOwnPlayer();
    Start();
    // One frame each to reach the opening, the sending and the waiting step.
    Frame(3);
    ASSERT_TRUE(At(ChatWaitTransport));
    for (int round = 1; round <= 2; ++round) {
        // The clock stops 0.1 seconds short of the interval, then reaches it exactly, so the
        // notice must come at 10 seconds and not only past them. Round 1 expects 0 and then 1
        // notices, round 2 expects 1 and then 2.
        AdvanceSeconds(9.9);
        Frame();
        EXPECT_EQ(Notices(), round - 1) << "not before the interval";
        AdvanceSeconds(0.1);
        Frame();
        EXPECT_EQ(Notices(), round);
        EXPECT_TRUE(At(ChatOpenTransport)) << "straight back to step 2, no wait of its own";
        Frame(2);
        EXPECT_TRUE(At(ChatWaitTransport)) << "connected and logging in again";
    }
}

// Retrying each frame would flood the chat server with connects for as long as it refuses them: a failed
// connect is told and tried again once an interval.
TEST_F(CommunicationTaskTest, AConnectThatFailsIsToldAndRetriedOnceAnIntervalSoItNeverFloodsTheServer) {
    // The client port is taken, so Connect cannot bind it.
    ChatServerPeer holder{testsupport::ShippedScrambleTable()};
    // The holder keeps this port bound until the end of the test, so the retry fails like the
    // first attempt.
    GetClientSession()->settings.chatServerClientPort = holder.Port();
    PlaceOwnPlayer();
    Start();
    Frame(2);
    EXPECT_EQ(Notices(), 1);
    // The clock stands still during these frames, so a retry here would mean that frames and not
    // time set the pace.
    Frame(20);
    EXPECT_EQ(Notices(), 1) << "not every frame";
    AdvanceSeconds(10.0);
    Frame(2);
    EXPECT_EQ(Notices(), 2);
}

TEST_F(CommunicationTaskTest, ALostConnectionClosesTheSessionsKeepingWindowsAndReconnects10Later) {
    GetGameState()->gameLoginFlag = 1;
    PlaceOwnPlayer();
    Start();
    ASSERT_TRUE(FramesUntil([&] { return At(ChatMonitor); }));
    // Creating the session also opens its window through the conversation port, the one examined
    // below.
    GetCommunicationClient().Sessions().GetOrCreate(ChatSessionKey{9, 1, 1, 9, 0});
    // The chat server going away: every resend unanswered.
    peer.SetSilent(true);
    // The transport notices the loss only through a packet that stays unacknowledged, so something
    // has to be sent. Its waits run in real time, hence the polling instead of a clock advance.
    GetCommunicationClient().SendOnlineNoticeTo(8);
    ASSERT_TRUE(FramesUntil([&] { return !At(ChatMonitor); }));
    EXPECT_EQ(Notices(), 1);
    Frame(2);
    EXPECT_TRUE(At(ChatWaitRetry));
    EXPECT_EQ(GetCommunicationClient().Sessions().GetGroupCount(), 0) << "the sessions are closed";
    ASSERT_EQ(conversations.windows.size(), 1u);
    const RecordedWindow& window = *conversations.windows[0];
    EXPECT_FALSE(window.closed) << "the window is kept";
    EXPECT_TRUE(window.controlsOff);
    EXPECT_EQ(window.Session(), nullptr);
    EXPECT_EQ(window.lines, (std::vector<std::u16string>{u"このグループチャットは削除されました"}));
    // From here the wait follows the manual clock again.
    AdvanceSeconds(9.9);
    Frame();
    EXPECT_TRUE(At(ChatWaitRetry));
    AdvanceSeconds(0.1);
    Frame(2);
    EXPECT_TRUE(At(ChatOpenTransport)) << "a full reconnection from step 2";
}

TEST_F(CommunicationTaskTest, TheEndBeforeAChatLoginSendsNothingButClosesTheSessions) {
    Start();
    // No frame has run since Start(), so nothing has been sent, yet the session exists and must be
    // closed by the end.
    GetCommunicationClient().Sessions().GetOrCreate(ChatSessionKey{9, 1, 1, 9, 0});
    DeleteTaskAndClear(task);
    EXPECT_EQ(task, nullptr);
    EXPECT_EQ(GetCommunicationClient().Sessions().GetGroupCount(), 0);
    EXPECT_TRUE(peer.Arrivals().empty()) << "no offline notice, no leave, no Disconnect";
}

TEST_F(CommunicationTaskTest, TheEndAfterTheLoginSendsOnlyTheFirstOfItsPacketsBeforeDisconnecting) {
    GetGameState()->gameLoginFlag = 1;
    PlaceOwnPlayer();
    Start();
    ASSERT_TRUE(FramesUntil([&] { return At(ChatMonitor); }));
    // The friend status must have gone out before the packets are counted, or it would be taken
    // for one of the end's.
    ASSERT_TRUE(FramesUntil([&] { return FriendStatusArrivals() == 1; }));
    peer.WaitForQuiet(50ms);
    // A mutual friend gives the offline notice a receiver; without one no notice would be sent.
    MemberEntry mutual;
    mutual.data.playerId = 8;
    mutual.data.status = 3;
    GetCommunicationClient().FriendGroups().AddMember(mutual);
    ChatSession* session = GetCommunicationClient().Sessions().GetOrCreate(ChatSessionKey{9, 1, 1, 9, 0});
    ChatMember member;
    // The session holds the own player and one other member, so that the end has a leave to queue
    // besides the notice.
    member.SetPlayerId(kOwnId);
    session->AddMember(member);
    member.SetPlayerId(8);
    session->AddMember(member);
    // Unanswered, the notice holds the pool until the Disconnect, as an acknowledgement slower than the
    // end does.
    peer.SetSilent(true);
    // Arrivals from this index on belong to the end of the task.
    const std::size_t before = peer.Arrivals().size();
    DeleteTaskAndClear(task);
    EXPECT_EQ(chat.GetChatState(), cmsClient::CHAT_LOGGED_OUT);
    peer.WaitForQuiet(50ms);
    std::vector<std::uint32_t> codes;
    const auto arrivals = peer.Arrivals();
    // Packets with user code 0 are left out. An unanswered notice can arrive more than once, so
    // the checks look at the first code and at the absence of 6, not at an exact list.
    for (std::size_t i = before; i < arrivals.size(); ++i)
        if (arrivals[i].packet.userCode != 0) codes.push_back(arrivals[i].packet.userCode);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), 14u) << "the offline notice first";
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 6u), 0)
        << "the leave queued behind it never leaves the pool before the Disconnect";
}

}  // namespace

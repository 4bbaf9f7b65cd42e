// The "Receiver" states of the login and game servers, their error boxes and the game-information pump,
// on the headless engine with replies put straight into the connections' queues.
#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <memory>
#include <utility>
#include <vector>

#include "client/core/ShellPort.h"
#include "client/gamewindow/GameWindow.h"
#include "client/logon/LogonScene.h"
#include "client/player/PlayerObject.h"
#include "client/session/ComGameServer.h"
#include "client/session/ComLoginServer.h"
#include "client/session/CoordinateCycle.h"
#include "client/session/GameInfoPump.h"
#include "client/session/tests/RequestTaskFixture.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiSpriteSet.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/world/terrain/TerrainTask.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/time/QnClock.h"
#include "tests/support/GameWindows.h"
#include "tests/support/LayoutBuilding.h"
#include "tests/support/OutputCapture.h"

namespace {

constexpr int kGame = kqc_Freedom::kGameServer;
constexpr int kLogin = kqc_Freedom::kLoginServer;

// Gives the body alone; the message id is passed separately to Push.
template <class Record>
serialbuffer Body(const Record& record) {
    serialbuffer body;
    record.Serialize(body);
    return body;
}

// In these tests 2 stands for an accepted answer and 3 for a refused one; the location answer also
// accepts 0 and refuses 1.
KQ_ResultMsg Result(std::uint16_t code) { return KQ_ResultMsg(0, code); }

// Sets up a Logon task with its scene and one Receiver TCB. A test puts a state routine on the
// Receiver, queues replies and runs Frame, then looks at the error boxes and at the routine the
// Receiver was left with. Time moves only when a test advances the clock.
class ComSequenceTest : public sessiontest::RequestTaskTest {
  protected:
    ComSequenceTest() {
        logonTask = tasks.CreateTaskEx(u"Logon", &scene, 1, 0, 0, nullptr, nullptr);
        GetGameState()->tasks[GameState::SlotLogon] = logonTask;
        receiver = CreateReceiverTcb();
        // The Main routine starts the game state's timer, on which every wait runs.
        GetGameState()->controlTimer.Control(0);
    }
    // The slot belongs to the global game state and would otherwise keep pointing at this
    // fixture's task.
    ~ComSequenceTest() override { GetGameState()->tasks[GameState::SlotLogon] = nullptr; }

    // The "Receiver" starts its wait in the state.
    void Enter(void (*routine)()) {
        // Restarts the wait's time on every entry, so that seconds spent in an earlier state do
        // not count towards this one's limit.
        StartComWaitTimer(receiver);
        receiver->routine = routine;
    }
    void Push(int connection, std::uint32_t id, const serialbuffer& body) {
        session->Connection(connection).Queue().Push(id, body);
    }
    // Seconds to units of 100 ns: 0.1 s is 1,000,000 units.
    void AdvanceSeconds(double seconds) { clock.Advance100ns(static_cast<std::uint64_t>(seconds * 1e7)); }
    // The code of the one error box raised, -1 for none; the boxes are cleared.
    std::int32_t TakeBox() {
        // Two or more boxes also answer -1, so a test expecting a code fails when its box is
        // raised twice.
        const std::vector<std::int32_t> codes = BoxCodes();
        // The boxes are TCBs of this task; deleting them lets the next case start from none.
        GetGameState()->tasks[GameState::SlotRendWin]->DeleteAllTcb();
        return codes.size() == 1 ? codes[0] : -1;
    }

    // The clock must be declared before the QnScopedClock that refers to it, so that it is
    // destroyed after it. Both exist before the constructor body runs, so the timer started there
    // already uses the manual clock.
    QnManualClock clock{1'000'000'000};
    QnScopedClock scopedClock{clock};
    LogonScene scene;
    tagQN_TASK* logonTask = nullptr;
    tagQN_TCB* receiver = nullptr;
};

TEST_F(ComSequenceTest, EveryWaitRaisesItsBoxOnlyPastItsLimit) {
    struct Case {
        void (*wait)();
        float limit;
        std::int32_t box;
    };
    const Case cases[] = {
        {ComWaitLoginServerConnect, 90, 2},
        {ComWaitSystemLoginReply, 90, 4},
        {ComWaitUserInfoReply, 90, 14},
        {ComWaitPlayerInfoReply, 90, 18},
        {ComWaitCreatePlayerReply, 90, 22},
        {ComWaitDeletePlayerReply, 90, 26},
        {ComWaitReserveGameServerReply, 90, 30},
        {ComWaitGameServerConnect, 90, 34},
        {ComWaitLoginGameServerReply, 90, 36},
        {ComWaitRegisterPlayerReply, 90, 40},
        {ComWaitServerTime, 90, 44},
        {ComWaitContainerInfos, 400000, 48},
        {ComWaitTradeBoxReturn, 90, 60},
        {ComWaitRegisterCoordMgrReply, 90, 69},
        {ComWaitTransferLogoutReply, 90, 112},
        {ComWaitReservedGameServerConnect, 90, 116},
        {ComWaitTransferLoginReply, 90, 118},
        {ComWaitGCPlayerInfoReply, 90, 122},
    };
    for (const Case& c : cases) {
        // Starts the timer afresh for each case, so that the seconds of earlier cases do not pile
        // up and coarsen the float time.
        GetGameState()->controlTimer.Control(0);
        Enter(c.wait);
        // Something is outstanding, so the waits that count replies keep waiting.
        session->AddPendingReply();
        // Lands exactly on the limit, which pins the comparison as strictly greater.
        AdvanceSeconds(c.limit);
        Frame();
        EXPECT_EQ(TakeBox(), -1) << c.box << ": the limit itself is not yet a time-out";
        // Between 262144 and 524288 a float moves in steps of 1/32 s. At the limit of 400000 s,
        // 0.1 s is about three steps, while 0.01 s would round back to the limit.
        AdvanceSeconds(0.1);  // a step the float seconds of a long wait still show
        Frame();
        EXPECT_EQ(TakeBox(), c.box);
        // Leaving the wait for ComIdle keeps the box from being raised again in each following
        // frame.
        EXPECT_EQ(receiver->routine, &ComIdle) << c.box;
        // Balances the add above, so the pending count does not grow from case to case.
        session->ReleasePendingReply();
    }
}

TEST_F(ComSequenceTest, TheTradeBoxesReturnResumesTheTerrainOnlyOnTheGround) {
    testsupport::OutputCapture output;
    tagQN_TASK* terrain = TerrainStart();
    ASSERT_NE(terrain, nullptr);
    // The space area goes first because the terrain is expected to stay suspended there. After the
    // ground case it is running, and the space case could no longer show that it was left alone.
    for (const std::uint32_t area : {GameState::kFirstSpaceArea, 3u}) {
        GetGameState()->areaNumber = area;
        Enter(ComWaitTradeBoxReturn);
        // No reply is outstanding and nothing is queued, so this wait is over in its first frame
        // and the Receiver moves on.
        Frame();
        EXPECT_EQ(receiver->routine, &ComConnectCommsServer) << area;
        EXPECT_EQ(terrain->suspended, area != 3u) << area;
    }
    TerrainStop();
}

TEST_F(ComSequenceTest, GameServerRepliesThatCannotBeReadOrAreRefusedRaiseTheirBoxes) {
    struct Case {
        void (*wait)();
        std::uint32_t reply;
        // The box for a body that does not decode, and the box for one that decodes but carries a
        // refusing code.
        std::int32_t undecodable, refused;
    };
    const Case cases[] = {
        {ComWaitLoginGameServerReply, msg::NotifyLoginGameFE::id, 37, 38},
        {ComWaitRegisterPlayerReply, msg::NotifyRegisterPlayer::id, 41, 42},
        {ComWaitRegisterCoordMgrReply, msg::NotifyRegistCoordMgr::id, 70, 71},
        {ComWaitTransferLogoutReply, msg::NotifyLogoutGameFE::id, 113, 114},
        {ComWaitTransferLoginReply, msg::NotifyLoginGameFE::id, 119, 120},
    };
    for (const Case& c : cases) {
        Enter(c.wait);
        Push(kGame, 0x8014, serialbuffer());  // another message waiting before the reply is dropped
        Push(kGame, c.reply, serialbuffer());
        Frame();
        EXPECT_EQ(TakeBox(), c.undecodable);
        // Enters the state again, so that the second reply meets a fresh wait with its timer
        // restarted.
        Enter(c.wait);
        Push(kGame, c.reply, Body(Result(3)));
        Frame();
        EXPECT_EQ(TakeBox(), c.refused);
        // A refused reply is consumed too; one left behind would be met by the next case.
        EXPECT_EQ(session->GetQueuedMessageCount(kGame), 0);
    }
    // The GC player info of a change of server, in the login-reply form: the handler takes it next frame.
    for (const auto& [body, box] : std::vector<std::pair<serialbuffer, std::int32_t>>{
             {serialbuffer(), 123}, {Body(KQ_LoginPlayerInfo()), 124}}) {
        Enter(ComWaitGCPlayerInfoReply);
        Push(kGame, msg::NotifyGCPlayerInfo::id, body);
        Frame(2);
        EXPECT_EQ(TakeBox(), box);
    }
}

TEST_F(ComSequenceTest, ARefusedSystemLoginShowsItsTextOnTheLogonSceneAndNoBox) {
    // 107 rows make 106 the last valid index. The ticket's result is not itself the row: result 21
    // shows row 106 and result 3 shows row 6.
    std::vector<ErrorMessageEntry> rows(107);
    rows[6].text = u"ID or password wrong";
    rows[106].text = u"account locked";
    serialbuffer file = WriteTemplateFile(rows);
    session->Registry().ReadErrorMessageTable(file);
    for (const auto& [result, text] : std::vector<std::pair<std::uint32_t, std::u16string>>{
             {21, u"account locked"}, {3, u"ID or password wrong"}}) {
        LS_SysTicketPacket ticket;
        ticket._result = result;
        Enter(ComWaitSystemLoginReply);
        Push(kLogin, msg::NotifySystemLogin::id, Body(ticket));
        Frame(2);
        EXPECT_EQ(scene.GetRequest(), 6);
        EXPECT_EQ(scene.errorText, text) << result;
        // The scene's text takes the place of a box, and the Receiver still ends up idle.
        EXPECT_EQ(TakeBox(), -1);
        EXPECT_EQ(receiver->routine, &ComIdle);
    }
}

TEST_F(ComSequenceTest, AForcedLogoutClosesBothConnectionsAndSaysWhy) {
    struct Case {
        std::function<serialbuffer()> body;
        std::int32_t box;
    };
    // The box depends on the body: section 4 gives 94, a default logout message 96, and an empty
    // body, which cannot be decoded, 132.
    const Case cases[] = {
        {[] {
             KQ_LogoutMsg logout;
             logout.section = 4;
             return Body(logout);
         },
         94},
        {[] { return Body(KQ_LogoutMsg()); }, 96},
        {[] { return serialbuffer(); }, 132},
    };
    for (const Case& c : cases) {
        // Set back for each case, as the one before left it at 2 and the check below would then
        // pass without the handler doing anything.
        GetComTaskData()->logoutKind = 1;
        receiver->routine = GameInfoPump;
        Push(kGame, msg::NotifyForceLogout::id, c.body());
        // Queued behind the logout in the same batch, to show that the pump does not stop at the
        // message that ends the session.
        Push(kGame, 0x8014, serialbuffer());
        Frame();
        EXPECT_EQ(TakeBox(), c.box);
        EXPECT_EQ(GetComTaskData()->logoutKind, 2);
        EXPECT_EQ(session->GetQueuedMessageCount(kGame), 0) << "the rest of the batch is still handled";
    }
}

TEST_F(ComSequenceTest, ThePumpHandlesOnlyWhatWasQueuedWhenItBegan) {
    // Handlers of the pump: only ids in 0x8003..0x8061 with a handler are dispatched.
    const auto& table = GameInfoHandlers();
    // One entry for each id in the range, both ends included: 0x8061 - 0x8003 + 1 = 95. An id's
    // index is its distance from the first id, so 0x8052 is at 79.
    EXPECT_EQ(table.size(), 95u);
    EXPECT_EQ(table[0x8052 - kFirstGameInfoId], &OnGameInfoForceLogout);
    EXPECT_EQ(table[0x8004 - kFirstGameInfoId], nullptr) << "0x8004 is dropped although a receiver exists";
    session->reservedServerPort = 7;
    receiver->routine = GameInfoPump;
    // This id and the next one lie below and above the table's range. The pump has to check the
    // range before it indexes, drop both, and still reach the valid message behind them.
    Push(kGame, 0x8000, serialbuffer());
    Push(kGame, 0x8062, serialbuffer());
    Push(kGame, msg::NotifyCancelAnotherGameFEReservation::id, Body(Result(2)));
    Frame();
    EXPECT_EQ(session->GetQueuedMessageCount(kGame), 0);
    EXPECT_EQ(session->reservedServerPort, 0) << "the cancelled reservation was handled";
    Frame();  // an empty queue is left alone
    EXPECT_TRUE(BoxCodes().empty());
}

// A handler answers whether it took its message: a record its receiver refuses has still been taken, while
// a body that does not decode stays at the front for the pump to drop.
TEST_F(ComSequenceTest, HandlersAnswerThatTheyTookARecordTheirReceiverRefused) {
    KQ_IDMsg lockOn;
    // Each of these three records decodes without trouble; it is the content that its receiver
    // turns down.
    lockOn.id_type = 2;  // names no player
    KQ_AttackItemResult attack;
    attack.Code = 3;
    KQ_UpdateSpaceItem update;
    update.Section = 0;
    update.Item.TemplateID = 990001;  // a template the client does not know
    const std::pair<std::uint32_t, serialbuffer> cases[] = {
        {msg::NotifyLockOnPlayerPacket::id, Body(lockOn)},
        {msg::NotifyAttackItem::id, Body(attack)},
        {msg::NotifySrandUpdateItemInfo::id, Body(update)},
    };
    for (const auto& [id, refused] : cases) {
        const GameInfoHandler handler = GameInfoHandlers()[id - kFirstGameInfoId];
        ASSERT_NE(handler, nullptr) << std::hex << id;
        // The second message is a marker: if it is at the front after the call, the handler has
        // taken the first.
        Push(kGame, id, refused);
        Push(kGame, msg::NotifyCancelAnotherGameFEReservation::id, Body(Result(2)));
        // Called directly rather than through the pump, which would itself drop a message the
        // handler left and so hide the difference.
        EXPECT_TRUE(handler()) << std::hex << id;
        EXPECT_EQ(session->GetFrontMessageId(kGame), msg::NotifyCancelAnotherGameFEReservation::id)
            << std::hex << id;
        // Removes the marker, so that the empty body pushed next is at the front.
        session->DropFrontMessage(kGame);
        Push(kGame, id, serialbuffer());
        EXPECT_FALSE(handler()) << std::hex << id << ": an empty body does not decode";
        EXPECT_EQ(session->GetFrontMessageId(kGame), static_cast<std::int32_t>(id)) << std::hex << id;
        // Does the pump's part by hand, leaving the queue empty for the next id.
        session->DropFrontMessage(kGame);
    }
}

TEST_F(ComSequenceTest, TheTeardownEndsEveryRequestAndEveryComTcbAndLetsTheNextLoginStartAfresh) {
    // From here on, state is given values other than those expected after the teardown, so that
    // each check below can fail if its reset is left out.
    session->AddPendingReply();
    session->SetPendingCombatRequest(0x0F);
    session->reservedServerPort = 9;
    session->GetResultWaiter()->SetResult(1, 2, 0);
    session->GetSwapItemState()->partner = 5;
    CreateRequestUserInfoTcb();
    CreateCheckCrimeCountTcb();
    GetGameState()->GameSessionPhase = 3;
    ShellPort::Get().InstallEngineHook();
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    // The teardown reaches the graphics through this global, so the recording one stands in while
    // it runs. The old pointer is kept for putting back.
    CQnGraphics* savedGraphics = std::exchange(QN::g_pGlobal->pGraphics, &graphics);
    // Counts the calls of the restore callback, which receives the address of this counter as its
    // argument.
    int restores = 0;
    GetComTaskData()->restoreCallback =
        graphics.CreateRestoreCallback([](void* count) { ++*static_cast<int*>(count); }, &restores, 1);
    // The game's UI as the login loaded it: a window, the layout it was built from and a face.
    testsupport::AddGameWindow(std::make_unique<GameWindow>(249));
    CUiLayoutRegistry::GetInstance().AddLayout(testsupport::Layout(249, 100, 20));
    CUiManager::GetInstance().GetFaceRegistry().Insert(std::make_unique<CUiSpriteSet>(7, 0));
    // Only sets the state; the work is done by the Receiver in the next frame.
    SetComStateTeardown();
    Frame();
    // Put back before the local graphics is destroyed. Keep ASSERTs out of the lines between the
    // exchange and this one: a failed one returns at once and leaves the global pointing at a dead
    // object.
    QN::g_pGlobal->pGraphics = savedGraphics;
    EXPECT_EQ(GameWindowRegistry::GetInstance().GetWindow(249), nullptr) << "the game's windows are closed";
    EXPECT_EQ(CUiManager::GetInstance().Windows().Front(), nullptr);
    EXPECT_TRUE(CUiLayoutRegistry::GetInstance().Layouts().empty()) << "with their layouts";
    EXPECT_EQ(CUiManager::GetInstance().GetFaceRegistry().Size(), 0u) << "and faces";
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery, nullptr) << "closing the window no longer asks";
    EXPECT_EQ(GetComTaskData()->restoreCallback, nullptr);
    // Fired by hand on the same graphics that created the callback. A count still at 0 proves that
    // it was really removed there, not just that the pointer to it was cleared.
    graphics.FireRestoreCallbacks();
    EXPECT_EQ(restores, 0) << "a restored device no longer rebuilds the game's pictures";
    EXPECT_TRUE(Requests().empty());
    // The Receiver that runs the teardown is itself among the TCBs that go.
    EXPECT_TRUE(GetComTask()->Tcbs().empty());
    EXPECT_EQ(GetComTaskData()->receiverTcb, nullptr);
    EXPECT_EQ(GetComTaskData()->crimeCountTcb, nullptr);
    EXPECT_FALSE(session->RepliesPending());
    EXPECT_EQ(session->PendingCombatRequest(), ClientSession::kNoCombatRequest);
    EXPECT_EQ(session->reservedServerPort, 0);
    EXPECT_FALSE(session->GetResultWaiter()->HasResult());
    EXPECT_FALSE(session->GetSwapItemState()->IsTrading());
    EXPECT_EQ(GetGameState()->GameSessionPhase, 0);
    // Needs receiverTcb to be null after the teardown; the new Receiver is made here for the next
    // login.
    SetComStateWaitLoginServerConnect();
    EXPECT_NE(GetComTaskData()->receiverTcb, nullptr) << "a new Receiver";
}

TEST_F(ComSequenceTest, ALogoutThatCannotBeSentTearsTheSessionDown) {
    for (const auto create : {CreateLogoutGameServer, CreateSystemLogout, CreateDelayLogout}) {
        // One request is created before the logout and one after it, so the check covers those
        // queued on either side.
        CreateLoginPlayerNumInfo();
        create();
        CreateLoginPlayerNumInfo();
        Frame();  // nothing is connected
        EXPECT_TRUE(Requests().empty()) << "every request is discarded";
        // The failed send discards the requests in the first frame; the COM task is looked at only
        // after this second one.
        Frame();
        EXPECT_TRUE(GetComTask()->Tcbs().empty()) << "the teardown ran";
        // The teardown deleted the fixture's Receiver, so the old pointer must not be used again
        // and the next round needs a new one.
        receiver = CreateReceiverTcb();
        GetGameState()->tasks[GameState::SlotRendWin]->DeleteAllTcb();
    }
}

TEST_F(ComSequenceTest, TheRegistrationPlacesAFirstEntryOrAMovedPlayerByItsCluster) {
    PlayerObject own;
    GetGameState()->SetOwnPlayer(&own);
    struct Case {
        std::uint16_t cluster;
        tagQN_L3DVECTOR origin;
        std::int32_t box;
    };
    // Nothing is connected, so the registration request itself is refused (68) where it is made.
    for (const Case& c :
         {Case{1, {15700, -14000, 0}, 68}, Case{2, {1000, 1000, 0}, 68}, Case{3, {0, 0, 0}, 128}}) {
        // Cleared for each case, so that an origin left by the previous cluster cannot pass for
        // this one's.
        GetGameState()->worldOrigin = {};
        session->SetPlayer(0x11, c.cluster);
        session->reservedServerPort = 7;  // a change of server is pending
        receiver->routine = ComStartRegisterCoordMgr;
        Frame();
        EXPECT_EQ(GetGameState()->worldOrigin, c.origin) << c.cluster;
        EXPECT_EQ(TakeBox(), c.box);
        // Removes whatever requests the case created, so they do not run in the next one.
        GetRequestTask()->DeleteAllTcb();
    }
    // The answer starts the pump.
    receiver->routine = ComWaitRegisterCoordMgrReply;
    Push(kGame, msg::NotifyRegistCoordMgr::id, Body(Result(2)));
    Frame();
    EXPECT_EQ(receiver->routine, &GameInfoPump);
    // The last round of the loop left this at 7, so the 0 shows that the accepted registration
    // ends the change of server.
    EXPECT_EQ(session->reservedServerPort, 0);
    EXPECT_EQ(GetGameState()->gameLoginFlag, 1);
    EXPECT_EQ(GetGameState()->GameSessionPhase, 2);
    // The player is a local object, so the global state must let go of it before the test returns.
    GetGameState()->SetOwnPlayer(nullptr);
}

TEST_F(ComSequenceTest, TheCoordinateCycleWaitsMoreThanItsIntervalAndAsksTheServerTimeEvery150Cycles) {
    // Suspended, the task does not run its TCBs, so their names can be read after the frame.
    GetRequestTask()->suspended = true;  // the requests stay to be looked at
    const auto requestNames = [&] {
        std::vector<std::u16string> names;
        for (tagQN_TCB* tcb : Requests()) names.push_back(tcb->name);
        // Emptying the task after each look means that the next list holds only what was created
        // since.
        GetRequestTask()->DeleteAllTcb();
        return names;
    };
    ComTaskData& data = *GetComTaskData();
    ASSERT_NE(CreateWaitForPlayerCoordList(), nullptr);
    // Refused while coordWaitTcb is set; the wait clears it when it ends, and a new one can then
    // be created.
    EXPECT_EQ(CreateWaitForPlayerCoordList(), nullptr) << "one wait at a time";
    AdvanceSeconds(2.0);
    Frame();
    EXPECT_TRUE(requestNames().empty()) << "exactly the interval still waits";
    // Makes 2.01 s in all, just past the interval of 2 s, which on its own is not enough.
    AdvanceSeconds(0.01);
    Frame();
    EXPECT_EQ(requestNames(), (std::vector<std::u16string>{u"RequestPlayerMoveTcb", u"RequestCoordListTcb"}));
    EXPECT_EQ(data.coordWaitTcb, nullptr);
    EXPECT_EQ(data.coordRequestCounter, 1u);

    // The counter is raised by the cycle, so 149 becomes 150 and the server time is asked for as
    // well. The first cycle, which made it 1, sent just the two usual requests.
    data.coordRequestCounter = 149;
    CreateWaitForPlayerCoordList();
    AdvanceSeconds(2.1);
    Frame();
    EXPECT_EQ(requestNames(), (std::vector<std::u16string>{u"RequestPlayerMoveTcb", u"RequestCoordListTcb",
                                                           u"RequestServerTimeTcb"}))
        << "the 150th cycle";

    // Two coordinate lists in one frame still start one wait.
    receiver->routine = GameInfoPump;
    // Handling the first list starts the wait; the second list, in the same batch, finds it
    // running and adds none.
    Push(kGame, msg::NotifyPlayerCoordDataList::id, Body(KQ_PlayerCoordDataList()));
    Push(kGame, msg::NotifyPlayerCoordDataList::id, Body(KQ_PlayerCoordDataList()));
    Frame();
    std::size_t waits = 0;
    // The comparison adds 1 for each TCB of that name and 0 for the others.
    for (tagQN_TCB* tcb : GetComTask()->Tcbs()) waits += tcb->name == u"WaitForPlayerCoordList";
    EXPECT_EQ(waits, 1u);
    Push(kGame, msg::NotifyPlayerCoordDataList::id, serialbuffer());
    Frame();
    EXPECT_EQ(TakeBox(), 82);
}

TEST_F(ComSequenceTest, ALocationAnswerIsShownOnlyWhenRefusedOrUnreadable) {
    receiver->routine = GameInfoPump;
    // Codes 0 and 2 pass silently, code 1 raises 79, and an empty body, which does not decode,
    // raises 78. The message leaves the queue in all four cases.
    for (const auto& [body, box] : std::vector<std::pair<serialbuffer, std::int32_t>>{
             {Body(Result(0)), -1}, {Body(Result(2)), -1}, {Body(Result(1)), 79}, {serialbuffer(), 78}}) {
        Push(kGame, msg::NotifyUpdateLocate::id, body);
        Frame();
        EXPECT_EQ(TakeBox(), box);
        EXPECT_EQ(session->GetQueuedMessageCount(kGame), 0);
    }
}

}  // namespace

/*
 * Follows a production job through its progress window: opening, a filling gauge, completion, the
 * notice and the release of the container. A job is stored as order text in the container's name,
 * and two clocks moved by hand drive it, the audio clock for the gauge and the game clock for the
 * job's end. Completion starts a wait on the 2D object task and an item information request; once
 * the reply is marked as received, the wait closes the window and shows the notice, whose OK
 * creates the release request. The second fixture connects the session to a loopback peer and
 * compares the request bodies byte by byte.
 */
#include "client/itemwindows/ProductionWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GameClock.h"
#include "client/core/GameState.h"
#include "client/core/MessageBoxPort.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/masterdata/records/ProductionTemplates.h"
#include "client/session/GameInfoPump.h"
#include "client/session/RequestTcbs.h"
#include "client/session/SessionMessages.h"
#include "client/session/tests/SessionTestSupport.h"
#include "qn/time/QnClock.h"
#include "tests/peers/GameServerPeer.h"

namespace {

using namespace itemwindowtest;
using gamewindowtest::AddNode;
using gamewindowtest::Layout;

constexpr std::uint64_t kProductContainer = kBackpack + 7;
constexpr std::uint64_t kMachineInContainer = 7100;
// The job ends at game time 1000 + 100 = 1100, while its gauge needs 100 000 ms of the audio
// clock. The tests move the two apart to show which one holds a completion back.
constexpr std::int64_t kJobSeconds = 100;
constexpr std::uint32_t kJobStart = 1000;
// Three different values, so that two of them swapped in a request body would show.
constexpr std::uint32_t kTown = 31, kAtr = 32, kFactory = 33;

// The product container (worn place 7) holding a job, the plate's production taking 100 s, the layouts of
// the six progress windows, the windows' task and the audio and game clocks moved by hand.
class ProductionWindowTest : public ItemTableWindowTest {
  protected:
    ProductionWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        // The windows share the same child ids, so one set of nodes serves all six layouts.
        for (std::uint32_t id : {218u, 220u, 221u, 225u, 229u, 233u}) {
            auto& layout = *layouts.emplace_back(Layout(id, 300, 120));
            AddNode<CUiImageNode>(layout, ProductionWindow::kPicture, 10, 30, 64, 64);
            AddNode<CUiLabelNode>(layout, ProductionWindow::kName, 80, 30, 200, 16);
            AddNode<CUiGaugeNode>(layout, ProductionWindow::kGauge, 80, 50, 200, 16);
            AddNode<CUiLabelNode>(layout, ProductionWindow::kPercent, 80, 70, 100, 16);
        }
        LoadLayouts(layouts);
        // The session keeps a pointer to a member of this fixture, so the destructor has to take
        // it back.
        Session().SetGameClock(&gameClock);
        RawMaterialProductionTemplate plate;
        plate.productionId = kPlate;
        // Given in seconds; the window's timer reports the same length as 100 000 ms.
        plate.durationTriple.first = kJobSeconds;
        EXPECT_TRUE(
            LoadRows(&TemplateRegistry::ReadRawMaterialProduction, Session().Registry(), std::vector{plate}));
        // The completion waits are created on this slot's task, and Waits() counts them there.
        GetGameState()->tasks[GameState::Slot2DObjectTask] =
            QN::g_pGlobal->pTask->CreateTask(u"2DObjectTask", 0, 0, 0, 0, nullptr, nullptr);
        // Starts from no work, so a value read later was set by opening a window or by the test
        // itself.
        Session().currentWork = 0;
    }
    // The body runs while gameClock still exists. Setting the session's clock to null here keeps
    // it from pointing at a destroyed member.
    ~ProductionWindowTest() override {
        Session().GetItemWindowState()->CloseAllProgressWindows();
        Registry().Queue().Clear();
        Session().SetGameClock(nullptr);
        Session().ResetRequestState();
        DestroyGameState();
    }

    // The container's order text and what lies in it.
    void Job(std::uint16_t section, std::uint32_t product, const std::vector<KQ_ItemIDPack>& contents = {},
             std::uint32_t level = 0) {
        // Writes the whole container record anew, so a later call replaces the job and the
        // contents of an earlier one. The order carries number 1 and starts at kJobStart; level
        // matters for improvements.
        KQ_ClientSimpleContainer record;
        record._item_id = kProductContainer;
        record._item_template_id = PlaceTemplate(7);
        FormatProductOrderText(section, product, kTown, kAtr, kFactory, kJobStart, 1, 0, level,
                               record._item_name);
        for (const KQ_ItemIDPack& pack : contents) record.AddItemIDPack(pack);
        serialbuffer bytes;
        record.Serialize(bytes);
        Store(kProductContainer, bytes);
        // The container lists just ids and templates, so each item in it also gets a record of its
        // own, with count 1.
        for (const KQ_ItemIDPack& pack : contents)
            Store(pack._itemID, ItemBytes(pack._itemID, pack._templateID, 1));
    }
    // The section given here picks the window, and code is the server's reply, 2 being success.
    // The result tells whether a window was opened.
    bool Open(std::int32_t section, std::int32_t code = 2, const KQ_ItemIDPack& product = {0, kPlate}) {
        return Session().GetItemWindowState()->OpenProgressWindow({kProductContainer, PlaceTemplate(7)},
                                                                  product, -1, section, code);
    }
    // Looks the window up by container id and template together and gives null once it is closed.
    // Tests call it again after a frame instead of keeping the pointer.
    ProductionWindow* Window() { return FindProductionWindow({kProductContainer, PlaceTemplate(7)}); }
    // One frame of the windows and of the windows' task; the requests wait.
    void Frame() {
        // Without a window there is nothing to notify, but the tasks still run.
        Window() ? Window()->OnNotify(Window()->GetId(), ui_notify::kFrame, 0) : void();
        // With the request task suspended, requests made in this frame stay queued, where
        // Requests() can name them. The other tasks run, so a completion wait gets its turn.
        QN::g_pGlobal->pTask->SuspendTask(&RequestTask());
        QN::g_pGlobal->pTask->ExecuteAllTask();
        QN::g_pGlobal->pTask->ResumeTask(&RequestTask());
    }
    // One entry per completion that is still waiting for its item information.
    std::size_t Waits() { return GetGameState()->tasks[GameState::Slot2DObjectTask]->Tcbs().size(); }
    std::u16string Percent() { return Window()->FindChild(ProductionWindow::kPercent)->GetText(); }
    std::u16string Notice() {
        const MessageWindow* shown = Registry().Queue().Shown();
        return shown ? shown->Text() : u"(none)";
    }
    // The item-information reply came: the outstanding request is answered.
    void ItemInfoAnswered() { Session().ReleasePendingReply(); }

    QnManualClock audio{10000ull * 50000};
    // Declared after audio, which it refers to: members are built in this order and destroyed in
    // reverse, so the clock outlives its scope.
    QnScopedClock scoped{audio};
    GameClockBase gameClock;
};

// Sections 8, 9 and 10 share window 221, and the four sections with id 0 must give no window at
// all.
TEST_F(ProductionWindowTest, EachSectionOpensItsWindowOnceAndSixSevenZeroAndElevenOpenNone) {
    struct Case {
        std::int32_t section;
        std::int32_t windowId;  // 0: none
    } const cases[] = {{1, 218}, {2, 229},  {3, 225}, {4, 233}, {5, 220}, {8, 221},
                       {9, 221}, {10, 221}, {6, 0},   {7, 0},   {0, 0},   {11, 0}};
    // The stored order stays at section 1 for all cases. Open(3) still gives window 225, which
    // shows that the argument decides and not the container's text.
    Job(1, kPlate);
    for (const Case& c : cases) {
        EXPECT_EQ(Open(c.section), c.windowId != 0) << c.section;
        ProductionWindow* window = Window();
        if (c.windowId == 0) {
            EXPECT_EQ(window, nullptr) << c.section;
            continue;
        }
        ASSERT_NE(window, nullptr) << c.section;
        EXPECT_EQ(window->Id(), c.windowId);
        EXPECT_TRUE(window->IsShown());
        // The container id and template are the window's key, so the same pair is turned down
        // while its window is open.
        EXPECT_FALSE(Open(c.section)) << "a second reply for the same container opens no second window";
        EXPECT_EQ(Session().GetItemWindowState()->ProgressWindows().size(), 1u);
        EXPECT_TRUE(
            Session().GetItemWindowState()->CloseProgressWindow({kProductContainer, PlaceTemplate(7)}));
        // The closed window has left the list of progress windows, but the object is still there
        // to be asked until the next drawn frame.
        EXPECT_TRUE(window->IsClosed()) << "closed, so that the UI manager deletes it";
        EXPECT_EQ(Window(), nullptr);
        // Lets the closed window go before the next case opens one; the pointer is not used after
        // this.
        DrawFrame();
    }
}

TEST_F(ProductionWindowTest, ShowingAgainRestartsTheGaugeAtZeroWithTheWholeDuration) {
    Job(1, kPlate);
    ASSERT_TRUE(Open(1));
    EXPECT_EQ(Window()->Timer().GetDuration(), kJobSeconds * 1000);
    EXPECT_EQ(Session().currentWork, 7) << "machine manufacture";
    EXPECT_EQ(Window()->FindChild(ProductionWindow::kName)->GetText(), u"Plate");
    // Half of the 100 000 ms, hence 50.0 %.
    audio.AdvanceMs(50'000);
    Frame();
    EXPECT_EQ(Percent(), u"50.0 %");
    // The audio clock is not turned back, so 0.0 % afterwards means that hiding and showing took a
    // new start time.
    Window()->Hide();
    Window()->Show();
    Frame();
    EXPECT_EQ(Percent(), u"0.0 %");
    EXPECT_EQ(Window()->Timer().GetDuration(), kJobSeconds * 1000);
}

// Completion needs both a full gauge and a finished job. The steps below fail one condition at a
// time, then meet both.
TEST_F(ProductionWindowTest, TheJobCompletesOnlyWithAFullGaugeAndAFinishedJobAndWaitsOnce) {
    struct Case {
        std::int32_t section;
        std::int32_t work;
    } const cases[] = {{1, 7}, {2, 5}, {3, 2}, {4, 8}, {5, 3}};
    for (const Case& c : cases) {
        Job(static_cast<std::uint16_t>(c.section), kPlate);
        ASSERT_TRUE(Open(c.section));
        EXPECT_EQ(Session().currentWork, c.work) << c.section;
        // First the job is over, at 1100, but the gauge has run 99 of its 100 seconds.
        gameClock.currentTime = kJobStart + kJobSeconds;
        audio.AdvanceMs(99'000);
        Frame();
        EXPECT_FALSE(Window()->CompletionRequested()) << c.section << ": the gauge is at 99 %";
        // Now the gauge is full and the game clock is one second short, at 1099.
        gameClock.currentTime = kJobStart + kJobSeconds - 1;
        audio.AdvanceMs(1'000);
        Frame();
        EXPECT_FALSE(Window()->CompletionRequested()) << c.section << ": the server has not finished";
        // The audio clock stands still here, so the game clock reaching 1100 is what completes the
        // job.
        gameClock.currentTime = kJobStart + kJobSeconds;
        Frame();
        EXPECT_TRUE(Window()->CompletionRequested()) << c.section;
        // The window is still open and both conditions still hold in these frames, so a second
        // wait would show up in the count.
        Frame();
        Frame();
        EXPECT_EQ(Waits(), 1u) << c.section << ": the wait starts once";
        EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestSimpleItemInfoTcb"}) << c.section;
        // Completing the job gives the work state back before the reply has come.
        EXPECT_EQ(Session().currentWork, 0) << c.section;
        // Clears windows, queued requests, waits and the pending reply state, so that the next
        // section counts from zero. The audio clock runs on, which does no harm because a gauge
        // starts when its window opens.
        Session().GetItemWindowState()->CloseAllProgressWindows();
        RequestTask().DeleteAllTcb();
        GetGameState()->tasks[GameState::Slot2DObjectTask]->DeleteAllTcb();
        Session().ResetRequestState();
        DrawFrame();
    }
}

TEST_F(ProductionWindowTest, TheSuccessNoticeNamesTheProductAndItsOkReleasesTheContainer) {
    // The finished plate already lies in the container as item 7200.
    Job(1, kPlate, {{7200, kPlate}});
    ASSERT_TRUE(Open(1));
    gameClock.currentTime = kJobStart + kJobSeconds;
    audio.AdvanceMs(kJobSeconds * 1000);
    Frame();
    ASSERT_EQ(Waits(), 1u);
    // Runs the wait once more with the reply still outstanding; it must neither end nor close the
    // window.
    Frame();
    EXPECT_NE(Window(), nullptr) << "the wait holds until the item information is in";
    ItemInfoAnswered();
    // With the reply released, one frame ends the wait, closes the window and queues the notice.
    Frame();
    EXPECT_EQ(Waits(), 0u);
    EXPECT_EQ(Window(), nullptr) << "closed";
    EXPECT_TRUE(Session().GetItemWindowState()->ProgressWindows().empty());
    EXPECT_EQ(Notice(), u"Plate の製造に成功しました！");
    // Removes the item information request, so that the release request is the single one left
    // after OK.
    RequestTask().DeleteAllTcb();
    Registry().Queue().Answer(kBoxAccept);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestCancelProductContainerTcb"});
    EXPECT_EQ(RequestWork<std::uint64_t>(0), kProductContainer) << "the item worn in place 7";
}

TEST_F(ProductionWindowTest, AnImprovementCompletesOnItsGaugeAloneAndSucceedsExactlyOnCodeTwo) {
    struct Case {
        std::int32_t code;
        std::u16string notice;
    } const cases[] = {{2, u"Plate の強化に成功しました！"}, {12, u"Plate の強化に失敗しました"}};
    // The two cases differ in the reply code alone: 2 gives the success text and 12 the failure
    // text.
    for (const Case& c : cases) {
        Job(8, kPlate, {}, 1);
        // Set by hand so that the 0 checked after the frame is a real change.
        Session().currentWork = 4;
        ASSERT_TRUE(Open(8, c.code));
        // Neither clock is moved between opening and this frame, yet it completes the job.
        Frame();
        EXPECT_TRUE(Window()->CompletionRequested()) << "no duration known: the gauge is full at once, the "
                                                        "server's state is not asked";
        EXPECT_EQ(Session().currentWork, 0);
        ItemInfoAnswered();
        Frame();
        EXPECT_EQ(Notice(), c.notice) << c.code;
        Registry().Queue().Clear();
        RequestTask().DeleteAllTcb();
        DrawFrame();
    }
}

TEST_F(ProductionWindowTest, AnImprovementReopenedAtSceneStartIsJudgedByTheMachineNotByCodeZero) {
    // A job reopened at scene start carries no reply code: the machine lying in the container tells
    // whether it reached the job's level (kind 8 is the low four bits of its improvement word).
    struct Case {
        std::int32_t machineLevel;
        std::u16string notice;
    } const cases[] = {{2, u"Plate の強化に成功しました！"}, {1, u"Plate の強化に失敗しました"}};
    // The job's level is 2 in both cases. A machine at level 2 has reached it, one at level 1 has
    // not.
    for (const Case& c : cases) {
        Job(8, kPlate, {}, 2);
        KQ_ClientSimpleItem machine;
        machine._item_id = kMachineInContainer;
        machine._item_template_id = kMachine;
        machine._item_count = 1;
        // Level 2 gives 0x52 and level 1 gives 0x51. The upper half is filled on purpose: compared
        // whole, 0x51 is 81 and would pass for reaching level 2, so the failure case holds only if
        // the low four bits are taken.
        machine.SetDurability(18, 0x50 | c.machineLevel);
        // Replaces the container that Job stored under the same id, with the same section, product
        // and level but with the machine lying in it.
        KQ_ClientSimpleContainer container;
        container._item_id = kProductContainer;
        container._item_template_id = PlaceTemplate(7);
        FormatProductOrderText(8, kPlate, 0, 0, 0, kJobStart, 1, 0, 2, container._item_name);
        container.AddItemIDPack({kMachineInContainer, kMachine});
        serialbuffer bytes;
        container.Serialize(bytes);
        Store(kProductContainer, bytes);
        serialbuffer machineBytes;
        machine.Serialize(machineBytes);
        Store(kMachineInContainer, machineBytes);
        // Code 0 stands for no reply. The pack carries the machine's own id, with which its record
        // can be found, and the plate's template, the name the notice shows.
        ASSERT_TRUE(Open(8, 0, {kMachineInContainer, kPlate}));
        Frame();
        ItemInfoAnswered();
        Frame();
        EXPECT_EQ(Notice(), c.notice) << c.machineLevel;
        Registry().Queue().Clear();
        RequestTask().DeleteAllTcb();
        DrawFrame();
    }
}

TEST_F(ProductionWindowTest, AtSceneStartARunningJobGetsItsWindowAndAFinishedOneIsReleased) {
    Job(1, kPlate);
    // One second before the end at 1100: the job counts as running, and its stored section 1 leads
    // to window 218.
    gameClock.currentTime = kJobStart + kJobSeconds - 1;
    RestoreProductionJob();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Id(), 218);
    EXPECT_TRUE(Requests().empty());
    // Without this the first window would still be open, and the null check after the second
    // restore would say nothing.
    Session().GetItemWindowState()->CloseAllProgressWindows();
    DrawFrame();
    // At exactly 1100 the job counts as finished, so the boundary belongs to the release.
    gameClock.currentTime = kJobStart + kJobSeconds;
    RestoreProductionJob();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestCancelProductContainerTcb"});
}

TEST_F(ProductionWindowTest, TwoJobsCompletingBeforeTheFirstReplyBothEnd) {
    Job(1, kPlate, {{7200, kPlate}});
    ASSERT_TRUE(Open(1));
    // The same container id with template 999 makes a different key, so a second window can stand
    // beside the first.
    ASSERT_TRUE(
        Session().GetItemWindowState()->OpenProgressWindow({kProductContainer, 999}, {0, kPlate}, -1, 2, 2));
    gameClock.currentTime = kJobStart + kJobSeconds;
    audio.AdvanceMs(kJobSeconds * 1000);
    Frame();
    ProductionWindow* second = FindProductionWindow({kProductContainer, 999});
    ASSERT_NE(second, nullptr);
    // Frame() notifies the window that Window() finds, which is the first one. The second gets its
    // frame by hand and starts its own wait.
    second->OnNotify(second->GetId(), ui_notify::kFrame, 0);
    EXPECT_EQ(Waits(), 2u);
    // One release answers one outstanding request, so two jobs need two before the frame that ends
    // both waits.
    ItemInfoAnswered();
    ItemInfoAnswered();
    Frame();
    EXPECT_EQ(Waits(), 0u) << "both waits resumed";
    EXPECT_TRUE(Session().GetItemWindowState()->ProgressWindows().empty());
}

// The session connected to a game server on loopback: the requests the windows make leave as the server
// reads them, each body written here from its record's layout by the peer's own writer.
class ProductionRequestsTest : public ProductionWindowTest {
  protected:
    ProductionRequestsTest() {
        // savedPlayer_ is initialised before this body runs, so it still holds the earlier player
        // for the destructor to put back.
        Session().SetPlayer(0x11, Session().ClusterId());
        Session().SetProtocolKey(sessiontest::kTestKey, sessiontest::TestTable());
        // The peer is a member and exists before this body, so its port is known here.
        EXPECT_TRUE(Session().ReadyToConnectServer(kqc_Freedom::kGameServer, "127.0.0.1",
                                                   static_cast<std::int16_t>(peer.Port())));
        EXPECT_TRUE(peer.Accept());
        // The session may report the connection some time after the peer accepted it, so the
        // status is polled before a test sends anything.
        EXPECT_TRUE(sessiontest::Eventually(
            [&] { return Session().GetServerStatus(kqc_Freedom::kGameServer) == kServerConnected; }));
    }
    ~ProductionRequestsTest() override {
        // Connections are closed first, and then the player id changed for these tests is
        // restored.
        Session().AllCloseServer();
        Session().SetPlayer(savedPlayer_, Session().ClusterId());
    }

    // Every waiting request runs once; the next request the peer receives.
    testpeers::Frame Sent() {
        // Unlike Frame(), the request task is not suspended here, so queued requests really leave.
        QN::g_pGlobal->pTask->ExecuteAllTask();
        std::optional<testpeers::Frame> frame = peer.ReceiveRequest();
        EXPECT_TRUE(frame.has_value());
        // A missing request has already been recorded as a failure; the empty frame lets the
        // caller's comparisons go on without reading an empty optional.
        return frame.value_or(testpeers::Frame{});
    }

    testpeers::GameServerPeer peer{sessiontest::TestKeys()};

  private:
    // A player of its own, so that a request that leaves the player out shows.
    std::uint32_t savedPlayer_ = Session().PlayerId();
};

TEST_F(ProductionRequestsTest, TheCompletionAndReleaseAndProduceRequestsLeaveAsTheServerReadsThem) {
    Job(1, kPlate, {{7200, kPlate}});
    const std::uint32_t player = Session().PlayerId();
    const std::uint32_t containerTemplate = PlaceTemplate(7);
    ASSERT_TRUE(Open(1));
    gameClock.currentTime = kJobStart + kJobSeconds;
    audio.AdvanceMs(kJobSeconds * 1000);
    // Notifies the window alone, so the request it creates is still waiting when Sent() runs the
    // tasks.
    Window()->OnNotify(Window()->GetId(), ui_notify::kFrame, 0);

    testpeers::Frame info = Sent();
    EXPECT_EQ(info.code, msg::RequestItemInfo::id);
    EXPECT_EQ(info.body, testpeers::BodyWriter()
                             .U16(2)  // the item's own information
                             .U16(0)
                             .U32(player)
                             .U64(kProductContainer)
                             .U64(0)  // worn: no container around it
                             .U32(containerTemplate)
                             .U32(0)  // nor a template of one
                             .U32(7)  // worn place 7
                             .U8(255)
                             .Bytes());

    // The reply is marked as received without a message from the peer. The next run of the tasks
    // then ends the wait and shows the notice, whose OK queues the release.
    ItemInfoAnswered();
    QN::g_pGlobal->pTask->ExecuteAllTask();
    ASSERT_EQ(Notice(), u"Plate の製造に成功しました！");
    Registry().Queue().Answer(kBoxAccept);
    // The release names the container and the order its name carries (kind, product, town, atr,
    // factory, time, number and the last value), 50 bytes.
    testpeers::Frame release = Sent();
    EXPECT_EQ(release.code, msg::RequestCancelProductContainer::id);
    EXPECT_EQ(release.body, testpeers::BodyWriter()
                                .U16(1)  // release
                                .U16(0)
                                .U32(player)
                                .U64(kProductContainer)
                                .U32(7)  // root type: worn place 7
                                .U32(kPlate)
                                .U32(kTown)
                                .U32(kAtr)
                                .U32(kFactory)
                                .U32(kJobStart)
                                .U32(1)  // number
                                .U16(1)  // the order's kind
                                .U32(0)  // its colour index
                                .Bytes());
    // Two 16-bit words make 4 bytes, the player 4, the container id 8, the seven 32-bit fields
    // from root type to number 28, the kind 2 and the colour index 4: 50 in all.
    EXPECT_EQ(release.body.size(), 50u);

    // The server's answer, the same record with the result code: the container's order is gone.
    ASSERT_TRUE(peer.Send(msg::NotifyCancelProductContainer::id, testpeers::BodyWriter()
                                                                     .U16(1)
                                                                     .U16(2)  // done
                                                                     .U32(player)
                                                                     .U64(kProductContainer)
                                                                     .U32(7)
                                                                     .U32(kPlate)
                                                                     .U32(kTown)
                                                                     .U32(kAtr)
                                                                     .U32(kFactory)
                                                                     .U32(kJobStart)
                                                                     .U32(1)
                                                                     .U16(1)
                                                                     .U32(0)
                                                                     .Bytes()));
    // The message arrives some time after Send returns, so the queue is polled before the pump is
    // run.
    ASSERT_TRUE(sessiontest::Eventually(
        [&] { return Session().GetQueuedMessageCount(kqc_Freedom::kGameServer) > 0; }));
    // Takes the queued answer out and applies it to the item store, which is read below.
    GameInfoPump();
    EXPECT_EQ(Session().GetQueuedMessageCount(kqc_Freedom::kGameServer), 0);
    KQ_ClientSimpleItem container;
    std::int32_t result = 0;
    ASSERT_EQ(Session().ItemStore().GetItemInfo(result, kProductContainer, container),
              PlayerItemStore::kDone);
    // The order was stored as the container's name, so an empty name means that the job is gone.
    EXPECT_EQ(container._item_name, u"") << "the container holds no order";

    // The values 21, 22 and 23 differ so that their places show: this body has town, factory, atr,
    // while the release above has town, atr, factory. The empty material list is written as a
    // count of 0.
    CreateRequestProduceItemTcb(kPlate, 3, kProductContainer, {}, 21, 22, 23, 2, 4);
    testpeers::Frame produce = Sent();
    EXPECT_EQ(produce.code, msg::RequestProductItem::id);
    EXPECT_EQ(produce.body, testpeers::BodyWriter()
                                .U16(2)  // refining
                                .U16(0)
                                .U32(player)
                                .U32(21)  // town
                                .U32(22)  // factory
                                .U32(23)  // atr
                                .U32(kPlate)
                                .U32(3)  // number
                                .U64(kProductContainer)
                                .U32(7)  // root type: worn place 7
                                .U32(0xFFFFFFFF)
                                .Count(0)  // materials
                                .U8(4)     // colour index
                                .U8(0)
                                .U64(0)
                                .Bytes());
}

}  // namespace

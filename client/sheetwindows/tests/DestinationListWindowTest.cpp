/*
 * Drives the autopilot, transport and rescue windows over in-memory layouts and destination files,
 * checking which rows are offered, what a press of go starts and how a journey ends. The fixture
 * builds the shared world: the global game state, the own player, the files and a task whose TCBs
 * are the journey watches. A test opens a window, presses its buttons by id, answers the boxes,
 * and then looks at the queued requests or runs a frame. The derived peer fixture adds a loopback
 * server, so the same presses are checked as bytes on the wire. Files and area number must be in
 * place before a window is opened, as the rows come from them.
 */
#include "client/sheetwindows/DestinationListWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/WindowsPort.h"
#include "client/model/objdata/ControlInput.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "client/session/tests/SessionTestSupport.h"
#include "client/sheetwindows/CoordinateListWindow.h"
#include "client/sheetwindows/tests/TravelWindowFixture.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiEditBox.h"
#include "qn/QnGlobal.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/DestinationListFiles.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/ObjectDataFiles.h"
#include "tests/support/ScopedPort.h"

namespace {

using traveltest::AddNode;
using traveltest::Layout;

// The get-on-transporter request's work as its TCB holds it.
struct TransporterWork {
    // RequestWork lays this struct over the TCB's work memory, so the order and width of the
    // fields must match what the request stores there. A changed field shifts everything after it.
    std::uint32_t templateId, targetTownId, targetFacilityId;
    tagQN_3DVECTOR destination;
    std::int32_t flag;
};

// What the windows ask of the HUD's animated messages.
class RecordingHud : public HudPort {
  public:
    void PlayAnimMessage(std::uint32_t sequence, std::uint32_t message, std::int32_t) override {
        // The third argument is dropped, so a test can compare sequence and message alone.
        played.push_back({sequence, message});
        showing = true;
    }
    void StopAnimMessage(std::uint32_t message) override {
        stopped.push_back(message);
        showing = false;
    }
    // One flag stands for all messages: the id is ignored, and stopping any message makes each of
    // them read as not showing.
    bool IsAnimMessageShowing(std::uint32_t) const override { return showing; }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> played;
    std::vector<std::uint32_t> stopped;
    bool showing = false;
};

// The three destination windows from their layouts (list, label, the two source buttons, go and close)
// with the coordinate list window (200) beside them; a player of faction "TS" on the ground; the
// destination files of the ground and of space.
class DestinationListWindowTest : public traveltest::TravelWindowTest {
  protected:
    DestinationListWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        // The three windows use the same control ids, so one loop can lay out all of them.
        for (std::uint32_t id : {274u, 275u, 276u}) {
            auto& layout = *layouts.emplace_back(Layout(id, 240, 260));
            AddNode<CUiListBoxNode>(layout, DestinationListWindow::kList, 10, 30, 220, 150);
            AddNode<CUiLabelNode>(layout, DestinationListWindow::kLabel, 10, 190, 100, 16);
            AddNode<CUiCheckButtonNode>(layout, DestinationListWindow::kListedButton, 10, 210, 60, 20);
            AddNode<CUiCheckButtonNode>(layout, DestinationListWindow::kBookmarkButton, 80, 210, 60, 20);
            AddNode<CUiButtonNode>(layout, DestinationListWindow::kGoButton, 10, 235, 60, 20);
            AddNode<CUiButtonNode>(layout, DestinationListWindow::kCloseButton, 100, 235, 60, 20);
        }
        auto& marks = *layouts.emplace_back(Layout(200, 240, 260));
        AddNode<CUiListBoxNode>(marks, CoordinateListWindow::kList, 10, 30, 220, 150);
        AddNode<CUiLabelNode>(marks, CoordinateListWindow::kCountLabel, 10, 190, 100, 16);
        AddNode<CUiEditBoxNode>(marks, CoordinateListWindow::kNameBox, 10, 210, 150, 16);
        AddNode<CUiButtonNode>(marks, CoordinateListWindow::kDeleteButton, 10, 235, 60, 20);
        AddNode<CUiButtonNode>(marks, CoordinateListWindow::kAddButton, 100, 235, 60, 20);
        // The layouts are handed over here, so each node has to be added before this call.
        LoadWithBoxes(std::move(layouts));
        testsupport::AddEmptyLinkFiles(files);
        objects.Load();
        // The game state gets plain pointers to this fixture's members. They stay valid until the
        // destructor takes them back.
        GetGameState()->objectDataManager = &objects;
        // The top byte carries the faction: 0x01 is TS, matched against the last number of a file
        // row. A test that wants the other faction writes 0x02 under the same mask.
        own.SetFlags(0xFF000000, 0x01000000);
        GetGameState()->SetOwnPlayer(&own);
        // Area 3 is on the ground and 47 in space. The area decides which file and which kind of
        // row a window offers.
        GetGameState()->areaNumber = 3;
        // Journey watches are counted as TCBs of this task, so each test starts with a fresh and
        // empty one.
        GetGameState()->tasks[GameState::Slot2DObjectTask] =
            QN::g_pGlobal->pTask->CreateTask(u"2DObjectTask", 0, 0, 0, 0, nullptr, nullptr);
        // A row is kind, name, place in kilometres and faction. With kind 1 and faction 1 wanted,
        // Vorn Base fails on faction, Everyone on its faction 0 and Orbit on kind, which leaves
        // Port.
        files.AddFile("resource/DATA/DAT_0002/AUTOPILOT_EARTH.LST",
                      testsupport::WriteDestinationListFile({{1, u"Port", {12.345f, 1.0f, -0.5f}, 1},
                                                             {1, u"Vorn Base", {1, 2, 3}, 2},
                                                             {1, u"Everyone", {4, 5, 6}, 0},
                                                             {2, u"Orbit", {7, 8, 9}, 1}}));
        // The same trap for space, where kind 2 is wanted: Station alone passes, and Ground is
        // turned away by its kind although its faction fits.
        files.AddFile("resource/DATA/DAT_0002/AUTOPILOT_SPACE.LST",
                      testsupport::WriteDestinationListFile({{2, u"Station", {1, 1, 1}, 1},
                                                             {2, u"Free Dock", {2, 2, 2}, 0},
                                                             {2, u"Vorn Yard", {3, 3, 3}, 2},
                                                             {1, u"Ground", {4, 4, 4}, 1}}));
        files.AddFile("resource/DATA/DAT_0002/TRANSPORT_EARTH.LST",
                      testsupport::WriteDestinationListFile({{1, u"Depot", {2.5f, 0, 0}, 1}}));
        marks_ = &Open<CoordinateListWindow>();
    }
    // Members are destroyed after this body but before the base class, so the global state has to
    // drop its pointers here or the base would be torn down with dangling ones.
    ~DestinationListWindowTest() override {
        GetGameState()->objectDataManager = nullptr;
        GetGameState()->SetOwnPlayer(nullptr);
    }

    static CUiListBox& List(DestinationListWindow& window) {
        return *static_cast<CUiListBox*>(window.FindChild(DestinationListWindow::kList));
    }
    static bool Enabled(DestinationListWindow& window, std::uint32_t id) {
        return window.FindChild(id)->IsEnabled();
    }
    // One frame of the windows' task (the requests are looked at before, and not sent).
    void Frame() {
        // Deleting the requests first keeps them from running with the other tasks. A test must
        // therefore read Requests() before it calls this.
        RequestTask().DeleteAllTcb();
        QN::g_pGlobal->pTask->ExecuteAllTask();
    }
    std::size_t Watches() { return GetGameState()->tasks[GameState::Slot2DObjectTask]->Tcbs().size(); }
    // Bookmarks are made through the coordinate list window itself, which takes the name from its
    // box and the kind from the current area. The area stays changed afterwards: kind 1 leaves 3,
    // any other kind leaves 47, so a test sets its own area after the last bookmark.
    void AddBookmark(std::uint16_t kind, const char16_t* name) {
        auto& box = *static_cast<CUiEditBox*>(marks_->FindChild(CoordinateListWindow::kNameBox));
        GetGameState()->areaNumber = kind == 1 ? 3 : 47;
        box.SetText(name);
        marks_->AddBookmark();
    }

    ObjectDataManager objects;
    PlayerObject own;
    CoordinateListWindow* marks_ = nullptr;
};

TEST_F(DestinationListWindowTest, TheAutopilotFliesToTheRowsCellAndOffset) {
    AutopilotWindow& window = Open<AutopilotWindow>();
    ASSERT_EQ(RowTexts(List(window)), std::vector<std::u16string>{u"Port"}) << "kind 1 of faction TS only";
    // No row is selected by the test, so this also relies on the window coming up with its first
    // row chosen.
    Command(window, DestinationListWindow::kGoButton);
    const AutoPilotDestination& destination = GetAutoPilotDestination(*GetGameState());
    // A place is split by rounding down, which keeps the offset within 0 to 1000 m. 12.345 km
    // becomes cell 12 and 345 m; -0.5 km becomes cell -1 and 500 m, where cutting off the fraction
    // would have given cell 0 and -500 m.
    EXPECT_EQ(destination.cell.x, 12);
    EXPECT_NEAR(destination.offset.x, 345.0f, 0.01f);
    EXPECT_EQ(destination.cell.z, -1) << "-0.5 km lies in cell -1";
    EXPECT_NEAR(destination.offset.z, 500.0f, 0.01f);
    EXPECT_EQ(destination.value, 1400);
    EXPECT_FALSE(Enabled(window, DestinationListWindow::kGoButton));
    EXPECT_FALSE(Enabled(window, DestinationListWindow::kList));
    EXPECT_EQ(Watches(), 1u) << "the cancel watch";
}

TEST_F(DestinationListWindowTest, InSpaceTheFileOffersItsFactionsRowsAndTheBookmarksAllOfTheKind) {
    // One bookmark of each kind, so the bookmark list has a row to leave out. The second call
    // leaves the area at 3, hence the 47 set next.
    AddBookmark(2, u"Mark in space");
    AddBookmark(1, u"Mark on the ground");
    GetGameState()->areaNumber = 47;
    AutopilotWindow& window = Open<AutopilotWindow>();
    EXPECT_EQ(RowTexts(List(window)), std::vector<std::u16string>{u"Station"})
        << "faction-0 and other-faction rows of the file are hidden";
    Command(window, DestinationListWindow::kBookmarkButton);
    EXPECT_EQ(window.GetSource(), DestinationListWindow::Source::Bookmarks);
    EXPECT_EQ(RowTexts(List(window)), std::vector<std::u16string>{u"Mark in space"});
    Command(window, DestinationListWindow::kListedButton);
    EXPECT_EQ(RowTexts(List(window)), std::vector<std::u16string>{u"Station"});

    // The rows read in space are dropped before the area changes, and the refresh then has to read
    // the ground file. Without this a window kept open over a transfer could go on offering
    // Station.
    window.ClearList();
    GetGameState()->areaNumber = 3;
    window.Refresh();
    EXPECT_EQ(RowTexts(List(window)), std::vector<std::u16string>{u"Port"}) << "read again after a transfer";
}

TEST_F(DestinationListWindowTest, GoIsDisabledWithoutARowAndNeverFliesToAnEarlierTarget) {
    GetGameState()->areaNumber = 47;
    own.SetFlags(0xFF000000, 0x02000000);
    // This takes the place of the fixture's space file. With that file still there, faction 2
    // would be offered Vorn Yard and the list would not be empty.
    files.AddFile("resource/DATA/DAT_0002/AUTOPILOT_SPACE.LST", std::string("header only\r\n"));
    AutopilotWindow& window = Open<AutopilotWindow>();
    EXPECT_EQ(List(window).GetCount(), 0);
    EXPECT_FALSE(Enabled(window, DestinationListWindow::kGoButton));
    // The press is delivered although the button is disabled, so the handler itself must refuse
    // when there is no row.
    Command(window, DestinationListWindow::kGoButton);
    EXPECT_EQ(Watches(), 0u) << "nothing starts";
    EXPECT_EQ(own.TestFlags(0xFFFFFFFF) & PlayerObject::kAutoCruiseOk, 0u);
}

TEST_F(DestinationListWindowTest, MoneyEqualToTheFeePaysFromThePurseAndOneLessAsksForTheBank) {
    // Purse first, then bank. The fee is 1500, so this is the exact limit at which the purse still
    // pays.
    SetMoney(1500, 5000);
    TransportWindow& window = Open<TransportWindow>();
    Command(window, DestinationListWindow::kGoButton);
    EXPECT_EQ(ShownBoxText(), u"輸送機を利用するには 1500 TS$かかります\nよろしいですか？");
    Answer(kBoxAccept);
    ASSERT_EQ(Requests(), std::vector<std::u16string>{u"GetOnTransporter"});
    const TransporterWork& work = RequestWork<TransporterWork>(0);
    EXPECT_EQ(work.templateId, 400005u) << "the ground transporter of TS";
    EXPECT_EQ(work.flag, 1) << "paid from the purse";
    EXPECT_NEAR(work.destination.x, 500.0f, 0.01f) << "the offset within the cell";
    EXPECT_EQ(GetAutoPilotDestination(*GetGameState()).cell.x, 2);

    // The first request would otherwise still be listed and the second comparison would find two.
    // Ending the travel UI makes the window usable for another go.
    RequestTask().DeleteAllTcb();
    window.EndTravelUi();
    SetMoney(1499, 5000);
    window.Show();
    Command(window, DestinationListWindow::kGoButton);
    // This accepts the fee. As 1499 is one short, a second question follows instead of the
    // request, and its own acceptance sends the request with flag 0.
    Answer(kBoxAccept);
    EXPECT_EQ(ShownBoxText(), u"所持金が足りません。\n銀行の預金を使いますか？");
    Answer(kBoxAccept);
    ASSERT_EQ(Requests(), std::vector<std::u16string>{u"GetOnTransporter"});
    EXPECT_EQ(RequestWork<TransporterWork>(0).flag, 0) << "paid from the bank";
}

TEST_F(DestinationListWindowTest, ARefusedFeeOrARideThatNeverStartsEndsTheTravelUi) {
    SetMoney(1500, 0);
    TransportWindow& window = Open<TransportWindow>();
    Command(window, DestinationListWindow::kGoButton);
    Answer(kBoxDecline);
    EXPECT_FALSE(window.IsShown());
    EXPECT_TRUE(Enabled(window, DestinationListWindow::kGoButton));
    EXPECT_TRUE(Requests().empty());

    window.Show();
    Command(window, DestinationListWindow::kGoButton);
    Answer(kBoxAccept);
    // The accepted ride has started its watch and locked the buttons, which is the state the
    // refusal below must undo.
    EXPECT_EQ(Watches(), 1u);
    EXPECT_FALSE(Enabled(window, DestinationListWindow::kCloseButton));
    WindowsPort::Get().EndRefusedTransporterRide();  // the transporter's refusal
    EXPECT_FALSE(window.IsShown());
    EXPECT_TRUE(Enabled(window, DestinationListWindow::kCloseButton));
    // The journey flag was never set, so the watch has to end because the ride was refused, not
    // because a flight finished.
    Frame();
    EXPECT_EQ(Watches(), 0u) << "a journey that never starts ends its watch";
}

TEST_F(DestinationListWindowTest, TheMoveBackKeyInFlightAsksOnceAndYesStopsTheFlight) {
    // Declared before the port that points at it, so it is destroyed after the port has let go.
    RecordingHud hud;
    ScopedPort<HudPort> port(&hud);
    AutopilotWindow& window = Open<AutopilotWindow>();
    Command(window, DestinationListWindow::kGoButton);
    Frame();
    EXPECT_TRUE(window.IsShown()) << "the journey has not started";
    // Set by hand in place of a real flight; the watch takes the journey as begun once it sees
    // this flag.
    GetGameState()->SetFlags(DestinationListWindow::kJourneyFlag, 1);
    Frame();
    EXPECT_FALSE(window.IsShown()) << "the running journey hides the window";
    EXPECT_TRUE(Enabled(window, DestinationListWindow::kGoButton));
    EXPECT_EQ(hud.played, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{4103, 5126}}));

    objects.GetControlInput()->SetActionState(7, 1);
    // Two frames with the key held down: a watch that asked on each of them would leave two boxes
    // in the queue.
    Frame();
    Frame();
    EXPECT_EQ(ShownBoxText(), u"オートパイロットを停止しますか？");
    EXPECT_EQ(Registry().Queue().Count(), 1u) << "one question, not one a frame";
    // The key is released before the answer, since a key still down would bring the question up
    // again in the next frame.
    objects.GetControlInput()->SetActionState(7, 0);
    Answer(kBoxDecline);
    Frame();
    EXPECT_TRUE(GetGameState()->TestFlags(DestinationListWindow::kJourneyFlag)) << "no keeps the flight";
    EXPECT_EQ(Watches(), 1u);

    objects.GetControlInput()->SetActionState(7, 1);
    Frame();
    objects.GetControlInput()->SetActionState(7, 0);
    Answer(kBoxAccept);
    // Yes clears the flag and stops message 5126 at once, while the watch itself goes in the next
    // frame.
    EXPECT_FALSE(GetGameState()->TestFlags(DestinationListWindow::kJourneyFlag));
    EXPECT_EQ(hud.stopped, std::vector<std::uint32_t>{5126});
    Frame();
    EXPECT_EQ(Watches(), 0u) << "the ended journey ends the watch";
}

}  // namespace

namespace {

// The windows with the game server on loopback: the peer reads each request's body, which is compared
// with the body written by the peer's own rules from the record's layout.
class DestinationListWindowPeerTest : public DestinationListWindowTest {
  protected:
    void SetUp() override {
        // A failed connection ends the setup here, before the session's item store is touched.
        ASSERT_NO_FATAL_FAILURE(ConnectTo(peer));
        // The worn place (1001) holds the rack the rides are booked for.
        ASSERT_TRUE(testsupport::StoreItemRecord(Session().ItemStore(), 1001,
                                                 testsupport::RackBytes(1001, 120001, {})));
    }
    // Runs before the members are destroyed, so the session closes its connections while the peer
    // still exists.
    void TearDown() override { Session().AllCloseServer(); }

    // A get-on-transporter request (a purchase of the transporter) as its record lays it out: section,
    // code, player, item, container, number, template, place, town, shop, target facility and town, the
    // appended item, one material of 0, the destination in server units (4 a metre), the cluster,
    // nationality and rank.
    static std::vector<std::uint8_t> Ride(std::uint16_t section, std::uint32_t transporter, std::int32_t x,
                                          std::int32_t z) {
        // The writes follow the record's order, and each width counts: one wrong size moves all
        // later bytes. Coordinates are given in quarter metres, so 500 m is passed as 2000; the
        // height is fixed at 0.
        testpeers::BodyWriter w;
        w.U16(section).U16(0).U32(9).U64(0).U64(1001).U64(1).U32(transporter).U32(1);
        w.U32(0xFFFFFFFF).U32(0xFFFFFFFF).U32(0).U32(0).U32(0xFFFF);
        w.Count(1).U8(0);
        w.U32(static_cast<std::uint32_t>(x)).U32(0).U32(static_cast<std::uint32_t>(z));
        w.U16(0xFFFF).U8(1).U8(0);
        return w.Bytes();
    }

    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
};

TEST_F(DestinationListWindowPeerTest, TheTransportAndRescueRidesReachTheServerAndTheAutopilotSendsNothing) {
    AutopilotWindow& autopilot = Open<AutopilotWindow>();
    Command(autopilot, DestinationListWindow::kGoButton);
    // The tasks are run directly, because Frame() would delete a request before it could be sent
    // and the silence would prove nothing.
    QN::g_pGlobal->pTask->ExecuteAllTask();
    EXPECT_EQ(peer.WaitForData(std::chrono::milliseconds(200)), testpeers::LoopbackTcpPeer::Readiness::kIdle)
        << "the autopilot flies without asking the server";

    SetMoney(5000, 0);
    TransportWindow& transport = Open<TransportWindow>();
    Command(transport, DestinationListWindow::kGoButton);
    Answer(kBoxAccept);
    const auto ride = SentTo(peer);
    ASSERT_TRUE(ride);
    EXPECT_EQ(ride->code, 0x21u) << "a purchase of the transporter";
    // Depot at 2.5 km east: 500 m into cell 2, paid from the purse (section 3).
    EXPECT_EQ(ride->body, Ride(3, 400005, 2000, 0));

    // 0.25 km is 250 m into cell 0, or 1000 units. -0.5 km is 500 m into cell -1, or 2000 units,
    // so the expected z is positive.
    files.AddFile("resource/DATA/DAT_0002/RESCUE_EARTH.LST",
                  testsupport::WriteDestinationListFile({{1, u"Hospital", {0.25f, 0.0f, -0.5f}, 1}}));
    SetMoney(0, 5000);
    RescueWindow& rescue = Open<RescueWindow>();
    Command(rescue, DestinationListWindow::kGoButton);
    // With an empty purse there are two questions, first the fee and then the bank, and the ride
    // is sent after the second yes.
    Answer(kBoxAccept);
    Answer(kBoxAccept);
    const auto rescued = SentTo(peer);
    ASSERT_TRUE(rescued);
    EXPECT_EQ(rescued->body, Ride(4, 400007, 1000, 2000)) << "paid from the bank (section 4)";
}

}  // namespace

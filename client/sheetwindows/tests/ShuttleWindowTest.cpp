/*
 * Takes the launch and reentry windows from a chosen route to the reservation of the next server.
 * Go asks for the fee; once it is accepted, the purse pays if it holds enough, else a second box
 * offers the bank, and a request is queued. A refusal, a missing route or a destination without a
 * landing point queues nothing. The controls are disabled when the fee is asked and stay so until
 * the window is shown again. Both windows share one base and differ in the code they send: 2 for a
 * launch, 1 for a reentry.
 */
#include "client/sheetwindows/ShuttleWindow.h"

#include <gtest/gtest.h>

#include "client/core/GameState.h"
#include "client/player/AreaTransportPoints.h"
#include "client/sheetwindows/tests/TravelWindowFixture.h"
#include "tests/support/AreaTransportPointFiles.h"

namespace {

using traveltest::AddNode;
using traveltest::Layout;

// The reservation request's work as its TCB holds it: the reservation code.
struct ReservationWork {
    std::uint16_t code;
};

// Both shuttle windows from their layouts (route list, an unused label, go and close); routes A, B and C
// from town 12 to areas 40, 41 and 42, each of which has a landing point; the fee 500.
class ShuttleWindowTest : public traveltest::TravelWindowTest {
  protected:
    static constexpr std::uint64_t kFee = 500;

    ShuttleWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        // Both layouts use the same control ids because the shared base class looks them up for
        // either window.
        for (std::uint32_t id : {277u, 278u}) {
            auto& layout = *layouts.emplace_back(Layout(id, 240, 200));
            AddNode<CUiListBoxNode>(layout, ShuttleWindow::kRouteList, 10, 30, 220, 100);
            AddNode<CUiLabelNode>(layout, ShuttleWindow::kUnusedNode, 10, 140, 100, 16);
            AddNode<CUiButtonNode>(layout, ShuttleWindow::kGoButton, 10, 160, 60, 20);
            AddNode<CUiButtonNode>(layout, ShuttleWindow::kCloseButton, 100, 160, 60, 20);
        }
        LoadWithBoxes(std::move(layouts));
        files.AddFile("resource/DATA/DAT_0002/AreaTransportTakeoffPoint.dat",
                      testsupport::TransportPointFile({{.areaId = 12, .pointId = 1}}));
        files.AddFile("resource/DATA/DAT_0002/AreaTransportLandingPoint.dat",
                      testsupport::TransportPointFile({{.areaId = 40, .pointId = 1, .x = 40},
                                                       {.areaId = 41, .pointId = 1, .x = 41},
                                                       {.areaId = 42, .pointId = 1, .x = 42}}));
        // Drops points read for an earlier test, so that the next lookup reads the files added
        // just above.
        ClearAreaTransportPoints();
        // The size is taken before the route is added, so A, B and C get 40 + 0, 40 + 1 and 40 +
        // 2.
        for (const char16_t* name : {u"A", u"B", u"C"})
            routes.Append({-1, name, 12, 40 + static_cast<std::int32_t>(routes.Routes().size())});
    }
    ~ShuttleWindowTest() override { ClearAreaTransportPoints(); }

    // The window prepared as "/launch" prepares it, then shown.
    template <class W>
    W& OpenShuttle() {
        auto& window = Open<W>();
        // Open leaves the window shown, before it has any routes. It is hidden and filled first,
        // so that the Show below builds the rows from them.
        window.Hide();
        window.SetRoutes(routes);
        window.SetFee(kFee);
        window.SetFacility(3);
        window.Show();
        return window;
    }
    static CUiListBox& List(ShuttleWindow& window) {
        return *static_cast<CUiListBox*>(window.FindChild(ShuttleWindow::kRouteList));
    }
    // True if all three controls are enabled, so a false result says that at least one is
    // disabled, not that all are.
    static bool ControlsEnabled(ShuttleWindow& window) {
        bool enabled = true;
        for (std::uint32_t id :
             {ShuttleWindow::kRouteList, ShuttleWindow::kGoButton, ShuttleWindow::kCloseButton})
            enabled = enabled && window.FindChild(id)->IsEnabled();
        return enabled;
    }

    ShuttleRouteList routes;
};

TEST_F(ShuttleWindowTest, TheRoutesAreRowsInFileOrderAndTheChosenOneDepartsToItsDestination) {
    // Exactly the fee in the purse and nothing in the bank: the purse must count as enough when it
    // equals the fee.
    SetMoney(kFee, 0);
    ShuttleWindow& window = OpenShuttle<LaunchWindow>();
    CUiListBox& list = List(window);
    ASSERT_EQ(RowTexts(list), (std::vector<std::u16string>{u"A", u"B", u"C"}));
    // The routes were appended with index -1, yet the rows carry 0, 1 and 2, the numbers by which
    // a chosen row leads back to its route.
    for (std::int32_t row = 0; row < 3; ++row) EXPECT_EQ(list.GetItem(row)->data, std::uintptr_t(row));
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_FALSE(window.FindChild(ShuttleWindow::kUnusedNode)->IsVisible());

    // The last row instead of the preselected first one, so that area 42 below proves the
    // selection was used.
    list.SetCurSel(2);
    Command(window, ShuttleWindow::kGoButton);
    EXPECT_EQ(ShownBoxText(), u"シャトルを利用するには 500 TS$かかります\nよろしいですか？");
    EXPECT_FALSE(ControlsEnabled(window)) << "while the fee is asked";
    Answer(kBoxAccept);
    EXPECT_EQ(GetShuttleFlightRecords(*GetGameState()).reentry.areaId, 42u) << "C lands in area 42";
    ASSERT_EQ(Requests(), std::vector<std::u16string>{u"RsvAnotherGS"});
    EXPECT_EQ(RequestWork<ReservationWork>(0).code, 2) << "a launch";
    EXPECT_EQ(window.GetPaySource(), 1) << "money equal to the fee is paid from the purse";
}

TEST_F(ShuttleWindowTest, MoneyShortOfTheFeeAsksForTheBankAndTheReentryReservesWithCodeOne) {
    // One short in the purse, 499 against 500, while the bank alone covers the fee.
    SetMoney(kFee - 1, kFee);
    ShuttleWindow& window = OpenShuttle<ReentryWindow>();
    Command(window, ShuttleWindow::kGoButton);
    Answer(kBoxAccept);
    EXPECT_EQ(ShownBoxText(), u"所持金が足りません。\n銀行の預金を使いますか？");
    EXPECT_TRUE(Requests().empty());
    // Answers the second box, the one about the bank; nothing was queued before it.
    Answer(kBoxAccept);
    ASSERT_EQ(Requests(), std::vector<std::u16string>{u"RsvAnotherGS"});
    EXPECT_EQ(RequestWork<ReservationWork>(0).code, 1);
    EXPECT_EQ(window.GetPaySource(), 0) << "paid from the bank";
}

TEST_F(ShuttleWindowTest, ARefusedFeeHidesTheWindowAndShowingItAgainEnablesTheControls) {
    SetMoney(kFee, 0);
    ShuttleWindow& window = OpenShuttle<LaunchWindow>();
    List(window).SetCurSel(1);
    Command(window, ShuttleWindow::kGoButton);
    Answer(kBoxDecline);
    EXPECT_FALSE(window.IsShown());
    // The refusal hides the window but does not enable the controls; the next Show does that.
    EXPECT_FALSE(ControlsEnabled(window));
    EXPECT_TRUE(Requests().empty());

    window.Show();
    EXPECT_TRUE(ControlsEnabled(window));
    EXPECT_EQ(RowTexts(List(window)), (std::vector<std::u16string>{u"A", u"B", u"C"}));
    // Row 1 was selected before, so the return to row 0 shows that the old selection is not kept.
    EXPECT_EQ(List(window).GetCurSel(), 0) << "the rows are rebuilt";

    Command(window, ShuttleWindow::kCloseButton);
    EXPECT_FALSE(window.IsShown());

    // Cut to 32 bits this fee would read 705032704 (5000000000 - 4294967296), so the text shows
    // whether the whole 64 bits reach the box.
    window.SetFee(5000000000ull);
    window.Show();
    Command(window, ShuttleWindow::kGoButton);
    EXPECT_EQ(ShownBoxText(), u"シャトルを利用するには 5000000000 TS$かかります\nよろしいですか？")
        << "a fee above 2^32 is shown whole";
}

TEST_F(ShuttleWindowTest, WithoutRoutesOrWithoutALandingPointNothingIsReserved) {
    SetMoney(kFee, 0);
    ShuttleWindow& window = Open<LaunchWindow>();
    window.SetFee(kFee);
    // Refresh is called directly because no routes were set: the list is empty and go finds no
    // selected row.
    window.Refresh();
    Command(window, ShuttleWindow::kGoButton);
    EXPECT_EQ(ShownBoxText(), u"") << "no route: the fee is not asked";
    EXPECT_TRUE(ControlsEnabled(window));

    ShuttleRouteList nowhere;
    // The landing file has areas 40 to 42 only. The fee is still asked for this route; the missing
    // point stops it after the answer.
    nowhere.Append({-1, u"Nowhere", 12, 99});
    window.SetRoutes(nowhere);
    window.Refresh();
    Command(window, ShuttleWindow::kGoButton);
    Answer(kBoxAccept);
    EXPECT_TRUE(Requests().empty()) << "area 99 has no landing point";
    EXPECT_FALSE(ControlsEnabled(window));
}

// The reservation on loopback: the peer reads the ticket, the player and the reservation code.
class ShuttleWindowPeerTest : public ShuttleWindowTest {
  protected:
    // Connecting happens here and not in the constructor, because a fatal assertion needs a
    // function it can return from. The wrapper also stops SetUp when ConnectTo fails inside, which
    // would otherwise just return to the caller.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(ConnectTo(peer)); }
    // Closes the session's side while the peer member still exists.
    void TearDown() override { Session().AllCloseServer(); }

    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
};

TEST_F(ShuttleWindowPeerTest, TheLaunchAndTheReentryReserveTheNextServerWithTheirCodes) {
    // Filled once for both rounds: reserving must leave the 500 in the purse, or the second window
    // would ask for the bank and send nothing after one answer.
    SetMoney(kFee, 0);
    // Both windows are opened while this list is built, before the first round, so each must keep
    // its own code with the other one open.
    for (const auto& [window, code] :
         {std::pair<ShuttleWindow*, std::uint16_t>{&OpenShuttle<LaunchWindow>(), 2},
          {&OpenShuttle<ReentryWindow>(), 1}}) {
        SCOPED_TRACE(code);
        Command(*window, ShuttleWindow::kGoButton);
        Answer(kBoxAccept);
        const auto sent = SentTo(peer);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->code, 0x40u) << "the reservation of another game server";
        // The body is 10 bytes: the ticket and player 9 in 4 each, then the code in 2. Neither the
        // route nor the fee is sent with it.
        EXPECT_EQ(sent->body, testpeers::BodyWriter()
                                  .U32(static_cast<std::uint32_t>(Session().Ticket()))
                                  .U32(9)
                                  .U16(code)
                                  .Bytes());
    }
}

}  // namespace

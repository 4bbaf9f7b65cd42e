/*
 * Drives a repair window through one job without real time passing. A test fills the purse, puts
 * the window into its pending state, and answers by calling the answer functions directly, 201 for
 * yes and 202 for no, with the window's id. It then moves a hand-set clock and sends frame notices
 * to run the work. Results are read from the window's mode, the boxes in the registry's queue, the
 * session's currentWork and the names of the requests made.
 */
#include "client/itemwindows/RepairWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "qn/time/QnClock.h"

namespace {

using namespace itemwindowtest;
using gamewindowtest::AddNode;
using gamewindowtest::Layout;

constexpr std::uint64_t kFee = 400;
constexpr std::uint64_t kCampItem = 9100;
constexpr std::uint32_t kCampTemplate = 600001;
constexpr char16_t kBankQuestion[] = u"所持金が足りません。\n銀行の預金を使いますか？";

// The repair window on its layout (picture, name, gauge, percentage, cancel), the own machine worn, the
// audio clock moved by hand; the fee asked as "/repair" asks it, at a town facility.
class RepairWindowTest : public ItemTableWindowTest {
  protected:
    // The box layouts are loaded with the window's own because the bank question and the camp
    // notice are expected as boxes. The window is opened once and hidden, so a later IsShown tells
    // that the answered fee showed it.
    RepairWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& layout = *layouts.emplace_back(Layout(window_id::kRepair, 300, 140));
        AddNode<CUiImageNode>(layout, RepairWindow::kPicture, 10, 30, 64, 64);
        AddNode<CUiLabelNode>(layout, RepairWindow::kName, 80, 30, 200, 16);
        AddNode<CUiGaugeNode>(layout, RepairWindow::kGauge, 80, 50, 200, 16);
        AddNode<CUiLabelNode>(layout, RepairWindow::kPercent, 80, 70, 100, 16);
        AddNode<CUiButtonNode>(layout, RepairWindow::kCancel, 80, 100, 60, 20);
        AddBoxLayouts(layouts);
        LoadLayouts(layouts);
        WearVehicle({});
        window = &Open<RepairWindow>();
        window->Hide();
        Session().currentWork = 0;
    }
    // A test may end with the work still running and currentWork at 10, or with a box open; both
    // are put back here.
    ~RepairWindowTest() override {
        Registry().Queue().Clear();
        Session().currentWork = 0;
    }

    // Reset comes first so that a second call in one test does not start from the last source and
    // fee. After SetPendingMode the window counts as busy, though the fee is not yet answered.
    void AskFee(std::int32_t kind = RepairWindow::kFacility) {
        window->Reset();
        if (kind == RepairWindow::kCamp)
            window->SetCampSource({kVehicle, kMachine}, kFee, u"Hauler", {kCampItem, kCampTemplate});
        else
            window->SetFacilitySource({kVehicle, kMachine}, kFee, u"Hauler");
        window->SetPendingMode();
    }
    // The clock moves before the notice, since the window works out its progress when the frame
    // arrives. One call is one frame, however long the time.
    void Frames(std::uint64_t milliseconds) {
        audio.AdvanceMs(milliseconds);
        window->OnNotify(window->GetId(), ui_notify::kFrame, 0);
    }

    // Declared before scoped, which is built on it: members are destroyed in reverse order, so the
    // clock outlives that use. Both exist before the constructor body opens the window.
    QnManualClock audio{10000ull * 50000};
    QnScopedClock scoped{audio};
    RepairWindow* window = nullptr;
};

TEST_F(RepairWindowTest, AFeeEqualToTheCarriedMoneyIsPaidFromItAndStartsTheWork) {
    // 400 carried against a fee of 400: equality is enough, so no bank question appears.
    Purse(static_cast<std::int64_t>(kFee));
    AskFee();
    EXPECT_TRUE(window->IsBusy()) << "the fee question holds other actions back";
    OnRepairFeeAnswer(201, static_cast<std::uint32_t>(window->GetId()));
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->mode, RepairWindow::kWorking);
    EXPECT_TRUE(window->payFromCarried);
    EXPECT_EQ(window->Timer().GetDuration(), 4000);
    EXPECT_EQ(Session().currentWork, 10);
    EXPECT_EQ(LabelText(*window, RepairWindow::kName), u"Hauler");
    EXPECT_EQ(ShownBox(), u"");
}

TEST_F(RepairWindowTest, AFeeAboveTheCarriedMoneyAsksForTheBankAndNoClearsTheWindow) {
    // 399 against 400, one short, so a yes to the fee leads to the bank question instead of the
    // work.
    Purse(static_cast<std::int64_t>(kFee) - 1);
    AskFee();
    OnRepairFeeAnswer(201, static_cast<std::uint32_t>(window->GetId()));
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(ShownBox(), kBankQuestion);
    OnRepairBankAnswer(202, static_cast<std::uint32_t>(window->GetId()));
    EXPECT_TRUE(window->IsIdle());
    EXPECT_EQ(window->fee, 0u);
    AskFee();
    OnRepairFeeAnswer(202, static_cast<std::uint32_t>(window->GetId()));
    EXPECT_TRUE(window->IsIdle()) << "the fee declined";
    EXPECT_EQ(window->sourceKind, 0);
}

TEST_F(RepairWindowTest, TheWorkRunsFourSecondsThenSendsTheRepairAndEndsTheActivity) {
    Purse(1000);
    AskFee();
    OnRepairFeeAnswer(201, static_cast<std::uint32_t>(window->GetId()));
    // 2000 of 4000 ms reads as 50.0 %. The next 2000 reach 4000, which still counts as running;
    // the one millisecond after that ends the work.
    Frames(2000);
    EXPECT_EQ(LabelText(*window, RepairWindow::kPercent), u"50.0 %");
    Frames(2000);
    EXPECT_TRUE(Requests().empty()) << "exactly the duration has not yet run out";
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestRepairItemTcb"});
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(window->IsIdle());
    EXPECT_EQ(Session().currentWork, 0);
}

TEST_F(RepairWindowTest, HidingOrCancellingTheRunningWorkSendsNothingButCancelAfterTheRequestDoesNothing) {
    Purse(1000);
    for (bool cancel : {false, true}) {
        AskFee();
        OnRepairFeeAnswer(201, static_cast<std::uint32_t>(window->GetId()));
        Frames(2000);
        if (cancel)
            window->OnNotify(RepairWindow::kCancel, ui_notify::kCommand, 0);
        else
            window->Hide();
        EXPECT_TRUE(window->IsIdle()) << cancel;
        EXPECT_EQ(Session().currentWork, 0) << cancel;
        // Longer than the 2000 ms that were left, so a timer still running would send its request
        // here.
        Frames(5000);
        EXPECT_TRUE(Requests().empty()) << cancel;
    }
    AskFee();
    OnRepairFeeAnswer(201, static_cast<std::uint32_t>(window->GetId()));
    // Set by hand to reach the state after sending without running out the clock. From here Cancel
    // has to leave both the window and the mode alone.
    window->mode = RepairWindow::kRequestSent;
    window->Cancel();
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->mode, RepairWindow::kRequestSent);
}

TEST_F(RepairWindowTest, AtACampThatIsGoneTheWorkIsCancelledWithItsNotice) {
    Purse(1000);
    AskFee(RepairWindow::kCamp);
    // Nothing was laid in the world for this camp, and the answer itself finds that out, before
    // any frame is sent.
    OnRepairFeeAnswer(201, static_cast<std::uint32_t>(window->GetId()));
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(window->IsIdle());
    EXPECT_EQ(ShownBox(), u"宿営地が撃破されたため、作業は中断されました");
    Registry().Queue().Clear();
    // Id and template both match the camp source that AskFee sets, so the same yes now starts the
    // work.
    LayInWorld({kCampItem, kCampTemplate, 1});
    AskFee(RepairWindow::kCamp);
    OnRepairFeeAnswer(201, static_cast<std::uint32_t>(window->GetId()));
    EXPECT_TRUE(window->IsShown()) << "the camp is there";
    EXPECT_TRUE(window->ServesCamp({kCampItem, kCampTemplate}));
}

}  // namespace

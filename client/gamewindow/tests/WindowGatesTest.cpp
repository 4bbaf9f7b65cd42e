/*
 * Checks the gate functions, which take no arguments and answer 1 or 0 from the state they find in
 * the UI manager, the game state and the session. Each case therefore prepares that shared state
 * first and then calls a gate, nothing being passed between the two. Game windows are added under
 * the numeric ids the gates look for, either shown, left hidden or reporting busy. Since the state
 * is global, the table test clears windows and the awaited result before every row, and the
 * fixture clears the travel flag when a test ends.
 */
#include "client/gamewindow/WindowGates.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "client/core/GameState.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/session/ClientSession.h"
#include "client/session/ResultWaiter.h"
#include "tests/support/GameWindows.h"

namespace {

// Keeps "busy" apart from "shown": the rows add this window without calling Show, and the bank
// made this way still turns IsExclusiveWindowActive to 1, while a plain bank window that is shown
// leaves it at 0.
class BusyGameWindow : public GameWindow, public BusyWindow {
  public:
    using GameWindow::GameWindow;
    bool IsBusy() const override { return true; }
};

// The windows the gates look at are made only where a case asks for them.
class WindowGatesTest : public gamewindowtest::GameWindowTest {
  protected:
    // The flag sits in the game state, not in a window, so removing windows does not clear it.
    // Done in the destructor, the reset also happens when a test stops at a failure.
    ~WindowGatesTest() override { GetGameState()->SetFlags(2, 0); }

    // The window is handed over to the UI manager's side with the unique_ptr; the returned pointer
    // does not own it and must not be used after RemoveAllWindows.
    static GameWindow* Add(std::int32_t id, bool shown) {
        GameWindow* window = testsupport::AddGameWindow(std::make_unique<GameWindow>(id));
        if (shown) window->Show();
        return window;
    }
};

// A plain function pointer is enough because the gates share one signature; the name is there for
// the failure message, which could not otherwise tell which gate of a loop failed.
struct Gate {
    const char* name;
    std::int32_t (*test)();
};

// The gates that begin with the exclusive test.
constexpr Gate kExclusiveGates[] = {
    {"CanStartWindowAction", CanStartWindowAction},
    {"CanUseShuttleFacility", CanUseShuttleFacility},
    {"CanOpenAutopilotWindow", CanOpenAutopilotWindow},
    {"CanOpenTransportWindow", CanOpenTransportWindow},
    {"CanCallTaxi", CanCallTaxi},
    {"CanReloadAmmunition", CanReloadAmmunition},
    {"CanChangeShield", CanChangeShield},
    {"CanOpenTeamFacility", CanOpenTeamFacility},
};

TEST_F(WindowGatesTest, WithTheTradeWindowShownEveryExclusiveGateRefusesAndTheBankListStillAllows) {
    Add(271, true);
    // Mind the opposite senses: 1 here means an exclusive window is active, and it is this 1 that
    // makes the gates in the table answer 0, their word for refusal.
    EXPECT_EQ(IsExclusiveWindowActive(), 1);
    for (const Gate& gate : kExclusiveGates) EXPECT_EQ(gate.test(), 0) << gate.name;
    EXPECT_EQ(BankListActionGate(), 1);
    EXPECT_EQ(BackpackActionGate(), 1);
    EXPECT_EQ(ItemDragGate(), 0);
    EXPECT_EQ(CanTradeWithNpc(), 0);
}

TEST_F(WindowGatesTest, TheTravelFlagAloneMakesTheDestinationConditionHold) {
    EXPECT_FALSE(HoldsNow(GateCondition::DestinationShown));
    // The second argument switches the flag: 1 sets it, 0 clears it. No window is made in this
    // test, so the changed answers below come from the flag alone.
    GetGameState()->SetFlags(2, 1);
    EXPECT_TRUE(HoldsNow(GateCondition::DestinationShown));
    EXPECT_EQ(ItemDragGate(), 0);
    EXPECT_EQ(IsExclusiveWindowActive(), 1);
    EXPECT_EQ(BankListActionGate(), 1) << "the bank list does not look at destinations";
}

// One row per case: what is made, the gate, and its answer.
TEST_F(WindowGatesTest, EachConditionRefusesOnlyTheGatesThatListIt) {
    struct Case {
        const char* what;
        // Held as a function so that it runs inside the loop after the clearing, not while the
        // table is being built.
        std::function<void()> arrange;
        Gate gate;
        std::int32_t answer;
    };
    // Many rows come in pairs that put one arrangement to two gates, to show which gate lists the
    // condition. With weapon list 258 shown, ContainerActionGate answers 0 but BackpackActionGate
    // still 1.
    const Case cases[] = {
        {"nothing made", [] {}, {"IsExclusiveWindowActive", IsExclusiveWindowActive}, 0},
        {"nothing made", [] {}, {"BankListActionGate", BankListActionGate}, 1},
        {"hidden windows",
         [] {
             // Window 271 when shown makes this gate answer 1, as the first test has it; five
             // hidden windows together must still give 0, so being present is not enough.
             for (std::int32_t id : {271, 272, 269, 244, 288}) Add(id, false);
         },
         {"IsExclusiveWindowActive", IsExclusiveWindowActive},
         0},
        {"bank shown, not busy",
         [] { Add(266, true); },
         {"IsExclusiveWindowActive", IsExclusiveWindowActive},
         0},
        {"bank busy",
         [] { testsupport::AddGameWindow(std::make_unique<BusyGameWindow>(266)); },
         {"IsExclusiveWindowActive", IsExclusiveWindowActive},
         1},
        {"bank busy",
         [] { testsupport::AddGameWindow(std::make_unique<BusyGameWindow>(266)); },
         {"BankListActionGate", BankListActionGate},
         1},
        {"repair busy",
         [] { testsupport::AddGameWindow(std::make_unique<BusyGameWindow>(219)); },
         {"BankListActionGate", BankListActionGate},
         0},
        {"shop shown", [] { Add(269, true); }, {"BankListActionGate", BankListActionGate}, 0},
        {"weapon list shown", [] { Add(258, true); }, {"ContainerActionGate", ContainerActionGate}, 0},
        {"weapon list shown", [] { Add(258, true); }, {"BackpackActionGate", BackpackActionGate}, 1},
        {"trade list shown", [] { Add(272, true); }, {"ItemDragGate", ItemDragGate}, 0},
        {"loot shown", [] { Add(287, true); }, {"CanUnstick", CanUnstick}, 0},
        {"loot shown", [] { Add(287, true); }, {"CanTradeWithNpc", CanTradeWithNpc}, 1},
        {"team window 296 shown", [] { Add(296, true); }, {"CanOpenTeamFacility", CanOpenTeamFacility}, 0},
        {"team window 296 shown", [] { Add(296, true); }, {"CanStartWindowAction", CanStartWindowAction}, 1},
        {"re-entry shown", [] { Add(278, true); }, {"CanStartWindowAction", CanStartWindowAction}, 0},
        {"mining shown", [] { Add(299, true); }, {"ContainerActionGate", ContainerActionGate}, 0},
        {"result awaited",
         [] { GetClientSession()->GetResultWaiter()->SetResult(1, 2, 0); },
         {"BackpackActionGate", BackpackActionGate},
         0},
        {"no vehicle worn", [] {}, {"CanGetOffVehicle", CanGetOffVehicle}, 0},
        {"no vehicle worn", [] {}, {"CanRideVehicle", CanRideVehicle}, 1},
        {"no vehicle worn", [] {}, {"CanOpenTransportWindow", CanOpenTransportWindow}, 1},
        {"no vehicle worn", [] {}, {"CanOpenAutopilotWindow", CanOpenAutopilotWindow}, 0},
        {"hangar shown, no pending mode", [] { Add(244, true); }, {"CanRideVehicle", CanRideVehicle}, 0},
    };
    for (const Case& c : cases) {
        // Clearing comes before the arrangement so that no row inherits windows. A busy bank left
        // over, for instance, would make CanStartWindowAction refuse in the row for team window
        // 296, which expects 1.
        CUiManager::GetInstance().RemoveAllWindows();
        // The awaited result belongs to the session and survives the removal of the windows, so it
        // needs its own reset.
        GetClientSession()->GetResultWaiter()->ResetResult();
        c.arrange();
        EXPECT_EQ(c.gate.test(), c.answer) << c.what << ", " << c.gate.name;
    }
}

TEST_F(WindowGatesTest, AnOtherAccountWithoutTheProtectingFlagMayBeTargeted) {
    EXPECT_EQ(MayTargetPlayer(0, 7), 1) << "no account attributes: no account is protected";
}

}  // namespace

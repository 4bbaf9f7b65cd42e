// The "ObserveCancel" watch of a destination window's journey.
#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/model/objdata/ControlInput.h"
#include "client/sheetwindows/DestinationListWindow.h"
#include "client/world/terrain/TerrainTask.h"
#include "qn/task/QnTask.h"

namespace {

constexpr char16_t kName[] = u"ObserveCancel";
constexpr std::uint32_t kOrder = 53;
constexpr std::int32_t kMoveBackAction = 7;

// Holds the id rather than a pointer, so each run looks the window up afresh and notices when it
// is gone.
struct WatchWork {
    std::int32_t windowId;
};

DestinationListWindow* WatchedWindow() {
    return GameWindowRegistry::GetInstance().Find<DestinationListWindow>(CurrentWork<WatchWork>().windowId);
}

bool JourneyRuns() { return GetGameState()->TestFlags(DestinationListWindow::kJourneyFlag); }

bool MoveBackHeld() {
    const ControlInput* input = FindControlInput();
    return input && input->GetActionState(kMoveBackAction) != 0;
}

// Second stage, run from the start of the journey until its end has been tidied up.
void ObserveCancelWait() {
    DestinationListWindow* window = WatchedWindow();
    if (!window) {
        QnDeleteCurrentTcb();
        return;
    }
    // While the key is held, the question is asked once and the tidying below is put off.
    if (MoveBackHeld()) {
        if (!window->HasCancelQuestion()) window->AskCancel();
        return;
    }
    // Tidying waits until the window is hidden and the journey flag is clear.
    if (window->IsShown() || JourneyRuns()) return;
    window->CloseCancelQuestion();
    if (!AreTerrainRequestsEnabled()) SetTerrainRequestsEnabled(true);
    if (window->ShowsFlightMessage()) HudPort::Get().StopAnimMessage(hud_message::kAutopilotFlight);
    QnDeleteCurrentTcb();
}

// First stage: waits for the journey flag, and gives up when the window is gone or no longer
// awaits a journey.
void ObserveCancel() {
    DestinationListWindow* window = WatchedWindow();
    if (!window || (!JourneyRuns() && !window->IsAwaitingJourney())) {
        QnDeleteCurrentTcb();
        return;
    }
    if (!JourneyRuns()) return;
    window->EndTravelUi();
    if (window->ShowsFlightMessage() && !HudPort::Get().IsAnimMessageShowing(hud_message::kAutopilotFlight))
        HudPort::Get().PlayAnimMessage(hud_message::kAutopilotFlightSequence, hud_message::kAutopilotFlight,
                                       1);
    // The same task block enters the second stage on its next run with its work data kept, so the
    // steps above happen once per journey.
    QnCurrentTcb()->routine = ObserveCancelWait;
}

}  // namespace

tagQN_TCB* CreateObserveCancelTcb(std::int32_t windowId) {
    tagQN_TASK* task = FindGameTask(GameState::Slot2DObjectTask);
    // Without the object task no watch is created and the caller gets null.
    return task ? task->CreateTcbWith<WatchWork>(kName, kOrder, ObserveCancel, WatchWork{windowId}) : nullptr;
}

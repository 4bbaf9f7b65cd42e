/*
 * Polls the input once a frame and then decides whether the game may see it. The order matters:
 * poll, forced dash, then the clearing, so that an open window has the last word over fresh input
 * and the dash.
 */
#include "client/player/ControlTcb.h"

#include "client/core/GameState.h"
#include "client/core/ShellPort.h"
#include "client/core/UiPort.h"
#include "client/model/objdata/ControlInput.h"
#include "qn/task/QnTask.h"

tagQN_TCB* CreateControlTcb(tagQN_TASK* task) {
    return task ? task->CreateTcb(u"Control", ControlTcb, 0, 0, 0, nullptr, nullptr) : nullptr;
}

void InitControlTask(tagQN_TASK* task) { CreateControlTcb(task); }

void ControlTcb() {
    ControlInput* input = FindControlInput();
    if (!input) return;
    input->Poll();
    const GameState* state = FindGameState();
    if (state && state->IsSpaceArea()) input->SetActionState(ControlInput::Move_Dash, 1);
    if (UiPort::Get().HasTopWindow()) return input->ClearActions();
    const ShellPort& shell = ShellPort::Get();
    // Input passes only with no blocking window and the game entered; a missing game state counts
    // as not entered.
    if (!shell.IsBlockingWindowOpen() && state && state->gameLoginFlag != 0) return;
    if (shell.IsWindowInteractionBlocking())
        input->ClearUnlatchedActions();
    else
        input->ClearActions();
}

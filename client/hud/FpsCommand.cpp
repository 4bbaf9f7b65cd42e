#include "client/hud/FpsCommand.h"

#include "client/core/GameState.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

void FpsCommand::On() {
    GameState& state = *GetGameState();
    state.frameRateDisplay = 1;
    QN::g_pGlobal->pTask->ResumeTask(state.tasks[GameState::SlotRendDbg], 0);
}

void FpsCommand::Off() {
    GameState& state = *GetGameState();
    state.frameRateDisplay = 0;
    QN::g_pGlobal->pTask->SuspendTask(state.tasks[GameState::SlotRendDbg], 0);
}

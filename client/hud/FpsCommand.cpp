/*
 * Switches the frame-rate overlay by changing a flag in the game state together with the run state
 * of the task in SlotRendDbg. Execute picks On or Off from the third token.
 */
#include "client/hud/FpsCommand.h"

#include "client/core/GameState.h"
#include "client/hud/CommandWords.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

FpsCommand::FpsCommand() : SlashCommand(command_word::kFps) {}

std::int32_t FpsCommand::Execute(const CommandTokens& tokens) {
    if (tokens.size() < 3) return 0;
    // The size test above keeps tokens[2] in range; substr caps the argument at 259 code units.
    const std::u16string argument = tokens[2].substr(0, 259);
    if (argument == u"on")
        On();
    else if (argument == u"off")
        Off();
    return 1;
}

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

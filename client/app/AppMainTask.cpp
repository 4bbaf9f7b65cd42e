#include "client/app/AppEntry.h"
#include "client/app/GameState.h"
#include "client/app/OptionSettings.h"
#include "qn/task/QnTask.h"

// The task "Main": it carries the game state and lives from the first frame to AppExit. This is the part
// of its start and end that the shell's own objects need: the game state, the option file and the
// game state's timer; the other subsystems join it as they are built.
namespace {

constexpr char16_t kOptionFile[] = u"./kqoption.cfg";

void MainTaskRoutine(tagQN_TASK* task) {
    GameState* state = GetGameState();
    task->pData = state;
    OptionSettings* options = GetOptionSettings();
    options->SetFileName(kOptionFile);
    options->Load(nullptr);
    options->Apply();
    if (!state) return;
    state->tasks[GameState::SlotMain] = task;
    state->frameRateDisplay = 0;
    state->controlTimer.Control(0);
    for (size_t i = 5; i < std::size(state->drawElementBlock); ++i) state->drawElementBlock[i] = 0;
    state->worldOrigin = tagQN_L3DVECTOR{};
}

void MainTaskEnd(tagQN_TASK*) {
    DestroyOptionSettings();
    DestroyGameState();
}

}  // namespace

QnFrameRoutine AppFrame() {
    QN::g_pGlobal->pTask->ExecuteAllTask();
    return AppFrame;
}

QnFrameRoutine AppInitCallback() {
    QN::g_pGlobal->pTask->CreateTaskEx(u"Main", nullptr, 0, 0, 0, MainTaskRoutine, MainTaskEnd);
    return AppFrame;
}

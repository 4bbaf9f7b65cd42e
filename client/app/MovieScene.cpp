#include "client/app/MovieScene.h"

#include "client/core/GameState.h"
#include "client/session/ComTask.h"
#include "qn/task/QnTask.h"

namespace {

constexpr const char16_t* kMovieTcb = u"MovieSceneTcb";
constexpr std::uint32_t kMovieOrder = 256;

tagQN_TCB* FindMovie() {
    tagQN_TASK* main = GetGameState()->tasks[GameState::SlotMain];
    if (!main) return nullptr;
    for (tagQN_TCB* tcb : main->Tcbs()) {
        if (tcb->name == kMovieTcb) return tcb;
    }
    return nullptr;
}

void MovieSceneTcb() {
    SetComStateRegisterCoordMgr();
    tagQN_TCB* self = QnCurrentTcb();
    self->pTask->DeleteTcb(self);
}

}  // namespace

void CreateMovieSceneTcbEx(std::int32_t) {
    tagQN_TASK* main = GetGameState()->tasks[GameState::SlotMain];
    if (!main || FindMovie()) return;
    main->CreateTcb(kMovieTcb, MovieSceneTcb, 0, kMovieOrder, 0, nullptr, nullptr);
}

bool IsMovieSceneRunning() { return FindMovie() != nullptr; }

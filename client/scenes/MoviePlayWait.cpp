#include "client/scenes/MoviePlayWait.h"

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr char16_t kMoviePlayWaitTcb[] = u"MoviePlayWaitTcb";

// The wait ends when the own player is on foot again or the time runs out.
void MoviePlayWaitTcb() {
    float& seconds = CurrentWork<float>();
    const GameState* state = FindGameState();
    const PlayerObject* own = state ? state->GetOwnPlayer() : nullptr;
    if (own && own->IsInHumanForm()) return QnDeleteCurrentTcb();
    seconds -= QN::g_pGlobal->frameTime;
    if (seconds <= 0.0f) QnDeleteCurrentTcb();
}

}  // namespace

int CreateMoviePlayWaitTcb(float seconds) {
    const GameState* state = FindGameState();
    tagQN_TASK* player = state ? state->tasks[GameState::SlotPlayer] : nullptr;
    CQnTask* tasks = QN::g_pGlobal ? QN::g_pGlobal->pTask : nullptr;
    if (!player || !tasks || tasks->SearchTcb(player, kMoviePlayWaitTcb)) return 0;
    return player->CreateTcbWith<float>(kMoviePlayWaitTcb, 0, MoviePlayWaitTcb, seconds) ? 1 : 0;
}

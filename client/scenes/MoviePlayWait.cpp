/*
 * Starts the area-transfer movie, either when a countdown TCB in the player task runs out or at
 * once on an area event. No pointer to the countdown is kept: starting and cancelling both find it
 * by its name, which is how a second one is prevented.
 */
#include "client/scenes/MoviePlayWait.h"

#include <cstdint>

#include "client/core/GameState.h"
#include "client/core/ShellPort.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr char16_t kMoviePlayWaitTcb[] = u"MoviePlayWaitTcb";
constexpr int kEnteringArea = 1;
constexpr std::int32_t kShuttleKind = 3;

tagQN_TASK* PlayerTask() { return FindGameTask(GameState::SlotPlayer); }

CQnTask* Tasks() { return QN::g_pGlobal ? QN::g_pGlobal->pTask : nullptr; }

tagQN_TCB* FindWait() {
    tagQN_TASK* player = PlayerTask();
    CQnTask* tasks = Tasks();
    return player && tasks ? tasks->SearchTcb(player, kMoviePlayWaitTcb) : nullptr;
}

void StartAreaTransferMovie() { ShellPort::Get().CreateMovieSceneTcb(0); }

void MoviePlayWaitTcb() {
    // A reference into the TCB's own work, so the time subtracted below is still gone on the next
    // run.
    float& seconds = CurrentWork<float>();
    const GameState* state = FindGameState();
    const PlayerObject* own = state ? state->GetOwnPlayer() : nullptr;
    // Tested before the time is counted, so being on foot on the last frame still prevents the
    // movie. Without an own player the countdown goes on.
    if (own && own->IsInHumanForm()) return QnDeleteCurrentTcb();
    seconds -= QN::g_pGlobal->frameTime;
    if (seconds > 0.0f) return;
    StartAreaTransferMovie();
    QnDeleteCurrentTcb();
}

std::int32_t WornMachineKind() {
    ClientSession* session = GetClientSession();
    KQ_ItemIDPack vehicle;
    // 0 stands for no session or no worn vehicle and so never matches the shuttle kind.
    if (!session || !session->GetWornVehicleEntry(vehicle)) return 0;
    return GetMachineKindByTemplateId(static_cast<std::int32_t>(vehicle._templateID));
}

}  // namespace

bool StartMoviePlayWait(float seconds) {
    tagQN_TASK* player = PlayerTask();
    if (!player || !Tasks() || FindWait()) return false;
    return player->CreateTcbWith<float>(kMoviePlayWaitTcb, 0, MoviePlayWaitTcb, seconds) != nullptr;
}

bool CancelMoviePlayWait() {
    tagQN_TCB* wait = FindWait();
    if (!wait) return false;
    wait->pTask->DeleteTcb(wait);
    return true;
}

void OnMovieAreaEvent(int type) {
    if (type != kEnteringArea || WornMachineKind() != kShuttleKind) return;
    // The countdown goes first, or it would start the movie a second time when it ran out.
    CancelMoviePlayWait();
    StartAreaTransferMovie();
}

int CreateMoviePlayWaitTcb(float seconds) { return StartMoviePlayWait(seconds) ? 1 : 0; }

/*
 * Ties the movie's render lists to the engine's tasks: a pass that holds elements gets a one-shot
 * TCB in its render task, which draws the list and deletes itself. That TCB keeps a raw pointer to
 * the lists, so EndMovieRendPass has to run for each pass before they are destroyed.
 */
#include "client/scenes/MovieRendPass.h"

#include "client/core/GameState.h"
#include "client/model/DeviceLight.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr char16_t kMovieRendTcb[] = u"MovieRendTcb";
constexpr char16_t kMovieResetLightTcb[] = u"MovieResetLightTcb";
constexpr std::uint32_t kMovieRendOrder = 0x1000;
// The highest order value, meant to put the light reset behind the draw at 0x1000 in the same
// task.
constexpr std::uint32_t kLastOrder = 0xFFFFFFFF;
constexpr std::uint32_t kMovieLightSlot = 3;

struct MovieRendWork {
    MovieRenderLists* lists;
    std::uint32_t pass;
};

tagQN_TASK* PassTask(std::uint32_t pass) {
    switch (pass) {
        case kMovieBackScenePass:
            return FindGameTask(GameState::SlotRend3DBs);
        case kMovieGameScenePass:
            return FindGameTask(GameState::SlotRend3DGs);
        case kMovieEffectsPass:
            return FindGameTask(GameState::SlotRend3DFx);
        default:
            return nullptr;
    }
}

CQnTask* Tasks() { return QN::g_pGlobal ? QN::g_pGlobal->pTask : nullptr; }

void MovieRendTcb() {
    const MovieRendWork& work = CurrentWork<MovieRendWork>();
    work.lists->DrawPass(work.pass);
    QnDeleteCurrentTcb();
}

void MovieResetLightTcb() {
    ApplyLight(kMovieLightSlot, nullptr, 0);
    QnDeleteCurrentTcb();
}

}  // namespace

void StartMovieRendPass(MovieRenderLists& lists, std::uint32_t pass) {
    tagQN_TASK* task = PassTask(pass);
    CQnTask* tasks = Tasks();
    if (!task || !tasks) return;
    // One draw a frame: a TCB still waiting (its task did not run) draws the lists as they are now.
    if (!tasks->SearchTcb(task, kMovieRendTcb))
        task->CreateTcbWith<MovieRendWork>(kMovieRendTcb, kMovieRendOrder, MovieRendTcb, &lists, pass);
    // The flag is read now because DrawPass clears it, so the reset has to be waiting before the
    // draw runs.
    if (lists.Pass(pass).light && !tasks->SearchTcb(task, kMovieResetLightTcb))
        task->CreateTcb(kMovieResetLightTcb, MovieResetLightTcb, 0, kLastOrder, 0, nullptr, nullptr);
}

void EndMovieRendPass(MovieRenderLists&, std::uint32_t pass) {
    tagQN_TASK* task = PassTask(pass);
    CQnTask* tasks = Tasks();
    if (!task || !tasks) return;
    // A waiting light reset is left alone: it holds no pointer to the lists and still has to empty
    // the slot.
    if (tagQN_TCB* tcb = tasks->SearchTcb(task, kMovieRendTcb)) task->DeleteTcb(tcb);
}

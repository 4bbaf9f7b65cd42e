// Scheduler cost per TCB per frame: 100 to 1,000,000 TCBs spread over up to 100 tasks (and over the 26 tasks
// the client runs, a TCB in each in turn), each against a
// plain loop over an array of the same function pointers: TCBs of two routines alternating (every
// indirect call mispredicted, in the loop as in the scheduler), and TCBs all of one routine (every call
// predicted: the cheapest loop that calls a routine per TCB). A third case measures one-shot TCBs, created
// and deleting themselves every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr int kMostTasks = 100;

uint64_t g_counter = 0;

void Tick() { benchmark::DoNotOptimize(++g_counter); }
void TickOther() { benchmark::DoNotOptimize(g_counter += 2); }

QnTcbRoutine RoutineOf(int i) { return i % 2 ? Tick : TickOther; }

void BM_PlainLoopOverRoutines(benchmark::State& state) {
    const auto tcbs = static_cast<int>(state.range(0));
    std::vector<QnTcbRoutine> routines;
    for (int i = 0; i < tcbs; ++i) routines.push_back(RoutineOf(i));
    for (auto _ : state) {
        for (QnTcbRoutine routine : routines) routine();
    }
    state.SetItemsProcessed(state.iterations() * tcbs);
}
BENCHMARK(BM_PlainLoopOverRoutines)->Arg(100)->Arg(10000)->Arg(1000000);

void BM_PlainLoopOverOneRoutine(benchmark::State& state) {
    const std::vector<QnTcbRoutine> routines(static_cast<std::size_t>(state.range(0)), Tick);
    for (auto _ : state) {
        for (QnTcbRoutine routine : routines) routine();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainLoopOverOneRoutine)->Arg(100)->Arg(10000)->Arg(1000000);

// One frame of state.range(0) TCBs over up to mostTasks tasks, the i-th TCB running routineOf(i): the TCBs
// in equal runs, a run a task, or with dealt, a TCB a task in turn.
void RunFrames(benchmark::State& state, QnTcbRoutine (*routineOf)(int), int mostTasks = kMostTasks,
               bool dealt = false) {
    const auto tcbs = static_cast<int>(state.range(0));
    const int taskCount = std::min(mostTasks, tcbs);
    CQnTask tasks;
    std::vector<tagQN_TASK*> made;
    for (int t = 0; t < taskCount; ++t) {
        const std::u16string name = u"task" + std::u16string(1, static_cast<char16_t>(u'A' + t % 26));
        made.push_back(
            tasks.CreateTask(name.c_str(), 0, static_cast<uint32_t>(t * 0x10000), 0, 0, nullptr, nullptr));
    }
    const int tcbsPerTask = tcbs / taskCount;
    for (int i = 0; i < tcbs; ++i) {
        const int t = dealt ? i % taskCount : std::min(i / tcbsPerTask, taskCount - 1);
        made[static_cast<std::size_t>(t)]->CreateTcb(u"tcb", routineOf(i), 16, static_cast<uint32_t>(i * 16),
                                                     0, nullptr, nullptr);
    }
    for (auto _ : state) tasks.ExecuteAllTask();
    state.SetItemsProcessed(state.iterations() * tcbs);
}

// The two routines alternating, as in BM_PlainLoopOverRoutines.
void BM_ExecuteAllTask(benchmark::State& state) { RunFrames(state, RoutineOf); }
BENCHMARK(BM_ExecuteAllTask)->Arg(100)->Arg(10000)->Arg(1000000);

// Every TCB running one routine, as in BM_PlainLoopOverOneRoutine.
void BM_ExecuteAllTaskOfOneRoutine(benchmark::State& state) {
    RunFrames(state, [](int) -> QnTcbRoutine { return Tick; });
}
BENCHMARK(BM_ExecuteAllTaskOfOneRoutine)->Arg(100)->Arg(10000)->Arg(1000000);

// The same TCBs over as many tasks as the client runs (its 26 task slots), a TCB in each in turn.
constexpr int kClientTasks = 26;
void BM_ExecuteAllTaskOfOneRoutineInTheClientsTasks(benchmark::State& state) {
    RunFrames(
        state, [](int) -> QnTcbRoutine { return Tick; }, kClientTasks, true);
}
BENCHMARK(BM_ExecuteAllTaskOfOneRoutineInTheClientsTasks)->Arg(100)->Arg(10000);

void OneShot() {
    Tick();
    QN::g_pGlobal->pCurrentTask->DeleteTcb(QN::g_pGlobal->pCurrentTcb, 0);
}

// A render task that gets state.range(0) one-shot draw TCBs each frame, posted by an earlier task.
void PostOneShots() {
    tagQN_TASK* render = static_cast<tagQN_TASK*>(QN::g_pGlobal->pCurrentTask->pData);
    const auto count = *static_cast<int64_t*>(QN::g_pGlobal->pCurrentWork);
    for (int64_t i = 0; i < count; ++i)
        render->CreateTcb(u"RendBSObjectTcb", OneShot, 8, 0x1000, 0, nullptr, nullptr);
}

void BM_OneShotTcbs(benchmark::State& state) {
    CQnTask tasks;
    tagQN_TASK* render = tasks.CreateTask(u"Rend3DBs", 0, 0x2001000, 0, 0, nullptr, nullptr);
    render->CreateTcb(u"RendBegin", Tick, 0, 16, 0, nullptr, nullptr);
    render->CreateTcb(u"RendEnd", Tick, 0, 0xFFFFFFF0, 0, nullptr, nullptr);
    tagQN_TASK* poster = tasks.CreateTaskEx(u"Objects", render, 0x40000, 0, 0, nullptr, nullptr);
    tagQN_TCB* post = poster->CreateTcb(u"post", PostOneShots, sizeof(int64_t), 0, 0, nullptr, nullptr);
    *static_cast<int64_t*>(post->pWork) = state.range(0);
    for (auto _ : state) tasks.ExecuteAllTask();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OneShotTcbs)->Arg(1000);

// One TCB made and deleted (its memory freed at once, outside any frame), against the bare allocation
// and release of what it holds: a node of the TCB's size (left as allocated: a bare allocation does not
// clear it) and a 16-byte zeroed work area.
void BM_CreateAndDeleteTcb(benchmark::State& state) {
    CQnTask tasks;
    tagQN_TASK* task = tasks.CreateTask(u"task", 0, 0, 0, 0, nullptr, nullptr);
    for (auto _ : state) {
        tagQN_TCB* tcb = task->CreateTcb(u"tcb", Tick, 16, 0, 0, nullptr, nullptr);
        task->DeleteTcb(tcb);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateAndDeleteTcb);

void BM_BareAllocationOfNodeAndWork(benchmark::State& state) {
    for (auto _ : state) {
        auto node = std::make_unique_for_overwrite<std::byte[]>(sizeof(tagQN_TCB));
        auto work = std::make_unique<std::max_align_t[]>(1);
        benchmark::DoNotOptimize(node.get());
        benchmark::DoNotOptimize(work.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareAllocationOfNodeAndWork);

}  // namespace

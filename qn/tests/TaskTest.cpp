/*
 * Drives the task scheduler frame by frame and compares what ran with an expected list of names.
 * Tasks hold TCBs; a frame walks tasks by order and the TCBs inside them by order, and the
 * routines append names to the shared g_log. Routines take no arguments, so tests hand them their
 * scheduler, case or model through globals that must be set before the frame runs. The later tests
 * replace fixed lists with random changes checked against a simple model, and the last one checks
 * the node pool by itself.
 */
#include "qn/task/QnTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/task/QnNodePool.h"

namespace {

// What ran, in order: routine runs by TCB name, end routines as "end:" + name.
std::vector<std::u16string> g_log;

// The scheduler sets the current TCB and task around a routine, so these two helpers are meant for
// code that runs inside one. After a frame both pointers are null, even when a routine threw.
tagQN_TCB* CurrentTcb() { return QN::g_pGlobal->pCurrentTcb; }
tagQN_TASK* CurrentTask() { return QN::g_pGlobal->pCurrentTask; }

void Record() { g_log.push_back(CurrentTcb()->name); }
// End routines get their handles as arguments. The name is copied into the log because the TCB is
// on its way out.
void RecordTcbEnd(tagQN_TASK*, tagQN_TCB* tcb) { g_log.push_back(u"end:" + std::u16string(tcb->name)); }
void RecordTaskEnd(tagQN_TASK* task) { g_log.push_back(u"end:" + task->name); }

class TaskTest : public ::testing::Test {
  protected:
    // g_log is shared by the tests, so each starts by clearing it. g_tasks is not reset here: a
    // test whose routines use it has to set it first.
    void SetUp() override { g_log.clear(); }
    // Returns a copy of the log, so the next call can clear it without changing a result already
    // taken. It also drops entries made since the last frame, so end routines run between frames
    // must be checked before calling it.
    std::vector<std::u16string> Frame() {
        g_log.clear();
        tasks.ExecuteAllTask();
        return g_log;
    }

    // Destroyed with the fixture after the test body; end routines of what is still left run then
    // and write to g_log.
    CQnTask tasks;
};

using Names = std::vector<std::u16string>;

// Two values have the top bit set. Compared as signed numbers, 0xF0000001 and 0xFFFFFFF0 would be
// negative and come before 0.
const uint32_t kOrdersShuffled[] = {0xFFFFFFF0, 0x60000, 0, 0xF0000001, 4};
const Names kOrdersSorted = {u"0", u"4", u"0x60000", u"0xF0000001", u"0xFFFFFFF0"};

std::u16string OrderName(uint32_t order) {
    switch (order) {
        case 0:
            return u"0";
        case 4:
            return u"4";
        case 0x60000:
            return u"0x60000";
        case 0xF0000001:
            return u"0xF0000001";
        // Stands for 0xFFFFFFF0. A value added to kOrdersShuffled needs its own case, or it would
        // be logged under this name.
        default:
            return u"0xFFFFFFF0";
    }
}

TEST_F(TaskTest, TasksRunInAscendingUnsignedOrder) {
    for (uint32_t order : kOrdersShuffled) {
        const std::u16string name = OrderName(order);
        // Each task gets one TCB of the same name, so the log of TCB names shows the order of the
        // tasks.
        tasks.CreateTask(name.c_str(), 0, order, 0, 0, nullptr, nullptr)
            ->CreateTcb(name.c_str(), Record, 0, 0, 0, nullptr, nullptr);
    }
    EXPECT_EQ(Frame(), kOrdersSorted);
}

TEST_F(TaskTest, TcbsRunInAscendingUnsignedOrder) {
    tagQN_TASK* task = tasks.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
    for (uint32_t order : kOrdersShuffled) {
        task->CreateTcb(OrderName(order).c_str(), Record, 0, order, 0, nullptr, nullptr);
    }
    EXPECT_EQ(Frame(), kOrdersSorted);
    // A second frame gives the same list: walking the tasks does not disturb their order.
    EXPECT_EQ(Frame(), kOrdersSorted);
}

TEST_F(TaskTest, EqualOrdersRunInCreationOrder) {
    tagQN_TASK* second = tasks.CreateTask(u"second", 0, 16, 0, 0, nullptr, nullptr);
    tagQN_TASK* first = tasks.CreateTask(u"first", 0, 8, 0, 0, nullptr, nullptr);
    tagQN_TASK* third = tasks.CreateTask(u"third", 0, 16, 0, 0, nullptr, nullptr);
    second->CreateTcb(u"b1", Record, 0, 0x3000001, 0, nullptr, nullptr);
    second->CreateTcb(u"b0", Record, 0, 16, 0, nullptr, nullptr);
    second->CreateTcb(u"b2", Record, 0, 0x3000001, 0, nullptr, nullptr);
    second->CreateTcb(u"b3", Record, 0, 0x3000001, 0, nullptr, nullptr);
    first->CreateTcb(u"a", Record, 0, 0, 0, nullptr, nullptr);
    third->CreateTcb(u"c", Record, 0, 0, 0, nullptr, nullptr);
    // Task "first" has order 8 and leads although it was made second; the two tasks of order 16
    // follow as created. Inside "second", b0 was made after b1 but has the lower order 16, and b1,
    // b2 and b3 share 0x3000001 and keep their creation order.
    EXPECT_EQ(Frame(), (Names{u"a", u"b0", u"b1", u"b2", u"b3", u"c"}));
}

// The running TCB "run" (order 16 in the task of order 100) creates one more TCB or task.
struct MidFrameCase {
    const char* what;
    bool newTask;
    uint32_t taskOrder;  // for a new task, or the task of the new TCB (100: the running task)
    uint32_t tcbOrder;
    bool runsThisFrame;
};

// A new TCB runs in the same frame exactly when its place lies after the running one, comparing
// the task's order first and the TCB's order next. On a tie the newer one goes behind, so it still
// runs. A TCB of order 0xFFFFFFFF in the task of order 50 waits for the next frame, because the
// walk has left that task already.
const MidFrameCase kMidFrame[] = {
    {"earlier order in the running task", false, 100, 8, false},
    {"equal order in the running task", false, 100, 16, true},
    {"later order in the running task", false, 100, 32, true},
    {"TCB in an earlier task", false, 50, 0xFFFFFFFF, false},
    {"TCB in a later task", false, 200, 0, true},
    {"new task before the running one", true, 99, 0, false},
    {"new task with the running task's order", true, 100, 0, true},
    {"new task after the running one", true, 0xFFFFFFF0, 0, true},
};

const MidFrameCase* g_midFrame = nullptr;
CQnTask* g_tasks = nullptr;

// Creates what the current case asks for, then swaps its own routine for Record. Without the swap
// the second frame would create another "new" and log more than the two entries the test expects.
void CreateOnce() {
    Record();
    const MidFrameCase& c = *g_midFrame;
    // Three targets are possible: a new task, the running task for order 100, or one of the two
    // neighbours found by name. The new task's order comes from the table, while an existing task
    // keeps the order it was created with.
    tagQN_TASK* target = c.newTask ? g_tasks->CreateTask(u"new task", 0, c.taskOrder, 0, 0, nullptr, nullptr)
                         : c.taskOrder == 100
                             ? CurrentTask()
                             : g_tasks->SearchTask(c.taskOrder == 50 ? u"earlier" : u"later");
    target->CreateTcb(u"new", Record, 0, c.tcbOrder, 0, nullptr, nullptr);
    CurrentTcb()->routine = Record;
}

TEST_F(TaskTest, TcbsCreatedDuringAFrameFollowTheLiveWalk) {
    for (const MidFrameCase& c : kMidFrame) {
        // A scheduler per case keeps the "new" TCB of one row out of the next row's frames.
        CQnTask local;
        g_tasks = &local;
        g_midFrame = &c;
        local.CreateTask(u"earlier", 0, 50, 0, 0, nullptr, nullptr);
        local.CreateTask(u"running", 0, 100, 0, 0, nullptr, nullptr)
            ->CreateTcb(u"run", CreateOnce, 0, 16, 0, nullptr, nullptr);
        local.CreateTask(u"later", 0, 200, 0, 0, nullptr, nullptr);
        g_log.clear();
        local.ExecuteAllTask();
        EXPECT_EQ(g_log, c.runsThisFrame ? (Names{u"run", u"new"}) : (Names{u"run"})) << c.what;
        g_log.clear();
        local.ExecuteAllTask();
        EXPECT_EQ(g_log.size(), 2u) << c.what << ": both run in the next frame";
    }
}

void SecondState() { g_log.push_back(u"second"); }
void FirstState() {
    g_log.push_back(u"first");
    // The walk has already called this TCB's routine for the frame, so the replacement gets its
    // first call one frame later and stays until something sets another.
    CurrentTcb()->routine = SecondState;
}

TEST_F(TaskTest, AReplacedRoutineRunsFromTheNextFrame) {
    tagQN_TASK* task = tasks.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
    task->CreateTcb(u"machine", FirstState, 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(Frame(), (Names{u"first"}));
    EXPECT_EQ(Frame(), (Names{u"second"}));
    EXPECT_EQ(Frame(), (Names{u"second"}));
}

// The TCB's work area is laid out as this struct. It starts zeroed, so the creator must set
// framesLeft before the first frame: from 0 the countdown would go to -1 and miss the test for
// zero.
struct Countdown {
    int32_t framesLeft;
    char padding[60];
};

// Deletes itself after its last frame and then still touches its work area, which must stay valid until
// the routine returns.
void CountdownThenDeleteSelf() {
    Record();
    auto* work = static_cast<Countdown*>(CurrentTcb()->pWork);
    // With framesLeft = 2 the first frame leaves 1 and goes on; the second reaches 0 and deletes
    // the TCB.
    if (--work->framesLeft == 0) {
        CurrentTask()->DeleteTcb(CurrentTcb(), 0);
        std::memset(work->padding, 0x5A, sizeof work->padding);
    }
}

TEST_F(TaskTest, ATcbDeletingItselfEndsOnceAndNeverRunsAgain) {
    tagQN_TASK* task = tasks.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
    tagQN_TCB* tcb =
        task->CreateTcb(u"once", CountdownThenDeleteSelf, sizeof(Countdown), 0, 0, nullptr, RecordTcbEnd);
    task->CreateTcb(u"after", Record, 0, 1, 0, nullptr, nullptr);
    static_cast<Countdown*>(tcb->pWork)->framesLeft = 2;
    EXPECT_EQ(Frame(), (Names{u"once", u"after"}));
    // The TCB still logs its last run, its end routine follows once, and the walk goes on to the
    // next TCB in the same frame.
    EXPECT_EQ(Frame(), (Names{u"once", u"end:once", u"after"}));
    EXPECT_EQ(tasks.SearchTcb(task, u"once"), nullptr);
    EXPECT_EQ(Frame(), (Names{u"after"}));
}

// Deletes the TCB named "victim" of its own task, which comes later in the frame.
void DeleteVictim() {
    Record();
    // From the second frame on the search finds nothing and returns null, which DeleteTcb accepts
    // without effect.
    CurrentTask()->DeleteTcb(g_tasks->SearchTcb(CurrentTask(), u"victim"), 0);
}

TEST_F(TaskTest, ATcbDeletedLaterInTheFrameDoesNotRun) {
    g_tasks = &tasks;
    tagQN_TASK* task = tasks.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
    task->CreateTcb(u"killer", DeleteVictim, 0, 0, 0, nullptr, nullptr);
    task->CreateTcb(u"victim", Record, 16, 1, 0, nullptr, RecordTcbEnd);
    task->CreateTcb(u"bystander", Record, 0, 2, 0, nullptr, nullptr);
    // The end routine is logged before "bystander", so it runs during the frame at the deletion
    // and is not put off until the walk is over. The victim's own routine is not called.
    EXPECT_EQ(Frame(), (Names{u"killer", u"end:victim", u"bystander"}));
    EXPECT_EQ(Frame(), (Names{u"killer", u"bystander"}));
}

// A task end routine that clears its TCBs itself, as some task owners do: they have ended already.
void EndFindingTcbs(tagQN_TASK* task) {
    RecordTaskEnd(task);
    // The search must fail here: by the time a task's end routine runs, its TCBs have ended and
    // can no longer be found. The deletion below then gets null and cannot end "b" a second time.
    if (g_tasks->SearchTcb(task, u"b")) g_log.push_back(u"found b");
    task->DeleteTcb(g_tasks->SearchTcb(task, u"b"), 0);
}

TEST_F(TaskTest, DeletingATaskRunsEachTcbEndInExecutionOrderThenItsOwnEnd) {
    g_tasks = &tasks;
    tagQN_TASK* task = tasks.CreateTask(u"T", 32, 0, 0, 0, nullptr, EndFindingTcbs);
    task->CreateTcb(u"c", Record, 0, 9, 0, nullptr, RecordTcbEnd);
    task->CreateTcb(u"a", Record, 0, 1, 0, nullptr, RecordTcbEnd);
    task->CreateTcb(u"b", Record, 0, 5, 0, nullptr, RecordTcbEnd);
    g_log.clear();
    tasks.DeleteTask(task, 0);
    // The TCBs end by order 1, 5, 9 and not as they were created; the task's own end comes last.
    // "found b" would show up here if a TCB could still be found.
    EXPECT_EQ(g_log, (Names{u"end:a", u"end:b", u"end:c", u"end:T"}));
    EXPECT_EQ(tasks.SearchTask(u"T"), nullptr);
    EXPECT_TRUE(Frame().empty());
}

void DeleteOwnTask() {
    Record();
    g_tasks->DeleteTask(CurrentTask(), 0);
}

TEST_F(TaskTest, ATcbMayDeleteItsOwnTaskMidFrame) {
    g_tasks = &tasks;
    tagQN_TASK* task = tasks.CreateTask(u"Logon", 0, 1, 0, 0, nullptr, RecordTaskEnd);
    task->CreateTcb(u"anim", DeleteOwnTask, 8, 3, 0, nullptr, RecordTcbEnd);
    task->CreateTcb(u"later in task", Record, 0, 4, 0, nullptr, RecordTcbEnd);
    tasks.CreateTask(u"Next", 0, 2, 0, 0, nullptr, nullptr)
        ->CreateTcb(u"next task", Record, 0, 0, 0, nullptr, nullptr);
    // "later in task" has not run and will not, but its end routine is still called, so cleanup
    // there must not rely on the routine having run. The task ends after its TCBs, and the frame
    // then continues with the next task.
    EXPECT_EQ(Frame(), (Names{u"anim", u"end:anim", u"end:later in task", u"end:Logon", u"next task"}));
    EXPECT_EQ(Frame(), (Names{u"next task"}));
    // A task being deleted takes no new TCBs.
    EXPECT_EQ(tasks.Tasks().size(), 1u);
}

// Suspending the running task does not stop the current routine. It takes effect when the walk
// looks for the next TCB, which is then skipped with the rest of the task.
void SuspendOwnTask() {
    Record();
    g_tasks->SuspendTask(CurrentTask(), 0);
}
void SuspendOwnTcb() {
    Record();
    CurrentTask()->SuspendTcb(CurrentTcb(), 0);
}
// Works in the same frame because "parked" has a higher order than the resumer's task: the walk
// has not reached it when the suspension is lifted.
void ResumeLaterTask() {
    Record();
    g_tasks->ResumeTask(g_tasks->SearchTask(u"parked"), 0);
}

TEST_F(TaskTest, SuspendedTasksAndTcbsAreSkippedWhenTheWalkReachesThem) {
    g_tasks = &tasks;
    tagQN_TASK* first = tasks.CreateTask(u"first", 0, 0, 0, 0, nullptr, nullptr);
    first->CreateTcb(u"self-suspending task", SuspendOwnTask, 0, 0, 0, nullptr, nullptr);
    first->CreateTcb(u"stopped with its task", Record, 0, 1, 0, nullptr, nullptr);
    tagQN_TASK* second = tasks.CreateTask(u"second", 0, 1, 0, 0, nullptr, nullptr);
    second->CreateTcb(u"resumer", ResumeLaterTask, 0, 0, 0, nullptr, nullptr);
    second->CreateTcb(u"self-suspending TCB", SuspendOwnTcb, 0, 1, 0, nullptr, nullptr);
    tagQN_TASK* parked = tasks.CreateTask(u"parked", 0, 2, 0, 0, nullptr, nullptr);
    parked->CreateTcb(u"parked tcb", Record, 0, 0, 0, nullptr, nullptr);
    tasks.SuspendTask(parked, 0);

    // The first task suspends itself after one TCB, so "stopped with its task" is missing. "parked
    // tcb" runs although its task was suspended when the frame began.
    EXPECT_EQ(Frame(), (Names{u"self-suspending task", u"resumer", u"self-suspending TCB", u"parked tcb"}));
    // The first task and the self-suspending TCB stay suspended across frames until something
    // resumes them.
    EXPECT_EQ(Frame(), (Names{u"resumer", u"parked tcb"}));

    tasks.ResumeTask(first, 0);
    second->ResumeTcb(tasks.SearchTcb(second, u"self-suspending TCB"), 0);
    second->ResumeTcb(tasks.SearchTcb(second, u"resumer"), 0);  // not suspended: no change
    EXPECT_EQ(Frame(), (Names{u"self-suspending task", u"resumer", u"self-suspending TCB", u"parked tcb"}));

    tasks.ResumeTask(first, 0);
    // The first task suspended itself again in the last frame, so it is resumed just before;
    // otherwise the empty frame would say nothing about it.
    tasks.SuspendAllTask(0);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(TaskTest, NullHandlesAreHarmless) {
    tagQN_TASK* task = tasks.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
    task->DeleteTcb(nullptr, 0);
    task->SuspendTcb(nullptr, 0);
    task->ResumeTcb(nullptr, 0);
    tasks.DeleteTask(nullptr, 0);
    tasks.SuspendTask(nullptr, 0);
    tasks.ResumeTask(nullptr, 0);
    EXPECT_EQ(tasks.SearchTcb(nullptr, u"x"), nullptr);
    EXPECT_EQ(tasks.SearchTcb(task, nullptr), nullptr);
    EXPECT_EQ(tasks.SearchTask(nullptr), nullptr);
    EXPECT_EQ(tasks.Tasks().size(), 1u);
    // A null name creates a TCB with an empty name, which a search for the empty string finds.
    // Searching for a null name is different and finds nothing.
    const tagQN_TCB* unnamed = task->CreateTcb(nullptr, Record, 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(unnamed->name, u"") << "a null name is the empty one";
    EXPECT_EQ(tasks.SearchTcb(task, u""), unnamed);
}

TEST_F(TaskTest, SearchFindsTheFirstLiveNameInExecutionOrder) {
    tagQN_TASK* late = tasks.CreateTask(u"Rend", 0, 9, 0, 0, nullptr, nullptr);
    tagQN_TASK* early = tasks.CreateTask(u"Rend", 0, 1, 0, 0, nullptr, nullptr);
    // Search follows execution order, not creation order: the task made second has order 1 and is
    // found before the one with order 9. The TCBs below follow the same rule, and deleting the
    // first match brings up the next.
    EXPECT_EQ(tasks.SearchTask(u"Rend"), early);
    EXPECT_EQ(tasks.SearchTask(u"rend"), nullptr);  // exact, case-sensitive
    tagQN_TCB* second = late->CreateTcb(u"Clear", Record, 0, 4, 0, nullptr, nullptr);
    tagQN_TCB* first = late->CreateTcb(u"Clear", Record, 0, 2, 0, nullptr, nullptr);
    EXPECT_EQ(tasks.SearchTcb(late, u"Clear"), first);
    late->DeleteTcb(first, 0);
    EXPECT_EQ(tasks.SearchTcb(late, u"Clear"), second);
    EXPECT_EQ(tasks.SearchTcb(early, u"Clear"), nullptr);
    tasks.DeleteTask(early, 0);
    EXPECT_EQ(tasks.SearchTask(u"Rend"), late);
}

// A TCB keeps a copy of its name, in the TCB or, beyond its room, on the heap; a TCB made where a freed one
// lay has only its own. The creator's text is a buffer it overwrites once each TCB is made.
TEST_F(TaskTest, TcbsKeepCopiesOfTheirNamesWhateverTheirLength) {
    tagQN_TASK* task = tasks.CreateTask(u"Rend", 0, 0, 0, 0, nullptr, nullptr);
    // Exactly as long as the room for names inside a TCB. With substr(1) and an added "+" the
    // rounds cover one character less, the same length and one more.
    const std::u16string longest(QnTcbName::kRoomChars, u'r');
    const std::u16string rounds[][4] = {
        {u"RendBSObjectTcb", longest.substr(1), longest, u"short"},
        {u"x", longest + u"+", u"RendBSObjectTcbWithAVeryLongNameIndeedLongerThanAnyRoom", longest},
        {u"", u"RendBSObjectTcb", u"ab", longest.substr(1) + u"+"},
    };
    for (const auto& names : rounds) {
        std::vector<tagQN_TCB*> made;
        std::u16string buffer;
        for (const std::u16string& name : names) {
            buffer = name;
            made.push_back(task->CreateTcb(buffer.c_str(), Record, 0, 0, 0, nullptr, nullptr));
            // Overwrites the text in place, so a TCB that had kept the caller's pointer would now
            // show question marks.
            buffer.assign(buffer.size(), u'?');
        }
        for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->name, names[i]) << i;
        EXPECT_EQ(Frame(), (std::vector<std::u16string>(std::begin(names), std::end(names))));
        // Frees the memory for the next round, where names of other lengths land in it: a short or
        // empty name must not show the remains of a long one.
        for (tagQN_TCB* tcb : made) task->DeleteTcb(tcb, 0);
    }
}

TEST_F(TaskTest, DeleteTcbThroughAnotherTaskDeletesItFromItsOwn) {
    tagQN_TASK* a = tasks.CreateTask(u"A", 0, 0, 0, 0, nullptr, nullptr);
    tagQN_TASK* b = tasks.CreateTask(u"B", 0, 1, 0, 0, nullptr, nullptr);
    b->CreateTcb(u"b", Record, 0, 0, 0, nullptr, RecordTcbEnd);
    // The call goes through "a" but the TCB belongs to "b". The TCB's own task decides, so "b"
    // loses it and its end routine runs as usual.
    a->DeleteTcb(tasks.SearchTcb(b, u"b"), 0);
    EXPECT_EQ(g_log, (Names{u"end:b"}));
    EXPECT_TRUE(b->Tcbs().empty());
}

TEST_F(TaskTest, DeleteAllTcbEndsEveryTcbOfTheTaskOnly) {
    tagQN_TASK* a = tasks.CreateTask(u"A", 0, 0, 0, 0, nullptr, nullptr);
    tagQN_TASK* b = tasks.CreateTask(u"B", 0, 1, 0, 0, nullptr, nullptr);
    a->CreateTcb(u"a2", Record, 0, 2, 0, nullptr, RecordTcbEnd);
    a->CreateTcb(u"a1", Record, 0, 1, 0, nullptr, RecordTcbEnd);
    b->CreateTcb(u"b", Record, 0, 0, 0, nullptr, RecordTcbEnd);
    a->DeleteAllTcb(0);
    EXPECT_EQ(g_log, (Names{u"end:a1", u"end:a2"}));
    EXPECT_EQ(Frame(), (Names{u"b"}));
}

struct Work {
    uint64_t id;
    uint32_t count;
};

// A work area with static lifetime: TCBs point to it but do not own it, so it may be shared by
// tests and must outlive them.
Work g_replacement{};
void* g_seenWork = nullptr;
void* g_seenInitWork = nullptr;

// Runs inside the creating call, before the TCB is returned. The pointer it writes to pWork
// replaces the area given at creation, and later frames pass the new one to the routine.
void InitReplacingWork(tagQN_TASK*, tagQN_TCB* tcb) {
    g_seenInitWork = QN::g_pGlobal->pCurrentWork;
    tcb->pWork = &g_replacement;
}
void RememberWork() { g_seenWork = QN::g_pGlobal->pCurrentWork; }

TEST_F(TaskTest, WorkAreasAreZeroedOwnedOrGiven) {
    tagQN_TASK* task = tasks.CreateTask(u"T", sizeof(Work), 0, 0, 0, nullptr, nullptr);
    ASSERT_NE(task->pData, nullptr);
    EXPECT_EQ(static_cast<Work*>(task->pData)->id, 0u);
    EXPECT_EQ(tasks.CreateTask(u"empty", 0, 0, 0, 0, nullptr, nullptr)->pData, nullptr);

    tagQN_TCB* zeroed = task->CreateTcb(u"zeroed", RememberWork, sizeof(Work), 0, 7, nullptr, nullptr);
    ASSERT_NE(zeroed->pWork, nullptr);
    EXPECT_EQ(static_cast<Work*>(zeroed->pWork)->count, 0u);
    EXPECT_EQ(zeroed->flag, 7u);
    // No size means no work area, and a null routine is accepted: the frame below passes over this
    // TCB.
    EXPECT_EQ(task->CreateTcb(u"none", nullptr, 0, 0, 0, nullptr, nullptr)->pWork, nullptr);
    tasks.ExecuteAllTask();
    EXPECT_EQ(g_seenWork, zeroed->pWork);

    Work mine{};
    // A caller's area is used at its own address, without a copy.
    EXPECT_EQ(task->CreateTcbEx(u"given", nullptr, &mine, 0, 0, nullptr, nullptr)->pWork, &mine);
    tagQN_TCB* replaced =
        task->CreateTcbEx(u"replaced", RememberWork, nullptr, 5, 0, InitReplacingWork, nullptr);
    EXPECT_EQ(g_seenInitWork, nullptr);
    EXPECT_EQ(replaced->pWork, &g_replacement);
    EXPECT_EQ(QN::g_pGlobal->pCurrentTcb, nullptr);  // restored after the init routine
    // Both TCBs with RememberWork write g_seenWork. "zeroed" has order 0 and "replaced" order 5,
    // so the value left after the frame is the later one's.
    tasks.ExecuteAllTask();
    EXPECT_EQ(g_seenWork, &g_replacement);
}

// Small work areas lie in the TCB's own memory and large ones apart from it; either is zeroed or made anew
// each time, also in the memory of a freed TCB whose area was written.
TEST_F(TaskTest, WorkAreasInTheTcbsOwnMemoryStartZeroedEachTime) {
    // The non-zero defaults tell a constructed object from zeroed memory: b must read 12.
    struct Pair {
        std::uint64_t a = 11, b = 12;
    };
    struct Large {
        std::uint64_t words[8] = {};
    };
    // Tells whether the work area's address falls inside the TCB's own bytes.
    const auto inTcb = [](const tagQN_TCB* tcb) {
        const auto* at = static_cast<const std::byte*>(static_cast<void*>(tcb->pWork));
        const auto* node = reinterpret_cast<const std::byte*>(tcb);
        return at >= node && at < node + sizeof(tagQN_TCB);
    };
    tagQN_TASK* task = tasks.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
    const tagQN_TCB* lastSmall = nullptr;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Exactly kRoomBytes still fits inside the TCB; one byte more, as for "large" below, moves
        // the area out of it.
        tagQN_TCB* small = task->CreateTcb(u"small", nullptr, QnWorkArea::kRoomBytes, 0, 0, nullptr, nullptr);
        if (lastSmall) {
            EXPECT_EQ(small, lastSmall) << "made where the last round's small area was written";
        }
        lastSmall = small;
        tagQN_TCB* large =
            task->CreateTcb(u"large", nullptr, QnWorkArea::kRoomBytes + 1, 0, 0, nullptr, nullptr);
        tagQN_TCB* typed = task->CreateTcbWith<Pair>(u"typed", 0, nullptr);
        tagQN_TCB* big = task->CreateTcbWith<Large>(u"big", 0, nullptr);
        EXPECT_TRUE(inTcb(small));
        EXPECT_FALSE(inTcb(large));
        EXPECT_TRUE(inTcb(typed));
        EXPECT_FALSE(inTcb(big));
        for (tagQN_TCB* tcb : {small, large}) {
            auto* bytes = static_cast<std::uint8_t*>(static_cast<void*>(tcb->pWork));
            EXPECT_EQ(std::count(bytes, bytes + QnWorkArea::kRoomBytes, 0), QnWorkArea::kRoomBytes);
            // Leaves non-zero bytes behind on purpose. The second round gets the same memory for
            // "small" and must find it zeroed again.
            std::fill(bytes, bytes + QnWorkArea::kRoomBytes, 0xEE);
        }
        EXPECT_EQ(static_cast<Pair*>(typed->pWork)->b, 12u);
        // Changes the object so that the next round's check for 12 can pass only if a new one was
        // constructed.
        static_cast<Pair*>(typed->pWork)->b = 99;
        // Freed last first: the next round's TCBs take their memory in the order they were made.
        for (tagQN_TCB* tcb : {big, typed, large, small}) task->DeleteTcb(tcb, 0);
    }
}

void RecordWithWork() {
    Record();
    g_seenWork = QN::g_pGlobal->pCurrentWork;
}

void FlagOwnTaskSuspended() {
    Record();
    CurrentTask()->suspended = true;
}

// Client code writes a task's flag directly, as well as through SuspendTask: the walk stops there too.
TEST_F(TaskTest, ATaskWhoseFlagIsSetMidWalkStopsThere) {
    tagQN_TASK* task = tasks.CreateTask(u"requests", 0, 0, 0, 0, nullptr, nullptr);
    task->CreateTcb(u"flagging", FlagOwnTaskSuspended, 0, 0, 0, nullptr, nullptr);
    task->CreateTcb(u"stopped with its task", Record, 0, 1, 0, nullptr, nullptr);
    tasks.CreateTask(u"next", 0, 1, 0, 0, nullptr, nullptr)
        ->CreateTcb(u"next task", Record, 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(Frame(), (Names{u"flagging", u"next task"}));
    // The walk reads the flag but does not clear it, so the task stays suspended until the next
    // line lifts it. The routine then sets it again in the following frame, which gives the same
    // list.
    EXPECT_TRUE(task->suspended);
    task->suspended = false;
    EXPECT_EQ(Frame(), (Names{u"flagging", u"next task"}));
}

// What a routine of another scheduler's frame does to the task whose routine ran that frame.
enum class FromInside { Suspend, SuspendAndResume, Delete, MakeEarlierTcbs };
FromInside g_fromInside = FromInside::Suspend;
tagQN_TASK* g_callingTask = nullptr;
CQnTask* g_innerTasks = nullptr;

void ActOnCallingTask() {
    Record();
    switch (g_fromInside) {
        case FromInside::Suspend:
            g_tasks->SuspendTask(g_callingTask, 0);
            break;
        case FromInside::SuspendAndResume:
            g_callingTask->suspended = true;
            g_callingTask->suspended = false;
            break;
        case FromInside::Delete:
            g_tasks->DeleteTask(g_callingTask, 0);
            break;
        case FromInside::MakeEarlierTcbs:
            // Enough to move the calling task's entries.
            for (int i = 0; i < 8; ++i)
                g_callingTask->CreateTcb(u"made earlier", Record, 0, 0, 0, nullptr, nullptr);
            break;
    }
}

void RunInnerFrame() {
    Record();
    // Runs a whole frame of the other scheduler before returning. The outer walk is still in the
    // middle of its task meanwhile and has to look at that task afresh afterwards.
    g_innerTasks->ExecuteAllTask();
}

// A frame nested in a routine belongs to another scheduler, whose routines change the calling task: the
// calling task's walk sees the change when the routine returns.
TEST_F(TaskTest, ChangesMadeInAnotherSchedulersFrameReachTheCallingWalk) {
    struct Case {
        FromInside change;
        Names ran;
    };
    // "calls in" and "acts" are logged in every row, since the change happens inside "acts". What
    // differs is "after", the rest of the calling task: it is missing when the task ends up
    // suspended or deleted. The next task runs in each case.
    const Case cases[] = {
        {FromInside::Suspend, {u"calls in", u"acts", u"next task"}},
        {FromInside::SuspendAndResume, {u"calls in", u"acts", u"after", u"next task"}},
        {FromInside::Delete, {u"calls in", u"acts", u"next task"}},
        {FromInside::MakeEarlierTcbs, {u"calls in", u"acts", u"after", u"next task"}},
    };
    for (const Case& c : cases) {
        CQnTask outer;
        CQnTask inner;
        g_tasks = &outer;
        g_innerTasks = &inner;
        g_fromInside = c.change;
        g_callingTask = outer.CreateTask(u"calling", 0, 0, 0, 0, nullptr, nullptr);
        g_callingTask->CreateTcb(u"calls in", RunInnerFrame, 0, 1, 0, nullptr, nullptr);
        g_callingTask->CreateTcb(u"after", Record, 0, 2, 0, nullptr, nullptr);
        outer.CreateTask(u"next", 0, 1, 0, 0, nullptr, nullptr)
            ->CreateTcb(u"next task", Record, 0, 0, 0, nullptr, nullptr);
        inner.CreateTask(u"inner", 0, 0, 0, 0, nullptr, nullptr)
            ->CreateTcb(u"acts", ActOnCallingTask, 0, 0, 0, nullptr, nullptr);
        g_log.clear();
        outer.ExecuteAllTask();
        EXPECT_EQ(g_log, c.ran) << static_cast<int>(c.change);
    }
    // These point to schedulers and a task that lived inside the loop, so they are cleared once
    // those are gone.
    g_tasks = nullptr;
    g_innerTasks = nullptr;
    g_callingTask = nullptr;
}

// The frame walks a compact list of what each TCB runs: writes to a TCB's routine, suspension and work area
// must reach it while freed TCBs' places stay among the live ones, and after those places are given up.
TEST_F(TaskTest, WritesToATcbTakeEffectAsOthersAreFreedAndMade) {
    tagQN_TASK* task = tasks.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
    std::vector<tagQN_TCB*> t;
    // Orders are 0, 10, up to 70, which leaves gaps to insert into: 35 falls between t3 and t4,
    // and 45 between t4 and t5.
    for (uint32_t i = 0; i < 8; ++i) {
        const std::u16string name = u"t" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        t.push_back(task->CreateTcb(name.c_str(), Record, 0, i * 10, 0, nullptr, nullptr));
    }
    task->DeleteTcb(t[0], 0);
    task->DeleteTcb(t[2], 0);
    t[3]->routine = SecondState;
    t[5]->suspended = true;
    tagQN_TCB* made = task->CreateTcb(u"n", Record, 0, 35, 0, nullptr, nullptr);
    // t0 and t2 are deleted and t5 is suspended; t3 logs "second" through its new routine, and "n"
    // with order 35 comes before t4.
    EXPECT_EQ(Frame(), (Names{u"t1", u"second", u"n", u"t4", u"t6", u"t7"}));

    task->DeleteTcb(t[4], 0);
    // Its place is among freed ones: before t4's, after n.
    tagQN_TCB* among = task->CreateTcb(u"m", Record, 0, 45, 0, nullptr, nullptr);
    for (int i : {6, 1}) task->DeleteTcb(t[i], 0);
    t[3]->routine = Record;
    t[5]->suspended = false;
    made->suspended = true;
    t[7]->routine = RecordWithWork;
    t[7]->pWork = &g_replacement;
    EXPECT_EQ(Frame(), (Names{u"t3", u"m", u"t5", u"t7"}));
    EXPECT_EQ(g_seenWork, &g_replacement);
    // The list of TCBs includes "n" although it is suspended and did not run: suspension hides a
    // TCB from the walk, not from its task.
    EXPECT_EQ(task->Tcbs(), (std::vector<tagQN_TCB*>{t[3], made, among, t[5], t[7]}));
    task->ResumeTcb(made, 0);
    tasks.SearchTcb(task, u"n")->routine = SecondState;
    EXPECT_EQ(Frame(), (Names{u"t3", u"second", u"m", u"t5", u"t7"}));
}

// Made once by "b": one TCB before it and one after it in its own task, one in the task before.
void MakeAroundOnce() {
    Record();
    // From the second frame on "early" exists, so this routine makes its three TCBs once and later
    // frames stay comparable.
    if (g_tasks->SearchTcb(CurrentTask(), u"early")) return;
    CurrentTask()->CreateTcb(u"early", Record, 0, 8, 0, nullptr, nullptr);
    CurrentTask()->CreateTcb(u"late", Record, 0, 64, 0, nullptr, nullptr);
    g_tasks->SearchTask(u"before")->CreateTcb(u"elsewhere", Record, 0, 0, 0, nullptr, nullptr);
}

TEST_F(TaskTest, TcbsMadeAroundTheRunningOneLeaveTheRestOfTheFrameAsItWas) {
    g_tasks = &tasks;
    tasks.CreateTask(u"before", 0, 0, 0, 0, nullptr, nullptr);
    tagQN_TASK* task = tasks.CreateTask(u"T", 0, 1, 0, 0, nullptr, nullptr);
    task->CreateTcb(u"a", Record, 0, 0, 0, nullptr, nullptr);
    task->CreateTcb(u"b", MakeAroundOnce, 0, 16, 0, nullptr, nullptr);
    task->CreateTcb(u"c", Record, 0, 32, 0, nullptr, nullptr);
    // "late" has order 64 and lies ahead of the walk. "early", with order 8 before the running 16,
    // and "elsewhere" in the task before are behind it and appear in the next frame.
    EXPECT_EQ(Frame(), (Names{u"a", u"b", u"c", u"late"}));
    EXPECT_EQ(Frame(), (Names{u"elsewhere", u"a", u"early", u"b", u"c", u"late"}));
}

// Throws while its own TCB is deleted but its routine is still on the stack, so the scheduler has
// to finish the removal as the exception passes through.
void DeleteSelfThenThrow() {
    Record();
    CurrentTask()->DeleteTcb(CurrentTcb(), 0);
    throw std::runtime_error("routine failed");
}

TEST_F(TaskTest, AnExceptionLeavesTheSchedulerConsistent) {
    tagQN_TASK* task = tasks.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
    task->CreateTcb(u"thrower", DeleteSelfThenThrow, 64, 0, 0, nullptr, RecordTcbEnd);
    task->CreateTcb(u"after", Record, 0, 1, 0, nullptr, nullptr);
    g_log.clear();
    // The exception leaves ExecuteAllTask, so "after" does not run in this frame. The end routine
    // still runs once, and the next frame works as usual without the thrower.
    EXPECT_THROW(tasks.ExecuteAllTask(), std::runtime_error);
    EXPECT_EQ(g_log, (Names{u"thrower", u"end:thrower"}));
    EXPECT_EQ(QN::g_pGlobal->pCurrentTcb, nullptr);
    EXPECT_EQ(QN::g_pGlobal->pCurrentTask, nullptr);
    EXPECT_EQ(task->Tcbs().size(), 1u);
    EXPECT_EQ(Frame(), (Names{u"after"}));
}

TEST_F(TaskTest, DestroyingTheSchedulerEndsWhatIsLeft) {
    {
        CQnTask local;
        local.CreateTask(u"B", 0, 2, 0, 0, nullptr, RecordTaskEnd)
            ->CreateTcb(u"b", Record, 0, 0, 0, nullptr, RecordTcbEnd);
        local.CreateTask(u"A", 0, 1, 0, 0, nullptr, RecordTaskEnd);
    }
    // No frame has run, so the log holds end routines alone. Tasks go in execution order, A with
    // order 1 before B with order 2, and B's TCB ends before B does.
    EXPECT_EQ(g_log, (Names{u"end:A", u"end:b", u"end:B"}));
}

// An end routine that starts one more task, placed before itself in the walk.
void EndStartingAnEarlierTask(tagQN_TASK* task) {
    RecordTaskEnd(task);
    // Order 0 puts the new task before the closing one of order 5, so a single forward pass over
    // the tasks would miss it.
    g_tasks->CreateTask(u"late", 0, 0, 0, 0, nullptr, RecordTaskEnd)
        ->CreateTcb(u"late tcb", Record, 8, 0, 0, nullptr, RecordTcbEnd);
}

TEST_F(TaskTest, DeletingAllTasksAlsoEndsTasksStartedByEndRoutines) {
    g_tasks = &tasks;
    tasks.CreateTask(u"closing", 0, 5, 0, 0, nullptr, EndStartingAnEarlierTask);
    tasks.DeleteAllTask();
    // The new task and its TCB end within the same call, although the TCB has not run once.
    EXPECT_EQ(g_log, (Names{u"end:closing", u"end:late tcb", u"end:late"}));
    EXPECT_TRUE(tasks.Tasks().empty());
    EXPECT_TRUE(Frame().empty());
}

// A work object whose destruction makes a scheduler call, as an owner's cleanup may.
struct CallingAsItGoes {
    void (*call)();
    ~CallingAsItGoes() { call(); }
};

void MakeTcbInOther() {
    g_tasks->SearchTask(u"other")->CreateTcb(u"made", Record, 0, 1, 0, nullptr, nullptr);
}
void DeleteOther() { g_tasks->DeleteTask(g_tasks->SearchTask(u"other"), 0); }

// The first TCB's work object goes while the rest of its deleted task still waits to be freed.
TEST_F(TaskTest, AWorkObjectsSchedulerCallAsItsTaskIsFreedLeavesTheRestToBeFreed) {
    const struct {
        void (*call)();
        Names ended;
        Names nextFrame;
    } cases[] = {
        {MakeTcbInOther, {u"end:b"}, {u"o", u"made"}},
        {DeleteOther, {u"end:b", u"end:o", u"end:other"}, {}},
    };
    for (const auto& c : cases) {
        CQnTask local;
        g_tasks = &local;
        tagQN_TASK* other = local.CreateTask(u"other", 0, 0, 0, 0, nullptr, RecordTaskEnd);
        other->CreateTcb(u"o", Record, 0, 0, 0, nullptr, RecordTcbEnd);
        tagQN_TASK* task = local.CreateTask(u"T", 0, 1, 0, 0, nullptr, nullptr);
        task->CreateTcbWith<CallingAsItGoes>(u"a", 0, Record, c.call);
        task->CreateTcb(u"b", Record, 0, 1, 0, nullptr, RecordTcbEnd);
        g_log.clear();
        local.DeleteTask(task, 0);
        EXPECT_EQ(g_log, c.ended);
        EXPECT_EQ(local.SearchTask(u"T"), nullptr);
        g_log.clear();
        local.ExecuteAllTask();
        EXPECT_EQ(g_log, c.nextFrame);
    }
}

// A work object that starts a task as it goes, with a TCB holding a counted work object.
struct Lives {
    static inline int alive = 0;
    Lives() { ++alive; }
    ~Lives() { --alive; }
};
tagQN_TASK* g_startedAsItWent = nullptr;
void StartTaskWithWork() {
    g_startedAsItWent = g_tasks->CreateTask(u"late", 0, 0, 0, 0, nullptr, nullptr);
    // CreateTask returns null while the scheduler is being destroyed, so the result must be
    // checked before a TCB is added.
    if (g_startedAsItWent) g_startedAsItWent->CreateTcbWith<Lives>(u"late tcb", 0, Record);
}

// While the scheduler is destroyed nothing new can start: a task started then would never be ended and its
// TCBs' work would never go. Before that, the same start from a freed work object is a task like any other.
TEST_F(TaskTest, ATaskStartedWhileTheSchedulerIsDestroyedIsRefused) {
    for (const bool destroyScheduler : {false, true}) {
        SCOPED_TRACE(destroyScheduler);
        {
            CQnTask local;
            g_tasks = &local;
            g_startedAsItWent = nullptr;
            tagQN_TASK* task = local.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
            task->CreateTcbWith<CallingAsItGoes>(u"a", 0, Record, StartTaskWithWork);
            // In the first pass the deletion frees the work object while the scheduler goes on, so
            // the new task stands and holds one Lives. In the second pass nothing is deleted here,
            // and the object goes at the end of the block with the scheduler.
            if (!destroyScheduler) {
                local.DeleteTask(task, 0);
                ASSERT_NE(g_startedAsItWent, nullptr);
                EXPECT_EQ(Lives::alive, 1);
                EXPECT_EQ(local.SearchTask(u"late"), g_startedAsItWent);
            }
        }
        // Stands after the block so that the scheduler is gone: the task started in the first pass
        // must have been ended with it.
        EXPECT_EQ(Lives::alive, 0);
        if (destroyScheduler) {
            EXPECT_EQ(g_startedAsItWent, nullptr);
        }
    }
    g_tasks = nullptr;
}

// Every task's TCBs lie in one array, task after task: TCBs made in any task, in any order, freed in runs
// and with tasks going in between must leave each frame running what a plain model of the lists says.
TEST_F(TaskTest, ManyChangesBetweenFramesRunWhatAModelOfTheListsRuns) {
    // One TCB as the model knows it. The task is an index into modelTasks, which stays valid
    // because a deleted task's slot is filled again and the vector is not shortened.
    struct ModelTcb {
        tagQN_TCB* tcb;
        std::u16string name;
        int task;
        uint32_t order;
        int made;
    };
    struct ModelTask {
        tagQN_TASK* task;
        uint32_t order;
        int made;
    };
    std::vector<ModelTask> modelTasks;
    std::vector<ModelTcb> modelTcbs;
    int made = 0;
    const auto makeTask = [&] {
        // Only seven orders are possible, so equal orders occur and the tie by creation number
        // gets tested.
        const auto order = static_cast<uint32_t>(made % 7) * 16;
        modelTasks.push_back({tasks.CreateTask(u"task", 0, order, 0, 0, nullptr, nullptr), order, made++});
    };
    // Works out the frame the slow way: collect the TCBs that are not suspended and whose task is
    // not, then sort by task order, task creation, TCB order and TCB creation.
    const auto expected = [&] {
        std::vector<const ModelTcb*> running;
        for (const ModelTcb& t : modelTcbs) {
            if (!t.tcb->suspended && !modelTasks[static_cast<std::size_t>(t.task)].task->suspended)
                running.push_back(&t);
        }
        const auto key = [&](const ModelTcb* t) {
            const ModelTask& task = modelTasks[static_cast<std::size_t>(t->task)];
            return std::tuple(task.order, task.made, t->order, t->made);
        };
        std::sort(running.begin(), running.end(),
                  [&](const ModelTcb* a, const ModelTcb* b) { return key(a) < key(b); });
        Names names;
        for (const ModelTcb* t : running) names.push_back(t->name);
        return names;
    };

    // A fixed seed gives the same changes in each run, so a failing round can be repeated.
    unsigned seed = 12345;
    const auto next = [&seed](unsigned below) {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper bits, because the low bits of such a generator repeat after short
        // periods.
        return (seed >> 16) % below;
    };
    for (int i = 0; i < 6; ++i) makeTask();
    for (int round = 0; round < 300; ++round) {
        const unsigned what = next(100);
        // Out of 100, 55 make a TCB, 25 delete a run of them, 8 flip a TCB's suspension, 6 flip a
        // task's and 6 replace a task. When no TCBs are left, the two middle choices that need one
        // fall through to flipping a task.
        if (what < 55) {
            const int task = static_cast<int>(next(static_cast<unsigned>(modelTasks.size())));
            const auto order = next(5) * 8;
            std::u16string name = u"t";
            // Writes the digits lowest first, so number 120 becomes "t021". The names are still
            // unique, which the comparison of frames relies on.
            for (int id = made; id > 0; id /= 10) name += static_cast<char16_t>(u'0' + id % 10);
            tagQN_TCB* tcb = modelTasks[static_cast<std::size_t>(task)].task->CreateTcb(
                name.c_str(), Record, 0, order, 0, nullptr, nullptr);
            modelTcbs.push_back({tcb, name, task, order, made++});
        } else if (what < 80 && !modelTcbs.empty()) {
            // A run of TCBs goes at once, as a frame's one-shots do.
            for (unsigned n = next(6) + 1; n > 0 && !modelTcbs.empty(); --n) {
                const std::size_t victim = next(static_cast<unsigned>(modelTcbs.size()));
                modelTcbs[victim].tcb->pTask->DeleteTcb(modelTcbs[victim].tcb, 0);
                modelTcbs.erase(modelTcbs.begin() + static_cast<std::ptrdiff_t>(victim));
            }
        } else if (what < 88 && !modelTcbs.empty()) {
            tagQN_TCB* tcb = modelTcbs[next(static_cast<unsigned>(modelTcbs.size()))].tcb;
            tcb->suspended = !tcb->suspended;
        } else if (what < 94) {
            tagQN_TASK* task = modelTasks[next(static_cast<unsigned>(modelTasks.size()))].task;
            task->suspended = !task->suspended;
        } else if (modelTasks.size() > 2) {
            // A task goes with its TCBs and another takes its place in the model.
            const auto gone = static_cast<int>(next(static_cast<unsigned>(modelTasks.size())));
            tasks.DeleteTask(modelTasks[static_cast<std::size_t>(gone)].task, 0);
            // The scheduler has deleted the task's TCBs with it, so the model must drop them
            // before their pointers are read again.
            std::erase_if(modelTcbs, [gone](const ModelTcb& t) { return t.task == gone; });
            modelTasks[static_cast<std::size_t>(gone)] = {
                tasks.CreateTask(u"task", 0, static_cast<uint32_t>(made % 7) * 16, 0, 0, nullptr, nullptr),
                static_cast<uint32_t>(made % 7) * 16, made};
            // Counted up after the slot is filled, because the order and the creation number there
            // must come from the same value.
            ++made;
        }
        // Stops at the first difference, since later rounds build on this one's state.
        ASSERT_EQ(Frame(), expected()) << "round " << round;
    }
}

// The same lists changed by the routines themselves as the frame goes: each routine that runs must be the
// first TCB after the running one's place that the model's lists say runs (tasks by order, then TCBs by
// order, equal orders in creation order; suspended and deleted ones skipped), and once the last has run no
// such TCB is left. Routines make TCBs in their own, an earlier or a later task (in bursts that grow the
// tasks' room), delete, suspend and resume TCBs and tasks (their own among them), start tasks and delete
// every TCB of a task.
struct LiveWalkModel {
    struct Tcb {
        tagQN_TCB* tcb;
        std::size_t task;
        uint32_t order;
        int made;
    };
    struct Task {
        tagQN_TASK* task;
        uint32_t order;
        int made;
        // Deleted tasks stay in the vector with this cleared, so the indexes held by TCBs keep
        // their meaning. The task pointer of such an entry must not be used any more.
        bool live;
    };
    using Key = std::tuple<uint32_t, int, uint32_t, int>;

    CQnTask* scheduler = nullptr;
    std::vector<Task> tasks;
    std::vector<Tcb> tcbs;
    int made = 0;
    unsigned seed = 2024;
    // The running TCB's place, and what ran and what the model said would run, by name.
    Key place{};
    Names ran;
    Names expected;

    unsigned Next(unsigned below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    }
    // The tuple compares from left to right, which is the walk's rule: task order, task creation,
    // TCB order, TCB creation.
    Key KeyOf(const Tcb& t) const {
        const Task& task = tasks[t.task];
        return {task.order, task.made, t.order, t.made};
    }
    bool Runs(const Tcb& t) const { return !t.tcb->suspended && !tasks[t.task].task->suspended; }
    // The first TCB after the place that runs, null at the end of the frame.
    const Tcb* NextToRun(bool fromStart) const {
        const Tcb* best = nullptr;
        for (const Tcb& t : tcbs) {
            if (!Runs(t) || (!fromStart && KeyOf(t) <= place)) continue;
            if (!best || KeyOf(t) < KeyOf(*best)) best = &t;
        }
        return best;
    }
    // Draws until it hits a live task, so at least one must exist. Change keeps to that by
    // deleting a task only while more than two are live.
    std::size_t LiveTask() {
        for (;;) {
            const std::size_t task = Next(static_cast<unsigned>(tasks.size()));
            if (tasks[task].live) return task;
        }
    }
    void MakeTask() {
        const auto order = static_cast<uint32_t>(Next(7)) * 16;
        tasks.push_back(
            {scheduler->CreateTask(u"task", 0, order, 0, 0, nullptr, nullptr), order, made++, true});
    }
    void MakeTcb(std::size_t task, void (*routine)()) {
        const auto order = static_cast<uint32_t>(Next(5)) * 8;
        std::u16string name = u"t";
        for (int id = made; id > 0; id /= 10) name += static_cast<char16_t>(u'0' + id % 10);
        tcbs.push_back({tasks[task].task->CreateTcb(name.c_str(), routine, 0, order, 0, nullptr, nullptr),
                        task, order, made++});
    }
    void DeleteTask(std::size_t task) {
        // Updates scheduler and model together. When this is the running routine's own task, the
        // routine still returns normally and the walk goes on after it.
        scheduler->DeleteTask(tasks[task].task, 0);
        tasks[task].live = false;
        std::erase_if(tcbs, [task](const Tcb& t) { return t.task == task; });
    }
    std::size_t LiveTasks() const {
        return static_cast<std::size_t>(
            std::count_if(tasks.begin(), tasks.end(), [](const Task& t) { return t.live; }));
    }
    // One change by the running routine.
    void Change(void (*routine)()) {
        // One number picks the change. At 120 TCBs the first branch is closed and its share goes
        // to deletion, which keeps the list bounded; the limits on live tasks work the same way.
        // Draws that fit no branch change nothing.
        const unsigned what = Next(100);
        if (what < 40 && tcbs.size() < 120) {
            const std::size_t task = LiveTask();
            // Numbers below 8 give a burst of 1 to 12 TCBs in one task; otherwise a single one is
            // made.
            for (unsigned n = what < 8 ? Next(12) + 1 : 1; n > 0; --n) MakeTcb(task, routine);
        } else if (what < 62 && !tcbs.empty()) {
            const std::size_t victim = Next(static_cast<unsigned>(tcbs.size()));
            // The pointer is taken out before the model's entry is erased. The victim may be the
            // running TCB itself.
            tagQN_TCB* tcb = tcbs[victim].tcb;
            tcbs.erase(tcbs.begin() + static_cast<std::ptrdiff_t>(victim));
            tcb->pTask->DeleteTcb(tcb, 0);
        } else if (what < 74 && !tcbs.empty()) {
            tagQN_TCB* tcb = tcbs[Next(static_cast<unsigned>(tcbs.size()))].tcb;
            tcb->suspended = !tcb->suspended;
        } else if (what < 82) {
            tagQN_TASK* task = tasks[LiveTask()].task;
            task->suspended = !task->suspended;
        } else if (what < 86 && LiveTasks() > 2) {
            DeleteTask(LiveTask());
        } else if (what < 90 && LiveTasks() < 12) {
            MakeTask();
        } else if (what < 92) {
            const std::size_t task = LiveTask();
            std::erase_if(tcbs, [task](const Tcb& t) { return t.task == task; });
            tasks[task].task->DeleteAllTcb();
        }
    }
};

LiveWalkModel* g_liveModel = nullptr;

// Routine of the TCBs in the model test. It logs itself, asks the model what should have run and,
// if both agree, makes up to two changes before the walk continues.
void RunAndChange() {
    LiveWalkModel& model = *g_liveModel;
    tagQN_TCB* running = CurrentTcb();
    model.ran.push_back(running->name);
    // The running name is already in the list, so a size of 1 means this is the frame's first
    // routine. The result points into the model's vector and must not be used after Change, which
    // may move or erase its elements.
    const LiveWalkModel::Tcb* next = model.NextToRun(model.ran.size() == 1);
    model.expected.push_back(next ? std::u16string(next->tcb->name) : u"(none)");
    const auto self = std::find_if(model.tcbs.begin(), model.tcbs.end(),
                                   [running](const LiveWalkModel::Tcb& t) { return t.tcb == running; });
    // After a mismatch the routine makes no more changes, so the frame runs out and the test
    // reports the first difference.
    if (self == model.tcbs.end() || next != &*self) return;
    // Set before the changes, since what runs next is judged from this TCB's place even if it is
    // deleted or suspended below.
    model.place = model.KeyOf(*self);
    for (unsigned n = model.Next(3); n > 0; --n) model.Change(RunAndChange);
}

TEST_F(TaskTest, ChangesMadeByRoutinesDuringAFrameFollowAModelOfTheLiveWalk) {
    LiveWalkModel model;
    model.scheduler = &tasks;
    g_liveModel = &model;
    for (int i = 0; i < 5; ++i) model.MakeTask();
    for (int frame = 0; frame < 400; ++frame) {
        // Between frames some of what is suspended is resumed, so that frames keep running routines.
        for (LiveWalkModel::Task& task : model.tasks) {
            // The test for live comes first because the handle of a deleted task must not be
            // followed.
            if (task.live && model.Next(2) == 0) task.task->suspended = false;
        }
        for (LiveWalkModel::Tcb& tcb : model.tcbs) {
            if (model.Next(3) == 0) tcb.tcb->suspended = false;
        }
        while (model.tcbs.size() < 6) model.MakeTcb(model.LiveTask(), RunAndChange);
        model.ran.clear();
        model.expected.clear();
        tasks.ExecuteAllTask();
        // Once the frame is over the model must have nothing left to run. If no routine ran at
        // all, the search has to begin at the start, because the place is from an earlier frame.
        const LiveWalkModel::Tcb* left = model.NextToRun(model.ran.empty());
        if (left) {
            // Adds an unequal pair, so the comparison below fails and shows the name of the TCB
            // that was left out.
            model.ran.push_back(u"(none)");
            model.expected.push_back(left->tcb->name);
        }
        ASSERT_EQ(model.ran, model.expected) << "frame " << frame;
    }
    g_liveModel = nullptr;
}

// TCB memory comes from blocks: TCBs made one after another lie side by side, and the memory of a
// deleted one is what the next TCB gets.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
    std::uint64_t payload[3] = {};
};

TEST(QnNodePool, NodesLieSideBySideAndFreedOnesAreReusedFirst) {
    {
        QnNodePool<Counted> pool;
        std::vector<Counted*> made;
        for (int i = 0; i < 200; ++i) made.push_back(pool.Make());
        EXPECT_EQ(Counted::alive, 200);
        EXPECT_EQ(made[1], made[0] + 1);
        // The first 64 nodes are contiguous; the test expects nothing about where the later ones
        // lie.
        EXPECT_EQ(made[63], made[0] + 63);
        pool.Free(made[10]);
        EXPECT_EQ(Counted::alive, 199);
        // The node comes back at the address of made[10], so that entry is valid again and the
        // loop below frees each node once.
        EXPECT_EQ(pool.Make(), made[10]);
        for (Counted* node : made) pool.Free(node);
    }
    // The counter is back at zero, so the constructors run by Make have been matched by
    // destructors.
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace

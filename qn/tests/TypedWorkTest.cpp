/*
 * Checks the lifetime of work objects that CreateTcbWith constructs for a TCB. CountedWork raises
 * g_destroyed in its destructor, and the tests compare that count after each way a TCB can end:
 * deletion from outside or from its own routine, the end of its task, engine shutdown, a refused
 * creation and a throwing constructor. The counters are globals shared by the tests, so a test
 * that counts has to reset g_destroyed first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "qn/QnGlobal.h"
#include "qn/QnObject.h"
#include "qn/task/QnTask.h"

namespace {

int g_destroyed = 0;
// Routines take no arguments and return nothing, so they report what they saw through this global.
int g_lastSeen = 0;

// A work type that is not trivially destructible: it owns memory and counts its destruction.
struct CountedWork {
    explicit CountedWork(int start) : value(std::make_unique<int>(start)) {}
    ~CountedWork() { ++g_destroyed; }
    std::unique_ptr<int> value;
    std::u16string text = u"owned text that lives on the heap, longer than a short string";
};

void Step() { g_lastSeen = ++*CurrentWork<CountedWork>().value; }

void StepThenDeleteSelf() {
    CountedWork& work = CurrentWork<CountedWork>();
    // The work reference is used after this call, so destruction has to wait until the routine
    // returns. The value stays at 41 and a readable string adds 1000, giving the expected 1041.
    QN::g_pGlobal->pCurrentTask->DeleteTcb(QnCurrentTcb());
    // Still alive until the routine returns.
    g_lastSeen = *work.value + (work.text.empty() ? 0 : 1000);
}

struct EndCase {
    const char* how;
    QnTcbRoutine routine;
    // Runs after the first frame; it is empty for the routine that has already deleted its own
    // TCB.
    std::function<void(CQnTask&, tagQN_TASK*, tagQN_TCB*)> end;
};

TEST(TypedWork, IsMadeFromItsArgumentsAndDestroyedExactlyOnceHoweverTheTcbEnds) {
    const EndCase cases[] = {
        {"DeleteTcb", Step, [](CQnTask&, tagQN_TASK* task, tagQN_TCB* tcb) { task->DeleteTcb(tcb); }},
        {"itself, mid-frame", StepThenDeleteSelf, [](CQnTask&, tagQN_TASK*, tagQN_TCB*) {}},
        {"DeleteAllTcb", Step, [](CQnTask&, tagQN_TASK* task, tagQN_TCB*) { task->DeleteAllTcb(); }},
        {"DeleteTask", Step, [](CQnTask& tasks, tagQN_TASK* task, tagQN_TCB*) { tasks.DeleteTask(task); }},
        {"DeleteAllTask", Step, [](CQnTask& tasks, tagQN_TASK*, tagQN_TCB*) { tasks.DeleteAllTask(); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.how);
        g_destroyed = 0;
        CQnTask tasks;
        tagQN_TASK* task = tasks.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
        // The trailing 41 goes to the CountedWork constructor; one run of Step makes it 42.
        tagQN_TCB* tcb = task->CreateTcbWith<CountedWork>(u"work", 0, c.routine, 41);
        ASSERT_NE(tcb, nullptr);
        EXPECT_TRUE(tcb->HoldsWork<CountedWork>());
        tasks.ExecuteAllTask();
        EXPECT_EQ(g_lastSeen, c.routine == Step ? 42 : 1041);
        c.end(tasks, task, tcb);
        EXPECT_EQ(g_destroyed, 1);
        // Another frame after the end must neither run the work nor destroy it a second time.
        tasks.ExecuteAllTask();
        EXPECT_EQ(g_destroyed, 1);
    }
}

TEST(TypedWork, IsDestroyedOnceAtEngineShutdownAndWhenTheTaskTakesNoTcbs) {
    g_destroyed = 0;
    ASSERT_NE(QnInitialize(nullptr), 0);
    tagQN_TASK* task = QN::g_pGlobal->pTask->CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
    task->CreateTcbWith<CountedWork>(u"work", 0, Step, 1);
    // Nothing here deletes the task or its TCB, so shutdown alone has to destroy the work.
    QnTerminate();
    EXPECT_EQ(g_destroyed, 1);

    // A task being deleted takes no new TCB: the work made for it goes at once.
    g_destroyed = 0;
    CQnTask tasks;
    // This callback runs while DeleteTask is ending the task. The call returns null, yet the count
    // of 1 below shows that the work was constructed and then destroyed.
    tagQN_TASK* ending = tasks.CreateTask(u"ending", 0, 0, 0, 0, nullptr, [](tagQN_TASK* self) {
        EXPECT_EQ(self->CreateTcbWith<CountedWork>(u"late", 0, Step, 1), nullptr);
    });
    tasks.DeleteTask(ending);
    EXPECT_EQ(g_destroyed, 1);
}

// A work object whose destruction deletes another TCB, as an owner of a child TCB would.
struct ParentWork {
    tagQN_TCB* child = nullptr;
    ~ParentWork() {
        // Runs inside the deletion of the parent TCB, so DeleteTcb is entered again on the same
        // task before the outer call has finished.
        if (child) child->pTask->DeleteTcb(child);
    }
};

TEST(TypedWork, AWorkObjectThatDeletesAnotherTcbAsItGoesFreesItToo) {
    g_destroyed = 0;
    CQnTask tasks;
    tagQN_TASK* task = tasks.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
    // Repeating the round shows that the task stays usable after a nested deletion; the count
    // grows by one child each time, 1, 2, 3.
    for (int frame = 0; frame < 3; ++frame) {
        tagQN_TCB* child = task->CreateTcbWith<CountedWork>(u"child", 0, Step, 1);
        tagQN_TCB* parent = task->CreateTcbWith<ParentWork>(u"parent", 0, [] {});
        static_cast<ParentWork*>(parent->pWork)->child = child;
        tasks.ExecuteAllTask();
        // Only the parent is deleted here; the child goes through ~ParentWork, and both must have
        // left the list by the time the call returns.
        task->DeleteTcb(parent);
        EXPECT_EQ(g_destroyed, frame + 1) << "the child went with its parent's work";
        EXPECT_TRUE(task->Tcbs().empty());
    }
}

TEST(TypedWork, OtherAreasAreNotTypedWork) {
    CQnTask tasks;
    tagQN_TASK* task = tasks.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
    int own = 0;
    // HoldsWork has to tell a typed CountedWork from a plain area, a caller's own pointer and work
    // of another type. Step would treat all three as CountedWork, so this test must not execute a
    // frame.
    EXPECT_FALSE(task->CreateTcb(u"zeroed", Step, 16, 0, 0, nullptr, nullptr)->HoldsWork<CountedWork>());
    EXPECT_FALSE(task->CreateTcbEx(u"given", Step, &own, 0, 0, nullptr, nullptr)->HoldsWork<CountedWork>());
    EXPECT_FALSE(task->CreateTcbWith<int>(u"int", 0, Step, 3)->HoldsWork<CountedWork>());
}

// A work object whose constructor throws is never destroyed, and its memory goes (the leak check sees it).
struct RefusedWork : CountedWork {
    RefusedWork() : CountedWork(0) { throw std::runtime_error("refused"); }
};

TEST(TypedWork, AWorkObjectThatFailsToBeMadeIsNotDestroyed) {
    g_destroyed = 0;
    CQnTask tasks;
    tagQN_TASK* task = tasks.CreateTask(u"T", 0, 0, 0, 0, nullptr, nullptr);
    EXPECT_THROW(task->CreateTcbWith<RefusedWork>(u"refused", 0, Step), std::runtime_error);
    // Only the base part, which was made, was destroyed, by the constructor's own unwinding.
    EXPECT_EQ(g_destroyed, 1);
    // The exception passes through CreateTcbWith, which must leave no half-made TCB in the task.
    EXPECT_TRUE(task->Tcbs().empty());
}

}  // namespace

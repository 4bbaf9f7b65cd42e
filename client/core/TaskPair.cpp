/*
 * Switches between two tasks through the global scheduler. The pair holds plain pointers: SetTask
 * and Clear neither suspend nor delete the task a slot held before.
 */
#include "client/core/TaskPair.h"

#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

void TaskPair::Clear() {
    word = 0;
    running = nullptr;
    selected = 0;
    tasks[0] = tasks[1] = nullptr;
}

int32_t TaskPair::SetTask(tagQN_TASK* task, int32_t index) {
    if (index != 0 && index != 1) return 0;
    tasks[index] = task;
    return 1;
}

int32_t TaskPair::Select(int32_t index) {
    if (index != 0 && index != 1) return 0;
    CQnTask* scheduler = QN::g_pGlobal->pTask;
    // Must come before running is overwritten, or the previous task would keep running beside the
    // new one.
    scheduler->SuspendTask(running, 0);
    selected = index;
    running = tasks[index];
    scheduler->ResumeTask(running, 0);
    return 1;
}

void TaskPair::SuspendAll() {
    CQnTask* scheduler = QN::g_pGlobal->pTask;
    scheduler->SuspendTask(tasks[0], 0);
    scheduler->SuspendTask(tasks[1], 0);
}

void TaskPair::DeleteTasks() {
    CQnTask* scheduler = QN::g_pGlobal->pTask;
    scheduler->DeleteTask(tasks[0], 0);
    scheduler->DeleteTask(tasks[1], 0);
    // Compared while the slots still hold their pointers, so running is not left pointing at a
    // task just deleted.
    if (running == tasks[0] || running == tasks[1]) running = nullptr;
    tasks[0] = tasks[1] = nullptr;
}

/*
 * Nulls the caller's own pointer through the reference, so a repeated call deletes nothing.
 */
#include "client/core/TaskHandle.h"

#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

void DeleteTaskAndClear(tagQN_TASK*& task) {
    if (task) QN::g_pGlobal->pTask->DeleteTask(task, 0);
    task = nullptr;
}

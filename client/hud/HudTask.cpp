#include "client/hud/HudTask.h"

#include "client/core/HudTaskData.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

void HudTaskEnd(tagQN_TASK* task) {
    delete static_cast<HudTaskData*>(task->pData);
    task->pData = nullptr;
}

}  // namespace

tagQN_TASK* CreateHudTcbs(const char16_t* name, uint32_t order) {
    // The engine owns the data's life: the task's end routine deletes it.
    auto* data = new HudTaskData();
    tagQN_TASK* task = QN::g_pGlobal->pTask->CreateTaskEx(name, data, order, 0, 0, nullptr, HudTaskEnd);
    if (!task) delete data;
    return task;
}

void DeleteHudTask() {
    CQnTask& tasks = *QN::g_pGlobal->pTask;
    tasks.DeleteTask(tasks.SearchTask(u"2DObjectTask"), 0);
}

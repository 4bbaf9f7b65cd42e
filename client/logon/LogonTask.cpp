#include "client/logon/LogonTask.h"

#include "client/core/GameState.h"
#include "client/logon/LogonScene.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::int32_t kGuideline = 2;
constexpr std::uint32_t kLogonOrder = 1;
constexpr std::uint32_t kTitleOrder = 1;

void DestroyLogonScene(tagQN_TASK* task) {
    delete static_cast<LogonScene*>(task->pData);
    task->pData = nullptr;
}

void SceneTitle() {}

}  // namespace

tagQN_TASK* CreateLogonTask() {
    // The engine owns the task's data: the delete routine frees it.
    auto* scene = new LogonScene();
    tagQN_TASK* task =
        QN::g_pGlobal->pTask->CreateTaskEx(u"Logon", scene, kLogonOrder, 0, 0, nullptr, DestroyLogonScene);
    if (!task) {
        delete scene;
        return nullptr;
    }
    scene->SetRequest(kGuideline);
    scene->TakeRequest();
    return task;
}

tagQN_TCB* CreateSceneTitleTcb() {
    tagQN_TASK* main = GetGameState()->tasks[GameState::SlotMain];
    return main ? main->CreateTcb(u"SceneTitle", SceneTitle, 0, kTitleOrder, 0, nullptr, nullptr) : nullptr;
}

/*
 * Passes through the title in three runs of one TCB: the first two only put the next routine in
 * place, the third sets the scene's result and deletes the TCB. The start and end callbacks create
 * and delete the scene object that the game state points to meanwhile.
 */
#include "client/logon/TitleScene.h"

#include "client/core/GameSceneObject.h"
#include "client/core/GameState.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kTitleOrder = 1;
constexpr std::int32_t kResultForward = 1;

// The title's scene object; it holds nothing of its own.
struct TitleSceneObject : GameSceneObject {};

void StartTitleScene(tagQN_TASK*, tagQN_TCB* tcb) {
    auto* scene = new TitleSceneObject();
    tcb->pWork = scene;
    GetGameState()->currentScene = scene;
}

void EndTitleScene(tagQN_TASK*, tagQN_TCB* tcb) {
    // Cleared only while it still points to this object, so a scene set since then is kept; the
    // game state itself may already be gone.
    if (GameState* state = FindGameState(); state && state->currentScene == tcb->pWork)
        state->currentScene = nullptr;
    delete static_cast<TitleSceneObject*>(tcb->pWork);
    tcb->pWork = nullptr;
}

void SceneTitleFinish() {
    GetGameState()->sceneResult = kResultForward;
    QnDeleteCurrentTcb();
}

void SceneTitleSecond() { QnCurrentTcb()->routine = SceneTitleFinish; }
void SceneTitle() { QnCurrentTcb()->routine = SceneTitleSecond; }

}  // namespace

tagQN_TCB* CreateSceneTitleTcb() {
    tagQN_TASK* main = GetGameState()->tasks[GameState::SlotMain];
    return main
               ? main->CreateTcb(u"SceneTitle", SceneTitle, 0, kTitleOrder, 0, StartTitleScene, EndTitleScene)
               : nullptr;
}

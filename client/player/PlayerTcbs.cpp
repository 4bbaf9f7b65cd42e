#include "client/player/PlayerTcbs.h"

#include <memory>

#include "client/core/GameState.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/EquipLink.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kPlayerTaskOrder = 0x30000;
constexpr std::uint32_t kPlayerPcOrder = 0x1000;
constexpr std::uint32_t kPlayerNpcOrder = 0x2000;

// The own player is no longer the game state's when its TCB goes.
void DeletePlayerPc(tagQN_TASK*, tagQN_TCB* tcb) {
    auto* player = static_cast<PlayerObject*>(tcb->pWork);
    if (GameState* state = FindGameState(); state && state->GetOwnPlayer() == player)
        state->SetOwnPlayer(nullptr);
    delete player;
    tcb->pWork = nullptr;
}

// The player leaves the game state's list with its TCB.
void DeletePlayerNpc(tagQN_TASK*, tagQN_TCB* tcb) {
    auto* player = static_cast<PlayerObject*>(tcb->pWork);
    if (GameState* state = FindGameState()) std::erase(state->playerList, player->tcbLink);
    delete player;
    tcb->pWork = nullptr;
}

// The object data lives while the task does; a load that fails leaves empty tables.
void InitPlayerTask(tagQN_TASK*) {
    GameState& state = *GetGameState();
    if (state.objectDataManager) return;
    auto objects = std::make_unique<ObjectDataManager>();
    objects->Load();
    objects->SetCallback(EquipLinkRoutine);
    state.objectDataManager = objects.release();
}

void EndPlayerTask(tagQN_TASK*) {
    GameState* state = FindGameState();
    if (!state) return;
    if (state->objectDataManager) state->objectDataManager->Clear();
    delete state->objectDataManager;
    state->objectDataManager = nullptr;
    state->SetOwnPlayer(nullptr);
}

}  // namespace

tagQN_TASK* CreatePlayerTask() {
    return QN::g_pGlobal->pTask->CreateTask(u"Player", 0, kPlayerTaskOrder, 0, 0, InitPlayerTask,
                                            EndPlayerTask);
}

PlayerObject* CreatePlayerPcTcb(std::uint32_t playerId, const Vect3DB& position, const Vect3D& rotation) {
    tagQN_TASK* task = GetGameState()->tasks[GameState::SlotPlayer];
    if (!task) return nullptr;
    // The TCB owns the player: its end routine deletes it.
    auto* player = new PlayerObject();
    player->playerId = static_cast<std::int32_t>(playerId);
    player->ApplyCoordData(position, rotation, 1);
    if (!task->CreateTcbEx(u"PlayerPcTcb", PlayerPcTcb, player, kPlayerPcOrder, 0, nullptr, DeletePlayerPc)) {
        delete player;
        return nullptr;
    }
    return player;
}

PlayerObject* CreatePlayerNpcTcb(std::uint32_t playerId, const Vect3DB& position, const Vect3D& rotation) {
    tagQN_TASK* task = GetGameState()->tasks[GameState::SlotPlayer];
    if (!task) return nullptr;
    // The TCB owns the player: its end routine deletes it.
    auto* player = new PlayerNpc();
    player->playerId = static_cast<std::int32_t>(playerId);
    player->ApplyCoordData(position, rotation, 1);
    tagQN_TCB* tcb = task->CreateTcbEx(u"PlayerNpcTcb", PlayerNpcTcb, static_cast<PlayerObject*>(player),
                                       kPlayerNpcOrder, 0, nullptr, DeletePlayerNpc);
    if (!tcb) {
        delete player;
        return nullptr;
    }
    player->entry = {player->playerId, tcb, 0.0f};
    return player;
}

void PlayerPcTcb() {}
void PlayerNpcTcb() {}

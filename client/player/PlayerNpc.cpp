/*
 * Creates another player together with its TCB and destroys the two as a unit, the TCB being the
 * owner.
 */
#include "client/player/PlayerNpc.h"

#include "client/app/GameState.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kPlayerNpcOrder = 256;

// The player leaves the game state's list with its TCB.
void DeletePlayerNpc(tagQN_TASK*, tagQN_TCB* tcb) {
    auto* player = static_cast<PlayerObject*>(tcb->pWork);
    // The list holds a pointer into the player's own entry, so it must be removed before the
    // delete.
    if (GameState* state = FindGameState()) std::erase(state->playerList, player->tcbLink);
    delete player;
    tcb->pWork = nullptr;
}

}  // namespace

PlayerObject* CreatePlayerNpcTcb(std::uint32_t playerId, const Vect3DB& position, const Vect3D& rotation) {
    tagQN_TASK* task = GetGameState()->tasks[GameState::SlotPlayer];
    if (!task) return nullptr;
    // The TCB owns the player: its end routine deletes it.
    auto* player = new PlayerNpc();
    // Must precede ApplyCoordData, which compares the id with the own player's.
    player->playerId = static_cast<std::int32_t>(playerId);
    player->ApplyCoordData(position, rotation, 1);
    // The cast matters: the work pointer is untyped and is read back as PlayerObject*.
    tagQN_TCB* tcb = task->CreateTcbEx(u"PlayerNpcTcb", PlayerNpcTcb, static_cast<PlayerObject*>(player),
                                       kPlayerNpcOrder, 0, nullptr, DeletePlayerNpc);
    // No TCB means no end routine, so the player is deleted here.
    if (!tcb) {
        delete player;
        return nullptr;
    }
    player->entry = {player->playerId, tcb, 0.0f};
    return player;
}

void PlayerNpcTcb() {}

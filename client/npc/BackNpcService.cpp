#include "client/npc/BackNpcService.h"

#include "client/core/GameState.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/npc/BackNpcManager.h"

std::uint16_t GetLocalHour(std::uint32_t minutes) {
    return static_cast<std::uint16_t>((minutes / 60 % 24 + 9) % 24);
}

std::uint16_t GetLocalHour() {
    const GameState* state = FindGameState();
    return GetLocalHour(state ? state->gameClock.minutes : 0);
}

BackNpcManager* GetBackNpcManager() {
    GameState* state = FindGameState();
    const ObjectDirectory* directory = state ? WorldObjectDirectory(*state).get() : nullptr;
    return directory ? dynamic_cast<BackNpcManager*>(directory->Npcs()) : nullptr;
}

const BackNpcModel* FindBackNpcModel(std::int32_t modelId) {
    const BackNpcManager* manager = GetBackNpcManager();
    return manager ? manager->FindModel(modelId) : nullptr;
}

const BackNpcAction* FindBackNpcAction(std::int32_t actionId) {
    const BackNpcManager* manager = GetBackNpcManager();
    return manager ? manager->FindAction(actionId) : nullptr;
}

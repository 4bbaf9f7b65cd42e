#include "client/model/objdata/ControlInput.h"

#include "client/core/GameState.h"
#include "client/model/objdata/ObjectDataManager.h"

ControlInput* FindControlInput() {
    GameState* state = FindGameState();
    return state && state->objectDataManager ? state->objectDataManager->GetControlInput() : nullptr;
}

void ControlInput::ClearUnlatchedActions() {
    for (uint32_t action = 0; action < kActionCount; ++action)
        if (action < kFirstLatched || action > kLastLatched) states_[action] = 0;
    steering_ = {};
}

#include "client/model/objdata/ControlInput.h"

#include "client/core/GameState.h"
#include "client/model/objdata/ObjectDataManager.h"

ControlInput* FindControlInput() {
    GameState* state = FindGameState();
    return state && state->objectDataManager ? state->objectDataManager->GetControlInput() : nullptr;
}

#include "client/world/towns/TownParts.h"

#include "client/world/towns/TownState.h"

void ShiftTownParts(const tagQN_3DVECTOR& shift) {
    TownState* state = GetTownState();
    if (!state || state->areaTcbCount == 0) return;
    // The array's own count: a part is only ever there with its area TCB.
    for (std::size_t i = 0; i < state->PartCount(); ++i) {
        TownPart& part = *state->GetPartAt(i);
        tagQN_3DQST moved = part.Transform();
        moved.translation += shift;
        part.SetTransform(moved);
    }
}

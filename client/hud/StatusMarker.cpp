/*
 * Translates an action state into an animation sequence and a screen position, which Draw then
 * plays while visible is set.
 */
#include "client/hud/StatusMarker.h"

#include "client/playerdata/ActionState.h"
#include "client/ui/animation/BrvLibrary.h"

int32_t StatusMarker::SequenceId(int32_t statusKind) {
    // Kinds 2 to 8 develop, 9 and 10 repair; "behavior_mine" (0x7008) has no kind.
    static constexpr int32_t kIds[] = {0x7001, 0x7002, 0x7003, 0x7004, 0x7005,
                                       0x7006, 0x7007, 0x7009, 0x7010};
    if (statusKind < 2 || statusKind > 10) return -1;
    // Kind 2 reads entry 0 (0x7001) and kind 10 reads entry 8 (0x7010).
    return kIds[statusKind - 2];
}

void StatusMarker::SetState(const ActionState& state, tagQN_FX2DVECTOR at) {
    const int32_t newKind = state.action;
    // If the kind was already 0, SequenceId returns -1 below and nothing changes.
    if (kind != 0 && newKind == 0) {
        kind = 0;
        SetSequence(nullptr, 0);
        return;
    }
    const int32_t id = SequenceId(newKind);
    if (id == -1) return;
    kind = newKind;
    SetSequence(CBrvLibrary::GetInstance().Find(uint32_t(id)), id);
    position = at;
}

int32_t StatusMarker::Draw() {
    if (!visible) return 0;
    return CBrvPlayer::Draw(position, 5, nullptr);
}

#include "client/machine/MachineStatusRows.h"

#include "client/player/MachineLooks.h"
#include "client/player/SizedExplosion.h"
#include "client/player/StatusDispatch.h"

bool EquipChangeRow(PlayerObject& player) {
    ClearStatusRow<PlayerObject::kEquipChange>(player);
    ApplyMachineLooks(&player);
    return false;
}

bool EquipBrokenRow(PlayerObject& player) {
    ClearStatusRow<PlayerObject::kEquipBroken>(player);
    ShowEquipBreakExplosion(&player, 0);
    return false;
}

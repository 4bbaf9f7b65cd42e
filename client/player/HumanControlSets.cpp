/*
 * Enters the two human installers, own and other, into the control set table.
 */
#include "client/player/ControlSets.h"
#include "client/player/HumanControl.h"

void RegisterHumanControlSets() {
    SetControlSetInstaller(ControlBody::kHuman, ControlSide::kOwn, InstallHumanControlOwn);
    SetControlSetInstaller(ControlBody::kHuman, ControlSide::kOther, InstallHumanControlOther);
}

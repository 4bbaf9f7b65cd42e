#pragma once

#include <cstdint>

class PlayerObject;

// The form change: the TCB routines that wait until the models of the requested form are loaded and
// settled, the form switch that installs the form's control set, and the two operations with which an
// installed control set gives its form up again.

// The own player's TCB: loads the requested form, then waits each frame until it settles and installs it.
void PlayerPcFormLoad();
void PlayerPcFormWait();
// Another player's TCB: loads the requested form and installs it, or the no-body set while it settles.
void PlayerNpcFormLoad();

// The form switch: clears both routine tables and installs the form's control set with its draw element,
// bounding sphere and picking registration; installedForm becomes the form.
void InstallOwnPlayerControl(PlayerObject* player, std::int32_t form);
void InstallOtherPlayerControl(PlayerObject* player, std::int32_t form);

// The installed form is given up and the player's TCB starts again at its first routine. The own player
// steps aside from the machine it leaves.
void BeginOwnFormChange(PlayerObject* player);
void BeginOtherFormChange(PlayerObject* player);

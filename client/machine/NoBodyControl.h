#pragma once

class PlayerObject;

// The layer-1 control set of a player without a body of its own (form 0). Another player follows the
// server pose; the own player only dispatches its status bits and runs its action slots, with a camera of
// its own. Hits still show their effects at the player's pose.
void InstallNoBodyControlOther(PlayerObject* player);
void InstallNoBodyControlOwn(PlayerObject* player);
// The two sets enter the form switch's table.
void RegisterNoBodyControlSets();

// The set's routines.
void NoBodyOtherStatusDispatch();
void NoBodyOwnStatusDispatch();
void NoBodyOtherFollow();
void NoBodyOtherTurn();
void NoBodyOtherMove();

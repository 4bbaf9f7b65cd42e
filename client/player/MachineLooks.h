#pragma once

class PlayerObject;

// Puts the player's vehicle looks on its machine model: the weapon of the selected slot (the own player's
// from the weapon window's slot, another's from its cached action state) and a shield in place 1, all in
// the colour of the selected place. Another player without usable cached looks keeps the looks it has;
// the own player then wears the session's own looks. Nothing without a machine model and its 3D object.
void ApplyMachineLooks(PlayerObject* player);

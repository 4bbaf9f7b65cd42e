#pragma once

class ControlInput;

// The weapon keys of the game screen: the first held among reload (action 50), the weapon slots (30 to
// 36, then 28 and 29, which pick no slot) and the shield (51) runs its step. True when one was held.
bool RunHeldWeaponKey(const ControlInput& input);

#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

class PlayerObject;

// The effects of shots; PlayerObject::FireWeaponEffect is defined here too.

// The shooter missed the target: on the ground under it a sand pillar rises, short of it seen from the
// target. The miss of a machine's weapon joins when the weapon values are built.
void PlayMissEffect(const PlayerObject* target, const PlayerObject* shooter);

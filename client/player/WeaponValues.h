#pragma once

#include <cstdint>
#include <vector>

#include "qn/math/QnMath.h"

class PlayerObject;
class WeaponTemplate;

// What the weapons of the machine control sets ask before they aim and shoot: whether a target lies inside
// the active weapon's firing arc, how far the weapon reaches, whether it can fire and with which attacks,
// and how long its timings are. Attack 0 is the weapon's normal attack, i + 1 its special attack i.

// The direction (x right, y forward, z up; unit length) lies within the weapon's arc: the forward component
// is not below the cosine of the limit of the direction's side and of its height. A limit of 0 degrees
// admits only straight ahead, 90 degrees the whole front half.
bool IsInFiringArc(const WeaponTemplate& weapon, const tagQN_3DVECTOR& direction);
// The target, seen from the own pose, lies inside the own active weapon's arc; false without a weapon.
// A target at the own position counts as ahead.
bool IsTargetInFiringArc(const tagQN_3DQST& own, const tagQN_3DQST& target);

// The reach of the active weapon of the own vehicle; 0.0 without one.
float GetActiveWeaponRange();
// 1.1 times the reach of the weapon another player has selected; 0.0 in human form or when it is not known.
float GetPlayerWeaponRange(const PlayerObject* player);

// The own weapon can fire: 0; 1 no weapon, 2 broken, 3 no ammunition (each posted to the journal), 4 the
// own player is in human form.
std::int32_t CheckActiveWeaponUsable();
// The attacks the own weapon can make now.
void ListUsableAttacks(std::vector<std::int32_t>& attacks);

// An attack's first and second timing values in seconds, scaled by 1.1, for the own player by
// 1.1 - 0.2 x skill / 1300; 0.0 in human form or for no player.
float GetWeaponValueFirst(const PlayerObject* player, std::int32_t attack);
float GetWeaponValueSecond(const PlayerObject* player, std::int32_t attack);
// A timing value of milliseconds as seconds with that scale.
float WeaponTimingSeconds(std::uint32_t milliseconds, bool own, std::int32_t skill);

// The own player's skill the timings use.
std::int32_t OwnTimingSkill();

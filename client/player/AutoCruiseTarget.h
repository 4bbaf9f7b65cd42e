#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

// The game state's autopilot destination (AutoPilotDestination of PlayerTcbs.h), heading.z the arrival
// heading in degrees. The first also tells the own player's control set that a destination was confirmed
// (KQP_STATUS_AUTOCRUISE_OK), which starts the autopilot.
void SetAutoCruiseTarget(const tagQN_L3DVECTOR& cell, const tagQN_3DVECTOR& offset,
                         const tagQN_3DVECTOR& heading, std::int32_t value);
void SetAutoCruiseTargetQuiet(const tagQN_L3DVECTOR& cell, const tagQN_3DVECTOR& offset,
                              const tagQN_3DVECTOR& heading, std::int32_t value);

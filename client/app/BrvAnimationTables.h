#pragma once

#include <vector>

#include "client/ui/animation/BrvGameAnimations.h"

// The sequence sets the shell registers: the logon screens' 116, in the Main routine, and the HUD's 65,
// in the loading step of the sprite animations.
const std::vector<CBrvSetRow>& LogonAnimationSets();
const std::vector<CBrvSetRow>& HudAnimationSets();

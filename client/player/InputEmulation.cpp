#include "client/player/InputEmulation.h"

void CheckGestureInput(PlayerObject*) {}

void SelectBattleModeRoutine() {}

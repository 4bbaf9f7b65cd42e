/*
 * Gives the own-player click a callable function whose body is empty.
 */
#include "client/hud/OwnPlayerDetail.h"

void OpenOwnPlayerDetail() {}

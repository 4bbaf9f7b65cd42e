#pragma once

#include <string>
#include <vector>

#include "qn/math/QnMath.h"

class PlayerObject;

// The players the client knows: the own player first (when there is one), then every entry of the game
// state's player list that has a player object, in list order.
std::vector<PlayerObject*> KnownPlayers();
// Where a player stands in the world, in kilometres: its local position (metres) x 0.001 plus the origin.
tagQN_3DVECTOR WorldKilometresOf(const PlayerObject& player);
// The own player placed at the world position (metres); false without an own player.
bool PlaceOwnPlayerAt(const tagQN_3DVECTOR& worldMetres);
// The text a player's row in the debug windows' player lists shows: the session's debug label.
std::u16string NameplateText(const PlayerObject& player);

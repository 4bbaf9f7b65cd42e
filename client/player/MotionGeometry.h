#pragma once

class PlayerObject;

// The ground's height under the player's position; the position's own height where there is no ground.
float GetGroundHeightUnderPlayer(const PlayerObject& player);
// How high the player is above the ground: the largest float outside ground areas and where there is no
// ground. The player's position stands for its body frame point until the frame points are built.
float GetHeightAboveGround(const PlayerObject& player);

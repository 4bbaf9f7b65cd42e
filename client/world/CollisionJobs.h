#pragma once

struct tagQN_TASK;

// The task "Collision" (order 0x50000), after the players, that their jobs run in.
tagQN_TASK* CreateCollisionTask();

// The one-shot jobs the players post into the "Collision" task each frame, each with its player as the
// TCB's work: the player's contacts (machine and human variants), the distances of the player list, the
// area coordinates (ground and space variants) and the background objects. Each job deletes its TCB when
// it has run; the tests themselves come with the collision world.
void CollisionPlayerMachine();
void CollisionPlayerHuman();
void CollisionCompPCDist();
void CollisionCompAreaCoordGround();
void CollisionCompAreaCoordSpace();
void CollisionBackObject();

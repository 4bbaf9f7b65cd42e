#pragma once

struct tagQN_TASK;

// The task "Collision" (order 0x50000, after the players, the item objects and the towns, before the
// camera). It has no TCB of its own: each frame the players post one-shot jobs into it. Its start makes
// the game state's area table when there is none and registers the area actions; its end deletes the
// table.
tagQN_TASK* CreateCollisionTask();
void CollisionTaskInit(tagQN_TASK* task);
void CollisionTaskEnd(tagQN_TASK* task);

// The job orders inside the task.
constexpr unsigned kCollisionPlayerOrder = 0x1000;
constexpr unsigned kCollisionBackObjectOrder = 0x3000;
constexpr unsigned kCollisionCompAreaCoordOrder = 0x4000;
constexpr unsigned kCollisionCompPCDistOrder = 0x5000;

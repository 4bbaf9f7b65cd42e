#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

class GameState;
struct tagQN_TASK;
struct tagQNF_DRAWELEMENT;

// The earth sky (ground areas) and the space background, drawn in the back-scene chain through the back-
// scene camera, which turns with the player's camera but stays at the origin. Each is a task of the game
// state's task pair with a loader (one element a frame) and a renderer that queues one-shot draws into the
// chain each frame.

// The background elements of the game state; the sun is shared by both backgrounds.
struct BackgroundSlots {
    tagQNF_DRAWELEMENT* skyBase = nullptr;
    tagQNF_DRAWELEMENT* starMap = nullptr;
    tagQNF_DRAWELEMENT* highClouds = nullptr;
    tagQNF_DRAWELEMENT* lowClouds = nullptr;
    tagQNF_DRAWELEMENT* sun = nullptr;
    tagQNF_DRAWELEMENT* earthBall = nullptr;
    tagQNF_DRAWELEMENT* moonBall = nullptr;
    tagQNF_DRAWELEMENT* unused = nullptr;
};

// The pair "EarthScreenSpace" (0) and "ScreenSpace" (1), both suspended, made when the game state has no
// pair yet; and its deletion with both tasks.
void CreateBackgroundTasks(GameState& state);
void DeleteBackgroundTasks(GameState& state);

void InitEarthScreenSpaceTask(tagQN_TASK* task);
void EndEarthScreenSpaceTask(tagQN_TASK* task);
void InitScreenSpaceTask(tagQN_TASK* task);
void EndScreenSpaceTask(tagQN_TASK* task);

// The loaders and renderers (TCB routines).
void ReadBGObjectFile();
void ReadSpaceBGObjectFile();
void RendSky();
void RendSpaceBG();

// One-shot TCBs in the back-scene chain: an element drawn once at the transform, and a flush with a depth
// clear.
void QueueBSObject(uint32_t order, const tagQN_3DQST& transform, tagQNF_DRAWELEMENT* element);
void QueueBSFlushAndZClear(uint32_t order);

// The star map's turn about the vertical: one turn a game day.
float StarmapAngle();
// The earth's centre lies at world kilometre (10000, 10000, 0), 100 km to a unit; nothing changes without
// an own player.
void PlaceEarthBall(tagQN_3DQST& transform);
// The moon drifts back against the stars by one turn a sidereal month.
void PlaceMoonBall(tagQN_3DQST& transform);

// For the cut-scene player.
GameState* GetGameStateThunk();
tagQN_QUATERNION& QuaternionFromEuler(tagQN_QUATERNION& out, float x, float y, float z);

#pragma once

#include <cstdint>

#include "client/protocol/TerrainBlockData.h"
#include "qn/math/QnMath.h"

class TerrainManager;
struct tagQN_TASK;

// The terrain of the ground areas runs as the engine task "TerrainTask", whose object is the
// TerrainManager. Its TCB "terrain tcb" (first in the frame) takes the view from the game state, serves
// the blocks requested in the frame before from the height file "./object/terrain/au.tr" and carries two
// developer keys (right Ctrl + W rebuilds the loaded blocks, right Ctrl + C reads "trcol.dat" first);
// "main" walks the blocks around the centre block and makes the frame's render TCBs. The game scene starts
// and stops the terrain; scene and session code suspend and resume it around area changes.
inline constexpr const char* kTerrainHeightFileName = "./object/terrain/au.tr";
// The height file's grid: one signed 16-bit little-endian cell per block, row-major.
inline constexpr std::int32_t kTerrainGridColumns = 6000;
inline constexpr std::int32_t kTerrainGridRows = 4500;

// Starts the terrain, left suspended; answers the task. Without the height file one line is logged and
// requests stay off: the blocks show as placeholders at height 0. The ground heights come from the
// terrain while it runs.
tagQN_TASK* TerrainStart();
// Closes the height file, empties the block pool, lets the line shader go and deletes the task (and with
// it the manager).
void TerrainStop();
void ResumeTerrainTask();
void SuspendTerrainTask();

// Null while the terrain is not running.
TerrainManager* GetTerrainTaskObject();
TerrainManager* GetTerrainManager(tagQN_TASK* task);
// Nothing (and off) while the terrain is not running.
void SetTerrainRequestsEnabled(bool enabled);
bool AreTerrainRequestsEnabled();

// The last shift of the world origin that re-centring reported; zero at start.
void SetTerrainOriginShift(const tagQN_3DVECTOR& shift);
void GetTerrainOriginShift(tagQN_3DVECTOR& shift);
// The camera position in local coordinates.
tagQN_3DVECTOR& GetTerrainCameraPosition(tagQN_3DVECTOR& position);

// Serves the request queue: each place inside the file's grid reads its cell and is delivered; a place
// outside it is dropped unread and stays in flight, so it is never asked for again. Nothing without the
// height file.
void ServeTerrainRequests(TerrainManager& manager);
// The height overrides applied, the block installed in the running manager; 0 when the terrain is not
// running.
int DeliverTerrainBlock(std::int16_t x, std::int16_t y, const TerrainBlockData& data);

// Height and surface normal under a local position from the current centre block; false (height 0,
// normal up) where no finished block lies or the terrain is not running.
bool GetTerrainHeightAndNormal(float& height, tagQN_3DVECTOR& normal, float x, float y);
bool GetTerrainHeight(float& height, float x, float y);

// Marks the sea cell under local (x, y) (whole kilometres, towards zero) for this frame's ocean pass.
void MarkOceanCell(TerrainManager& manager, std::int32_t x, std::int32_t y);

// The task's end routine: deletes the manager.
void TerrainTaskEnd(tagQN_TASK* task);

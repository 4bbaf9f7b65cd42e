#pragma once

#include <cstdint>

struct tagQN_TASK;
struct tagQN_TCB;
struct tagQN_TEXTURE;
struct tagQN_VERTEXBUFFER;
struct tagQN_STATEBLOCK;

// The 3D radar: the other players around the own player as coloured points in a small perspective view
// rendered into the radar window's texture, in the chain "Rend3DRadar" through the radar camera.

constexpr uint32_t kRadarMaxPoints = 1024;

// What the "RendRadarPoint" TCB draws with; its engine objects are made with it and deleted with it.
struct RadarPointWork {
    // Made with the radar's buffer, point texture and state block; the point scale takes the radar
    // camera's field of view so that a player at the range lands on the edge of the view.
    RadarPointWork(tagQN_TEXTURE* targetTexture, float fieldOfView);
    ~RadarPointWork();
    RadarPointWork(const RadarPointWork&) = delete;
    RadarPointWork& operator=(const RadarPointWork&) = delete;

    tagQN_TEXTURE* target = nullptr;
    tagQN_VERTEXBUFFER* points = nullptr;
    tagQN_TEXTURE* pointTexture = nullptr;
    uint32_t count = 0;
    float pointScale = 0.0f;
    float rangeSquared = 2250000.0f;
    float identificationSquared = 6250000.0f;
    tagQN_STATEBLOCK* block = nullptr;
};

// The colours of the three classes of player, in the bright and the dim set (the block's EngineStyleDim).
enum class RadarClass { Neutral, Friendly, Hostile };
uint32_t RadarColour(RadarClass kind, bool dim);

void InitRend3DRadarTask(tagQN_TASK* task);
void EndRend3DRadarTask(tagQN_TASK* task);
// Once the game is entered: the point TCB with its objects and the render-target TCB.
void CreateRadarTcbs();
tagQN_TCB* GetRadarPointTcb();
void ResetRadarState();
// The radar window's ranges: nothing while there is no point TCB.
void SetRadarRange(float pointScale, float rangeSquared, float identificationSquared);
void RendRadarPoint();

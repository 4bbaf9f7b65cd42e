#pragma once

#include <cstdint>

#include "client/render/TimeSheets.h"

struct tagQN_TASK;
struct tagQN_LIGHT;
struct tagQN_FOG;

// The time of day's light: the "Light" task loads the light sets, the engine's lights and fogs and six time
// sheets from resource/DATA/DAT_0007/, and each frame blends the sun light, the fog, the wind and cloud
// vectors and the texture factor for the place and time (or takes the fixed space light and fog), then
// hands them to the 3D chains through one-shot TCBs.

// What the task keeps and computes.
struct LightTaskState {
    LightTimeSheet lightSheet;
    FogTimeSheet fogSheet;
    ColorTimeSheet windSheet;
    ColorTimeSheet cloudSheet;
    ColorTimeSheet textureFactorSheet;
    ColorTimeSheet textureFactorSpaceSheet;
    tagQN_LIGHT* currentSunLight = nullptr;
    tagQN_FOG* currentFog = nullptr;
    tagQN_LIGHT* spaceLight = nullptr;
    tagQN_FOG* spaceFog = nullptr;
    tagQN_4DVECTOR windVector;
    tagQN_4DVECTOR cloudVector;
    uint32_t textureFactorColor = 0;
};
LightTaskState& GetLightTaskState();

void InitLightTask(tagQN_TASK* task);
void EndLightTask(tagQN_TASK* task);
void UpdateLightTcb();
void SetParamForRendBSTcb();
void SetParamForRendGSTcb();

// The sheets' loaders: 1 when the file was read. A light or fog sheet gives its old records back to the
// engine first; keys whose record the engine does not define are dropped.
void LoadLightResources();
int LoadLightTimeSheet(const char16_t* path, LightTimeSheet& sheet);
int LoadFogTimeSheet(const char16_t* path, FogTimeSheet& sheet);
int LoadColorTimeSheet(const char16_t* path, ColorTimeSheet& sheet, ColorSheetForm form);

// The place and time: the origin's longitude and latitude (degrees), the day's angle from an angle in
// degrees (radians, in [0, 2 pi)) and the day's phase at the origin (0 to 1).
float GetOriginLongitude();
float GetOriginLatitude();
float GetDayAngle(float degrees);
float DayPhase();

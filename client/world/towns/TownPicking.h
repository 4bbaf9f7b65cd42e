#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

class CXmObjectData;
class TownPart;

// What a town pick registration carries: the part and the pick id of its frame.
struct TownPickKey {
    int32_t partId = 0;
    int32_t pickId = -1;
};

// The registration type of every town pick frame, and the mask they are cleared with.
inline constexpr uint32_t kTownPickType = 16;
// At most this many of a part's visible elements register their pick frames.
inline constexpr std::size_t kTownPickElements = 9;

// Every town pick registration dropped.
void ClearTownPicks();
// The pick frames of the part's first visible elements registered with the picking checker; answers the
// number of elements walked.
int RegisterTownPartPicks(TownPart& part);
// Event 2 (the registration goes) frees the registration's key.
int32_t TownPickCallback(CXmObjectData& objectData, int32_t event);
int TownPickKeysEqual(const TownPickKey& a, const TownPickKey& b);
// The pick frame's world position; 0 without the state, part or frame.
int GetTownPickPosition(int32_t partId, int32_t pickId, tagQN_3DVECTOR& position);
int GetTownPickPositionByKey(const TownPickKey& key, tagQN_3DVECTOR& position);
// Whether a sphere of the radius around the own player overlaps the pick frame's bounding sphere.
bool IsOwnPlayerNearTownPick(const TownPickKey& key, float radius);

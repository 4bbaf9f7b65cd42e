#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "qn/math/QnMath.h"

// The transform of the sprite animation: what a pattern frame, a sequence note and the player's draw
// parameters share. Rotation in degrees about a centre given in pixels from the drawn sprite's centre; a
// negative scale mirrors; the coordinate's meaning is set by the two coordinate systems (0 to 4).
struct CBrvTransform {
    virtual ~CBrvTransform() = default;

    float rotate = 0.0f;
    tagQN_2DVECTOR rotateCentre;
    uint32_t colour = 0xFFFFFFFF;
    tagQN_2DVECTOR scale{1.0f, 1.0f};
    tagQN_2DVECTOR offset;
    tagQN_2DVECTOR coordinate;
    int32_t coordSystemX = 0;
    int32_t coordSystemY = 0;
};

// One keyword of a record: the key and how its value sets the record.
template <class Record>
struct CBrvKey {
    std::string_view key;
    void (*apply)(Record& record, std::string_view value);
};

// Applies the keyword when the table has it; false for a key it lacks.
template <class Record>
bool BrvApplyKey(std::span<const CBrvKey<Record>> table, Record& record, std::string_view key,
                 std::string_view value) {
    for (const CBrvKey<Record>& entry : table) {
        if (entry.key != key) continue;
        entry.apply(record, value);
        return true;
    }
    return false;
}

// The transform keywords frames and notes share (COLOR, SCALE_X ... COORD_SYSTEMY; not the offset, which
// the two read differently).
bool BrvApplyTransformKey(CBrvTransform& transform, std::string_view key, std::string_view value);

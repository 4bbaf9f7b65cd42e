/*
 * Sets the transform fields frames and notes share through a table of keywords, which BrvApplyKey
 * searches for an exact match; a false result lets the caller try keywords of its own.
 */
#include "client/ui/animation/BrvTransform.h"

#include "client/ui/animation/BrvText.h"

namespace {

// For fields written in whole units: "2.7" gives 2.0, as reading stops at the point.
float IntAsFloat(std::string_view value) { return float(BrvParseInt(value)); }

// A COLOR value without a hexadecimal digit keeps the colour already set, while the other entries
// turn unreadable text into 0.
const CBrvKey<CBrvTransform> kTransformKeys[] = {
    {"COLOR", [](CBrvTransform& t, std::string_view v) { t.colour = BrvParseHex(v).value_or(t.colour); }},
    {"SCALE_X", [](CBrvTransform& t, std::string_view v) { t.scale.x = BrvParseReal(v); }},
    {"SCALE_Y", [](CBrvTransform& t, std::string_view v) { t.scale.y = BrvParseReal(v); }},
    {"ROTATE", [](CBrvTransform& t, std::string_view v) { t.rotate = BrvParseReal(v); }},
    {"ROTATE_CENTERX", [](CBrvTransform& t, std::string_view v) { t.rotateCentre.x = IntAsFloat(v); }},
    {"ROTATE_CENTERY", [](CBrvTransform& t, std::string_view v) { t.rotateCentre.y = IntAsFloat(v); }},
    {"COORDX", [](CBrvTransform& t, std::string_view v) { t.coordinate.x = IntAsFloat(v); }},
    {"COORDY", [](CBrvTransform& t, std::string_view v) { t.coordinate.y = IntAsFloat(v); }},
    {"COORD_SYSTEMX", [](CBrvTransform& t, std::string_view v) { t.coordSystemX = BrvParseInt(v); }},
    {"COORD_SYSTEMY", [](CBrvTransform& t, std::string_view v) { t.coordSystemY = BrvParseInt(v); }},
};

}  // namespace

bool BrvApplyTransformKey(CBrvTransform& transform, std::string_view key, std::string_view value) {
    return BrvApplyKey<CBrvTransform>(kTransformKeys, transform, key, value);
}

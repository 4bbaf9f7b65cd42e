/*
 * Turns a position in metres from the world origin into longitude and latitude texts. Both
 * functions check for a ground area before using the game state.
 */
#include "client/sheetwindows/MapCoordinateTexts.h"

#include <cstdint>

#include "client/core/GameState.h"

namespace {
constexpr double kKmPerDegree = 120.0;

bool InGroundArea() {
    const GameState* state = FindGameState();
    return state && state->IsGroundArea();
}
}  // namespace

int FormatLongitude(const tagQN_3DVECTOR& local, tagQN_STRING& text) {
    if (!InGroundArea()) return 0;
    const auto originX = static_cast<std::uint32_t>(GetGameState()->worldOrigin.x);
    // Origin 24000 and local x 6000 give 24006 km, or 200.05 degrees, written as "W 159.9500".
    const double degrees = (originX + local.x * 0.001) / kKmPerDegree;
    if (degrees > 180.0)
        text.swprintf(u"W %0.4f", 360.0 - degrees);
    else
        text.swprintf(u"E %0.4f", degrees);
    return 1;
}

int FormatLatitude(const tagQN_3DVECTOR& local, tagQN_STRING& text) {
    if (!InGroundArea()) return 0;
    const auto originY = static_cast<std::uint32_t>(-GetGameState()->worldOrigin.y);
    // Y falls toward the south, hence both negations. Origin -12000 and local y -6000 give 100.05
    // degrees from the pole, written as "S 10.0500".
    const double fromPole = (originY + -local.y * 0.001) / kKmPerDegree;
    if (fromPole > 90.0)
        text.swprintf(u"S %0.4f", fromPole - 90.0);
    else
        text.swprintf(u"N %0.4f", 90.0 - fromPole);
    return 1;
}

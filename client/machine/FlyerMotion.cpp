/*
 * Answers three questions for the flight states without keeping any state: which motion to request
 * next, whether a vector had to be limited, and what speeds the body parameters allow. Motion
 * choice is table driven and gives one step per call, so a caller asks again each frame with the
 * motion then playing until the wanted one is reached.
 */
#include "client/machine/FlyerMotion.h"

#include <array>

#include "client/player/BodyParameters.h"

namespace {

// A pair of the rule: when the current motion is one of from, the answer is to (kCurrent: the current one).
constexpr std::uint32_t kCurrent = 0xFFFFFFFF;

// An unused step of a rule matches no motion.
constexpr std::uint32_t kNone = 0xFFFFFFFE;
struct Step {
    std::array<std::uint32_t, 2> from{kNone, kNone};
    std::uint32_t to = kNone;
};
// The first step whose pair holds the current motion decides. Wanted 0 with 2 playing gives 3, and
// 3 then stays; wanted 2 with 0 playing matches no step and gives 1.
struct Rule {
    std::uint32_t wanted;
    std::array<Step, 5> steps;
    std::uint32_t otherwise;
};

// The climb to cruise (2) and to boost (35) share their way out of the lift-off motions.
constexpr std::array<Rule, 10> kRules{{
    {0, {{{{3, 34}, kCurrent}, {{2, 2}, 3}, {{33, 33}, 34}, {{117, 117}, 118}, {{107, 107}, 108}}}, 0},
    {2, {{{{2, 35}, 2}, {{32, 33}, 34}, {{116, 118}, kCurrent}, {{117, 117}, 118}}}, 1},
    {35, {{{{2, 35}, 35}, {{32, 33}, 34}, {{116, 118}, kCurrent}, {{117, 117}, 118}}}, 1},
    {36, {{{{33, 36}, 36}, {{2, 35}, 3}}}, 32},
    {82, {{{{111, 113}, kCurrent}, {{112, 112}, 113}}}, 82},
    {84, {{{{120, 122}, kCurrent}, {{121, 121}, 122}}}, 84},
    {107, {{{{106, 107}, kCurrent}}}, 106},
    {112, {{{{111, 112}, kCurrent}}}, 111},
    {117, {{{{116, 117}, kCurrent}}}, 116},
    {121, {{{{120, 121}, kCurrent}}}, 120},
}};

// The limit must not be negative, or the two bounds cross.
bool Clamp(float& value, float limit) {
    if (value > limit) {
        value = limit;
        return true;
    }
    if (value < -limit) {
        value = -limit;
        return true;
    }
    return false;
}

}  // namespace

std::uint32_t SelectTransitionMotion(std::uint32_t wanted, std::uint32_t current) {
    for (const Rule& rule : kRules) {
        if (rule.wanted != wanted) continue;
        for (const Step& step : rule.steps)
            for (const std::uint32_t from : step.from)
                if (from == current) return step.to == kCurrent ? current : step.to;
        return rule.otherwise;
    }
    return current;
}

std::uint32_t SelectCoastMotion(std::uint32_t current) {
    if (current == 0 || current == 3 || current == 34) return current;
    if (current == 2) return 3;
    return current == 33 ? 34 : 0;
}

// The three results are taken before they are combined, since a direct || would stop at the first
// changed component and leave the others unclamped.
int ClampVectorComponents(tagQN_3DVECTOR& vector, float limit) {
    const bool x = Clamp(vector.x, limit);
    const bool y = Clamp(vector.y, limit);
    const bool z = Clamp(vector.z, limit);
    return x || y || z ? 1 : 0;
}

double GetScaledBodyParamLimited(std::int32_t n) {
    return double(GetBodyParamLimited(n)) * double(GetBodyParam(n));
}

double GetScaledBodySpeedParam(std::int32_t n) {
    return double(GetBodySpeedParam(n)) * double(GetBodyParam(n));
}

double GetFlyerBoostMinSpeed(std::int32_t n) {
    return double(GetBodyParam(n)) * double(GetBodyCruiseSpeed(n));
}

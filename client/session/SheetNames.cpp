/*
 * Looks up the display names of status values and skills in two constant tables. Both functions
 * return pointers to string literals, which stay valid for the whole run and which the caller must
 * not free, and answer null where the tables hold no name.
 */
#include "client/session/SheetNames.h"

#include <array>

namespace {

constexpr std::array<const char16_t*, 3> kStatNames = {u"Strength", u"Spirit", u"Luck"};

struct SkillName {
    std::int32_t kind;
    std::int32_t index;
    const char16_t* name;
};

// The indices have gaps, such as 2, 6, 7 and 10 in kind 0, so a row is found by its kind and index
// and not by its place.
constexpr SkillName kSkillNames[] = {
    {0, 0, u"Battle Frame"},
    {0, 1, u"Heavy Frame"},
    {0, 3, u"Fighter"},
    {0, 4, u"Space Engagement"},
    {0, 5, u"Ground Engagement"},
    {0, 8, u"Beam Cartridge Weapon"},
    {0, 9, u"Shell-firing Weapon"},
    {0, 11, u"Weapon Manipulation"},
    {0, 12, u"Shooting"},
    {0, 13, u"Sniping"},
    {0, 14, u"CQB"},
    {0, 15, u"Hand to Hand Combat"},
    {0, 16, u"Tactics"},
    {0, 17, u"VELTR"},
    {0, 18, u"Defense"},
    {0, 19, u"Evasion"},
    {0, 20, u"Emergency Repair"},
    {1, 0, u"Mining"},
    {1, 1, u"Refinery"},
    {1, 2, u"BF HF Construction"},
    {1, 3, u"Battleship Construction"},
    {1, 4, u"Arms Construction"},
    {2, 5, u"Clothing Manufacturing"},
};

}  // namespace

const char16_t* GetStatName(std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < kStatNames.size() ? kStatNames[index] : nullptr;
}

const char16_t* GetSkillName(std::int32_t kind, std::int32_t index) {
    for (const SkillName& skill : kSkillNames) {
        if (skill.kind == kind && skill.index == index) return skill.name;
    }
    return nullptr;
}

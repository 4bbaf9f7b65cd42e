#pragma once

#include <cstdint>
#include <span>
#include <string>

struct KQ_CreatePlayerInfo;
class LogonScene;

// The creation panel's radio groups (window 106) and what their members stand for, read by the later
// steps of a creation too.
struct CreationChoice {
    std::uint32_t radio;
    std::int32_t value;
};

namespace creation_group {
inline constexpr std::uint32_t kSex = 202;
inline constexpr std::uint32_t kFaction = 205;
inline constexpr std::uint32_t kChoiceA = 208;
inline constexpr std::uint32_t kChoiceB = 213;
inline constexpr std::uint32_t kChoiceC = 217;
inline constexpr std::uint32_t kChoiceD = 226;
}  // namespace creation_group

// Sex and faction: the record's value. A: slot 9's looks index. B: the colour index of template 10000 for
// slot 8. C: slot 10's looks index. D: the colour index of slot 10's template.
extern const CreationChoice kSexChoices[2];
extern const CreationChoice kFactionChoices[2];
extern const CreationChoice kChoicesA[4];
extern const CreationChoice kChoicesB[3];
extern const CreationChoice kChoicesC[8];
extern const CreationChoice kChoicesD[3];

// The members of a group and the first of them, which a creation starts from.
std::span<const CreationChoice> CreationGroupMembers(std::uint32_t group);
// The checked member of the creation panel's group, 0 when none is or there is no panel.
std::uint32_t CreationChecked(std::uint32_t group);
// The value of the group's checked member; none without one or without a table row.
std::int32_t CreationChoiceValue(std::uint32_t group, std::int32_t none);

// Faction 206 → 1, 207 → 2, else 0; sex 203 → 1, 204 → 2, else 3.
std::int32_t CreationFaction();
std::int32_t CreationSex();
// The initial item type by faction and sex: (1, 1) 0, (1, 2) 1, (2, 1) 2, (2, 2) 3, any other faction 6.
std::uint16_t CreationModelType(std::int32_t faction, std::int32_t sex);
// A name with its leading and trailing blanks (U+0020 and U+3000) removed.
std::u16string TrimName(std::u16string_view name);

// The whole creation record from the creation, start-point and parameter panels and the scene's looks:
// false when the looks do not make a FIGURE list.
bool BuildCreateInfo(const LogonScene& scene, KQ_CreatePlayerInfo& info);

#pragma once

#include <cstdint>

// The names the character sheet gives the three status values: 0 "Strength", 1 "Spirit", 2 "Luck";
// null for any other index.
const char16_t* GetStatName(std::int32_t index);
// The names the skill sheet gives the skills: group 0 by its index, group 1 indices 0 to 4, group 2
// index 5; null for anything else.
const char16_t* GetSkillName(std::int32_t kind, std::int32_t index);

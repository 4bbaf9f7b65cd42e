#pragma once

#include <cstdint>

// One of the twenty looks parts of a player; -1 throughout when not filled.
struct LooksPart {
    std::int16_t looksIndex = -1;
    std::int32_t templateId = -1;
    std::int32_t partNumber = -1;  // 0 to 19
    std::int32_t colourValue = -1;

    LooksPart() = default;
    LooksPart(std::int16_t index, std::int32_t itemTemplate, std::int32_t part, std::int32_t colour)
        : looksIndex(index), templateId(itemTemplate), partNumber(part), colourValue(colour) {}

    bool operator==(const LooksPart&) const = default;
};

#pragma once

#include <cstdint>
#include <string>

// An id, a value and a text.
struct IdShortVectorRecord {
    virtual ~IdShortVectorRecord() = default;

    std::int32_t id = 0;
    std::int32_t value = 0;
    std::u16string text;
};

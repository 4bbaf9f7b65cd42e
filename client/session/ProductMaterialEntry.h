#pragma once

#include <cstdint>

// One material a production or improvement request uses, as the production windows pick it: the material
// item, how many of it there are and how many the request uses.
struct ProductMaterialEntry {
    std::uint64_t itemId = 0;
    std::uint64_t availableCount = 0;
    std::uint64_t useCount = 0;
};

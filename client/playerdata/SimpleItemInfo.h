#pragma once

#include <cstdint>

// Where one owned item lies and what it is. Callers start from the defaults
// below and fill or read the fields.
struct SimpleItemInfo {
    static constexpr std::int32_t kPlaceCount = 11;
    static constexpr std::int32_t kNoPlace = 11;
    static constexpr std::uint8_t kNoPosition = 255;

    // Top-level place 0 to 10; for an item inside a container the place of the
    // top-level item that holds it, directly or through other containers.
    std::int32_t _place = kNoPlace;
    std::uint64_t _parent_item_id = 0;
    // 0 together with a parent item id of 0 marks a top-level item; the default
    // -1 is not top-level.
    std::int32_t _parent_template_id = -1;
    std::uint64_t _item_id = 0;
    std::int32_t _item_template_id = -1;
    // Index in a positional container.
    std::uint8_t _position = kNoPosition;

    bool IsTopLevel() const { return _parent_item_id == 0 && _parent_template_id == 0; }
    bool HasValidPlace() const { return _place >= 0 && _place < kPlaceCount; }
};

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One line of a shop list.
struct ShopItemEntry {
    ShopItemEntry() = default;
    // The name is copied from the range; a name longer than a string can hold
    // raises std::length_error.
    ShopItemEntry(std::int32_t goodsTemplate, std::int32_t goodsColourIndex, std::int32_t goodsColourValue,
                  std::u16string_view goodsName, std::int64_t piecePrice, std::int32_t goodsKindCode,
                  std::int32_t goodsSubType, std::int32_t goodsValue, std::uint8_t isCountable,
                  std::uint8_t isLightItem)
        : templateId(goodsTemplate),
          colourIndex(goodsColourIndex),
          colourValue(goodsColourValue),
          name(goodsName),
          price(piecePrice),
          kindCode(goodsKindCode),
          subType(goodsSubType),
          value(goodsValue),
          countable(isCountable),
          lightItem(isLightItem) {}
    virtual ~ShopItemEntry() = default;
    ShopItemEntry(const ShopItemEntry&) = default;
    ShopItemEntry& operator=(const ShopItemEntry&) = default;

    std::int32_t templateId = -1;
    std::int32_t colourIndex = 0;  // 0 for uncoloured goods
    std::int32_t colourValue = 0;  // 0 for uncoloured goods
    // The display name, with the colour's name appended for coloured goods.
    std::u16string name;
    std::int64_t price = 0;  // of one piece
    std::int32_t kindCode = 0;
    std::int32_t subType = 0;
    std::int32_t value = 0;
    std::uint8_t countable = 0;
    std::uint8_t lightItem = 0;
};

// A line of the list of the player's items that a shop buys, and of the sell
// notifications.
struct SellItemEntry : ShopItemEntry {
    std::uint64_t itemId = 0;
    std::int32_t count = 0;
    std::int32_t sellValue = 0;

    void Assign(const SellItemEntry& other) { *this = other; }
};

// One goods group of a shop.
struct ShopGoodsGroup {
    std::vector<ShopItemEntry> entries;
    std::u16string groupName;
    std::int32_t value = 0;
};

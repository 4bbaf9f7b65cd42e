#pragma once

#include <cstdint>

#include "client/masterdata/TemplateRecord.h"
#include "serial/WideText.h"

// The fields with which every item-template row begins. Item kinds extend it:
//
//     class FuelTemplate : public TemplateRecordOf<FuelTemplate, ItemTemplate> {};
class ItemTemplate : public TemplateRecordOf<ItemTemplate> {
  public:
    // The members are grouped by width, widest first (a text is four bytes), so that a row has no padding
    // and a kind's own fields begin in the room the last bytes leave; Fields() gives their order in the
    // file.
    std::int64_t salePriceBasis = 0;      // times the shop's selling rate, divided by 100
    std::int64_t purchasePriceBasis = 0;  // times the shop's buying rate, divided by 100
    std::int64_t weight = 0;              // grams per piece
    WideText label;                       // drag label of a background item picked in the world
    WideText displayName;                 // name in lists, windows and tooltips
    WideText secondName;                  // shown when the display name is empty
    // The registry locates a template by its position in the file, not by this key.
    std::uint32_t key = kUnsetU32;
    // Kind-dependent; for a weapon the mount class a vehicle's mount slot must allow.
    std::uint32_t subType = kUnsetU32;
    std::uint32_t maximumCount = kUnsetU32;  // largest stack; meaningful only when countable
    std::uint32_t valueC = kUnsetU32;
    std::uint32_t valueD = kUnsetU32;
    std::uint32_t lifetime = kUnsetU32;  // hours from the item's start time; all bits set: unlimited
    bool countable = false;              // counted in stacks rather than single pieces
    bool lightItem = false;              // weights shown in grams rather than kilograms
    std::uint8_t spaceValue = kUnsetU8;  // copied into the entry of an item placed in space
    std::uint8_t usablePlace = kUnsetU8;
    std::uint8_t valueE = kUnsetU8;
    std::uint8_t requiredRank = kUnsetU8;  // allowed when at most the own player's rank

    static constexpr std::uint32_t kUnlimitedLifetime = kUnsetU32;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(key) && w(subType) && w(label) && w(displayName) && w(secondName) && w(salePriceBasis) &&
               w(purchasePriceBasis) && w(countable) && w(maximumCount) && w(weight) && w(valueC) &&
               w(lightItem) && w(valueD) && w(lifetime) && w(spaceValue) && w(usablePlace) && w(valueE) &&
               w(requiredRank);
    }
    bool operator==(const ItemTemplate&) const = default;
};

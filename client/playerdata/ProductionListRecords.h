#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/ProductionRecords.h"

// What the production windows show of a production container.
struct ContainerItemView {
    // The production order parsed from the container.
    ProductRequestHeader header;
    KQ_ItemIDPack containerPack;
    // The container's entry that holds the ordered product template.
    KQ_ItemIDPack productPack;
    std::u16string productName;
    std::int32_t classType = -1;  // of the product template
    std::int32_t subType = -1;    // of the product template
    std::int32_t count = 0;
};

// One product of a production list. (Not the product entry of the production
// template rows, which shares the spoken name.)
struct ProductionProductEntry {
    virtual ~ProductionProductEntry() = default;

    std::int32_t templateId = -1;
    std::u16string name;  // the template's display name
    std::int32_t kindCode = 0;
    std::int32_t subType = -1;
    std::int32_t value = 0;
};

// One group of a production list; the player utility merges groups of one id.
struct ProductionGroup {
    std::vector<ProductionProductEntry> entries;
    std::u16string groupName;
    std::int32_t groupId = 0;
};

// One stack chosen for one material of a production.
struct MaterialSelection {
    virtual ~MaterialSelection() = default;

    std::uint32_t templateId = 0xFFFFFFFF;
    std::u16string name;
    std::int32_t kindCode = 0;
    // The template's sub-type, or the accepted sub-type of the material that matched.
    std::int32_t groupValue = -1;
    std::int32_t shortFlag = 1;  // 1: the stack does not hold enough
    std::uint64_t itemId = 0;
    std::uint64_t count = 0;
    std::uint64_t needed = 0;
};
using MaterialList = std::vector<MaterialSelection>;

// What taking apart a machine of a vehicle production gives back: the material, about how many, its name.
struct VehicleProductionMaterialInfo {
    std::int32_t amount = 0;
    std::uint32_t templateId = 0xFFFFFFFF;
    std::u16string name;
};

// An entry of the production windows' lists, found by its item id.
struct ProductionListEntry {
    std::int32_t code = 0;
    std::u16string text;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    std::uint64_t itemId = 0;
    std::int64_t amount1 = 0;
    std::int64_t amount2 = 0;
};

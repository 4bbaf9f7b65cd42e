#pragma once

#include <cstdint>

#include "client/masterdata/TemplateRecord.h"
#include "serial/FieldCodecs.h"
#include "serial/WideText.h"

// The commercial side of the towns: the towns with their price bases, the
// objects in the world that stand for a town facility, and the goods and
// product lists that shop and factory records name by position.

// "TownInfoTemplate.dat"; a town is addressed by its position (the town number).
class TownInfoTemplate : public TemplateRecordOf<TownInfoTemplate> {
  public:
    std::uint32_t id = kUnsetU32;
    std::uint16_t value = kUnsetU16;
    WideText name;
    std::uint16_t priceBase0 = kUnsetU16;  // base of shop prices in price mode 0
    std::uint16_t priceBase1 = kUnsetU16;  // base of shop prices in price mode 1
    CompactList<std::uint8_t> bytes;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(value) && w(name) && w(priceBase0) && w(priceBase1) && w(bytes);
    }
    bool operator==(const TownInfoTemplate&) const = default;
};

// "ShopObjectTemplate.dat": which town facility an object in the world stands for.
class ShopObjectTemplate : public TemplateRecordOf<ShopObjectTemplate> {
  public:
    std::uint32_t objectId = kUnsetU32;       // template id of the object (a camp template)
    std::uint32_t townId = kUnsetU32;         // the town whose facility list is meant
    std::uint32_t facilityEntry = kUnsetU32;  // position in that town's facility list

    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteU32Triple, ReadU32Triple, objectId, townId, facilityEntry);
    }
    bool operator==(const ShopObjectTemplate&) const = default;
};

// One article of a goods list.
class ShopGoodsItem : public ValueRecordOf<ShopGoodsItem> {
  public:
    static constexpr std::uint32_t kTemplateColour = kUnsetU32;  // the template's own colour entry

    std::uint32_t templateId = kUnsetU32;
    std::uint32_t colourId = kTemplateColour;

    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteU32Pair, ReadU32Pair, templateId, colourId);
    }
    bool operator==(const ShopGoodsItem&) const = default;
};

// "ShopGoodsList.dat": one goods list; caption and value go into every shop line built from it.
class ShopGoodsEntry : public TemplateRecordOf<ShopGoodsEntry> {
  public:
    WideText caption;
    std::uint32_t value = kUnsetU32;
    CompactList<ShopGoodsItem> goods;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(caption) && w(value) && w(goods);
    }
    bool operator==(const ShopGoodsEntry&) const = default;
};

// "FactoryProductList.dat": one product list; caption and value go into every product line.
class FactoryProductEntry : public TemplateRecordOf<FactoryProductEntry> {
  public:
    WideText caption;
    std::uint32_t value = kUnsetU32;
    CompactList<std::uint32_t> products;  // template ids

    template <class Walk>
    bool Fields(Walk& w) {
        return w(caption) && w(value) && w(products);
    }
    bool operator==(const FactoryProductEntry&) const = default;
};

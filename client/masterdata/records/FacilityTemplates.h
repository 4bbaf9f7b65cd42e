#pragma once

#include <cstdint>
#include <optional>

#include "client/masterdata/TemplateRecord.h"
#include "client/masterdata/records/NestedRecords.h"
#include "serial/FieldCodecs.h"
#include "serial/WideText.h"

// The facilities of the towns: which stand in which town, what each is and
// offers (the basic, shop and factory records share one facility map keyed by
// type and id), and the named sub-categories.

// Nationalities 0 to 2; every per-nationality list of these rows holds three entries.
inline constexpr std::uint32_t kNationalityCount = 3;

// "FacilityBasicInfoTemplate.dat"; also the first part of the shop and factory rows.
class FacilityBasicInfoTemplate : public TemplateRecordOf<FacilityBasicInfoTemplate> {
  public:
    static constexpr std::uint8_t kShopType = 2;
    static constexpr std::uint8_t kFactoryType = 3;

    std::uint32_t facilityType = kUnsetU32;  // the low byte is the first part of the facility key
    std::uint32_t facilityId = kUnsetU32;
    // With the facility type (low 16 bits of each) selects the FacilitySubCategoryInfo row.
    std::uint32_t subCategory = kUnsetU32;

    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteU32Triple, ReadU32Triple, facilityType, facilityId, subCategory);
    }
    bool operator==(const FacilityBasicInfoTemplate&) const = default;

    std::uint8_t KeyType() const { return static_cast<std::uint8_t>(facilityType & 0xFF); }
};

// "ShopInfoTemplate.dat": a facility of type 2.
class ShopInfoTemplate : public TemplateRecordOf<ShopInfoTemplate, FacilityBasicInfoTemplate> {
  public:
    CompactList<std::uint32_t> goods;          // positions in the shop-goods list
    CompactList<std::uint16_t> acceptedKinds;  // item kinds the shop buys from players
    CompactList<ShopPriceRow> priceRows;       // row n: the figures for nationality n

    template <class Walk>
    bool Fields(Walk& w) {
        return FacilityBasicInfoTemplate::Fields(w) && w(goods) && w(acceptedKinds) && w(priceRows);
    }
    bool operator==(const ShopInfoTemplate&) const = default;

    // The price row of a nationality; none for a nationality of 3 or more or a missing row.
    const ShopPriceRow* PriceRow(std::uint32_t nationality) const {
        if (nationality >= kNationalityCount || nationality >= priceRows.size()) return nullptr;
        return &priceRows[nationality];
    }

    // The factor of a player rank (0 to 15) in the nationality's price row.
    std::optional<std::uint16_t> RankFactor(std::uint32_t nationality, std::uint32_t rank) const {
        const ShopPriceRow* row = PriceRow(nationality);
        if (!row || rank >= row->rankFactors.size()) return std::nullopt;
        return row->rankFactors[rank];
    }

    bool BuysKind(std::uint32_t kind) const {
        for (std::uint16_t accepted : acceptedKinds) {
            if (accepted == kind) return true;
        }
        return false;
    }
};

// "FactoryInfoTemplate.dat": a facility of type 3.
class FactoryInfoTemplate : public TemplateRecordOf<FactoryInfoTemplate, FacilityBasicInfoTemplate> {
  public:
    // List n: positions in the factory-product list of the products offered to nationality n.
    CompactList<CompactList<std::uint32_t>> productsByNationality;
    CompactList<std::uint32_t> list;

    template <class Walk>
    bool Fields(Walk& w) {
        return FacilityBasicInfoTemplate::Fields(w) && w(productsByNationality) && w(list);
    }
    bool operator==(const FactoryInfoTemplate&) const = default;

    // None for a nationality of 3 or more or a missing list.
    const CompactList<std::uint32_t>* ProductPositions(std::uint32_t nationality) const {
        if (nationality >= kNationalityCount || nationality >= productsByNationality.size()) return nullptr;
        return &productsByNationality[nationality];
    }
};

// "TownFacilityInfoTemplate.dat": one facility standing in a town.
class TownFacilityInfoTemplate : public TemplateRecordOf<TownFacilityInfoTemplate> {
  public:
    std::uint32_t townId = kUnsetU32;
    std::uint32_t facilityType = kUnsetU32;  // low byte: first part of the facility key
    std::uint32_t facilityId = kUnsetU32;
    WideText name;
    CompactList<std::uint8_t> nationFlags;  // flag n not 0: open to nationality n

    template <class Walk>
    bool Fields(Walk& w) {
        return w(townId) && w(facilityType) && w(facilityId) && w(name) && w(nationFlags);
    }
    bool operator==(const TownFacilityInfoTemplate&) const = default;

    std::uint8_t KeyType() const { return static_cast<std::uint8_t>(facilityType & 0xFF); }

    // A nationality of 3 or more, or one the row has no flag for, is closed.
    bool IsOpenTo(std::uint32_t nationality) const {
        return nationality < kNationalityCount && nationality < nationFlags.size() &&
               nationFlags[nationality] != 0;
    }
};

// "FacilitySubCategoryInfo.dat". Rows of one category stand in entry order, so a
// row is found by its category and its position within the category.
class FacilitySubCategoryInfo : public TemplateRecordOf<FacilitySubCategoryInfo> {
  public:
    std::uint16_t category = kUnsetU16;  // the facility type the row belongs to
    std::uint16_t entry = kUnsetU16;
    std::uint32_t textId = kUnsetU32;  // the string-table text describing the sub-category
    WideText name;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(category) && w(entry) && w(textId) && w(name);
    }
    bool operator==(const FacilitySubCategoryInfo&) const = default;
};

#pragma once

#include <cstdint>
#include <vector>

#include "client/protocol/MessageRecord.h"

// One item named by its identifier and its template.
struct KQ_ItemIDPack : RecordOf<KQ_ItemIDPack> {
    std::uint64_t _itemID = 0;
    std::uint32_t _templateID = 0xFFFFFFFF;

    KQ_ItemIDPack() = default;
    KQ_ItemIDPack(std::uint64_t itemID, std::uint32_t templateID)
        : _itemID(itemID), _templateID(templateID) {}

    bool operator==(const KQ_ItemIDPack& other) const {
        return _itemID == other._itemID && _templateID == other._templateID;
    }

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_ItemIDPack]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_itemID, " > _itemID : %I64u\n") && w(_templateID, " > _templateID : %u\n");
    }
};

// An item with a count and a status.
struct KQ_ItemIDCount : RecordOf<KQ_ItemIDCount> {
    std::uint64_t _item_id = 0;
    std::int64_t _count = 0;
    std::uint32_t _template_id = 0xFFFFFFFF;
    std::uint32_t _status = 0;

    static constexpr record::DumpFrame kDump =
        record::Framed("------------- KQ_ItemIDCount begin -------------\n",
                       "------------- KQ_ItemIDCount end -------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_item_id, " > _item_id       : %I64u\n") && w(_template_id, " > _template_id   : %u\n") &&
               w(_count, " > _count         : %I64d\n") && w(_status, " > _status        : %u\n");
    }
};

// An item's material attributes, one byte per attribute slot.
struct KQ_Material : RecordOf<KQ_Material> {
    std::vector<std::uint8_t> _Attribute;

    // The byte at slot n, or 255 for a slot beyond the end.
    std::uint8_t GetAttribute(std::uint32_t slot) const;
    // Grows the list with zero bytes up to the slot first.
    void SetAttribute(std::uint32_t slot, std::uint8_t value);

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_Material]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_Attribute, record::Items{" > _Attribute\n", " >>>> : [%d]\n"});
    }
};

// The field writers and readers under the names the callers use.
inline constexpr auto& WriteItemIDPackFields = record::WriteFields<KQ_ItemIDPack>;
inline constexpr auto& ReadItemIDPackFields = record::ReadFields<KQ_ItemIDPack>;
inline constexpr auto& WriteItemIDCountFields = record::WriteFields<KQ_ItemIDCount>;
inline constexpr auto& ReadItemIDCountFields = record::ReadFields<KQ_ItemIDCount>;
inline constexpr auto& WriteMaterialFields = record::WriteFields<KQ_Material>;
inline constexpr auto& ReadMaterialFields = record::ReadFields<KQ_Material>;
inline constexpr auto& ReadItemIDPackSequence = record::ReadFields<std::vector<KQ_ItemIDPack>>;

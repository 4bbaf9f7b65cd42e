#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/MessageRecord.h"

// The client's complete view of one item. Auxiliary entry 0 is a weapon's
// ammunition; durability entries: 0 current, 1 a weapon's maximum, 6 a
// vehicle body's maximum, 18 three 4-bit improvement counters of a vehicle.
struct KQ_ClientSimpleItem : RecordOf<KQ_ClientSimpleItem> {
    static constexpr std::uint32_t kAuxiliaryLimit = 10;
    static constexpr std::uint32_t kDurabilityLimit = 30;

    std::uint64_t _item_id = 0;
    std::int64_t _item_count = 0;
    std::uint32_t _item_template_id = 0xFFFFFFFF;
    std::uint32_t _create_time = 0xFFFFFFFF;
    std::uint32_t _modify_time = 0xFFFFFFFF;
    // For a product container: the production order text.
    std::u16string _item_name;
    std::u16string _creator_name;
    std::u16string _improver_name;
    KQ_Material _item_material;
    std::vector<std::int32_t> _auxiliary;
    std::vector<std::int32_t> _durability;

    // The entry at the index, 0 beyond the list.
    std::int32_t GetAuxiliary(std::uint32_t index) const;
    std::int32_t GetDurability(std::uint32_t index) const;
    // Grow the list with zeros up to the index first; an index at the limit
    // (10 and 30) or above is ignored.
    void SetAuxiliary(std::uint32_t index, std::int32_t value);
    void SetDurability(std::uint32_t index, std::int32_t value);

    std::int32_t GetFirstAuxiliary() const { return GetAuxiliary(0); }
    void SetFirstAuxiliary(std::int32_t value) { SetAuxiliary(0, value); }
    std::int32_t GetFirstDurability() const { return GetDurability(0); }
    void SetFirstDurability(std::int32_t value) { SetDurability(0, value); }
    std::int32_t GetDurability6() const { return GetDurability(6); }
    // Durability 17, or -1 while the list has 17 entries or fewer.
    std::int32_t GetDurability17() const;

    std::int32_t GetDurability18Nibble0() const { return GetDurability18Nibble(0); }
    std::int32_t GetDurability18Nibble1() const { return GetDurability18Nibble(1); }
    std::int32_t GetDurability18Nibble2() const { return GetDurability18Nibble(2); }
    // Raise one improvement counter of a vehicle, wrapping 15 to 0, and return
    // the new counter; any item that is not a vehicle is left alone (result 0).
    std::int32_t IncrementDurability18Nibble0() { return IncrementDurability18Nibble(0); }
    std::int32_t IncrementDurability18Nibble1() { return IncrementDurability18Nibble(1); }
    std::int32_t IncrementDurability18Nibble2() { return IncrementDurability18Nibble(2); }

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- KQ_ClientSimpleItem Start ----------\n",
                       "---------- KQ_ClientSimpleItem End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_item_id) && w(_item_count) && w(_item_template_id) && w(_create_time) && w(_modify_time) &&
               w(_item_name) && w(_creator_name) && w(_improver_name) && w(_item_material) && w(_auxiliary) &&
               w(_durability);
    }
    void DumpFields(record::Dumper& d) const;

  private:
    std::int32_t GetDurability18Nibble(std::uint32_t nibble) const;
    std::int32_t IncrementDurability18Nibble(std::uint32_t nibble);
};

// The contents of a container without fixed slots: item id to template id.
using ItemIDPackMap = std::map<std::uint64_t, std::uint32_t>;

// Count, then per entry in ascending item-id order the id and the template.
bool WriteItemIDPackMap(serializer& out, const ItemIDPackMap& map);
// Empties the map first; of duplicate item ids the first template stays.
bool ReadItemIDPackMap(serializer& in, ItemIDPackMap& map);

// An item whose contents have no fixed slots.
struct KQ_ClientSimpleContainer : RecordOf<KQ_ClientSimpleContainer, KQ_ClientSimpleItem> {
    ItemIDPackMap _item_idpack_map;

    // 1 when inserted; 0, with nothing changed, when the item id is already there.
    int AddItemIDPack(const KQ_ItemIDPack& pack);
    // 1 with the entry moved into out; 0, out untouched, when the id is not there.
    int RemoveItemIDPack(std::uint64_t itemID, KQ_ItemIDPack& out);
    // Appends the entries, ascending, to what the caller's list already holds.
    int GetItemIDPackList(std::vector<KQ_ItemIDPack>& out) const;

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- KQ_ClientSimpleContainer Start ----------\n",
                       "---------- KQ_ClientSimpleContainer End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(static_cast<KQ_ClientSimpleItem&>(*this)) &&
               w.Codec(WriteItemIDPackMap, ReadItemIDPackMap, _item_idpack_map);
    }
    void DumpFields(record::Dumper& d) const;
};

// An item with numbered slots; a slot whose item id is 0 is empty.
struct KQ_ClientSimpleVector : RecordOf<KQ_ClientSimpleVector, KQ_ClientSimpleItem> {
    static constexpr std::uint32_t kSlotLimit = 25;

    std::vector<KQ_ItemIDPack> _item_idpack_vector;

    // 1 when the pack went into the empty slot (the list grown with empty slots
    // up to it); 0 for a slot at the limit or above, or a filled slot.
    int PutItemIDPack(std::uint32_t slot, const KQ_ItemIDPack& pack);
    // 1 with the slot's pack moved into out, the slot left empty in place; 0
    // for a slot beyond the list or an empty slot.
    int TakeItemIDPack(std::uint32_t slot, KQ_ItemIDPack& out);
    // Replaces the caller's list with all slots, empty ones included.
    int GetItemIDPackList(std::vector<KQ_ItemIDPack>& out) const;

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- KQ_ClientSimpleVector Start ----------\n",
                       "---------- KQ_ClientSimpleVector End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(static_cast<KQ_ClientSimpleItem&>(*this)) && w(_item_idpack_vector);
    }
    void DumpFields(record::Dumper& d) const;
};

inline constexpr auto& WriteClientSimpleItemFields = record::WriteFields<KQ_ClientSimpleItem>;
inline constexpr auto& ReadClientSimpleItemFields = record::ReadFields<KQ_ClientSimpleItem>;
inline constexpr auto& WriteClientSimpleContainerFields = record::WriteFields<KQ_ClientSimpleContainer>;
inline constexpr auto& ReadClientSimpleContainerFields = record::ReadFields<KQ_ClientSimpleContainer>;
inline constexpr auto& WriteClientSimpleVectorFields = record::WriteFields<KQ_ClientSimpleVector>;
inline constexpr auto& ReadClientSimpleVectorFields = record::ReadFields<KQ_ClientSimpleVector>;

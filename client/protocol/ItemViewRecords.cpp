#include "client/protocol/ItemViewRecords.h"

#include "client/masterdata/kqItemTemplateUtil.h"

namespace {

constexpr std::uint32_t kImprovementWord = 18;
constexpr std::uint32_t kCounterBits = 4;
constexpr std::uint32_t kCounterMask = 0xF;

std::int32_t EntryAt(const std::vector<std::int32_t>& list, std::uint32_t index) {
    return index < list.size() ? list[index] : 0;
}

void SetEntry(std::vector<std::int32_t>& list, std::uint32_t limit, std::uint32_t index, std::int32_t value) {
    if (index >= limit) return;
    if (index >= list.size()) list.resize(static_cast<std::size_t>(index) + 1, 0);
    list[index] = value;
}

}  // namespace

std::int32_t KQ_ClientSimpleItem::GetAuxiliary(std::uint32_t index) const {
    return EntryAt(_auxiliary, index);
}

std::int32_t KQ_ClientSimpleItem::GetDurability(std::uint32_t index) const {
    return EntryAt(_durability, index);
}

void KQ_ClientSimpleItem::SetAuxiliary(std::uint32_t index, std::int32_t value) {
    SetEntry(_auxiliary, kAuxiliaryLimit, index, value);
}

void KQ_ClientSimpleItem::SetDurability(std::uint32_t index, std::int32_t value) {
    SetEntry(_durability, kDurabilityLimit, index, value);
}

std::int32_t KQ_ClientSimpleItem::GetDurability17() const {
    return _durability.size() > 17 ? _durability[17] : -1;
}

std::int32_t KQ_ClientSimpleItem::GetDurability18Nibble(std::uint32_t nibble) const {
    const auto word = static_cast<std::uint32_t>(GetDurability(kImprovementWord));
    return static_cast<std::int32_t>((word >> (nibble * kCounterBits)) & kCounterMask);
}

std::int32_t KQ_ClientSimpleItem::IncrementDurability18Nibble(std::uint32_t nibble) {
    if (!kqItemTemplateUtil::Instance().IsVehicleTemplate(_item_template_id)) return 0;
    const std::uint32_t shift = nibble * kCounterBits;
    const auto word = static_cast<std::uint32_t>(GetDurability(kImprovementWord));
    const std::uint32_t counter = (((word >> shift) & kCounterMask) + 1) & kCounterMask;
    const std::uint32_t updated = (word & ~(kCounterMask << shift)) | (counter << shift);
    SetDurability(kImprovementWord, static_cast<std::int32_t>(updated));
    return static_cast<std::int32_t>(counter);
}

void KQ_ClientSimpleItem::DumpFields(record::Dumper& d) const {
    d(_item_id, " > _item_id               :%I64u\n");
    d(_item_template_id, " > _item_template_id      :%u\n");
    d(_create_time, " > _create_time           :%u\n");
    d(_modify_time, " > _modify_time           :%u\n");
    d(_item_count, " > _item_count            :%I64d\n");
    d(_item_name, " > _item_name             :%s\n");
    d(_creator_name, " > _creator_name          :%s\n");
    d(_improver_name, " > _improver_name         :%s\n");
    d(_item_material, "");
    d(_auxiliary, record::IndexedItems{nullptr, " > _auxiliary[%u]          :%d\n"});
    d(_durability, record::IndexedItems{nullptr, " > _durability[%u]         :%d\n"});
}

bool WriteItemIDPackMap(serializer& out, const ItemIDPackMap& map) {
    if (!out.WriteCount(static_cast<std::uint32_t>(map.size()))) return false;
    for (const auto& [itemID, templateID] : map) {
        if (!out.WriteUInt64(itemID) || !out.WriteUInt32(templateID)) return false;
    }
    return true;
}

bool ReadItemIDPackMap(serializer& in, ItemIDPackMap& map) {
    constexpr std::size_t kEntryBytes = 8 + 4;
    map.clear();
    std::uint32_t count = 0;
    if (!in.ReadSequenceCount(count, kEntryBytes)) return false;
    auto hint = map.end();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t itemID = 0;
        std::uint32_t templateID = 0;
        if (!in.ReadUInt64(itemID) || !in.ReadUInt32(templateID)) return false;
        hint = map.emplace_hint(hint, itemID, templateID);
    }
    return true;
}

int KQ_ClientSimpleContainer::AddItemIDPack(const KQ_ItemIDPack& pack) {
    return _item_idpack_map.emplace(pack._itemID, pack._templateID).second ? 1 : 0;
}

int KQ_ClientSimpleContainer::RemoveItemIDPack(std::uint64_t itemID, KQ_ItemIDPack& out) {
    const auto entry = _item_idpack_map.find(itemID);
    if (entry == _item_idpack_map.end()) return 0;
    out = KQ_ItemIDPack(entry->first, entry->second);
    _item_idpack_map.erase(entry);
    return 1;
}

int KQ_ClientSimpleContainer::GetItemIDPackList(std::vector<KQ_ItemIDPack>& out) const {
    for (const auto& [itemID, templateID] : _item_idpack_map) out.emplace_back(itemID, templateID);
    return 1;
}

void KQ_ClientSimpleContainer::DumpFields(record::Dumper& d) const {
    record::DumpRecord(static_cast<const KQ_ClientSimpleItem&>(*this));
    d.Text(" > _item_idpack_map\n");
    for (const auto& [itemID, templateID] : _item_idpack_map) {
        d.Line(" >>> _item_id:%I64u  _item_template_id:%u\n", itemID, templateID);
    }
}

int KQ_ClientSimpleVector::PutItemIDPack(std::uint32_t slot, const KQ_ItemIDPack& pack) {
    if (slot >= kSlotLimit) return 0;
    if (slot >= _item_idpack_vector.size()) _item_idpack_vector.resize(static_cast<std::size_t>(slot) + 1);
    KQ_ItemIDPack& target = _item_idpack_vector[slot];
    if (target._itemID != 0) return 0;
    target = pack;
    return 1;
}

int KQ_ClientSimpleVector::TakeItemIDPack(std::uint32_t slot, KQ_ItemIDPack& out) {
    if (slot >= _item_idpack_vector.size()) return 0;
    KQ_ItemIDPack& source = _item_idpack_vector[slot];
    if (source._itemID == 0) return 0;
    out = source;
    source = KQ_ItemIDPack();
    return 1;
}

int KQ_ClientSimpleVector::GetItemIDPackList(std::vector<KQ_ItemIDPack>& out) const {
    out = _item_idpack_vector;
    return 1;
}

void KQ_ClientSimpleVector::DumpFields(record::Dumper& d) const {
    record::DumpRecord(static_cast<const KQ_ClientSimpleItem&>(*this));
    d(_item_idpack_vector, record::Items{" > _item_idpack_vector\n", nullptr});
}

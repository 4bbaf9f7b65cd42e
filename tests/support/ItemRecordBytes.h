#pragma once
// Owned-item records as the server sends them, for fixtures of the item store and the session.
#include <cstdint>
#include <vector>

#include "client/playerdata/PlayerItemStore.h"
#include "client/protocol/ItemViewRecords.h"
#include "serial/serialbuffer.h"

namespace testsupport {

// A plain item (a stack of count pieces).
inline serialbuffer ItemBytes(std::uint64_t id, std::uint32_t templateId, std::int64_t count) {
    KQ_ClientSimpleItem record;
    record._item_id = id;
    record._item_template_id = templateId;
    record._item_count = count;
    serialbuffer bytes;
    record.Serialize(bytes);
    return bytes;
}

// A container listing its contents.
inline serialbuffer BagBytes(std::uint64_t id, std::uint32_t templateId,
                             const std::vector<KQ_ItemIDPack>& contents) {
    KQ_ClientSimpleContainer record;
    record._item_id = id;
    record._item_template_id = templateId;
    for (const KQ_ItemIDPack& pack : contents) record.AddItemIDPack(pack);
    serialbuffer bytes;
    record.Serialize(bytes);
    return bytes;
}

// A vector container: its slots in order.
inline serialbuffer RackBytes(std::uint64_t id, std::uint32_t templateId,
                              const std::vector<KQ_ItemIDPack>& slots) {
    KQ_ClientSimpleVector record;
    record._item_id = id;
    record._item_template_id = templateId;
    record._item_idpack_vector = slots;
    serialbuffer bytes;
    record.Serialize(bytes);
    return bytes;
}

// Stores the record for an item the store already places (a place's container, or an item its container
// lists); false when the store does not know the item or refuses the record.
inline bool StoreItemRecord(PlayerItemStore& store, std::uint64_t id, const serialbuffer& bytes) {
    SimpleItemInfo info;
    std::int32_t result = 0;
    return store.GetSimpleItemInfo(result, id, info) == PlayerItemStore::kDone &&
           store.AddItemRecord(result, info, bytes) == PlayerItemStore::kDone;
}

}  // namespace testsupport

/*
 * Holds the entries of one looted container in the order they were added, next to the container's
 * own id and template id. Lookups, count changes and removals share one linear search by item id
 * and return false when nothing matches.
 */
#include "client/playerdata/kqc_LootItemCache.h"

#include <algorithm>

#include "client/protocol/RecordDumper.h"
#include "serial/DumpPrint.h"

namespace {

// The first entry of the item; the list is walked from its front.
template <class Entries>
auto FindEntry(Entries& entries, std::uint64_t itemId) {
    return std::find_if(entries.begin(), entries.end(),
                        [itemId](const SpaceItemEntry& e) { return e.item.ItemID == itemId; });
}

}  // namespace

void kqc_LootItemCache::Clear() {
    // These two values make IsValid false until a new container is set.
    ItemID = 0;
    TemplateID = -1;
    entries_.clear();
}

void kqc_LootItemCache::AddRecord(const SpaceItemEntry& entry) { entries_.push_back(entry); }

bool kqc_LootItemCache::AddItemCount(std::uint64_t itemId, std::int64_t amount) {
    const auto entry = FindEntry(entries_, itemId);
    if (entry == entries_.end()) return false;
    // Added as unsigned so that an overflow wraps instead of being undefined; a negative amount
    // still subtracts, as 5 and -2 give 3. An entry whose count reaches 0 stays in the list.
    entry->item.ItemCount = static_cast<std::int64_t>(static_cast<std::uint64_t>(entry->item.ItemCount) +
                                                      static_cast<std::uint64_t>(amount));
    return true;
}

bool kqc_LootItemCache::FindRecord(std::uint64_t itemId, SpaceItemEntry& entry) const {
    const auto found = FindEntry(entries_, itemId);
    if (found == entries_.end()) return false;
    entry = *found;
    return true;
}

bool kqc_LootItemCache::RemoveRecord(std::uint64_t itemId) {
    const auto entry = FindEntry(entries_, itemId);
    if (entry == entries_.end()) return false;
    entries_.erase(entry);
    return true;
}

void kqc_LootItemCache::Dump() const {
    DumpPrint("---kqc_LootItemCache Start---\n");
    record::PrintDumpLine("ItemID:%I64u\n", {record::DumpArg(ItemID)});
    DumpPrint("TemplateID:%d\n", TemplateID);
    for (const SpaceItemEntry& entry : entries_) entry.item.Dump();
    DumpPrint("---kqc_LootItemCache End---\n");
}

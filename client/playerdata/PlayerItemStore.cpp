/*
 * Keeps the player's items in step across three maps keyed by item id (records, summaries, content
 * lists) and an array of worn slots. An add is checked first, then stored; a container's record is
 * also unpacked into a content list, from which a summary is made for what it holds. A nested item
 * is accepted only once its parent's list names it, so containers have to be added before their
 * contents. Removal runs the other way, from the deepest item up, and also takes the item out of
 * its parent's list and record. Methods call one another while holding the lock, so the lock has
 * to be recursive.
 */
#include "client/playerdata/PlayerItemStore.h"

#include <algorithm>
#include <mutex>

#include "client/masterdata/kqItemTemplateUtil.h"

namespace {

using Lock = std::lock_guard<devUZI::chrCrtSection>;

std::int32_t ClassTypeOf(std::int32_t templateId) {
    return kqItemTemplateUtil::Instance().ClassType(static_cast<std::uint32_t>(templateId));
}

// Vector containers and both vehicle classes keep their contents by position.
bool KeepsPositions(std::int32_t classType) {
    return classType == kqItemTemplateUtil::ClassVectorContainer ||
           classType == kqItemTemplateUtil::ClassVehicle ||
           classType == kqItemTemplateUtil::ClassVehicleWithRoom;
}

// Reads from the start of the stored bytes, leaving them as they are.
bool ReadRecord(const serialbuffer& bytes, KQ_ClientSimpleItem& record) {
    serialbuffer reader(bytes.Data(), bytes.Size());
    return record.Deserialize(reader);
}

// Linear search that gives the first match, or end() when the id is not listed.
std::vector<KQ_ItemIDPack>::iterator FindEntry(std::vector<KQ_ItemIDPack>& list, std::uint64_t itemId) {
    return std::find_if(list.begin(), list.end(),
                        [itemId](const KQ_ItemIDPack& entry) { return entry._itemID == itemId; });
}

}  // namespace

PlayerItemStore::PlayerItemStore() = default;

PlayerItemStore::~PlayerItemStore() = default;

std::int32_t PlayerItemStore::AddItemRecord(std::int32_t& result, const SimpleItemInfo& info,
                                            const serialbuffer& bytes) {
    return result = Add(info, bytes);
}

std::int32_t PlayerItemStore::AddItem(std::int32_t& result, const SimpleItemInfo& info,
                                      const KQ_ClientSimpleItem& record) {
    serialbuffer bytes;
    record.Serialize(bytes);
    return result = Add(info, bytes);
}

// Swaps the leading item fields of a stored record and keeps the bytes behind them. The summary,
// the content list and the worn slot are not touched, which is why a changed template id is
// refused below.
std::int32_t PlayerItemStore::ReplaceItemFields(std::int32_t& result, const KQ_ClientSimpleItem& fields) {
    Lock hold(lock_);
    const auto stored = records_.find(fields._item_id);
    if (stored == records_.end()) return result = kNotFound;
    serialbuffer reader(stored->second.Data(), stored->second.Size());
    // Decoding as a plain item moves the reader just past the item's own fields, so what remains
    // is the container part. If those fields take 12 of 40 stored bytes, the last 28 are carried
    // over.
    KQ_ClientSimpleItem old;
    if (!old.Deserialize(reader)) return result = kUnreadableRecord;
    if (old._item_template_id != fields._item_template_id) return result = kTemplateIdMismatch;
    // Built in a separate buffer because the tail is still copied out of the stored one.
    serialbuffer replaced;
    fields.Serialize(replaced);
    replaced.Write(stored->second.Data() + reader.ReadPosition(), reader.Remaining());
    stored->second = std::move(replaced);
    return result = kDone;
}

std::int32_t PlayerItemStore::RemoveItem(std::int32_t& result, std::uint64_t itemId) {
    return result = Remove(itemId);
}

std::int32_t PlayerItemStore::GetItemInfo(std::int32_t& result, std::uint64_t itemId,
                                          KQ_ClientSimpleItem& record) const {
    Lock hold(lock_);
    const auto stored = records_.find(itemId);
    if (stored == records_.end()) return result = kNotFound;
    return result = ReadRecord(stored->second, record) ? kDone : kUnreadableRecord;
}

std::int32_t PlayerItemStore::GetSimpleItemInfo(std::int32_t& result, std::uint64_t itemId,
                                                SimpleItemInfo& info) const {
    Lock hold(lock_);
    const auto summary = summaries_.find(itemId);
    if (summary == summaries_.end()) return result = kNotFound;
    info = summary->second;
    return result = kDone;
}

std::int32_t PlayerItemStore::GetContainerList(std::int32_t& result, std::uint64_t itemId,
                                               std::vector<KQ_ItemIDPack>& list) const {
    Lock hold(lock_);
    const auto contents = contentLists_.find(itemId);
    if (contents == contentLists_.end()) return result = kNotFound;
    // Copied under the lock, so the caller can walk the list after later changes to the store.
    list = contents->second;
    return result = kDone;
}

// A valid place with nothing in it still answers kDone, with item id 0; callers have to test the
// id as well as the result.
std::int32_t PlayerItemStore::GetWornItemId(std::int32_t& result, std::int32_t place,
                                            std::uint64_t& itemId) const {
    if (place < 0 || place >= SimpleItemInfo::kPlaceCount) return result = kPlaceOutOfRange;
    itemId = wornSlots_[place].load(std::memory_order_relaxed);
    return result = kDone;
}

// Asks for a record, not a summary: an item known only from its parent's list answers false here
// although GetSimpleItemInfo finds it.
bool PlayerItemStore::HasItemInfo(std::uint64_t itemId) const {
    Lock hold(lock_);
    return records_.count(itemId) != 0;
}

bool PlayerItemStore::IsWornSlotSet(const SimpleItemInfo& info) const {
    // The place is checked first because it is used as an array index.
    return info.HasValidPlace() && wornSlots_[info._place].load(std::memory_order_relaxed) != 0;
}

// Only decodes the bytes given; nothing is stored, so no lock is taken.
std::int32_t PlayerItemStore::ReadContainerContents(std::int32_t& result, const serialbuffer& bytes,
                                                    std::vector<KQ_ItemIDPack>& list) const {
    return result = ListContents(bytes, list);
}

void PlayerItemStore::Clear() {
    Lock hold(lock_);
    summaries_.clear();
    records_.clear();
    contentLists_.clear();
    for (auto& slot : wornSlots_) slot.store(0, std::memory_order_relaxed);
}

// Stores the summary and, when there are bytes, the record. Empty bytes mean a summary-only add,
// as AddChildren makes: a record or content list stored earlier for the id stays in place.
std::int32_t PlayerItemStore::Add(const SimpleItemInfo& info, const serialbuffer& bytes) {
    const bool hasBytes = bytes.Size() != 0;
    if (hasBytes) {
        if (const std::int32_t refused = CheckRecord(info, bytes); refused != kDone) return refused;
    }
    // A top-level item has no parent to be checked against.
    if (!info.IsTopLevel()) {
        if (const std::int32_t refused = CheckParent(info); refused != kDone) return refused;
    }
    {
        Lock hold(lock_);
        summaries_[info._item_id] = info;
        if (hasBytes) records_[info._item_id] = bytes;
        // Only a top-level item claims the worn slot of its place; a later one at the same place
        // replaces the id. Nested items rely on this slot being set, see CheckParent.
        if (info.IsTopLevel() && info.HasValidPlace()) {
            wornSlots_[info._place].store(info._item_id, std::memory_order_relaxed);
        }
    }
    // Summary-only adds end here, so the call from AddChildren back into Add goes one level deep
    // and no further.
    if (!hasBytes || !kqItemTemplateUtil::HoldsItems(ClassTypeOf(info._item_template_id))) return kDone;

    ContentList contents;
    ListContents(bytes, contents);
    Lock hold(lock_);
    // The list has to be in place before the children are added, since CheckParent looks each of
    // them up in it. For a top-level container 10 listing item 11, the slot is set to 10, the list
    // of 10 is stored, and only then does the add of 11 pass.
    contentLists_[info._item_id] = contents;
    AddChildren(info, contents);
    return kDone;
}

// Checks the bytes against the summary before anything is stored. The contents are tried before
// the ids, so a container record failing on both answers kContentsUnlisted.
std::int32_t PlayerItemStore::CheckRecord(const SimpleItemInfo& info, const serialbuffer& bytes) const {
    KQ_ClientSimpleItem record;
    if (!ReadRecord(bytes, record)) return kUnreadableRecord;
    if (kqItemTemplateUtil::HoldsItems(ClassTypeOf(info._item_template_id))) {
        ContentList scratch;
        if (ListContents(bytes, scratch) != kDone) return kContentsUnlisted;
        // A container listing one of its own ancestors would take that ancestor's summary over (a
        // top-level container would become removable while its worn slot kept it): refused.
        if (ListsAnAncestor(info, scratch)) return kContentsUnlisted;
    }
    if (record._item_id != info._item_id) return kItemIdMismatch;
    if (record._item_template_id != static_cast<std::uint32_t>(info._item_template_id))
        return kTemplateIdMismatch;
    return kDone;
}

// A nested item needs a parent with a content list that names it, a filled worn slot at its place,
// and the same place as its parent. The first condition that fails decides the result code.
std::int32_t PlayerItemStore::CheckParent(const SimpleItemInfo& info) const {
    std::int32_t result = kDone;
    ContentList siblings;
    if (GetContainerList(result, info._parent_item_id, siblings) != kDone) return kParentHasNoList;
    if (FindEntry(siblings, info._item_id) == siblings.end()) return kNotInParentList;
    if (!IsWornSlotSet(info)) return kWornSlotEmpty;
    SimpleItemInfo parent;
    GetSimpleItemInfo(result, info._parent_item_id, parent);
    if (parent._place != info._place) return kPlaceMismatch;
    return kDone;
}

// Gives what the container lists a summary that inherits the container's place. The result of each
// add is dropped, so one refused child does not stop the rest.
void PlayerItemStore::AddChildren(const SimpleItemInfo& container, const ContentList& contents) {
    const bool positional = KeepsPositions(ClassTypeOf(container._item_template_id));
    const serialbuffer noBytes;
    std::uint32_t position = 0;
    for (const KQ_ItemIDPack& entry : contents) {
        // Counted before the skips below, so empty positions still use up a number: ids 7, 0, 9
        // put item 9 at position 2, not 1.
        const std::uint32_t entryPosition = position++;
        if (positional && entry._itemID == 0) continue;
        // A container that lists itself keeps its own summary.
        if (entry._itemID == container._item_id) continue;
        SimpleItemInfo child;
        child._place = container._place;
        child._parent_item_id = container._item_id;
        child._parent_template_id = container._item_template_id;
        child._item_id = entry._itemID;
        child._item_template_id = static_cast<std::int32_t>(entry._templateID);
        // ListContents refuses more positions than fit the 8-bit position.
        child._position = positional ? static_cast<std::uint8_t>(entryPosition) : SimpleItemInfo::kNoPosition;
        Add(child, noBytes);
    }
}

// True when storing these contents would close a loop. With 10 holding 11 and 11 holding 12, a
// record of 12 that lists 10 is caught: the walk from 12 collects 11 and 10.
bool PlayerItemStore::ListsAnAncestor(const SimpleItemInfo& info, const ContentList& contents) const {
    Lock hold(lock_);
    std::set<std::uint64_t> ancestors;
    bool walked = false;
    for (const KQ_ItemIDPack& entry : contents) {
        // Only a stored item can be an ancestor, and one already inside this container is none; so the
        // walk up the chain (whose visited set ends a chain a damaged store closes on itself) is rare.
        const auto stored = summaries_.find(entry._itemID);
        if (entry._itemID == info._item_id || stored == summaries_.end() ||
            stored->second._parent_item_id == info._item_id)
            continue;
        // The chain is collected once, at the first entry that needs it, and reused for the
        // others.
        if (!walked) {
            walked = true;
            SimpleItemInfo at = info;
            while (!at.IsTopLevel() && ancestors.insert(at._parent_item_id).second) {
                const auto parent = summaries_.find(at._parent_item_id);
                if (parent == summaries_.end()) break;
                at = parent->second;
            }
        }
        if (ancestors.count(entry._itemID) != 0) return true;
    }
    return false;
}

// Depth first with a stack of our own, children before their container: a server's containment may nest
// deeper than the call stack could, and may list an item twice or in a cycle.
std::int32_t PlayerItemStore::Remove(std::uint64_t itemId) {
    // One level of the descent: the item, a copy of its contents and the index of the next child
    // to visit. The copy matters, because DetachFromParent shortens the stored list while the
    // index is still in use.
    struct Pending {
        SimpleItemInfo info;
        ContentList contents;
        std::size_t next = 0;
    };
    Lock hold(lock_);
    std::int32_t result = kDone;
    std::vector<Pending> pending(1);
    if (GetSimpleItemInfo(result, itemId, pending.back().info) != kDone) return result;
    // Nothing in the removal resets a worn slot, so the item that may occupy one is refused.
    if (pending.back().info.IsTopLevel()) return kTopLevelRemoval;
    // Starts with the item itself, so contents that lead back to it do not visit it again.
    std::set<std::uint64_t> visited{itemId};
    const auto listContents = [&](Pending& item) {
        if (kqItemTemplateUtil::HoldsItems(ClassTypeOf(item.info._item_template_id)))
            GetContainerList(result, item.info._item_id, item.contents);
    };
    listContents(pending.back());
    while (!pending.empty()) {
        Pending& item = pending.back();
        if (item.next < item.contents.size()) {
            const std::uint64_t childId = item.contents[item.next++]._itemID;
            Pending child;
            // Skips repeated entries, ids without a summary and top-level items; the rest of the
            // list is still handled.
            if (!visited.insert(childId).second || GetSimpleItemInfo(result, childId, child.info) != kDone ||
                child.info.IsTopLevel())
                continue;
            listContents(child);
            // May move the stack's storage, which leaves the reference to the current item
            // invalid; the loop takes a new one.
            pending.push_back(std::move(child));
            continue;
        }
        // Copied out because the pop destroys the entry the reference points to. If 11 holds 12
        // and 13, the erasing below runs for 12, 13 and then 11.
        const SimpleItemInfo info = item.info;
        pending.pop_back();
        contentLists_.erase(info._item_id);
        DetachFromParent(info);
        summaries_.erase(info._item_id);
        records_.erase(info._item_id);
    }
    return kDone;
}

// Takes the item out of both forms of its parent's contents, the serialised record and the content
// list, so that the two keep agreeing.
void PlayerItemStore::DetachFromParent(const SimpleItemInfo& info) {
    const auto siblings = contentLists_.find(info._parent_item_id);
    if (siblings == contentLists_.end()) return;
    const std::int32_t parentClass = ClassTypeOf(info._parent_template_id);
    const bool positional = KeepsPositions(parentClass);
    if (!positional && parentClass != kqItemTemplateUtil::ClassContainer) return;

    // A stored record that does not decode is left as it was rather than
    // rewritten from a half-read copy.
    if (const auto stored = records_.find(info._parent_item_id); stored != records_.end()) {
        KQ_ItemIDPack taken;
        if (positional) {
            KQ_ClientSimpleVector parent;
            if (ReadRecord(stored->second, parent)) {
                parent.TakeItemIDPack(info._position, taken);
                parent.Serialize(stored->second);
            }
        } else {
            KQ_ClientSimpleContainer parent;
            if (ReadRecord(stored->second, parent)) {
                parent.RemoveItemIDPack(info._item_id, taken);
                parent.Serialize(stored->second);
            }
        }
    }

    ContentList& list = siblings->second;
    const auto entry = FindEntry(list, info._item_id);
    if (entry == list.end()) return;
    // Blanking the entry keeps later items at their positions; a plain container has none, so its
    // list closes up.
    if (positional) {
        *entry = KQ_ItemIDPack();
    } else {
        list.erase(entry);
    }
}

// Decodes twice: first as a plain item to learn the template, then as the record type its class
// calls for. The class comes from the bytes, not from a summary.
std::int32_t PlayerItemStore::ListContents(const serialbuffer& bytes, ContentList& list) const {
    KQ_ClientSimpleItem item;
    if (!ReadRecord(bytes, item)) return kUnreadableRecord;
    const std::int32_t classType = ClassTypeOf(static_cast<std::int32_t>(item._item_template_id));
    if (!kqItemTemplateUtil::HoldsItems(classType)) return kContentsUnlisted;
    if (classType == kqItemTemplateUtil::ClassContainer) {
        KQ_ClientSimpleContainer container;
        ReadRecord(bytes, container);
        container.GetItemIDPackList(list);
        return kDone;
    }
    KQ_ClientSimpleVector vector;
    ReadRecord(bytes, vector);
    // Exactly 256 entries pass, the last at position 255; 257 are refused, and CheckRecord then
    // refuses the whole add.
    if (vector._item_idpack_vector.size() > kMaxPositions) return kContentsUnlisted;
    vector.GetItemIDPackList(list);
    return kDone;
}

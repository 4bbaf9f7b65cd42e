/*
 * Keeps the client's item store and its two running weight totals in step while counts change and
 * items arrive or move. A change to a plain item takes its weight out, alters the stored record
 * and puts the new weight in, because weights are worked out from whatever the store holds at that
 * moment. Nested items are reached through one shared containment walk, used both to subtract
 * weight and to snapshot a tree of records. A move takes that snapshot, removes the item, then
 * adds the records back one by one, outer containers first, each addition counting its own weight.
 */
#include <algorithm>
#include <set>

#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/KQC_PlayerUtility.h"
#include "serial/DumpPrint.h"

namespace {

// An item in any other place leaves both totals alone, so moving it between two such places
// changes no weight.
bool CountsForWeight(const SimpleItemInfo& info) {
    return info._place == KQC_PlayerUtility::kBackpackPlace || info._place == KQC_PlayerUtility::kWornPlace;
}

bool HoldsItems(std::int32_t templateId) {
    return kqItemTemplateUtil::Instance().TemplateHoldsItems(static_cast<std::uint32_t>(templateId));
}

std::int32_t RecordFormOf(std::int32_t templateId) {
    return kqItemTemplateUtil::Instance().RecordType(static_cast<std::uint32_t>(templateId));
}

// Server counts are not trusted to stay in range: sums and products wrap instead of overflowing.
std::int64_t WrappingAdd(std::int64_t a, std::int64_t b) {
    // Signed overflow is undefined behaviour in C++, while unsigned arithmetic is modulo 2^64.
    // Because of that, a weight added and later subtracted cancels exactly, even if the total
    // wrapped in between.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t WrappingMultiply(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// The stored record as read into Record (an unreadable one stays default), written out again.
template <class Record>
serialbuffer RecordBytes(const PlayerItemStore& store, std::uint64_t itemId) {
    Record record;
    std::int32_t result = 0;
    store.GetItemInfo(result, itemId, record);
    serialbuffer bytes;
    record.Serialize(bytes);
    return bytes;
}

// Pushes the container's entries so that they come off the stack in list order; empty positions are skipped.
void PushContents(const std::vector<KQ_ItemIDPack>& contents, std::vector<std::uint64_t>& pending) {
    for (auto entry = contents.rbegin(); entry != contents.rend(); ++entry) {
        if (entry->_itemID != 0) pending.push_back(entry->_itemID);
    }
}

}  // namespace

bool KQC_PlayerUtility::UpdateItemCount(std::uint64_t itemId, std::int64_t delta) {
    SimpleItemInfo info;
    if (!GetSimpleInfo(itemId, info)) {
        DumpPrint("-[ KQC_PlayerUtility::UpdateItemCount ] item info not found\n");
        return false;
    }
    // The delta is relative and signed: a stack of 20 with a delta of -5 is written back as 15.
    return UpdateItemCountData(info, delta);
}

// Changes the stored count of the item named by info; info itself supplies only the id and the
// template, so its other fields may be out of date.
bool KQC_PlayerUtility::UpdateItemCountData(const SimpleItemInfo& info, std::int64_t delta) {
    KQ_ClientSimpleItem record;
    if (!GetPlainRecord(info._item_id, record)) {
        DumpPrint("-[ KQC_PlayerUtility::UpdateItemCount ] item data not found\n");
        return false;
    }
    const bool plain = RecordFormOf(info._item_template_id) == kqItemTemplateUtil::RecordPlainItem;
    // Must come before the record is replaced, since the weight is computed from the stored count.
    // With unit weight 3, count 10 and delta 5, 30 goes out here and 45 comes in afterwards; the
    // other order would subtract 45 and leave the total wrong.
    if (plain) RemoveCarriedWeight(info._item_id);
    record._item_count = WrappingAdd(record._item_count, delta);
    // The item's own fields only: a container keeps its list.
    std::int32_t result = 0;
    itemStore_.ReplaceItemFields(result, record);
    if (plain) AddCarriedWeight(info._item_id);
    return true;
}

bool KQC_PlayerUtility::UpdateMoneyCount(std::int64_t delta) {
    SimpleItemInfo money;
    // Without a money item the second call is skipped, so the result is false and nothing changes.
    return GetMoneyIdPack(money) && UpdateItemCountData(money, delta);
}

bool KQC_PlayerUtility::UpdateBankMoneyCount(std::int64_t delta) {
    SimpleItemInfo money;
    return GetBankMoneyIdPack(money) && UpdateItemCountData(money, delta);
}

// Applies count times unit weight to one total, with sign 1 to add and -1 to subtract. An item
// without a count has nothing to weigh and still succeeds; false means its template is missing,
// which ends a walk in RemoveCarriedWeight.
bool KQC_PlayerUtility::ChangeCarriedWeight(const SimpleItemInfo& info, std::int64_t sign) {
    std::uint64_t count = 0;
    if (!GetItemCount(info._item_id, count)) return true;
    const ItemTemplate* itemTemplate =
        registry_.GetItemTemplate(static_cast<std::uint32_t>(info._item_template_id));
    if (!itemTemplate) return false;
    const std::int64_t weight = WrappingMultiply(static_cast<std::int64_t>(count), itemTemplate->weight);
    // The template picks the total, so adding and removing the same item hit the same one.
    std::int64_t& total = itemTemplate->lightItem ? lightItemWeight : otherItemWeight;
    total = WrappingAdd(total, WrappingMultiply(sign, weight));
    return true;
}

// Weighs one item and does not look inside it. A container therefore adds nothing itself; its
// contents are counted as each is added. The item must already be in the store, because its place
// and count are read from there.
bool KQC_PlayerUtility::AddCarriedWeight(std::uint64_t itemId) {
    SimpleItemInfo info;
    if (!GetSimpleInfo(itemId, info)) return false;
    if (!CountsForWeight(info) || HoldsItems(info._item_template_id)) return true;
    return ChangeCarriedWeight(info, 1);
}

// Visits an item and what it holds, each container before its contents, using an explicit stack
// rather than recursion. If 1 holds 2 and 3, and 2 holds 4, the order is 1, 2, 4, 3. The visitor
// sets descend to have the contents followed, and returns false to stop the whole walk.
template <class Visit>
bool KQC_PlayerUtility::WalkContainment(std::uint64_t itemId, Visit visit) const {
    std::vector<std::uint64_t> pending{itemId};
    std::set<std::uint64_t> visited;
    while (!pending.empty()) {
        const std::uint64_t id = pending.back();
        pending.pop_back();
        // An id met a second time is dropped, so containers that list each other cannot loop for
        // ever and an item listed twice is weighed once.
        if (!visited.insert(id).second) continue;
        bool descend = false;
        if (!visit(id, descend)) return false;
        std::vector<KQ_ItemIDPack> contents;
        if (descend && GetContainerList(id, contents)) PushContents(contents, pending);
    }
    return true;
}

// Subtracts the weight of an item and everything below it. Call it while the records and container
// lists are still stored, as they supply the ids, counts and places.
bool KQC_PlayerUtility::RemoveCarriedWeight(std::uint64_t itemId) {
    return WalkContainment(itemId, [this](std::uint64_t id, bool& descend) {
        SimpleItemInfo info;
        // Returning true with descend still false passes over this item and its contents but lets
        // the walk go on with its siblings.
        if (id == 0 || !GetSimpleInfo(id, info) || !CountsForWeight(info)) return true;
        descend = HoldsItems(info._item_template_id);
        // A container is only opened, never subtracted itself, which mirrors AddCarriedWeight.
        return descend || ChangeCarriedWeight(info, -1);
    });
}

bool KQC_PlayerUtility::AddReceivedItem(const KQ_ItemIDPack& item, std::uint64_t containerId,
                                        std::uint8_t position, const serialbuffer& bytes) {
    // A known id is refused, since adding it again would count its weight twice.
    if (itemStore_.HasItemInfo(item._itemID)) return false;
    // Adding it to the container counts its weight.
    return AddItemToContainer(containerId, item, bytes, position);
}

// Enters the item in the container's list and stores the item's own record beneath it. The
// container must already be in the store.
bool KQC_PlayerUtility::AddItemToContainer(std::uint64_t containerId, const KQ_ItemIDPack& item,
                                           const serialbuffer& bytes, std::uint8_t position) {
    SimpleItemInfo container;
    if (!GetSimpleInfo(containerId, container)) return false;
    std::int32_t result = 0;
    const std::int32_t classType =
        kqItemTemplateUtil::Instance().ClassType(static_cast<std::uint32_t>(container._item_template_id));
    // This class takes the item without a position; the vector class below files it under the
    // given one. In both cases the whole container record is read, extended and stored again.
    if (classType == kqItemTemplateUtil::ClassContainer) {
        KQ_ClientSimpleContainer record;
        itemStore_.GetItemInfo(result, containerId, record);
        record.AddItemIDPack(item);
        itemStore_.AddItem(result, container, record);
    } else if (classType == kqItemTemplateUtil::ClassVectorContainer) {
        KQ_ClientSimpleVector record;
        itemStore_.GetItemInfo(result, containerId, record);
        record.PutItemIDPack(position, item);
        itemStore_.AddItem(result, container, record);
    }
    SimpleItemInfo info;
    // The place comes from the container, so the destination decides whether the item counts as
    // carried weight.
    info._place = container._place;
    info._parent_item_id = container._item_id;
    info._parent_template_id = container._item_template_id;
    info._item_id = item._itemID;
    info._item_template_id = static_cast<std::int32_t>(item._templateID);
    info._position = position;
    if (itemStore_.AddItemRecord(result, info, bytes) != PlayerItemStore::kDone) return false;
    // Comes after the record is stored, because the weight is looked up by id.
    AddCarriedWeight(item._itemID);
    return true;
}

// Snapshots an item's tree into two parallel lists: buffers[i] holds the bytes of infos[i], and a
// container precedes what it holds. If the first item cannot be recorded, nothing below it is
// entered and both lists stay as they were.
void KQC_PlayerUtility::GetSimpleItemInfoAndBuffer(std::uint64_t itemId,
                                                   std::vector<ItemRecordBuffer>& buffers,
                                                   std::vector<SimpleItemInfo>& infos) const {
    WalkContainment(itemId, [&](std::uint64_t id, bool& descend) {
        SimpleItemInfo info;
        if (!GetSimpleInfo(id, info)) {
            DumpPrint("-[ KQC_PlayerUtility::FakeMoveItem ] Not SimpleItemInfo2 Error\n");
            return true;
        }
        const std::int32_t form = RecordFormOf(info._item_template_id);
        serialbuffer bytes;
        if (form == kqItemTemplateUtil::RecordPlainItem) {
            bytes = RecordBytes<KQ_ClientSimpleItem>(itemStore_, id);
        } else if (form == kqItemTemplateUtil::RecordContainer) {
            bytes = RecordBytes<KQ_ClientSimpleContainer>(itemStore_, id);
        } else if (form == kqItemTemplateUtil::RecordVectorContainer) {
            bytes = RecordBytes<KQ_ClientSimpleVector>(itemStore_, id);
        } else {
            DumpPrint("-[ KQC_PlayerUtility::GetSimpleItemInfoAndBuffer ] Not class type Error %d\n",
                      info._item_template_id);
            // The item is left out of both lists, which keeps their indexes matched, and its
            // contents are not followed.
            return true;
        }
        infos.push_back(info);
        buffers.push_back({std::move(bytes), 0});
        descend = form != kqItemTemplateUtil::RecordPlainItem;
        return true;
    });
}

// Moves an item, with all it holds, to another container in the local store only. The checks that
// can refuse the move come before the first removal, so a refused move leaves store and weights
// untouched.
void KQC_PlayerUtility::FakeMoveItem(std::uint64_t destinationId, std::uint64_t itemId,
                                     std::uint8_t position) {
    SimpleItemInfo destination;
    if (!GetSimpleInfo(destinationId, destination)) {
        DumpPrint("-[ KQC_PlayerUtility::FakeMoveItem ] Not SimpleItemInfo Error\n");
        return;
    }
    std::vector<ItemRecordBuffer> buffers;
    std::vector<SimpleItemInfo> infos;
    GetSimpleItemInfoAndBuffer(itemId, buffers, infos);
    if (buffers.empty()) {
        DumpPrint("-[ KQC_PlayerUtility::FakeMoveItem ] BufferList Error");
        return;
    }
    // Into itself or into something it holds: removing the item would take the destination with it.
    const auto isDestination = [destinationId](const SimpleItemInfo& info) {
        return info._item_id == destinationId;
    };
    if (std::any_of(infos.begin(), infos.end(), isDestination)) return;

    // A reference, so the new parent and position written here are what the re-adding loop below
    // uses for the first record.
    SimpleItemInfo& moved = infos.front();
    moved._place = destination._place;
    moved._parent_item_id = destination._item_id;
    moved._parent_template_id = destination._item_template_id;
    moved._position = position;
    const auto templateId = static_cast<std::uint32_t>(moved._item_template_id);
    const ItemTemplate* itemTemplate = registry_.GetItemTemplate(templateId);
    if (!itemTemplate) {
        DumpPrint("-[ KQC_PlayerUtility::FakeMoveItem ] GetItemTemplate Error");
        return;
    }

    std::int32_t result = 0;
    if (itemTemplate->countable) {
        // The stack's own count; anything it might hold goes with it.
        std::uint64_t count = 0;
        // Read before the removal, after which the store no longer has the count.
        GetItemCount(itemId, count);
        RemoveCarriedWeight(itemId);
        itemStore_.RemoveItem(result, itemId);
        SimpleItemInfo stack;
        // Searched after the removal, so a stack moved within its own container cannot find
        // itself. Moving 12 onto a stack of 30 leaves one stack of 42 under the existing id; with
        // no such stack the item keeps its own id.
        if (GetConItemInTemplateID(destinationId, templateId, stack)) {
            UpdateItemCount(stack._item_id, static_cast<std::int64_t>(count));
        } else {
            AddItemToContainer(destinationId, KQ_ItemIDPack(itemId, templateId), buffers.front().bytes,
                               position);
        }
        return;
    }
    RemoveCarriedWeight(itemId);
    itemStore_.RemoveItem(result, itemId);
    // Each nested record goes back under its own container, re-added just before it.
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // Nested records take the new place too, while their parent ids and positions stay as
        // recorded.
        infos[i]._place = destination._place;
        AddItemToContainer(
            infos[i]._parent_item_id,
            KQ_ItemIDPack(infos[i]._item_id, static_cast<std::uint32_t>(infos[i]._item_template_id)),
            buffers[i].bytes, infos[i]._position);
    }
}

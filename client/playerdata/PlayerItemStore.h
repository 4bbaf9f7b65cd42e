#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "chrThread/chrCrtSection.h"
#include "client/playerdata/SimpleItemInfo.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/ItemViewRecords.h"
#include "serial/serialbuffer.h"

// Every item the server has reported to the own player, by 64-bit item id: its
// serialised record, its summary and, for a container, the list of what it
// holds; beside them the item id of the top-level item of each of the eleven
// places. Every operation that answers a result code also writes it to the
// caller's result.
class PlayerItemStore {
  public:
    enum Result : std::int32_t {
        kDone = 0,
        kNotFound = 63,
        kParentHasNoList = 64,
        kNotInParentList = 65,
        kTopLevelRemoval = 67,
        kUnreadableRecord = 68,
        kItemIdMismatch = 69,
        kTemplateIdMismatch = 70,
        kWornSlotEmpty = 72,
        kPlaceMismatch = 73,
        kPlaceOutOfRange = 74,
        kContentsUnlisted = 75,
    };

    // A positional container lists at most this many entries: positions are 8-bit.
    static constexpr std::size_t kMaxPositions = 256;

    PlayerItemStore();
    virtual ~PlayerItemStore();
    PlayerItemStore(const PlayerItemStore&) = delete;
    PlayerItemStore& operator=(const PlayerItemStore&) = delete;

    // Adds or replaces the item summarised by info; bytes hold its record or
    // nothing. A refused add leaves the store as it was.
    std::int32_t AddItemRecord(std::int32_t& result, const SimpleItemInfo& info, const serialbuffer& bytes);
    // The same with the bytes the record's own Serialize writes.
    std::int32_t AddItem(std::int32_t& result, const SimpleItemInfo& info, const KQ_ClientSimpleItem& record);
    // Stores fields as the item's own fields in front of the rest of its stored record, so a container
    // keeps its list; the item must be stored with a record, under the same item and template ids.
    std::int32_t ReplaceItemFields(std::int32_t& result, const KQ_ClientSimpleItem& fields);
    // Removes the item and everything below it.
    std::int32_t RemoveItem(std::int32_t& result, std::uint64_t itemId);

    // Reads the stored record into the caller's record (an item, container or
    // vector record, as the caller wants to see it).
    std::int32_t GetItemInfo(std::int32_t& result, std::uint64_t itemId, KQ_ClientSimpleItem& record) const;
    std::int32_t GetSimpleItemInfo(std::int32_t& result, std::uint64_t itemId, SimpleItemInfo& info) const;
    std::int32_t GetContainerList(std::int32_t& result, std::uint64_t itemId,
                                  std::vector<KQ_ItemIDPack>& list) const;
    std::int32_t GetWornItemId(std::int32_t& result, std::int32_t place, std::uint64_t& itemId) const;
    std::int32_t GetWornItemId(std::int32_t& result, const SimpleItemInfo& info,
                               std::uint64_t& itemId) const {
        return GetWornItemId(result, info._place, itemId);
    }
    bool HasItemInfo(std::uint64_t itemId) const;
    bool IsWornSlotSet(const SimpleItemInfo& info) const;

    // Lists the contents of the container record in bytes.
    std::int32_t ReadContainerContents(std::int32_t& result, const serialbuffer& bytes,
                                       std::vector<KQ_ItemIDPack>& list) const;

    void Clear();

  private:
    using ContentList = std::vector<KQ_ItemIDPack>;

    std::int32_t Add(const SimpleItemInfo& info, const serialbuffer& bytes);
    std::int32_t CheckRecord(const SimpleItemInfo& info, const serialbuffer& bytes) const;
    std::int32_t CheckParent(const SimpleItemInfo& info) const;
    void AddChildren(const SimpleItemInfo& container, const ContentList& contents);
    std::int32_t Remove(std::uint64_t itemId);
    // Whether the contents name the item's parent, its parent's parent and so on up to the top level.
    bool ListsAnAncestor(const SimpleItemInfo& info, const ContentList& contents) const;
    void DetachFromParent(const SimpleItemInfo& info);
    std::int32_t ListContents(const serialbuffer& bytes, ContentList& list) const;

    std::map<std::uint64_t, serialbuffer> records_;
    std::map<std::uint64_t, SimpleItemInfo> summaries_;
    std::map<std::uint64_t, ContentList> contentLists_;
    // Read without the lock, written under it.
    std::array<std::atomic<std::uint64_t>, SimpleItemInfo::kPlaceCount> wornSlots_{};
    mutable devUZI::chrCrtSection lock_{4000};
};

/*
 * Drives PlayerItemStore, which answers for an item with a summary, a decoded record and, for
 * containers, a content list, and keeps an item id for each worn place. Adding a container's
 * record gives the items it lists their summaries, so nested containers are added from the outside
 * inward; removal follows the same lists downward and also updates the parent. The helpers build
 * summaries and record bytes and check that a call's return value matches its result argument.
 * Snapshot turns the visible state into text, so that a refused call can be shown to have changed
 * nothing.
 */
#include "client/playerdata/PlayerItemStore.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "serial/serializer.h"

namespace {

constexpr std::uint32_t kBag = 110001;      // kind 11: container
constexpr std::uint32_t kBox = 120001;      // kind 12: vector container
constexpr std::uint32_t kCar = 400001;      // kind 40: vehicle
constexpr std::uint32_t kRoomCar = 440001;  // kind 44: vehicle with room
constexpr std::uint32_t kGun = 280001;      // kind 28: an item without contents

using Packs = std::vector<KQ_ItemIDPack>;

KQ_ItemIDPack Pack(std::uint64_t id, std::uint32_t templateId) { return KQ_ItemIDPack(id, templateId); }
// A default pack marks an empty position in a positional container.
const KQ_ItemIDPack kEmpty;

// Sets the two ids and leaves the other fields at their defaults. The Record type decides which
// form is serialized, with or without contents.
template <class Record>
Record Fill(std::uint64_t id, std::uint32_t templateId) {
    Record record;
    record._item_id = id;
    record._item_template_id = templateId;
    return record;
}

// Takes the base type but must write the contents of derived records too, so it depends on
// Serialize being virtual.
serialbuffer Bytes(const KQ_ClientSimpleItem& record) {
    serialbuffer bytes;
    record.Serialize(bytes);
    return bytes;
}

serialbuffer ItemBytes(std::uint64_t id, std::uint32_t templateId) {
    return Bytes(Fill<KQ_ClientSimpleItem>(id, templateId));
}

serialbuffer ContainerBytes(std::uint64_t id, std::uint32_t templateId, const Packs& contents) {
    auto record = Fill<KQ_ClientSimpleContainer>(id, templateId);
    // The map is keyed by id, so the order in which a test names the contents does not reach the
    // record.
    for (const KQ_ItemIDPack& pack : contents)
        record._item_idpack_map.emplace(pack._itemID, pack._templateID);
    return Bytes(record);
}

serialbuffer VectorBytes(std::uint64_t id, std::uint32_t templateId, const Packs& positions) {
    auto record = Fill<KQ_ClientSimpleVector>(id, templateId);
    // Here the order is the data: an entry's index is its position, and empty packs are written
    // along with the filled ones.
    record._item_idpack_vector = positions;
    return Bytes(record);
}

SimpleItemInfo TopLevel(std::int32_t place, std::uint64_t id, std::uint32_t templateId) {
    SimpleItemInfo info;
    info._place = place;
    // A parent id of 0 marks an item that lies directly in a place instead of inside a container.
    info._parent_item_id = 0;
    info._parent_template_id = 0;
    info._item_id = id;
    info._item_template_id = static_cast<std::int32_t>(templateId);
    return info;
}

SimpleItemInfo Inside(const SimpleItemInfo& parent, std::uint64_t id, std::uint32_t templateId,
                      std::uint8_t position = 255) {
    SimpleItemInfo info;
    // A child carries its parent's place; the store refuses one whose place differs. Position 255
    // is what children of containers without positions have.
    info._place = parent._place;
    info._parent_item_id = parent._item_id;
    info._parent_template_id = parent._item_template_id;
    info._item_id = id;
    info._item_template_id = static_cast<std::int32_t>(templateId);
    info._position = position;
    return info;
}

// The result starts at -1, so a call that forgot to set it would not match its return value.
// Without bytes the add concerns the summary and the worn slot, not the record.
std::int32_t Add(PlayerItemStore& store, const SimpleItemInfo& info, const serialbuffer& bytes = {}) {
    std::int32_t result = -1;
    EXPECT_EQ(store.AddItemRecord(result, info, bytes), result);
    return result;
}

std::int32_t Remove(PlayerItemStore& store, std::uint64_t id) {
    std::int32_t result = -1;
    EXPECT_EQ(store.RemoveItem(result, id), result);
    return result;
}

bool HasSummary(const PlayerItemStore& store, std::uint64_t id) {
    std::int32_t result = -1;
    SimpleItemInfo info;
    return store.GetSimpleItemInfo(result, id, info) == PlayerItemStore::kDone;
}

SimpleItemInfo Summary(const PlayerItemStore& store, std::uint64_t id) {
    std::int32_t result = -1;
    SimpleItemInfo info;
    EXPECT_EQ(store.GetSimpleItemInfo(result, id, info), PlayerItemStore::kDone) << id;
    return info;
}

Packs List(const PlayerItemStore& store, std::uint64_t id) {
    std::int32_t result = -1;
    // The pack 99/99 stands for "no content list", which keeps that answer apart from an existing
    // but empty list. It is also in the list before the call, so a lookup that appended instead of
    // replacing would show.
    Packs list{Pack(99, 99)};
    if (store.GetContainerList(result, id, list) != PlayerItemStore::kDone) return {Pack(99, 99)};
    return list;
}

std::uint64_t Worn(const PlayerItemStore& store, std::int32_t place) {
    std::int32_t result = -1;
    // Starts from a value no test uses as an id, so an answer of 0 was really written by the
    // store.
    std::uint64_t id = 12345;
    EXPECT_EQ(store.GetWornItemId(result, place, id), PlayerItemStore::kDone);
    return id;
}

// The position is an 8-bit value; to_string prints it as a number, where a stream could print it
// as a character.
std::string Describe(const SimpleItemInfo& i) {
    return std::to_string(i._place) + "/" + std::to_string(i._parent_item_id) + "/" +
           std::to_string(i._parent_template_id) + "/" + std::to_string(i._item_id) + "/" +
           std::to_string(i._item_template_id) + "/" + std::to_string(i._position);
}

// Everything the store answers about the given ids, as text to compare.
std::string Snapshot(const PlayerItemStore& store, const std::vector<std::uint64_t>& ids) {
    std::string text;
    for (std::uint64_t id : ids) {
        text += std::to_string(id) + ":";
        if (HasSummary(store, id)) text += Describe(Summary(store, id));
        // Reads each item as a vector whatever its kind, and notes the result code alone. An
        // unchanged store gives the same code again, and the contents are covered by the list that
        // follows.
        KQ_ClientSimpleVector record;
        std::int32_t result = -1;
        text += " record " + std::to_string(store.GetItemInfo(result, id, record));
        text += " list";
        for (const KQ_ItemIDPack& p : List(store, id)) text += " " + std::to_string(p._itemID);
        text += "\n";
    }
    for (std::int32_t place = 0; place < 11; ++place) text += std::to_string(Worn(store, place)) + " ";
    return text;
}

TEST(PlayerItemStore, TopLevelItemWithoutBytesGetsSummaryAndWornSlotOnly) {
    PlayerItemStore store;
    // The template is a container's, but the contents come from the record. Without bytes there is
    // neither a record to decode nor a content list.
    EXPECT_EQ(Add(store, TopLevel(4, 7, kBag)), 0);

    EXPECT_EQ(Describe(Summary(store, 7)), Describe(TopLevel(4, 7, kBag)));
    EXPECT_EQ(Worn(store, 4), 7u);
    EXPECT_FALSE(store.HasItemInfo(7));
    KQ_ClientSimpleItem record;
    std::int32_t result = -1;
    EXPECT_EQ(store.GetItemInfo(result, 7, record), PlayerItemStore::kNotFound);
    EXPECT_EQ(List(store, 7), Packs{Pack(99, 99)});  // no content list
}

TEST(PlayerItemStore, ContainerListsItsContentsInAscendingIdAsChildren) {
    PlayerItemStore store;
    const SimpleItemInfo bag = TopLevel(0, 1, kBag);
    // Named as 30, 10, 20, the contents come back as 10, 20, 30. The children get a summary
    // pointing at the bag, but no record until they are added themselves.
    ASSERT_EQ(Add(store, bag, ContainerBytes(1, kBag, {Pack(30, kGun), Pack(10, kGun), Pack(20, kBox)})), 0);

    EXPECT_EQ(List(store, 1), (Packs{Pack(10, kGun), Pack(20, kBox), Pack(30, kGun)}));
    for (std::uint64_t child : {10u, 20u, 30u}) {
        const SimpleItemInfo info = Summary(store, child);
        EXPECT_EQ(info._place, 0) << child;
        EXPECT_EQ(info._parent_item_id, 1u) << child;
        EXPECT_EQ(info._parent_template_id, static_cast<std::int32_t>(kBag)) << child;
        EXPECT_EQ(info._position, 255) << child;
        EXPECT_FALSE(store.HasItemInfo(child)) << child;
    }
    EXPECT_EQ(Summary(store, 20)._item_template_id, static_cast<std::int32_t>(kBox));
    EXPECT_EQ(List(store, 20), Packs{Pack(99, 99)});  // a child gets no content list of its own

    KQ_ClientSimpleContainer record;
    std::int32_t result = -1;
    ASSERT_EQ(store.GetItemInfo(result, 1, record), PlayerItemStore::kDone);
    EXPECT_EQ(record._item_idpack_map.size(), 3u);
}

TEST(PlayerItemStore, AddItemStoresTheRecordsOwnBytes) {
    PlayerItemStore store;
    auto record = Fill<KQ_ClientSimpleContainer>(1, kBag);
    // This goes through the overload that takes a record instead of bytes. The name is set to show
    // that fields outside the content map survive serializing as well.
    record._item_idpack_map = {{5, kGun}};
    record._item_name = u"pack";
    std::int32_t result = -1;
    ASSERT_EQ(store.AddItem(result, TopLevel(0, 1, kBag), record), 0);

    KQ_ClientSimpleContainer back;
    ASSERT_EQ(store.GetItemInfo(result, 1, back), 0);
    EXPECT_EQ(back._item_name, u"pack");
    EXPECT_EQ(List(store, 1), Packs{Pack(5, kGun)});
    EXPECT_TRUE(HasSummary(store, 5));
}

TEST(PlayerItemStore, PositionalContainersSkipEmptyPositionsButCountThem) {
    // Vector containers and both vehicle kinds must behave alike here. Items 11, 12 and 13 keep
    // positions 0, 2 and 4, as the empty entries between them are counted.
    for (std::uint32_t templateId : {kBox, kCar, kRoomCar}) {
        PlayerItemStore store;
        const Packs positions{Pack(11, kGun), kEmpty, Pack(12, kGun), kEmpty, Pack(13, kGun)};
        ASSERT_EQ(Add(store, TopLevel(1, 1, templateId), VectorBytes(1, templateId, positions)), 0);

        EXPECT_EQ(List(store, 1), positions) << templateId;
        EXPECT_EQ(Summary(store, 11)._position, 0) << templateId;
        EXPECT_EQ(Summary(store, 12)._position, 2) << templateId;
        EXPECT_EQ(Summary(store, 13)._position, 4) << templateId;
        // An empty position must not create an item with id 0.
        EXPECT_FALSE(HasSummary(store, 0)) << templateId;
    }
}

TEST(PlayerItemStore, ReaddingReplacesTheRecordOnlyWhenBytesAreGiven) {
    PlayerItemStore store;
    // The second add replaces both record and list, taking {5, 6} down to {6}. The third, without
    // bytes, moves the summary to place 2 and leaves the record and list as they were.
    ASSERT_EQ(Add(store, TopLevel(0, 1, kBag), ContainerBytes(1, kBag, {Pack(5, kGun), Pack(6, kGun)})), 0);
    ASSERT_EQ(Add(store, TopLevel(0, 1, kBag), ContainerBytes(1, kBag, {Pack(6, kGun)})), 0);
    EXPECT_EQ(List(store, 1), Packs{Pack(6, kGun)});
    EXPECT_TRUE(HasSummary(store, 5));  // a child no longer named stays until removed

    ASSERT_EQ(Add(store, TopLevel(2, 1, kBag)), 0);
    EXPECT_EQ(Summary(store, 1)._place, 2);
    EXPECT_TRUE(store.HasItemInfo(1));
    EXPECT_EQ(List(store, 1), Packs{Pack(6, kGun)});
    EXPECT_EQ(Worn(store, 0), 1u);  // worn slots are only ever overwritten or cleared
    EXPECT_EQ(Worn(store, 2), 1u);
}

// The store for the refusal cases: a bag (1) in place 0 holding a box (2) and a
// gun (3); a bag (4) in place 2 holding a gun (5); a plain gun (6) in place 3.
void FillRefusalStore(PlayerItemStore& store) {
    ASSERT_EQ(Add(store, TopLevel(0, 1, kBag), ContainerBytes(1, kBag, {Pack(2, kBox), Pack(3, kGun)})), 0);
    // The box can be stored because the bag's record has already listed it; its own record then
    // gives item 9 a summary.
    ASSERT_EQ(Add(store, Inside(TopLevel(0, 1, kBag), 2, kBox), VectorBytes(2, kBox, {Pack(9, kGun)})), 0);
    ASSERT_EQ(Add(store, TopLevel(2, 4, kBag), ContainerBytes(4, kBag, {Pack(5, kGun)})), 0);
    ASSERT_EQ(Add(store, TopLevel(3, 6, kGun), ItemBytes(6, kGun)), 0);
}

serialbuffer OverlongVector() {
    // One entry more than the limit, with the last one filled, so an actual item would need a
    // position beyond the allowed range.
    Packs positions(PlayerItemStore::kMaxPositions + 1, kEmpty);
    positions.back() = Pack(77, kGun);
    return VectorBytes(3, kBox, positions);
}

TEST(PlayerItemStore, RefusedAddsLeaveTheStoreUnchanged) {
    const SimpleItemInfo bag = TopLevel(0, 1, kBag);
    SimpleItemInfo placedElsewhere = Inside(bag, 3, kGun);
    placedElsewhere._place = 5;  // worn slot 5 is empty
    SimpleItemInfo otherPlace = Inside(bag, 3, kGun);
    otherPlace._place = 2;  // worn slot 2 is set, but the bag lies in place 0
    struct Case {
        const char* what;
        SimpleItemInfo info;
        serialbuffer bytes;
        std::int32_t expected;
    };
    // The cases go through the checks step by step. Item 8 is listed nowhere and stops at the
    // parent checks; item 3 is listed by bag 1, so it gets past them to the place, record and
    // contents checks.
    const Case cases[] = {
        {"parent has no content list", Inside(TopLevel(3, 6, kGun), 8, kGun), {}, 64},
        {"parent does not list the item", Inside(bag, 8, kGun), {}, 65},
        {"worn slot of the place is empty", placedElsewhere, {}, 72},
        {"parent lies in another place", otherPlace, {}, 73},
        {"record bytes are no item record", Inside(bag, 3, kGun), serialbuffer("\x01\x02\x03", 3), 68},
        {"record names another item", Inside(bag, 3, kGun), ItemBytes(8, kGun), 69},
        {"record names another template", Inside(bag, 3, kGun), ItemBytes(3, kBag + 1), 70},
        {"container summary over a plain record", Inside(bag, 3, kBox), ItemBytes(3, kGun), 75},
        {"more positions than an 8-bit position holds", Inside(bag, 3, kBox), OverlongVector(), 75},
    };
    for (const Case& c : cases) {
        PlayerItemStore store;
        FillRefusalStore(store);
        // The ids include 8 and 77, which the store does not hold beforehand, so a refused add
        // that left a summary or record behind would change the text.
        const std::vector<std::uint64_t> ids{1, 2, 3, 4, 5, 6, 8, 9, 77};
        const std::string before = Snapshot(store, ids);
        EXPECT_EQ(Add(store, c.info, c.bytes), c.expected) << c.what;
        EXPECT_EQ(Snapshot(store, ids), before) << c.what;
    }
}

// A vector record whose count promises three positions but whose bytes hold two.
serialbuffer CutVectorBytes(std::uint64_t id, std::uint32_t templateId, const KQ_ItemIDPack& a,
                            const KQ_ItemIDPack& b) {
    // The bytes begin with a complete plain item, so the record still decodes as an item. Decoding
    // it as a vector reads two packs and then runs out of data.
    serialbuffer bytes = ItemBytes(id, templateId);
    serializer out;
    out.BeginWrite(bytes);
    out.WriteCount(3);
    for (const KQ_ItemIDPack& p : {a, b}) {
        out.WriteUInt64(p._itemID);
        out.WriteUInt32(p._templateID);
    }
    // Four bytes are too few for the eight-byte id of the third pack that the count promises.
    out.WriteUInt32(0);
    out.End();
    return bytes;
}

TEST(PlayerItemStore, ReadContainerContentsAppendsMapsAndReplacesWithPositions) {
    const Packs before{Pack(99, 99)};
    struct Case {
        const char* what;
        serialbuffer bytes;
        std::int32_t expected;
        Packs list;  // the caller's list afterwards; it starts as before
    };
    // Map contents are added behind what the caller's list already holds, while positions replace
    // it, since an index has meaning only from the start of the list. On a refusal the list stays
    // as it was. A cut vector is accepted with the two packs that could be read.
    const Case cases[] = {
        {"no bytes", {}, 68, before},
        {"bytes that are no item record", serialbuffer("\x01\x02\x03", 3), 68, before},
        {"a plain item", ItemBytes(3, kGun), 75, before},
        {"a container appends in ascending id", ContainerBytes(1, kBag, {Pack(20, kGun), Pack(10, kBox)}), 0,
         Packs{Pack(99, 99), Pack(10, kBox), Pack(20, kGun)}},
        {"a vector container replaces the list", VectorBytes(1, kBox, {kEmpty, Pack(12, kGun)}), 0,
         Packs{kEmpty, Pack(12, kGun)}},
        {"a vehicle replaces the list", VectorBytes(1, kCar, {Pack(11, kGun)}), 0, Packs{Pack(11, kGun)}},
        {"a cut vector lists what was read", CutVectorBytes(1, kBox, Pack(11, kGun), Pack(12, kGun)), 0,
         Packs{Pack(11, kGun), Pack(12, kGun)}},
        {"more positions than an 8-bit position holds", OverlongVector(), 75, before},
    };
    // The store is empty and const: the answer comes from the bytes passed in, not from stored
    // items.
    const PlayerItemStore store;
    for (const Case& c : cases) {
        std::int32_t result = -1;
        Packs list = before;
        EXPECT_EQ(store.ReadContainerContents(result, c.bytes, list), c.expected) << c.what;
        EXPECT_EQ(result, c.expected) << c.what;
        EXPECT_EQ(list, c.list) << c.what;
    }
}

TEST(PlayerItemStore, TopLevelItemOutsideThePlacesTakesNoWornSlot) {
    // The worn places run from 0 to 10. An item outside them is still accepted and gets its
    // summary, but no slot refers to it.
    for (std::int32_t place : {11, 12, -1}) {
        PlayerItemStore store;
        EXPECT_EQ(Add(store, TopLevel(place, 7, kGun), ItemBytes(7, kGun)), 0) << place;
        EXPECT_TRUE(HasSummary(store, 7)) << place;
        for (std::int32_t slot = 0; slot < 11; ++slot) EXPECT_EQ(Worn(store, slot), 0u) << place;
        EXPECT_FALSE(store.IsWornSlotSet(TopLevel(place, 7, kGun))) << place;
    }
}

TEST(PlayerItemStore, WornItemIdAnswersOnlyForTheElevenPlaces) {
    PlayerItemStore store;
    ASSERT_EQ(Add(store, TopLevel(10, 42, kBag)), 0);
    struct Case {
        std::int32_t place;
        std::int32_t result;
        std::uint64_t id;  // what the caller's id holds afterwards
    };
    // Place 0 is valid but empty, so it succeeds with id 0. Places 11 and -1 fail and leave the
    // caller's 555 untouched. Both overloads have to agree on this.
    const Case cases[] = {{0, 0, 0}, {10, 0, 42}, {11, 74, 555}, {-1, 74, 555}};
    for (const Case& c : cases) {
        std::int32_t result = -1;
        std::uint64_t id = 555;
        EXPECT_EQ(store.GetWornItemId(result, c.place, id), c.result) << c.place;
        EXPECT_EQ(result, c.result) << c.place;
        EXPECT_EQ(id, c.id) << c.place;
        SimpleItemInfo info;
        info._place = c.place;
        id = 555;
        EXPECT_EQ(store.GetWornItemId(result, info, id), c.result) << c.place;
        EXPECT_EQ(id, c.id) << c.place;
    }
}

TEST(PlayerItemStore, GetItemInfoReportsARecordThatDoesNotDecodeAsAsked) {
    PlayerItemStore store;
    ASSERT_EQ(Add(store, TopLevel(3, 6, kGun), ItemBytes(6, kGun)), 0);
    std::int32_t result = -1;
    KQ_ClientSimpleItem item;
    EXPECT_EQ(store.GetItemInfo(result, 6, item), PlayerItemStore::kDone);
    // The item exists, so the answer is that its record is unreadable as a container, not that it
    // was not found.
    KQ_ClientSimpleContainer container;  // the plain record has no content map
    EXPECT_EQ(store.GetItemInfo(result, 6, container), PlayerItemStore::kUnreadableRecord);
    EXPECT_EQ(result, PlayerItemStore::kUnreadableRecord);
}

TEST(PlayerItemStore, RemovalRefusesTopLevelAndUnknownItems) {
    PlayerItemStore store;
    ASSERT_EQ(Add(store, TopLevel(0, 1, kBag), ContainerBytes(1, kBag, {Pack(2, kGun)})), 0);
    const std::string before = Snapshot(store, {1, 2});
    // An item lying directly in a place cannot be removed this way, and an unknown id has a code
    // of its own. Neither attempt may touch the bag or its child.
    EXPECT_EQ(Remove(store, 1), PlayerItemStore::kTopLevelRemoval);
    EXPECT_EQ(Remove(store, 8), PlayerItemStore::kNotFound);
    EXPECT_EQ(Snapshot(store, {1, 2}), before);
}

TEST(PlayerItemStore, RemovingAContainerRemovesEverythingBelowIt) {
    PlayerItemStore store;
    const SimpleItemInfo pack = TopLevel(0, 1, kBag);
    // Builds 1 holding 2 and 3, 2 holding 4, and 4 holding 5. Removing 2 must take 4 and 5 along
    // and leave 3.
    ASSERT_EQ(Add(store, pack, ContainerBytes(1, kBag, {Pack(2, kBag), Pack(3, kGun)})), 0);
    const SimpleItemInfo inner = Inside(pack, 2, kBag);
    ASSERT_EQ(Add(store, inner, ContainerBytes(2, kBag, {Pack(4, kBox)})), 0);
    ASSERT_EQ(Add(store, Inside(inner, 4, kBox), VectorBytes(4, kBox, {Pack(5, kGun), kEmpty})), 0);

    EXPECT_EQ(Remove(store, 2), 0);
    for (std::uint64_t gone : {2u, 4u, 5u}) {
        EXPECT_FALSE(HasSummary(store, gone)) << gone;
        EXPECT_FALSE(store.HasItemInfo(gone)) << gone;
        EXPECT_EQ(List(store, gone), Packs{Pack(99, 99)}) << gone;
    }
    EXPECT_TRUE(HasSummary(store, 3));
    EXPECT_EQ(List(store, 1), Packs{Pack(3, kGun)});
    KQ_ClientSimpleContainer record;
    std::int32_t result = -1;
    // The parent's stored record is rewritten as well as its list; otherwise decoding it later
    // would bring the removed item back.
    ASSERT_EQ(store.GetItemInfo(result, 1, record), 0);
    EXPECT_EQ(record._item_idpack_map, (ItemIDPackMap{{3, kGun}}));
}

TEST(PlayerItemStore, PositionalParentKeepsAnEmptyPositionForARemovedItem) {
    for (std::uint32_t templateId : {kBox, kCar, kRoomCar}) {
        PlayerItemStore store;
        const Packs positions{Pack(11, kGun), Pack(12, kGun), Pack(13, kGun)};
        ASSERT_EQ(Add(store, TopLevel(1, 1, templateId), VectorBytes(1, templateId, positions)), 0);

        EXPECT_EQ(Remove(store, 12), 0) << templateId;
        // Position 1 is emptied, not closed up, so item 13 stays at position 2 and its summary
        // remains right. List and record must agree on this.
        const Packs expected{Pack(11, kGun), kEmpty, Pack(13, kGun)};
        EXPECT_EQ(List(store, 1), expected) << templateId;
        KQ_ClientSimpleVector record;
        std::int32_t result = -1;
        ASSERT_EQ(store.GetItemInfo(result, 1, record), 0);
        EXPECT_EQ(record._item_idpack_vector, expected) << templateId;
        EXPECT_EQ(Summary(store, 13)._position, 2) << templateId;
    }
}

TEST(PlayerItemStore, ParentRecordThatDoesNotDecodeKeepsItsBytes) {
    PlayerItemStore store;
    // The count says three positions but two can be read, and the store accepts the record with
    // those two in its list.
    const serialbuffer cut = CutVectorBytes(1, kBox, Pack(11, kGun), Pack(12, kGun));
    ASSERT_EQ(Add(store, TopLevel(1, 1, kBox), cut), 0);
    ASSERT_EQ(List(store, 1), (Packs{Pack(11, kGun), Pack(12, kGun)}));

    EXPECT_EQ(Remove(store, 11), 0);
    // The list loses item 11 although the record cannot be rewritten, so from here on the two
    // differ.
    EXPECT_EQ(List(store, 1), (Packs{kEmpty, Pack(12, kGun)}));
    KQ_ClientSimpleItem record;
    std::int32_t result = -1;
    ASSERT_EQ(store.GetItemInfo(result, 1, record), 0);
    // The stored bytes are still the cut record: decoding it as a vector still fails.
    KQ_ClientSimpleVector vector;
    EXPECT_EQ(store.GetItemInfo(result, 1, vector), PlayerItemStore::kUnreadableRecord);
    // A failed decode still leaves the packs read so far in the caller's record, and item 11 among
    // them shows that the bytes are the old ones.
    EXPECT_EQ(vector._item_idpack_vector, (Packs{Pack(11, kGun), Pack(12, kGun)}));
}

TEST(PlayerItemStore, SelfListingContainerKeepsItsSummaryAndIsRemovable) {
    PlayerItemStore store;
    const SimpleItemInfo pack = TopLevel(0, 1, kBag);
    ASSERT_EQ(Add(store, pack, ContainerBytes(1, kBag, {Pack(2, kBag)})), 0);
    const SimpleItemInfo loop = Inside(pack, 2, kBag);
    // Bag 2 names itself among its contents. Taken literally, that entry would make it its own
    // parent, so its summary has to stay the one passed in, with bag 1 as parent.
    ASSERT_EQ(Add(store, loop, ContainerBytes(2, kBag, {Pack(2, kBag), Pack(3, kGun)})), 0);

    EXPECT_EQ(Describe(Summary(store, 2)), Describe(loop));
    EXPECT_EQ(Summary(store, 3)._parent_item_id, 2u);

    // Removal has to end although the list of 2 leads back to 2. It also takes item 3 along and
    // clears the entry in bag 1.
    EXPECT_EQ(Remove(store, 2), 0);
    for (std::uint64_t gone : {2u, 3u}) EXPECT_FALSE(HasSummary(store, gone)) << gone;
    EXPECT_EQ(List(store, 1), Packs{});
}

// A container may not list one of its own ancestors: the record is refused and the store keeps what it had
// (before, the ancestor's summary was taken over, and a top-level container became removable).
TEST(PlayerItemStore, AContainerListingItsAncestorIsRefusedAndTheStoreUnchanged) {
    PlayerItemStore store;
    const SimpleItemInfo pack = TopLevel(0, 1, kBag);
    ASSERT_EQ(Add(store, pack, ContainerBytes(1, kBag, {Pack(2, kBag)})), 0);
    const SimpleItemInfo first = Inside(pack, 2, kBag);
    ASSERT_EQ(Add(store, first, ContainerBytes(2, kBag, {Pack(3, kBag)})), 0);
    const auto before = Snapshot(store, {1, 2, 3});
    // The chain is 1, 2, 3. The record for 3 names first its direct parent 2 and then the
    // top-level bag 1, so the check has to look further up than one level.
    for (std::uint64_t ancestor : {2u, 1u}) {
        EXPECT_EQ(Add(store, Inside(first, 3, kBag), ContainerBytes(3, kBag, {Pack(ancestor, kBag)})),
                  PlayerItemStore::kContentsUnlisted)
            << ancestor;
        EXPECT_EQ(Snapshot(store, {1, 2, 3}), before) << ancestor;
    }
    EXPECT_EQ(Summary(store, 2)._parent_item_id, 1u);
    EXPECT_EQ(Remove(store, 1), PlayerItemStore::kTopLevelRemoval);
    // A container listing itself keeps its own summary, as before.
    EXPECT_EQ(Add(store, Inside(first, 3, kBag), ContainerBytes(3, kBag, {Pack(3, kBag)})), 0);
    EXPECT_EQ(Summary(store, 3)._parent_item_id, 2u);
}

// Runs `work` on a thread whose call stack holds `bytes`.
void RunOnStackOf(std::size_t bytes, std::function<void()> work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer pthread_create expects; the
    // work travels through the void pointer.
    const auto run = [](void* function) -> void* {
        (*static_cast<std::function<void()>*>(function))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
    // The join must come before returning, because the thread uses the parameter `work` and
    // whatever it refers to in the caller.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Ten thousand levels on a call stack of 64 KB: a call per level would take at least 16 bytes a level
// (its return address, kept aligned), 160 KB, so only a removal with a stack of its own gets through.
TEST(PlayerItemStore, RemovingNestedContainersDeeperThanTheCallStackNeedsNoDeepStack) {
    PlayerItemStore store;
    constexpr std::uint64_t kDepth = 10000;
    SimpleItemInfo parent = TopLevel(0, 1, kBag);
    ASSERT_EQ(Add(store, parent, ContainerBytes(1, kBag, {Pack(2, kBag)})), 0);
    // Every level lists the next id as a gun, yet the next round adds that id as a bag and
    // succeeds: the parent's list is matched by id, not by template. The last id, kDepth + 1, is
    // never added and has just a summary.
    for (std::uint64_t id = 2; id <= kDepth; ++id) {
        const SimpleItemInfo inside = Inside(parent, id, kBag);
        ASSERT_EQ(Add(store, inside, ContainerBytes(id, kBag, {Pack(id + 1, kGun)})), 0) << id;
        parent = inside;
    }
    std::int32_t removed = -1;
    // The tree is built on the normal stack, and the removal alone runs on the small one. Taking
    // out item 2 has to reach all the levels below it.
    RunOnStackOf(64 * 1024, [&] { removed = Remove(store, 2); });
    EXPECT_EQ(removed, 0);
    EXPECT_FALSE(HasSummary(store, 2));
    EXPECT_FALSE(HasSummary(store, kDepth));
    EXPECT_FALSE(HasSummary(store, kDepth + 1));
    EXPECT_TRUE(HasSummary(store, 1));
    std::vector<KQ_ItemIDPack> left;
    std::int32_t result = -1;
    ASSERT_EQ(store.GetContainerList(result, 1, left), 0);
    EXPECT_TRUE(left.empty());
}

TEST(PlayerItemStore, ClearEmptiesEverything) {
    PlayerItemStore store;
    ASSERT_EQ(Add(store, TopLevel(0, 1, kBag), ContainerBytes(1, kBag, {Pack(2, kGun)})), 0);
    store.Clear();
    // A cleared store must answer like a new one for the summaries, records, lists and worn places
    // alike.
    EXPECT_EQ(Snapshot(store, {1, 2}), Snapshot(PlayerItemStore(), {1, 2}));
}

}  // namespace

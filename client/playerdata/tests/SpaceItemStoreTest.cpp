/*
 * Exercises a store that keeps items by id and, beside them, three distance-sorted lists, one per
 * scale id from 0 to 2. Full list updates, single adds and removes, and plain or attack updates go
 * in; the resulting callbacks are logged as strings in gCalls and compared in order. The item map
 * and the lists are separate state, so the tests check both, and some pin cases where the two
 * differ. The order of erasing and announcing also matters, because a callback may read the store
 * while it runs.
 */
#include "client/playerdata/SpaceItemStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Every callback the store made, in order: "kind player item [attack]".
std::vector<std::string> gCalls;

std::string Call(const char* kind, const std::uint32_t* player, std::uint64_t item) {
    return std::string(kind) + " " + std::to_string(*player) + " " + std::to_string(item);
}
void OnAdded(const std::uint32_t* p, const KQ_SpaceCoordItem* i) {
    gCalls.push_back(Call("added", p, i->ItemID));
}
void OnRemoved(const std::uint32_t* p, const std::uint64_t* id) { gCalls.push_back(Call("removed", p, *id)); }
void OnUpdated(const std::uint32_t* p, const KQ_SpaceCoordItem* i) {
    gCalls.push_back(Call("updated", p, i->ItemID));
}
void OnAddedByPlayer(const std::uint32_t* p, const KQ_SpaceCoordItem* i) {
    gCalls.push_back(Call("added-by", p, i->ItemID));
}
void OnRemovedByPlayer(const std::uint32_t* p, const KQ_SpaceCoordItem* i) {
    gCalls.push_back(Call("removed-by", p, i->ItemID));
}
// The three attack callbacks share one signature; the number N in the log tells which of them was
// called.
template <int N>
void OnAttack(const std::uint32_t* p, const KQ_SpaceCoordItem* i, std::uint16_t attack) {
    gCalls.push_back(Call("attack", p, i->ItemID) + " #" + std::to_string(N) + " " + std::to_string(attack));
}

// With the other coordinates left alone, x alone decides an item's distance from kOrigin.
KQ_SpaceCoordItem Item(std::uint64_t id, std::int32_t x, std::int64_t count = 1) {
    KQ_SpaceCoordItem item;
    item.ItemID = id;
    item.Coord.x = x;
    item.ItemCount = count;
    return item;
}

const Vect3DB kOrigin;
// Full list updates have no acting player, so their callbacks pass this id instead.
const std::string kEveryone = std::to_string(SpaceItemStore::kNoActingPlayer);

class SpaceItemStoreTest : public testing::Test {
  protected:
    SpaceItemStoreTest() {
        // The log is global and outlives the fixture, so calls from an earlier test have to be
        // dropped first.
        gCalls.clear();
        store.SpaceItemAddedCallback = OnAdded;
        store.SpaceItemRemovedCallback = OnRemoved;
        store.SpaceItemUpdatedCallback = OnUpdated;
        store.SpaceItemAttackCallback = OnAttack<1>;
        store.SpaceItemAddedByPlayerCallback = OnAddedByPlayer;
        store.SpaceItemRemovedByPlayerCallback = OnRemovedByPlayer;
        store.SpaceItemAttackCallback2 = OnAttack<2>;
        store.SpaceItemAttackCallback3 = OnAttack<3>;
    }

    std::vector<std::uint64_t> Listed(std::uint32_t scaleId) const {
        // Starts with one leftover entry so that the id lists also prove that GetCategoryList
        // replaces the old contents, even when the result is empty.
        std::vector<SpaceListEntry> list{SpaceListEntry()};
        store.GetCategoryList(scaleId, list);
        std::vector<std::uint64_t> ids;
        for (const SpaceListEntry& e : list) ids.push_back(e.itemId);
        return ids;
    }

    bool Has(std::uint64_t id) const {
        // The lookup fills a throwaway item; just the success of the call matters here.
        KQ_SpaceCoordItem item;
        return store.GetSpaceCoordItem(id, item);
    }

    std::int64_t CountOf(std::uint64_t id) const {
        KQ_SpaceCoordItem item;
        // EXPECT_TRUE does not stop the test, so for a missing id the count of a default item is
        // returned after the failure is recorded.
        EXPECT_TRUE(store.GetSpaceCoordItem(id, item)) << id;
        return item.ItemCount;
    }

    SpaceItemStore store;
};

using Ids = std::vector<std::uint64_t>;
using Calls = std::vector<std::string>;

TEST_F(SpaceItemStoreTest, ScaleListUpdateAddsUpdatesAndDropsItemsOfItsClass) {
    store.UpdateScaleList(1, 0, {Item(1, 30), Item(2, -10), Item(3, 20)}, kOrigin);
    // The squared distances are 100, 400 and 900 for x of -10, 20 and 30, so the sign plays no
    // part.
    EXPECT_EQ(Listed(1), (Ids{2, 3, 1}));  // nearest first
    EXPECT_EQ(gCalls,
              (Calls{"added " + kEveryone + " 1", "added " + kEveryone + " 2", "added " + kEveryone + " 3"}));
    // Item 9 sits in another class and must survive the next update of class 1.
    store.UpdateScaleList(2, 0, {Item(9, 0)}, kOrigin);

    gCalls.clear();
    store.UpdateScaleList(1, 0, {Item(3, 5, 7), Item(4, 50)}, kOrigin);
    EXPECT_EQ(Listed(1), (Ids{3, 4}));
    EXPECT_EQ(CountOf(3), 7);  // known items are updated silently
    // New items are announced before the dropped ones. The removals follow the old sorted list 2,
    // 3, 1, hence 2 before 1, and not the order of the ids.
    EXPECT_EQ(gCalls, (Calls{"added " + kEveryone + " 4", "removed " + kEveryone + " 2",
                             "removed " + kEveryone + " 1"}));  // in list order
    EXPECT_FALSE(Has(1));
    EXPECT_FALSE(Has(2));
    EXPECT_EQ(Listed(2), Ids{9});
}

TEST_F(SpaceItemStoreTest, EmptyScaleListRemovesOnlyThatClass) {
    store.UpdateScaleList(0, 0, {Item(1, 1), Item(2, 2)}, kOrigin);
    store.UpdateScaleList(1, 0, {Item(3, 1)}, kOrigin);
    store.UpdateScaleList(2, 0, {Item(4, 1)}, kOrigin);
    gCalls.clear();

    // An empty list is a valid update meaning that the class now has no items; it is not skipped.
    store.UpdateScaleList(0, 0, {}, kOrigin);
    EXPECT_EQ(gCalls, (Calls{"removed " + kEveryone + " 1", "removed " + kEveryone + " 2"}));
    EXPECT_EQ(Listed(0), Ids{});
    EXPECT_EQ(Listed(1), Ids{3});
    EXPECT_EQ(Listed(2), Ids{4});
    EXPECT_TRUE(Has(3));
    EXPECT_TRUE(Has(4));
}

TEST_F(SpaceItemStoreTest, AnItemListedTwiceIsStoredOnceAndListedTwice) {
    store.UpdateScaleList(0, 0, {Item(1, 1, 5), Item(1, 2, 6)}, kOrigin);
    EXPECT_EQ(Listed(0), (Ids{1, 1}));
    // The later duplicate overwrites the stored item, so the count is 6, and as the id is known by
    // then there is no second "added" call.
    EXPECT_EQ(CountOf(1), 6);
    EXPECT_EQ(gCalls, Calls{"added " + kEveryone + " 1"});
}

TEST_F(SpaceItemStoreTest, SingleAddsAndRemovesAnnounceTheActingPlayer) {
    // The first argument picks the callback: 0 gives the plain added or removed notice, 1 the
    // by-player variant. The second is the scale id, and 70 to 73 are the acting players.
    store.AddItem(0, 2, 0, 70, Item(1, 10), kOrigin);
    store.AddItem(1, 2, 0, 71, Item(2, 5), kOrigin);
    EXPECT_EQ(Listed(2), (Ids{2, 1}));
    store.RemoveItem(1, 2, 0, 72, Item(2, 5));
    store.RemoveItem(0, 2, 0, 73, Item(1, 10));
    EXPECT_EQ(gCalls, (Calls{"added 70 1", "added-by 71 2", "removed-by 72 2", "removed 73 1"}));
    EXPECT_EQ(Listed(2), Ids{});
    EXPECT_FALSE(Has(1));
}

TEST_F(SpaceItemStoreTest, RemovalTakesOnlyTheFirstEntryAndOnlyFromTheNamedList) {
    // Adding a known item again puts a second entry into the list while the map still holds one
    // item.
    store.AddItem(0, 1, 0, 70, Item(1, 10), kOrigin);
    store.AddItem(0, 1, 0, 70, Item(1, 10), kOrigin);
    EXPECT_EQ(Listed(1), (Ids{1, 1}));
    gCalls.clear();

    store.RemoveItem(0, 0, 0, 70, Item(1, 10));  // not in scale list 0: nothing happens
    EXPECT_TRUE(Has(1));
    EXPECT_EQ(gCalls, Calls{});

    // One of the two list entries goes, but the stored item is erased at once. A listed id
    // therefore does not guarantee that GetSpaceCoordItem finds it.
    store.RemoveItem(0, 1, 0, 70, Item(1, 10));
    EXPECT_EQ(Listed(1), Ids{1});
    EXPECT_FALSE(Has(1));
}

// The store the notices below look into.
const SpaceItemStore* gStore = nullptr;

// Looks the item up at the moment of the callback, so the log records whether the store still held
// it then.
std::string Seen(const char* kind, std::uint64_t id) {
    KQ_SpaceCoordItem item;
    return std::string(kind) + " " + std::to_string(id) +
           (gStore->GetSpaceCoordItem(id, item) ? " stored" : " gone");
}

// A scale-list update announces an item while it is still readable and erases
// it afterwards; a single removal erases it first.
TEST_F(SpaceItemStoreTest, RemovalNoticesSeeTheItemAsTheStepsLeaveIt) {
    // The lambdas capture nothing, so they reach the store through this pointer.
    gStore = &store;
    store.SpaceItemAddedCallback = [](const std::uint32_t*, const KQ_SpaceCoordItem* i) {
        gCalls.push_back(Seen("added", i->ItemID));
    };
    store.SpaceItemRemovedCallback = [](const std::uint32_t*, const std::uint64_t* id) {
        gCalls.push_back(Seen("removed", *id));
    };
    store.SpaceItemRemovedByPlayerCallback = [](const std::uint32_t*, const KQ_SpaceCoordItem* i) {
        gCalls.push_back(Seen("removed-by", i->ItemID));
    };
    store.UpdateScaleList(0, 0, {Item(1, 1)}, kOrigin);
    store.AddItem(0, 1, 0, 70, Item(2, 1), kOrigin);
    store.AddItem(0, 2, 0, 70, Item(3, 1), kOrigin);
    store.UpdateScaleList(0, 0, {}, kOrigin);
    store.RemoveItem(0, 1, 0, 70, Item(2, 1));
    store.RemoveItem(1, 2, 0, 70, Item(3, 1));
    // Item 1 is dropped by a list update and can still be read during its notice; items 2 and 3
    // are removed singly and are already gone, with either removal callback.
    EXPECT_EQ(gCalls, (Calls{"added 1 stored", "added 2 stored", "added 3 stored", "removed 1 stored",
                             "removed 2 gone", "removed-by 3 gone"}));
    // The fixture's store ends with this test, so the pointer must not outlive it.
    gStore = nullptr;
}

TEST_F(SpaceItemStoreTest, UpdatesReachOnlyKnownItems) {
    store.AddItem(0, 0, 0, 70, Item(1, 10), kOrigin);
    gCalls.clear();
    using Notice = SpaceItemStore::AttackNotice;
    struct Case {
        Notice notice;  // 0: a plain update
        std::int64_t count;
        std::string call;
    };
    // The count differs in each case, so a stored count left over from the case before would be
    // noticed. 44 is the attack value handed through to the callback.
    const Case cases[] = {{Notice(0), 2, "updated 5 1"},
                          {SpaceItemStore::kAttackNotice1, 3, "attack 5 1 #1 44"},
                          {SpaceItemStore::kAttackNotice2, 4, "attack 5 1 #2 44"},
                          {SpaceItemStore::kAttackNotice3, 5, "attack 5 1 #3 44"}};
    for (const Case& c : cases) {
        gCalls.clear();
        if (c.notice == 0) {
            store.UpdateItem(5, Item(1, 10, c.count));
            // Item 8 was never added. It must cause neither a call nor a new entry, which is why
            // one call per case is expected.
            store.UpdateItem(5, Item(8, 10, c.count));
        } else {
            store.UpdateItemWithAttack(c.notice, 5, Item(1, 10, c.count), 44);
            store.UpdateItemWithAttack(c.notice, 5, Item(8, 10, c.count), 44);
        }
        EXPECT_EQ(gCalls, Calls{c.call}) << c.call;
        EXPECT_EQ(CountOf(1), c.count) << c.call;
        EXPECT_FALSE(Has(8)) << c.call;
    }
    // Updates change the stored item but leave the list membership as it was.
    EXPECT_EQ(Listed(0), Ids{1});
}

TEST_F(SpaceItemStoreTest, ScaleIdAboveTwoChangesNothing) {
    store.UpdateScaleList(3, 0, {Item(1, 1)}, kOrigin);
    store.AddItem(0, 255, 0, 70, Item(2, 1), kOrigin);
    EXPECT_FALSE(Has(1));
    EXPECT_FALSE(Has(2));
    store.AddItem(0, 0, 0, 70, Item(3, 1), kOrigin);
    // Item 3 is in list 0; naming scale id 3 must not remove it from there or from the map.
    store.RemoveItem(0, 3, 0, 70, Item(3, 1));
    EXPECT_TRUE(Has(3));
    EXPECT_EQ(gCalls, Calls{"added 70 3"});
    // Asking for a list that does not exist still empties the caller's vector.
    EXPECT_EQ(Listed(3), Ids{});
}

TEST_F(SpaceItemStoreTest, DistanceDifferencesWrapInThirtyTwoBits) {
    Vect3DB own;
    own.x = INT_MAX;
    KQ_SpaceCoordItem far = Item(1, INT_MIN);  // INT_MAX - INT_MIN wraps to -1
    far.Coord.y = 3;
    store.AddItem(0, 0, 0, 70, far, own);
    std::vector<SpaceListEntry> list;
    store.GetCategoryList(0, list);
    ASSERT_EQ(list.size(), 1u);
    // The wrapped x difference of -1 adds 1 and the y difference of 3 adds 9. Widening before the
    // subtraction would give a huge distance instead and change the sort order.
    EXPECT_EQ(list[0].squaredDistance, 1.0 + 9.0);
}

TEST_F(SpaceItemStoreTest, StoringAKnownItemKeepsItsWords) {
    // StoreItem returns whether the id was already known, so the first call is false and the
    // second true.
    EXPECT_FALSE(store.StoreItem(1, Item(1, 0, 1), 6, 2));
    EXPECT_TRUE(store.StoreItem(1, Item(1, 0, 9), 7, 0));
    SpaceItemEntry entry;
    ASSERT_TRUE(store.GetSpaceCoordItemEx(1, entry));
    EXPECT_EQ(entry.item.ItemCount, 9);
    // The second call passed 7 and 0, but a known item takes over just the new item data and keeps
    // word 6 and scale id 2.
    EXPECT_EQ(entry.word, 6);
    EXPECT_EQ(entry.scaleId, 2);
    EXPECT_TRUE(store.EraseItem(1));
    EXPECT_FALSE(store.EraseItem(1));
    EXPECT_FALSE(store.GetSpaceCoordItemEx(1, entry));
}

TEST_F(SpaceItemStoreTest, ClearAnnouncesNothing) {
    store.UpdateScaleList(0, 0, {Item(1, 1)}, kOrigin);
    gCalls.clear();
    // Clear empties both the map and the lists without sending a removal notice for item 1.
    store.Clear();
    EXPECT_EQ(gCalls, Calls{});
    EXPECT_FALSE(Has(1));
    EXPECT_EQ(Listed(0), Ids{});
}

// Uses no fixture, so no callback is assigned. Adding, attacking and removing must then still work
// with the defaults the store starts with.
TEST(SpaceItemStore, DefaultCallbacksDoNothing) {
    SpaceItemStore store;
    store.UpdateScaleList(0, 0, {Item(1, 1)}, kOrigin);
    store.UpdateItemWithAttack(SpaceItemStore::kAttackNotice2, 5, Item(1, 1), 3);
    store.UpdateScaleList(0, 0, {}, kOrigin);
    SpaceItemEntry entry;
    EXPECT_FALSE(store.GetSpaceCoordItemEx(1, entry));
}

}  // namespace

/*
 * Checks the limits on what a player can store and carry. The first tests are pure arithmetic:
 * whether a count fits into a storage room, and how much a skill lets one carry. The two fixtures
 * then put weights into the shared client session and read them back through the overweight check
 * and the character counter. Because session and message log outlive a single test, the fixtures
 * reset what they changed when they end.
 */
#include "client/gamewindow/CapacityChecks.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/PlainItemTemplates.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/session/ClientSession.h"
#include "tests/support/GameWindows.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// Pieces that do not stack: each one takes an entry of its own, so only the free entries count.
StorageRoom Pieces(std::size_t entries, std::size_t limit) {
    StorageRoom room;
    room.entries = entries;
    room.entryLimit = limit;
    return room;
}

// A stackable item is measured against the stack limit. It needs a free entry only while nothing
// of it is held, because a held stack already has its entry.
StorageRoom Stack(std::size_t entries, std::size_t limit, std::uint64_t held, std::uint64_t stackLimit) {
    StorageRoom room = Pieces(entries, limit);
    room.countable = true;
    room.held = held;
    room.stackLimit = stackLimit;
    return room;
}

// The trade container's money: 5 other entries beside it do not count.
StorageRoom TradeMoney(std::uint64_t held) {
    StorageRoom room = Stack(5, 5, held, kContainerMoneyLimit);
    room.ignoresEntries = true;
    return room;
}

// Pieces: 6 of 7 entries leave room for one, not two. Stacks: 90 held of 99 take 9 more, not 10.
// With all 7 entries taken a new stack is refused, but one that already holds 1 may grow. Near
// 2^64 a plain sum would wrap: (2^64 - 6) + 100 comes out as 94 and would seem to fit. The room
// left has to be compared instead, and a held count above the limit must be refused before
// subtracting, as that difference would wrap too.
TEST(CapacityChecks, RoomIsTheLimitLessWhatIsHeldAndNeverWraps) {
    struct Case {
        const char* what;
        StorageRoom room;
        std::uint64_t count;
        bool fits;
    } cases[] = {
        {"bank: the first entry of the other weight class after 30 of one", Pieces(0, 30), 1, true},
        {"bank: a 31st entry of the same class", Pieces(30, 30), 1, false},
        {"hangar: the 7th piece", Pieces(6, 7), 1, true},
        {"hangar: two pieces into one free entry", Pieces(6, 7), 2, false},
        {"trade container: money up to the limit beside 5 entries", TradeMoney(0), 999'999'999, true},
        {"trade container: money one past the limit", TradeMoney(0), 1'000'000'000, false},
        {"trade container: money added to money held", TradeMoney(500), 999'999'499, true},
        {"trade container: money added past the limit", TradeMoney(500), 999'999'500, false},
        {"trade container: a sixth entry", Pieces(5, 5), 1, false},
        {"stack exactly at its limit", Stack(3, 7, 90, 99), 9, true},
        {"stack one past its limit", Stack(3, 7, 90, 99), 10, false},
        {"new stack with every entry taken", Stack(7, 7, 0, 99), 1, false},
        {"held stack with every entry taken", Stack(7, 7, 1, 99), 1, true},
        {"held count near 2^64 and a large add", Stack(1, 7, kMax - 5, kMax), 100, false},
        {"held above the stack limit", Stack(1, 7, kMax - 5, 99), 1, false},
        {"count near 2^64 into an empty storage", Pieces(0, 30), kMax, false},
    };
    for (const Case& c : cases) EXPECT_EQ(FitsInRoom(c.room, c.count), c.fits) << c.what;
}

// The capacity rises evenly from 7000 at skill 0 to 200000 at 700 and is held at those ends
// outside that range. Skill 1 adds 193000 * 1 / 700 = 275, cut down. Multiplying has to come
// before dividing: at 350 it gives 96500 and so 103500, while 275 * 350 would give only 96250.
TEST(CapacityChecks, CarryCapacityRisesWithTheSkillBetween7000And200000) {
    struct Case {
        std::int64_t skill;
        std::int64_t capacity;
    } cases[] = {{0, 7000}, {700, 200000}, {800, 200000}, {-50, 7000}, {1, 7275}, {350, 103500}};
    for (const Case& c : cases) EXPECT_EQ(CarryCapacityForSkill(c.skill), c.capacity) << c.skill;
}

}  // namespace

namespace {

// A machine that may carry 100 units, the weight counted in thousandths.
class OverweightTest : public gamewindowtest::GameWindowTest {
  protected:
    OverweightTest() {
        objects.SetMachineCapacity(100);
        // The game state only borrows the fixture's manager.
        GetGameState()->objectDataManager = &objects;
        testsupport::AddGameWindow(std::make_unique<GameWindow>(247));
        GetMessageLog().Clear();
    }
    ~OverweightTest() override {
        // The destructor body runs before the members are destroyed, so the pointer is gone from
        // the game state before the manager it points to.
        GetGameState()->objectDataManager = nullptr;
        GetClientSession()->otherItemWeight = 0;
        GetMessageLog().Clear();
    }
    ObjectDataManager objects;
};

}  // namespace

// The weight is cut to whole units before it is compared with 100: 100999 counts as 100 and is
// still allowed, 101000 counts as 101 and is over. The result does not depend on posting; with
// post 0 the load is over but the log stays empty.
TEST_F(OverweightTest, OnlyALoadAboveTheLimitIsOverAndOnlyAPostedCheckWritesTheLine) {
    struct Case {
        const char* what;
        std::int64_t weight;
        std::int32_t post;
        bool over;
        std::size_t lines;
    };
    const Case cases[] = {
        {"below the limit", 99'999, 1, false, 0},
        {"at the limit", 100'999, 1, false, 0},
        {"one unit over", 101'000, 1, true, 1},
        {"over without posting", 250'000, 0, true, 0},
    };
    for (const Case& c : cases) {
        GetMessageLog().Clear();
        GetClientSession()->otherItemWeight = c.weight;
        EXPECT_EQ(CheckOverweight(c.post), c.over) << c.what;
        // The size must hold before the last entry is read, since back() on an empty log is
        // undefined.
        ASSERT_EQ(GetMessageLog().Entries().size(), c.lines) << c.what;
        if (c.lines) {
            EXPECT_EQ(GetMessageLog().Entries().back().text, u"重量オーバーです") << c.what;
        }
    }
}

namespace {

// The backpack (place 0, id 1000) holding a stack of three tools of 250 g, a light item weighed in grams,
// and a plate of 2000 kg, weighed in thousandths of its unit; the other fixed containers are 1000 + place.
class CharacterCounterTest : public gamewindowtest::GameWindowTest {
  protected:
    static constexpr std::uint64_t kBackpack = 1000, kTools = 2001, kPlate = 2002;
    static constexpr std::uint32_t kBag = 110001, kTool = 530001, kPlateTemplate = 530002;

    CharacterCounterTest() {
        ClientSession& session = *GetClientSession();
        KQ_Player player;
        // Each place gets its own container id, so only place 0 is the backpack with id 1000.
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = kBackpack + place;
        session.SetPlayerRecord(player);
        // The index in the list matches the end of the template id: goods[1] is the tool 530001
        // and goods[2] the plate 530002, while goods[0] stays at its defaults.
        std::vector<ItemTemplate> goods(3);
        goods[1].countable = true;
        goods[1].lightItem = true;
        goods[1].weight = 250;
        goods[2].weight = 2'000'000;
        EXPECT_TRUE(LoadKindRows(session.Registry(), goods, 53));
        EXPECT_TRUE(LoadKindRows(session.Registry(), std::vector<ContainerTemplate>(2), 11));
        // The bag record names its contents by item id and template, and the two items are then
        // stored as records of their own under the same ids.
        Store(kBackpack, testsupport::BagBytes(kBackpack, kBag, {{kTools, kTool}, {kPlate, kPlateTemplate}}));
        Store(kTools, testsupport::ItemBytes(kTools, kTool, 3));
        Store(kPlate, testsupport::ItemBytes(kPlate, kPlateTemplate, 1));
    }
    ~CharacterCounterTest() override {
        // The carried weights are session totals, so they go back to 0 for the next test.
        GetClientSession()->lightItemWeight = 0;
        GetClientSession()->otherItemWeight = 0;
    }
    // ASSERT_TRUE may only stand in a function that returns void, which is why the constructor
    // calls this helper instead of asserting itself.
    static void Store(std::uint64_t id, const serialbuffer& bytes) {
        ASSERT_TRUE(testsupport::StoreItemRecord(GetClientSession()->ItemStore(), id, bytes)) << id;
    }
};

// Storing the records alone adds no weight; AddCarriedWeight does. The tools count as 3 * 250 =
// 750 g for the character, the plate as 2000000 / 1000 = 2000 for the machine. Removing the tools
// brings the character back to exactly 0.
TEST_F(CharacterCounterTest, TheCharacterCarriesTheGramsOfItsLightItemsAndTheMachineTheRest) {
    EXPECT_EQ(GetCharacterCounter(), 0);
    ASSERT_TRUE(GetClientSession()->AddCarriedWeight(kTools));
    ASSERT_TRUE(GetClientSession()->AddCarriedWeight(kPlate));
    EXPECT_EQ(GetCharacterCounter(), 750) << "three tools of 250 g, in grams";
    EXPECT_EQ(GetCurrentLoad(), 2000) << "the plate is the machine's, in kilograms";
    ASSERT_TRUE(GetClientSession()->RemoveCarriedWeight(kTools));
    EXPECT_EQ(GetCharacterCounter(), 0);
}

}  // namespace

/*
 * Exercises a player object by itself, without tasks or frames: status bits and their history,
 * masked flags, the settled form, the two layers of action slots and the ordering of list entries.
 * Action-slot routines take no arguments, so they report through file-level variables. A test must
 * set the counter to zero before each run it measures, and point the shared player pointer at its
 * own object before a routine uses it.
 */
#include "client/player/PlayerObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "client/player/ControlSets.h"

namespace {

TEST(PlayerObject, StatusBitsAreRecordedWithTheirNamesInATenLineHistory) {
    PlayerObject player;
    player.installedForm = -1;
    PlayerObject::AddStatus(&player, 1, PlayerObject::kRideOk);
    EXPECT_EQ(player.status, PlayerObject::kRideOk);
    // The suffix after the name comes from the second argument, 1, which marks the change as
    // internal; the lines recorded with 0 below end with the bare name.
    EXPECT_EQ(player.statusHistory[0],
              u"------------sec [-00001][(Server)000000]KQP_STATUS_RIDE_OK（内部処理）");
    // 0x3 has two bits set and matches no named status. The line is still written, with a question
    // mark for the name, but status keeps its old value.
    PlayerObject::AddStatus(&player, 0, 0x3);
    EXPECT_EQ(player.status, PlayerObject::kRideOk) << "an unnamed value sets nothing";
    EXPECT_TRUE(player.statusHistory[1].ends_with(u"?"));
    PlayerObject::AddStatus(&player, 0, PlayerObject::kDeath);
    EXPECT_TRUE(player.statusHistory[2].ends_with(u"PKQ_STATUS_DEATH"));
    // Three lines are already there, so eight more make eleven. The history is a ring of ten: the
    // eleventh goes to index 0, the next index becomes 1 and the count stays at 10.
    for (int i = 0; i < 8; ++i) PlayerObject::AddStatus(&player, 0, PlayerObject::kEquipChange);
    EXPECT_EQ(player.statusHistoryCount, 10);
    EXPECT_EQ(player.statusHistoryNext, 1) << "the eleventh line overwrote the first";
    EXPECT_TRUE(player.statusHistory[0].ends_with(u"KQP_STATUS_EQUIP_CHANGE"));
    // The first argument is the mask of the field and the second its new bits. TestFlags returns
    // the field in place, not shifted down.
    EXPECT_EQ(player.SetFlags(0xFF0000, 0x20000), 0xFF0000u);
    EXPECT_EQ(player.TestFlags(0xFF0000), 0x20000u);
}

TEST(PlayerObject, TheMakersGiveAFreshObjectAndAnEmptyListEntry) {
    const std::unique_ptr<PlayerObject> player = NewPlayerObject();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playerId, -1);
    const std::unique_ptr<PlayerLink> link = AllocSmallRecord();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->tcb, nullptr);
}

TEST(PlayerObject, EveryPlayerMadeStartsOnACacheLine) {
    constexpr std::uintptr_t kCacheLine = 64;
    // More players than the first block of player objects holds, made both ways the client makes them.
    std::vector<std::unique_ptr<PlayerObject>> players;
    // The players all stay alive in the vector, so the allocator cannot pass by handing out one
    // well-aligned address again and again.
    for (int i = 0; i < 100; ++i)
        players.push_back(i % 2 == 0 ? NewPlayerObject() : std::make_unique<PlayerObject>());
    for (const std::unique_ptr<PlayerObject>& player : players)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(player.get()) % kCacheLine, 0u);
}

}  // namespace

namespace {

// Shared by all tests in this file and never reset on its own.
int calls = 0;
void Count() { ++calls; }
PlayerObject* emptied = nullptr;
// An action-slot routine that empties the layer's last slot.
void CountAndEmptyTheLastSlot() {
    ++calls;
    // Changes the slots while CallActionSlots is still walking them, so the walk has to look at
    // each slot when it gets there and not at a copy made beforehand.
    emptied->SetActionSlot(PlayerObject::kMachineLayer, 2, nullptr, 0);
}

TEST(PlayerObject, TheSettledFormIsTheInstalledOneOnlyWhileTheServerAsksForIt) {
    PlayerObject player;
    player.installedForm = PlayerObject::kHumanForm;
    player.requestedForm = 410001;
    EXPECT_EQ(player.GetSettledForm(), 0) << "also from the human form";
    player.requestedForm = PlayerObject::kHumanForm;
    EXPECT_EQ(player.GetSettledForm(), PlayerObject::kHumanForm);
    EXPECT_TRUE(player.IsInHumanForm()) << "nothing cached counts as on foot";
    EXPECT_FALSE(player.IsInMachine());

    // The 64-bit value is split in two: the low half, 7, goes to statusValue and the high half, 5,
    // to statusValueHigh.
    PlayerObject::AddStatusWithValue64(&player, 0, PlayerObject::kGesture, 0x0000000500000007ull);
    EXPECT_EQ(player.statusValue, 7);
    EXPECT_EQ(player.statusValueHigh, 5);
    // Only the direction of the vector counts: (0, 0, -2) is brought to length 1 and then scaled
    // by 9.8, which gives -9.8 and not -19.6.
    player.SetAcceleration({0.0f, 0.0f, -2.0f}, 9.8f);
    EXPECT_EQ(player.GetAcceleration(), (tagQN_3DVECTOR{0.0f, 0.0f, -9.8f}));
}

TEST(PlayerObject, EmptySlotsAreSkippedAndClearedActionSlotsComeBackToTheirRestingState) {
    PlayerObject player;
    // No control routine has been set, so this call must simply return.
    player.CallControlRoutine(PlayerObject::kMachineLayer, 3);
    player.SetActionSlot(PlayerObject::kMachineLayer, 0, Count, 10);
    // Slot 1 stays empty between two filled ones: the walk must pass over the gap and not stop
    // there.
    player.SetActionSlot(PlayerObject::kMachineLayer, 2, Count, 99);
    calls = 0;
    player.CallActionSlots(PlayerObject::kMachineLayer);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(player.GetActionSlotValue(PlayerObject::kMachineLayer, 2), 99);

    // Slots emptied or given the empty routine are not called; a routine that empties a later slot runs
    // first, and the emptied slot does not run after it.
    player.SetActionSlot(PlayerObject::kMachineLayer, 0, nullptr, 0);
    player.SetActionSlot(PlayerObject::kMachineLayer, 1, DoNothing, 0);
    calls = 0;
    player.CallActionSlots(PlayerObject::kMachineLayer);
    EXPECT_EQ(calls, 1) << "only the last slot is left";
    emptied = &player;
    player.SetActionSlot(PlayerObject::kMachineLayer, 0, CountAndEmptyTheLastSlot, 0);
    calls = 0;
    player.CallActionSlots(PlayerObject::kMachineLayer);
    EXPECT_EQ(calls, 1) << "the last slot was emptied before its turn";
    player.SetActionSlot(PlayerObject::kHumanLayer, 0, Count, 0);
    calls = 0;
    player.CallActionSlots(PlayerObject::kMachineLayer);
    EXPECT_EQ(calls, 1) << "each layer has its own slots";

    player.ClearActionSlots();
    calls = 0;
    player.CallActionSlots(PlayerObject::kMachineLayer);
    player.CallActionSlots(PlayerObject::kHumanLayer);
    EXPECT_EQ(calls, 0);
    const PlayerActionSlot& slot = player.GetActionSlot(PlayerObject::kMachineLayer, 0);
    // The resting state is -1, not 0, so clearing is more than filling the slot with zeros.
    EXPECT_EQ(slot.state, -1);
    EXPECT_EQ(slot.routine, nullptr);
    EXPECT_EQ(slot.value, 0);
}

TEST(PlayerLink, TheListSortsNearestFirstAndEqualDistancesAreNeitherFartherNorNearer) {
    // The last value is the distance the comparisons use. Two entries at 4.0 must give false both
    // ways, because a sort needs a strict ordering and may misbehave if equal entries each claim
    // to come first.
    const PlayerLink near{1, nullptr, 4.0f}, far{2, nullptr, 9.0f}, same{3, nullptr, 4.0f};
    EXPECT_TRUE(far.IsFartherThan(near));
    EXPECT_TRUE(near.IsNearerThan(far));
    EXPECT_FALSE(near.IsFartherThan(same));
    EXPECT_FALSE(near.IsNearerThan(same));
}

}  // namespace

#include "client/player/StatusDispatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "client/player/PlayerObject.h"

namespace {

// The rows write what they handled; the row of bit 0x4 ends the dispatch.
std::string handled;
template <char kName, bool kEnds>
bool Note(PlayerObject&) {
    handled += kName;
    return kEnds;
}
void Before(PlayerObject&) { handled += '>'; }

constexpr StatusRow kSequence[] = {
    {0x400, Note<'r', false>}, {0x800, Note<'o', false>}, {0x4, Note<'c', true>}};
constexpr StatusRow kFrameEvents[] = {{0x1000000, Note<'a', false>}, {0x40000000, Note<'g', false>}};
constexpr StatusDispatchTable kTable{kSequence, Before, true, kFrameEvents};

TEST(StatusDispatchTest, TheFirstPendingRowOfEachTableIsHandledAndUnlistedBitsAreCleared) {
    struct Case {
        std::uint32_t status, sequenceMask;
        const char* handled;
        std::uint32_t statusAfter;
    };
    const Case cases[] = {
        // Only the first pending row, in table order, and the first frame event.
        {0x800 | 0x400 | 0x40000000, 0, ">rg", 0x800 | 0x400 | 0x40000000},
        // A sequence event without a row clears bits 1-19; bits 20-23 go as well.
        {0x2 | 0x800 | 0x700000, 0, ">o", 0x2 | 0x800},
        {0x8 | 0x200, 0, ">", 0},
        // A frame event without a row clears bits 24-31.
        {0x2000000 | 0x4000000, 0, "", 0},
        // An ending row leaves the frame events for the next frame.
        {0x4 | 0x1000000, 0, ">c", 0x4 | 0x1000000},
        // While waiting only the mask's bits pass, and no frame event is handled.
        {0x400 | 0x800 | 0x40000000, 0x801, ">o", 0x400 | 0x800 | 0x40000000},
        {0x400 | 0x40000000, 0x801, "", 0x400 | 0x40000000},
    };
    for (const Case& c : cases) {
        PlayerObject player;
        player.status = c.status;
        player.sequenceMask = c.sequenceMask;
        handled.clear();
        DispatchStatus(player, kTable);
        EXPECT_EQ(handled, c.handled) << std::hex << c.status;
        EXPECT_EQ(player.status, c.statusAfter) << std::hex << c.status;
    }
}

int SkipRows(PlayerObject*) {
    handled += 'h';
    return 1;
}
int KeepRows(PlayerObject*) { return 0; }
void Close(PlayerObject&) { handled += '.'; }

TEST(StatusDispatchTest, AHookMaySkipTheSequenceRowsAndTheClosingStepRunsWhileNoSequenceRuns) {
    constexpr StatusDispatchTable kSkipping{kSequence, Before, true, kFrameEvents, SkipRows, Close};
    constexpr StatusDispatchTable kKeeping{kSequence, Before, true, kFrameEvents, KeepRows, Close};
    struct Case {
        const StatusDispatchTable* table;
        std::uint32_t status, sequenceMask;
        const char* handled;
        std::uint32_t statusAfter;
    };
    const Case cases[] = {
        // Skipped rows leave their bits pending; the frame events and the closing step still run.
        {&kSkipping, 0x800 | 0x1000000 | 0x100000, 0, ">ha.", 0x800 | 0x1000000},
        {&kKeeping, 0x800 | 0x1000000, 0, ">oa.", 0x800 | 0x1000000},
        {&kKeeping, 0, 0, ".", 0},
        // A row that ends the dispatch, or a running sequence, leaves the closing step out.
        {&kKeeping, 0x4, 0, ">c", 0x4},
        {&kKeeping, 0x400, 0x401, ">r", 0x400},
    };
    for (const Case& c : cases) {
        PlayerObject player;
        player.status = c.status;
        player.sequenceMask = c.sequenceMask;
        handled.clear();
        DispatchStatus(player, *c.table);
        EXPECT_EQ(handled, c.handled) << std::hex << c.status;
        EXPECT_EQ(player.status, c.statusAfter) << std::hex << c.status;
    }
}

TEST(StatusDispatchTest, WaitsStartAndEndOnTheLowBitsOfTheMask) {
    PlayerObject player;
    player.sequenceMask = 0xABC0800E;
    StartWaitSequence(player);
    EXPECT_EQ(player.sequenceMask, 0xABC00001u);
    player.sequenceMask |= 0x805;
    EndWaitSequence(player);
    EXPECT_EQ(player.sequenceMask, 0xABC00000u);
    player.status = 0xFFFFFFFF;
    ClearSequenceEvents(player);
    EXPECT_EQ(player.status, 0xFFF00001u);
}

}  // namespace

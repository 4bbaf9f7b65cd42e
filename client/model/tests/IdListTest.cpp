/*
 * Checks that an IdList gives an id the same index every time and that the game state hands out
 * one shared list. Destroying the state at the end keeps id 42 from reaching later tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/core/GameState.h"
#include "client/model/IdList.h"

namespace {

TEST(IdListTest, FindOrAddAnswersTheIndexAndAppendsOnlyNewIds) {
    IdList list;
    struct Step {
        std::uint64_t id;
        std::uint32_t index;
    };
    // The first id needs more than 32 bits, and 0 is an ordinary id.
    const Step steps[] = {{0x100000005ull, 0}, {7, 1}, {0x100000005ull, 0}, {0, 2}, {7, 1}, {~0ull, 3}};
    for (const Step& s : steps) EXPECT_EQ(list.FindOrAdd(s.id), s.index) << s.id;
    EXPECT_EQ(list.Ids(), (std::vector<std::uint64_t>{0x100000005ull, 7, 0, ~0ull}));
}

TEST(IdListTest, TheGameStateKeepsOneObjectIdList) {
    GameState& state = *GetGameState();
    GetObjectIdList(state).FindOrAdd(42);
    EXPECT_EQ(GetObjectIdList(state).FindOrAdd(42), 0u);
    EXPECT_EQ(GetObjectIdList(state).Ids().size(), 1u);
    DestroyGameState();
}

}  // namespace

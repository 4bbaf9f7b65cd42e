/*
 * Checks the game state's starting values, area kinds, flags and parts, and with them the game
 * clocks and the pair of screen tasks. Some tables run against one object, so a row can build on
 * what the row before left. Tests that use the singleton end with DestroyGameState, or a later
 * GetGameState would hand out the same object. The order of destruction is read from a list kept
 * outside the parts, and time moves by a manual clock.
 */
#include "client/core/GameState.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/app/tests/FakeShellDevices.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"

namespace {

constexpr uint64_t kHourMs = 3'600'000;

TEST(GameState, StartsWithNoSceneResultSessionOrArea) {
    GameState state;
    EXPECT_EQ(GetLeadingInt(&state), 0);
    EXPECT_EQ(GetSecondMember(&state), 0);
    EXPECT_EQ(state.GameSessionPhase, 0);
    EXPECT_EQ(state.GetAreaNumber(), GameState::kNoArea);
    EXPECT_EQ(state.flags, 0u);
    EXPECT_EQ(state.GetOwnPlayer(), nullptr);
    for (tagQN_TASK* task : state.tasks) EXPECT_EQ(task, nullptr);
    // The free functions and the named fields reach the same values: the leading int is
    // sceneNumber and the second word is sceneResult.
    SetLeadingInt(&state, 9999);
    SetSecondWord(&state, 9);
    EXPECT_EQ(state.sceneNumber, 9999);
    EXPECT_EQ(state.sceneResult, 9);
}

TEST(GameState, AreaKinds) {
    struct Case {
        uint32_t area;
        bool ground;
        bool space;
    };
    // The rows sit on the borders: ground ends at 41, space runs from 42 to 50. For 51 and
    // 0xFFFFFFFF both answers are false, so one kind is not simply the opposite of the other.
    const Case cases[] = {
        {0xFFFFFFFF, false, false}, {0, true, false},  {41, true, false},
        {42, false, true},          {50, false, true}, {51, false, false},
    };
    GameState state;
    for (const auto& c : cases) {
        state.areaNumber = c.area;
        EXPECT_EQ(state.IsGroundArea(), c.ground) << c.area;
        EXPECT_EQ(state.IsSpaceArea(), c.space) << c.area;
    }
}

TEST(GameState, OnlyOneSetsFlags) {
    struct Case {
        uint32_t mask;
        int32_t on;
        uint32_t after;
    };
    // The flags carry over from row to row: 0x5, then clearing 0x1 leaves 0x4, setting 0x6 gives
    // 0x6, clearing 0x2 gives 0x4 and clearing 0x4 gives 0. The values 2, 0 and -1 clear the mask;
    // 1 sets it.
    const Case cases[] = {{0x5, 1, 0x5}, {0x1, 2, 0x4}, {0x6, 1, 0x6}, {0x2, 0, 0x4}, {0x4, -1, 0x0}};
    GameState state;
    for (const auto& c : cases) {
        state.SetFlags(c.mask, c.on);
        EXPECT_EQ(state.flags, c.after) << c.mask << " " << c.on;
    }
    // A mask passes when its bits are all set: 0x3 fails against 0x6 because bit 0 is missing.
    state.flags = 0x6;
    EXPECT_TRUE(state.TestFlags(0x6));
    EXPECT_TRUE(state.TestFlags(0x2));
    EXPECT_FALSE(state.TestFlags(0x3));
}

TEST(GameState, SingletonIsBuiltOnceAndRebuiltAfterDestruction) {
    GameState* first = GetGameState();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetGameState(), first);
    // Marks the first object. The second may lie at the same address, so comparing the pointers
    // would prove nothing.
    first->sceneNumber = 2;
    DestroyGameState();
    GameState* second = GetGameState();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->sceneNumber, 0);
    DestroyGameState();
}

// Kept outside the parts because it is read after they are gone. It outlives a test too, so a test
// clears it first.
std::vector<int>& DestroyedParts() {
    static std::vector<int> order;
    return order;
}

template <int N>
struct NumberedPart {
    int value = N;
    ~NumberedPart() { DestroyedParts().push_back(N); }
};

// Makes part 3 while it is made itself.
struct MakingPart {
    // Runs inside the Part call that is making this object, so Part has to allow being entered
    // again. Part 3 is complete before this one is, and therefore goes after it.
    MakingPart() { GetGameState()->Part<NumberedPart<3>>(); }
    ~MakingPart() { DestroyedParts().push_back(4); }
};

TEST(GameState, PartsAreMadeOnFirstUseOncePerTypeAndGoInTheReverseOrderOfMaking) {
    DestroyedParts().clear();
    {
        GameState state;
        NumberedPart<1>& first = state.Part<NumberedPart<1>>();
        EXPECT_EQ(first.value, 1);
        // The changed value tells the same part from a fresh one, which would hold 1 again.
        first.value = 10;
        EXPECT_EQ(&state.Part<NumberedPart<1>>(), &first) << "one of each type";
        EXPECT_EQ(state.Part<NumberedPart<2>>().value, 2);
        EXPECT_EQ(state.Part<NumberedPart<1>>().value, 10);
        EXPECT_TRUE(DestroyedParts().empty());
    }
    EXPECT_EQ(DestroyedParts(), (std::vector<int>{2, 1}));

    DestroyedParts().clear();
    GetGameState()->Part<MakingPart>();
    DestroyGameState();
    EXPECT_EQ(DestroyedParts(), (std::vector<int>{4, 3})) << "the part made inside outlives its maker";
    EXPECT_EQ(GetGameState()->Part<NumberedPart<3>>().value, 3) << "a new game state makes its own";
    DestroyGameState();
}

// Made first, so it goes last: by then part 5 is gone, and what it finds of it is nothing.
struct LateLookingPart {
    GameState* state = nullptr;
    // Runs while the game state is being destroyed, and records 50 when the lookup finds nothing
    // or 55 when it finds a part.
    ~LateLookingPart() { DestroyedParts().push_back(state->FindPart<NumberedPart<5>>() ? 55 : 50); }
};

TEST(GameState, FindPartMakesNothingAndFindsNoPartThatIsGone) {
    DestroyedParts().clear();
    {
        GameState state;
        EXPECT_EQ(state.FindPart<NumberedPart<5>>(), nullptr);
        state.Part<LateLookingPart>().state = &state;
        EXPECT_EQ(state.FindPart<NumberedPart<5>>(), nullptr) << "finding made nothing";
        NumberedPart<5>& part = state.Part<NumberedPart<5>>();
        EXPECT_EQ(state.FindPart<NumberedPart<5>>(), &part);
    }
    EXPECT_EQ(DestroyedParts(), (std::vector<int>{5, 50})) << "no part is made anew at the end";
}

class GameClockTest : public ::testing::Test {
  protected:
    QnManualClock clock_{0, 1'000'000};
    QnScopedClock useClock_{clock_};
};

TEST_F(GameClockTest, TimerFormFollowsTheControlTimer) {
    struct Case {
        uint32_t scale;
        int64_t base;
        int64_t reference;
        uint64_t elapsedMs;
        uint32_t minutes;
        float dayFraction;
    };
    // The scale is the number of real hours in a game day. With scale 5, a base 3600 seconds past
    // the reference gives 3600 * 24 / 5 = 17280 game seconds, which is 288 minutes or 0.2 of a
    // day. Minutes go on counting past one day, as 1800 shows. In the last row 101.5 seconds give
    // one whole minute, but the fraction keeps the half second.
    const Case cases[] = {
        {24, 0, 0, 6 * kHourMs, 360, 0.25f},
        {24, 0, 0, 30 * kHourMs, 1800, 0.25f},  // the fraction wraps each game day
        {1, 0, 0, 15 * 60'000, 360, 0.25f},     // scale 1: a game day per real hour
        {5, 1104505200 + 3600, 1104505200, 0, 288, 0.2f},
        {24, 100, 0, 1500, 1, 101.5f / 86400.0f},
    };
    for (const auto& c : cases) {
        GameClock gameClock;
        gameClock.scale = c.scale;
        gameClock.referenceTime = c.reference;
        gameClock.Set(c.base);
        clock_.AdvanceMs(c.elapsedMs);
        gameClock.Update();
        EXPECT_EQ(gameClock.minutes, c.minutes) << c.scale << " " << c.elapsedMs;
        EXPECT_FLOAT_EQ(gameClock.dayFraction, c.dayFraction) << c.scale << " " << c.elapsedMs;
        EXPECT_EQ(gameClock.currentTime, c.base + static_cast<int64_t>(c.elapsedMs / 1000));
    }
}

TEST_F(GameClockTest, NewClockRunsFromItsConstruction) {
    GameClock gameClock;
    EXPECT_EQ(gameClock.scale, 24u);
    clock_.AdvanceMs(6 * kHourMs);
    gameClock.Update();
    EXPECT_EQ(gameClock.minutes, 360u);
    EXPECT_FLOAT_EQ(gameClock.dayFraction, 0.25f);
}

TEST_F(GameClockTest, BaseFormCountsCalendarSeconds) {
    GameClockBase gameClock;
    gameClock.Set(0);
    clock_.AdvanceMs(6 * kHourMs);
    gameClock.Update();
    EXPECT_EQ(gameClock.currentTime, 21600);
    EXPECT_EQ(gameClock.minutes, 360u);
}

class TaskPairTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell_.block.pTask = &scheduler_;
        earth_ = scheduler_.CreateTaskEx(u"EarthScreenSpace", nullptr, 0x100020, 0, 0, nullptr, nullptr);
        space_ = scheduler_.CreateTaskEx(u"ScreenSpace", nullptr, 0x100010, 0, 0, nullptr, nullptr);
        // Both tasks start suspended, so a task found running later was started by Select.
        scheduler_.SuspendTask(earth_, 0);
        scheduler_.SuspendTask(space_, 0);
    }
    // Declared before scheduler_, which takes the address of its block, so the block also outlives
    // the scheduler.
    ScopedShellBlock shell_;
    CQnTask scheduler_{&shell_.block};
    tagQN_TASK* earth_ = nullptr;
    tagQN_TASK* space_ = nullptr;
};

TEST_F(TaskPairTest, SelectRunsOneTaskOfThePair) {
    TaskPair pair;
    pair.Clear();
    EXPECT_EQ(pair.SetTask(earth_, 0), 1);
    EXPECT_EQ(pair.SetTask(space_, 1), 1);
    EXPECT_EQ(pair.SetTask(space_, 2), 0);
    EXPECT_EQ(pair.SetTask(space_, -1), 0);
    struct Case {
        int32_t index;
        int32_t result;
        bool earthRuns;
        bool spaceRuns;
    };
    // A refused index leaves the running task as it was: after 1, both 2 and -1 keep the space
    // task going.
    const Case cases[] = {{0, 1, true, false},
                          {1, 1, false, true},
                          {2, 0, false, true},
                          {-1, 0, false, true},
                          {0, 1, true, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(pair.Select(c.index), c.result) << c.index;
        EXPECT_EQ(!earth_->suspended, c.earthRuns) << c.index;
        EXPECT_EQ(!space_->suspended, c.spaceRuns) << c.index;
    }
    pair.SuspendAll();
    EXPECT_TRUE(earth_->suspended);
    EXPECT_TRUE(space_->suspended);
}

TEST_F(TaskPairTest, DeletedTasksAreNotTouchedAgain) {
    TaskPair pair;
    pair.SetTask(earth_, 0);
    pair.SetTask(space_, 1);
    pair.Select(1);
    pair.DeleteTasks();
    // Looked up by name, because earth_ and space_ point at deleted tasks from here on.
    EXPECT_EQ(scheduler_.SearchTask(u"ScreenSpace"), nullptr);
    EXPECT_EQ(scheduler_.SearchTask(u"EarthScreenSpace"), nullptr);
    EXPECT_EQ(pair.tasks[0], nullptr);
    EXPECT_EQ(pair.running, nullptr);
    EXPECT_EQ(pair.Select(0), 1);  // selects an empty slot; nothing freed is suspended
}

}  // namespace

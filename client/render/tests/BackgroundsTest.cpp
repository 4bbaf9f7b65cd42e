/*
 * Checks how the backgrounds of the earth's sky and of space load, where the stars, the earth and
 * the moon are placed, what is queued for drawing and how the cloud layers turn. The fixture makes
 * the Rend3DBs task on top of the shared render fixture. A test adds the files, selects 0 for the
 * earth or 1 for space and runs frames, in which the elements arrive one after another. Results
 * are read from the background slots of the view state and from the calls the hierarchy recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "client/player/PlayerObject.h"
#include "client/render/Backgrounds.h"
#include "client/render/RenderChains.h"
#include "client/render/ViewState.h"
#include "client/render/tests/RenderFixture.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/time/QnClock.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

class BackgroundsTest : public rendertest::RenderTest {
  protected:
    BackgroundsTest() {
        GameState& state = *GetGameState();
        state.tasks[GameState::SlotRend3DBs] =
            tasks.CreateTask(u"Rend3DBs", 0, 0x2001000, 0, 0, InitRend3DBsTask, EndRend3DBsTask);
    }
    void AddFiles(const char* missing = "") { rendertest::AddBackgroundFiles(files, missing); }
    // The turn about the vertical the element was last placed with.
    float LastTurn(const tagQNF_DRAWELEMENT* element) const {
        // Searches from the newest record back, since an element is placed again as frames go by.
        // The first column of a turn about z holds its cosine and sine, so atan2 gives the angle
        // between minus and plus half a turn; larger turns come back wrapped.
        for (auto it = hierarchy->Records().rbegin(); it != hierarchy->Records().rend(); ++it) {
            if (it->kind == QnHierarchyRecord::Kind::UpdateDrawElement && it->object == element)
                return std::atan2(it->transform.m[1][0], it->transform.m[0][0]);
        }
        // An element that was never placed gives NAN, which fails a comparison with EXPECT_NEAR
        // instead of passing as angle 0.
        return NAN;
    }
    const BackgroundSlots& Slots() const { return GetViewState().backgrounds; }
    int Loaded() const {
        const BackgroundSlots& s = Slots();
        return (s.skyBase != nullptr) + (s.starMap != nullptr) + (s.highClouds != nullptr) +
               (s.lowClouds != nullptr) + (s.sun != nullptr) + (s.earthBall != nullptr) +
               (s.moonBall != nullptr);
    }
    // The sun must be loaded: the slot is used without a null check.
    const std::u16string& SunFile() const { return Slots().sun->name; }
};

TEST_F(BackgroundsTest, TheEarthSkyLoadsOneElementAFrameAndSharesItsSunWithSpace) {
    AddFiles();
    GameState& state = *GetGameState();
    state.screenSpacePair->Select(0);
    for (int frame = 1; frame <= 4; ++frame) {
        Frame();
        EXPECT_EQ(Loaded(), frame) << "frame " << frame;
    }
    tagQN_TASK* earth = state.screenSpacePair->tasks[0];
    // The four elements are there after four frames, so this fifth frame finds nothing to load and
    // the loader ends itself.
    Frame();
    EXPECT_EQ(tasks.SearchTcb(earth, u"ReadBGObjectFile"), nullptr)
        << "a frame that loads nothing ends the loader";
    ASSERT_NE(Slots().sun, nullptr);
    EXPECT_NE(SunFile().find(u"SUN_EARTH"), std::u16string::npos);

    state.screenSpacePair->Select(1);
    // Three frames load the space elements. Four from the earth and three more make the seven
    // counted below, as both share one sun slot.
    Frame(4);
    EXPECT_EQ(Loaded(), 7) << "three space elements more: the earth's sun stays";
    EXPECT_NE(SunFile().find(u"SUN_EARTH"), std::u16string::npos);

    // Deleting this task ends the backgrounds under it as well. The pair is null afterwards, so it
    // must not be used from here on.
    tasks.DeleteTask(state.tasks[GameState::SlotRend3DBs]);
    state.tasks[GameState::SlotRend3DBs] = nullptr;
    EXPECT_EQ(Loaded(), 0) << "the backgrounds' ends delete their elements";
    EXPECT_EQ(state.screenSpacePair, nullptr);
}

TEST_F(BackgroundsTest, AMissingFileIsSkippedAndTheRestStillLoad) {
    AddFiles("SUN_EARTH");
    GetGameState()->screenSpacePair->Select(0);
    // Three frames are enough for the three elements whose files exist.
    Frame(3);
    EXPECT_EQ(Loaded(), 3);
    EXPECT_EQ(Slots().sun, nullptr);
}

TEST_F(BackgroundsTest, TheStarsTurnOnceAGameDayAndTheBallsStandWhereTheWorldPutsThem) {
    GameState& state = *GetGameState();
    // A quarter of the day turns the stars by a quarter turn in the negative direction, about
    // -1.5708.
    state.gameClock.dayFraction = 0.25f;
    EXPECT_FLOAT_EQ(StarmapAngle(), -kTwoPi / 4);

    tagQN_3DQST earth;
    earth.translation = {7, 7, 7};
    PlaceEarthBall(earth);
    EXPECT_EQ(earth.translation, (tagQN_3DVECTOR{7, 7, 7})) << "no own player: unchanged";
    PlayerObject own;
    state.SetOwnPlayer(&own);
    PlaceEarthBall(earth);
    EXPECT_EQ(earth.translation, (tagQN_3DVECTOR{100, 100, 0}));
    state.worldOrigin = {9000, 10000, 0};
    // The origin counts in kilometres and the pose in metres: x is 9000 + 1000000 / 1000 = 10000
    // km and y is 10000 km. At 100 km a unit both are 100, which takes the earth's (100, 100, 0)
    // to zero.
    own.pose.translation = {1000000, 0, 0};  // 1000 km further
    PlaceEarthBall(earth);
    EXPECT_EQ(earth.translation, (tagQN_3DVECTOR{0, 0, 0})) << "the viewer at the earth's centre";
    // own is a local of this test, so the state has to let go of it before it is destroyed.
    state.SetOwnPlayer(nullptr);

    // The moon: at day 0 opposite no phase, a quarter day later a quarter turn back with the stars.
    state.gameClock.minutes = 0;
    state.gameClock.dayFraction = 0.0f;
    tagQN_3DQST moon;
    PlaceMoonBall(moon);
    EXPECT_NEAR(moon.translation.y, 3844.0f, 0.01f);
    EXPECT_EQ(moon.scale, (tagQN_3DVECTOR{3, 3, 3}));
    // 1440 * 27 minutes are 27 days, and the day fraction below brings the time to 27.3217 days.
    state.gameClock.minutes = 1440 * 27;  // nearly a sidereal month later
    state.gameClock.dayFraction = 0.3217f;
    PlaceMoonBall(moon);
    // Measures the angle from +y, where the moon stood at day 0. The remainder below folds the
    // difference into half a turn either way, so angles that differ by whole turns count as equal.
    const float angle = std::atan2(-moon.translation.x, moon.translation.y);
    EXPECT_NEAR(std::remainder(angle - StarmapAngle(), kTwoPi), 0.0f, 1e-2f)
        << "a whole month: back with the stars";
}

TEST_F(BackgroundsTest, TheSkyQueuesItsObjectsIntoTheBackSceneChainOnce) {
    AddFiles();
    GameState& state = *GetGameState();
    state.screenSpacePair->Select(0);
    Frame(4);
    hierarchy->Record({});
    // The frames that loaded the elements recorded calls too, so counting starts here and covers a
    // single frame.
    const size_t before = hierarchy->Records().size();
    Frame();
    int drawn = 0;
    for (size_t i = before; i < hierarchy->Records().size(); ++i)
        drawn += hierarchy->Records()[i].kind == QnHierarchyRecord::Kind::RenderDrawElement;
    // An exact count: an object queued twice in the frame would fail as well as one left out.
    EXPECT_EQ(drawn, 4) << "sky, sun and the two cloud layers";
    for (const tagQN_TCB* tcb : state.tasks[GameState::SlotRend3DBs]->Tcbs())
        EXPECT_NE(tcb->name, u"RendBSObjectTcb") << "each one-shot deleted itself";
}

TEST_F(BackgroundsTest, ACloudLayerTurnsOnceIn3000TimerUnitsAndStartsAgainPastAFullTurn) {
    AddFiles();
    QnManualClock clock;
    // Installed before Select, so the layers take their time bases from this clock.
    QnScopedClock installed(clock);
    GameState& state = *GetGameState();
    state.controlTimer.Control(0);
    state.screenSpacePair->Select(0);  // the time bases are taken here
    Frame(4);
    const tagQNF_DRAWELEMENT* high = Slots().highClouds;
    ASSERT_NE(high, nullptr);
    // 750,000 ms are 750 timer units, and 750 / 3000 is a quarter.
    clock.AdvanceMs(750'000);  // a quarter turn
    Frame();
    EXPECT_NEAR(LastTurn(high), kTwoPi / 4, 1e-3f);
    EXPECT_NEAR(LastTurn(Slots().lowClouds), kTwoPi / 4, 1e-3f);
    // 750 + 2400 = 3150 units. One turn of 3000 is taken off and the layer stands at 150, about
    // 0.314, so it does not jump back to 0.
    clock.AdvanceMs(2'400'000);  // 3150 units in all: past a turn by 150
    Frame();
    EXPECT_NEAR(LastTurn(high), kTwoPi * 150 / 3000, 1e-3f);
    // If the base had been set to the current time at the wrap, this would read 150 units again;
    // 300 shows that the 150 left over were kept.
    clock.AdvanceMs(150'000);
    Frame();
    EXPECT_NEAR(LastTurn(high), kTwoPi * 300 / 3000, 1e-3f) << "on from the new base";
}

}  // namespace

// The shuttle's take-off, re-entry and landing sounds and the town effect's ramp.
#include "client/machine/ShuttleSounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/machine/tests/ShuttleFixture.h"
#include "qn/graphics/QnConstants.h"

namespace {

using namespace shuttletest;

// Checks the sounds and the town effect by counting frames and looking at the TCBs they leave in
// their tasks. A sound has two parts: a holder on the Player task, which decides when to start and
// stop, and the playing sound on the sound task. The tests watch both, since one can end before
// the other. The town effect is read from the shader constant it writes.
constexpr float kFrame = flyertest::kFrame;

// Adding a half rounds to the nearest whole frame; plain truncation could lose a frame when the
// division falls just below a whole number.
int FramesFor(float seconds) { return int(seconds / kFrame + 0.5f); }

class ShuttleSoundsTest : public ShuttleTest {
  protected:
    ShuttleSoundsTest() : shuttle(Flyer(flyertest::kFlyer)) { Frame(); }
    PlayerObject& shuttle;
};

TEST_F(ShuttleSoundsTest, ASecondReentryLoopIsRefusedAndTheOneLoopFollowsThePlayer) {
    EXPECT_EQ(StartReentrySE(shuttle), 1);
    EXPECT_EQ(StartReentrySE(shuttle), 0);
    EXPECT_TRUE(HasPlayerTcb(u"ReentrySEPlay_11"));
    Frame(2);
    // The last value of a Sound is its stop mark: 0 for the loop that keeps playing, 1 for the
    // one-shots in the tests below.
    EXPECT_EQ(Sounds(), (std::vector<Sound>{{u"ReentrySEPlay", 23, 0}}));
    shuttle.pose.translation = {5.0f, 6.0f, 7.0f};
    Frame();
    // Taking the first TCB is enough, as the check above found the loop to be the only sound.
    const auto* work =
        static_cast<SoundSETcbWork*>(GetGameState()->tasks[GameState::SlotSound]->Tcbs()[0]->pWork);
    EXPECT_EQ(work->position, (tagQN_3DVECTOR{5.0f, 6.0f, 7.0f}));
}

TEST_F(ShuttleSoundsTest, TheLandingSoundEndsTheReentryLoopOrPlaysAlone) {
    for (const bool reentry : {false, true}) {
        if (reentry) {
            StartReentrySE(shuttle);
            Frame();
        }
        ASSERT_EQ(StartLandingSE(shuttle), 1);
        // The re-entry holder is gone as soon as the call returns, before another frame runs. Its
        // loop sound has gone by the end of the next frame, which leaves the landing sound alone
        // in both rounds.
        EXPECT_FALSE(HasPlayerTcb(u"ReentrySEPlay_11"));
        EXPECT_TRUE(HasPlayerTcb(u"LandingSE"));
        Frame();
        EXPECT_FALSE(HasPlayerTcb(u"LandingSE")) << "the holder lives one frame";
        EXPECT_EQ(Sounds(), (std::vector<Sound>{{u"LandingSEPlay", 21, 1}}))
            << (reentry ? "the loop stopped" : "alone") << "; the one-shot started and is stopped";
        Frame();
        EXPECT_TRUE(Sounds().empty());
    }
}

TEST_F(ShuttleSoundsTest, TheTakeOffLoopJoinsFromTheThirdSecondUntilSixtySecondsOrTheClimbingMotion) {
    ASSERT_EQ(StartTakeOffSE(shuttle), 1);
    Frame();
    EXPECT_EQ(Sounds(), (std::vector<Sound>{{u"TakeOffSEPlay", 18, 1}}));
    // With the frame already run, this stops two frames short of 3 s, and the next three frames
    // pass it. The later counts work the same way: one frame short of 60 s the loop still plays,
    // and four frames on it has ended.
    Frame(FramesFor(3.0f) - 3);
    EXPECT_TRUE(Sounds().empty()) << "no loop before 3 s";
    Frame(3);
    EXPECT_EQ(Sounds(), (std::vector<Sound>{{u"TakeOffSEPlay", 19, 0}}));
    Frame(FramesFor(57.0f) - 2);
    EXPECT_EQ(Sounds().size(), 1u);
    Frame(4);
    EXPECT_FALSE(HasPlayerTcb(u"TakeOffLoopSE"));
    EXPECT_TRUE(Sounds().empty()) << "the loop stopped at 60 s";

    StartTakeOffSE(shuttle);
    Frame(FramesFor(4.0f));
    ASSERT_TRUE(HasPlayerTcb(u"TakeOffLoopSE"));
    flyertest::FlyerTest::Enter(shuttle, FlyerOwnGroundCruise);
    shuttle.machineModel->SetMotionSlot(0, 35, 0, 0, 0.0f);
    Frame();
    // Makes sure the state has not replaced motion 35, since the next check relies on the holder
    // seeing it.
    ASSERT_EQ(Motion(shuttle), 35);
    Frame();
    EXPECT_FALSE(HasPlayerTcb(u"TakeOffLoopSE")) << "the climb ends the loop";
}

TEST_F(ShuttleSoundsTest, ATakeOffLoopWhosePlayerLeavesBeforeThreeSecondsNeverStarts) {
    StartTakeOffSE(shuttle);
    Frame(FramesFor(2.0f));
    // A changed id stands for the player leaving. It comes at 2 s, before the loop is due, and the
    // two seconds that follow pass the moment it would have started.
    shuttle.playerId = 0x99;
    Frame();
    EXPECT_FALSE(HasPlayerTcb(u"TakeOffLoopSE"));
    Frame(FramesFor(2.0f));
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(ShuttleSoundsTest, WithoutTheSoundTaskNothingIsMade) {
    tasks.DeleteTask(GetGameState()->tasks[GameState::SlotSound]);
    // The slot is cleared as well, because it would otherwise still point to the deleted task.
    GetGameState()->tasks[GameState::SlotSound] = nullptr;
    const std::vector<std::u16string> before = PlayerTcbNames();
    EXPECT_EQ(StartTakeOffSE(shuttle), 0);
    EXPECT_EQ(StartLandingSmokeSE(shuttle), 0);
    EXPECT_EQ(StartLandingSE(shuttle), 0);
    // The unchanged names show that a refused start leaves no holder behind.
    EXPECT_EQ(PlayerTcbNames(), before);
}

// A holder whose loop sound has ended already (and whose memory another sound took) stops nothing.
TEST_F(ShuttleSoundsTest, AHolderStopsOnlyItsOwnLiveLoop) {
    StartReentrySE(shuttle);
    Frame();
    tagQN_TASK* sound = GetGameState()->tasks[GameState::SlotSound];
    ASSERT_EQ(sound->Tcbs().size(), 1u);
    // The loop's sound is removed without telling its holder, which lives on. The sound made next
    // must keep a stop value of 0 when the landing ends that holder.
    sound->DeleteTcb(sound->Tcbs()[0]);
    Frame();
    tagQN_TCB* other = SoundTask::CreateSETcb(u"Other", 0x400, 1, 6, 0, 5, 0, {});
    EXPECT_EQ(StartLandingSE(shuttle), 1);
    EXPECT_EQ(static_cast<SoundSETcbWork*>(other->pWork)->stop, 0u);
}

TEST_F(ShuttleSoundsTest, TheTownEffectRampsInHoldsAndEndsWithZero) {
    constexpr std::uint32_t kIndex = 100;
    // The ramp runs from 0 to 1, so -1 cannot be mistaken for a value it wrote.
    g_CBSems.values[kIndex].x = -1.0f;
    ASSERT_NE(CreateTownEffectAtrTcb(kIndex, 3.0f, 10.0f), nullptr);
    // The value rises over the first 3 s, so 1.5 s gives 0.5, and then holds 1 until 10 s. It does
    // not fade out: 9.9 s still gives 1, and the end writes 0 at once.
    const struct {
        float at;
        float value;
    } samples[] = {{1.5f, 0.5f}, {3.0f, 1.0f}, {6.0f, 1.0f}, {9.9f, 1.0f}};
    float now = 0.0f;
    for (const auto& sample : samples) {
        Frame(FramesFor(sample.at - now));
        now = sample.at;
        EXPECT_NEAR(g_CBSems.values[kIndex].x, sample.value, 1e-3f) << sample.at;
    }
    Frame(FramesFor(10.0f - now) + 1);
    EXPECT_EQ(g_CBSems.values[kIndex].x, 0.0f);
    EXPECT_TRUE(GetGameState()->tasks[GameState::SlotRendTown]->Tcbs().empty());
}

TEST_F(ShuttleSoundsTest, TheTownEffectWritesNoEngineConstantAndNeedsTheTownTask) {
    // The material constants: the frame writes the eye position and the view direction itself.
    for (std::uint32_t k = QnSemMaterialAmbient; k < kQnCBSemsCount; ++k) g_CBSems.values[k].x = -7.0f;
    // Four seconds are longer than the ramp, so an effect that did write would leave 1 in place of
    // the marker -7. The largest index also covers a value that would be -1 if signed.
    for (const std::uint32_t index : {std::uint32_t(QnSemMaterialAmbient), 255u, 256u, 0xFFFFFFFFu}) {
        CreateTownEffectAtrTcb(index, 3.0f, 10.0f);
        Frame(FramesFor(4.0f));
        for (std::uint32_t k = QnSemMaterialAmbient; k < kQnCBSemsCount; ++k)
            EXPECT_EQ(g_CBSems.values[k].x, -7.0f) << index << " wrote " << k;
    }
    tasks.DeleteTask(GetGameState()->tasks[GameState::SlotRendTown]);
    GetGameState()->tasks[GameState::SlotRendTown] = nullptr;
    EXPECT_EQ(CreateTownEffectAtrTcb(1, 3.0f, 10.0f), nullptr);
}

}  // namespace

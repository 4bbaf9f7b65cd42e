/*
 * Checks the player camera from held actions to the finished viewports: following, zoom, pitch
 * limits, shaking, ground height, resets and the back scene's camera. The fixture sets an own
 * player and the object data, then makes the Camera task, whose four TCBs work in order each
 * frame. Tests change the player, an action or the camera control, run frames and read the control
 * and the camera records of the view state. The game state holds plain pointers to the fixture's
 * members, so the destructor clears them before the members go.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/model/objdata/ControlInput.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/render/CameraControl.h"
#include "client/render/CameraTask.h"
#include "client/render/Cameras.h"
#include "client/render/RenderChains.h"
#include "client/render/ViewState.h"
#include "client/render/WorldViewManager.h"
#include "client/render/tests/RenderFixture.h"
#include "client/world/GroundHeight.h"
#include "qn/graphics/QnViewport.h"
#include "qn/random/QnRandom.h"
#include "tests/support/ObjectDataFiles.h"

namespace {

// The length of one follow tick, a sixtieth of a second.
constexpr float kTick = 1.0f / 60.0f;

class CameraTest : public rendertest::RenderTest {
  protected:
    // The Camera task is made last, once the player it follows and the control input it reads are
    // in place.
    CameraTest() {
        own.pose.translation = {100, 200, 0};
        GetGameState()->SetOwnPlayer(&own);
        testsupport::AddEmptyLinkFiles(files);
        objects.Load();
        GetGameState()->objectDataManager = &objects;
        camera = tasks.CreateTask(u"Camera", 0, 0x60000, 0, 0, InitCameraTask, nullptr);
    }
    ~CameraTest() override {
        // A test may have set a source that captures its own locals by reference. Those are gone
        // by now, so the source must not stay set for a later test.
        SetGroundHeightSource(nullptr);
        GetGameState()->SetOwnPlayer(nullptr);
        GetGameState()->objectDataManager = nullptr;
    }
    CameraControl& Control() { return GetViewState().cameraControl; }
    // Holds the action for the given frames and then lets go. No frame runs after the release, so
    // the values read next are those of the last held frame.
    void Hold(uint32_t action, int frames) {
        objects.GetControlInput()->SetActionState(action, 1);
        Frame(frames);
        objects.GetControlInput()->SetActionState(action, 0);
    }

    ObjectDataManager objects;
    PlayerObject own;
    tagQN_TASK* camera = nullptr;
};

TEST_F(CameraTest, TheTaskMakesSixCamerasAndFourStepsInOrder) {
    EXPECT_EQ(TcbNames(camera), (std::vector<std::u16string>{u"CameraPlayerInitTcb", u"CameraPlayerControl",
                                                             u"CameraPlayerTail", u"CameraPlayerSet"}));
    const CameraRecord* cameras = GetViewState().cameras;
    const char16_t* names[] = {u"3DGameSceneCamera", u"3DGameBackSceneCamera", u"BackSceneCamera",
                               u"KQCAMERA_3DRADAR",  u"KQCAMERA_WINDOW",       u"KQCAMERA_TEXTURE"};
    for (uint32_t i = 0; i < kCameraCount; ++i) {
        // Stops the test at a missing viewport, which the next line would use.
        ASSERT_NE(cameras[i].viewport, nullptr) << i;
        EXPECT_EQ(cameras[i].viewport->name, names[i]);
    }
    EXPECT_EQ(cameras[kCameraGameScene].width, 800.0f);
    EXPECT_EQ(cameras[kCameraGameBackScene].scale, 1000.0f);
    EXPECT_EQ(cameras[kCameraRadar].width, 256.0f);
    // 2.0943952 is 2 * pi / 3, a field of view of 120 degrees.
    EXPECT_FLOAT_EQ(cameras[kCameraRadar].fieldOfView, 2.0943952f);
    EXPECT_EQ(cameras[kCameraRadar].viewport->rect.width, 256);
    EXPECT_EQ(cameras[kCameraWindow].up, (tagQN_3DVECTOR{0, 1, 0}));
    EXPECT_EQ(Control().GetDistance(), 125.0f) << "the middle of 50 to 200";
}

TEST(CameraFollowTest, EachTickMovesTheRateOfTheWayAndTheRestWeighsItsFraction) {
    const tagQN_3DVECTOR from{0, 0, 0}, to{10, 0, 0};
    // At 60 frames a second a frame is one tick: 0.4 of the way, and the fractional tick weighs 0.
    EXPECT_NEAR(FollowPosition(from, from, to, 0.4f, kTick).x, 4.0f, 1e-4f);
    // Two ticks in one frame trail as two frames of one tick do.
    const tagQN_3DVECTOR half{5, 0, 0};
    // The target moves 5 in each tick. The first step goes 0.4 * 5 = 2, the second adds 0.4 * (10
    // - 2) = 3.2, which ends at 5.2. A single frame of two ticks has to arrive there too, so
    // trailing does not depend on the frame rate.
    const tagQN_3DVECTOR twoFrames =
        FollowPosition(FollowPosition(from, from, half, 0.4f, kTick), half, to, 0.4f, kTick);
    EXPECT_NEAR(FollowPosition(from, from, to, 0.4f, 2 * kTick).x, twoFrames.x, 1e-4f);
    EXPECT_EQ(FollowPosition(from, from, to, 1.0f, kTick), to) << "a rate of 1 jumps";
    EXPECT_EQ(FollowPosition(half, from, to, 0.4f, 0.0f), half) << "no time, no move";
    EXPECT_EQ(FollowPosition(half, from, to, 0.4f, -1.0f), half);

    const tagQN_QUATERNION turned = tagQN_QUATERNION::FromEuler({0, 0, 1.0f});
    // Not of length 1 on purpose of the check below: the squares add up to 0.95, so exact equality
    // also shows that it comes back without being normalised.
    const tagQN_QUATERNION same{0.1f, 0.2f, 0.3f, 0.9f};
    EXPECT_EQ(FollowRotation(same, {}, turned, 0.05f, 0.0f), same) << "no time, no turn";
    const tagQN_QUATERNION step = FollowRotation({}, {}, turned, 0.05f, kTick);
    // One tick at rate 0.05 toward a turn of 1 radian gives about 0.05; the bounds leave room
    // around it.
    EXPECT_GT(step.ToEuler().z, 0.0f);
    EXPECT_LT(step.ToEuler().z, 0.1f) << "a twentieth of the turn";
}

TEST_F(CameraTest, ZoomStepsSixTenthsAFrameWithinTheRange) {
    Frame();
    const float start = Control().GetDistance();
    // Action 52 brings the camera nearer and 53 takes it away.
    Hold(52, 1);
    EXPECT_NEAR(Control().GetDistance(), start - 0.6f, 1e-4f);
    // From about 124.4 down to 50 takes some 124 frames at 0.6, so the frames left over press
    // against the limit.
    Hold(52, 200);
    EXPECT_EQ(Control().GetDistance(), 50.0f) << "not below the minimum";
    // The whole range of 150 takes 250 frames, well under 400.
    Hold(53, 400);
    EXPECT_EQ(Control().GetDistance(), 200.0f) << "not above the maximum";
}

TEST_F(CameraTest, TheHumanFormsPitchStaysBetweenMinus70And90) {
    Control().profileIndex = 0;
    Frame();
    // Action 58 raises the pitch and 57 lowers it. Both are held longer than the way to the limit,
    // and the second crosses the full 160 degrees.
    Hold(58, 200);
    EXPECT_FLOAT_EQ(Control().orbitAngles.x, 90.0f);
    Hold(57, 400);
    EXPECT_FLOAT_EQ(Control().orbitAngles.x, -70.0f);
    Hold(62, 1);
    // One frame takes the angle from 0 to -1.5, which is stored as 358.5.
    EXPECT_NEAR(Control().freeLookAngles.z, 358.5f, 1e-3f) << "free look wraps into [0, 360)";
}

TEST_F(CameraTest, AWeakShakeEndsAfterPointThreeTwoSecondsAtExactlyZero) {
    // A fixed seed makes the random offsets the same on each run.
    QnSrand(7);
    Frame();
    Control().SetParamPair(CameraControl::kShakeTimed, 0);
    bool moved = false;
    // 19 frames of a sixtieth are about 0.317 s, just short of 0.32; the twentieth makes 0.333 s.
    // A change of the frame length or the duration moves this limit.
    for (int frame = 1; frame <= 19; ++frame) {
        Frame();
        const tagQN_3DVECTOR s = Control().GetShakeOffset();
        // Gathered over all the frames, because a single random offset could be zero.
        moved = moved || s.x != 0.0f || s.y != 0.0f || s.z != 0.0f;
        EXPECT_LE(std::fabs(s.x), 1.0f);
        EXPECT_EQ(Control().shakeMode, CameraControl::kShakeTimed) << frame;
    }
    EXPECT_TRUE(moved);
    Frame();
    EXPECT_EQ(Control().GetShakeOffset(), (tagQN_3DVECTOR{0, 0, 0})) << "20 frames are past 0.32 s";
    EXPECT_EQ(Control().shakeMode, CameraControl::kShakeNone);
}

TEST_F(CameraTest, AnEyeBelowTheGroundIsRaisedAndStillLooksAtItsTarget) {
    Frame();
    const CameraRecord& game = GetViewState().cameras[kCameraGameScene];
    // A copy, because the record's eye changes when it is raised. Were the ground read from the
    // record, it would rise along with the eye.
    const float eyeZ = game.eye.z;
    SetGroundHeightSource([&](float, float) { return std::optional<float>(eyeZ + 10.0f); });
    Frame();
    // The eye is put 0.6 above the ground height: 10 + 0.6 over where it was.
    EXPECT_NEAR(game.eye.z, eyeZ + 10.6f, 1e-3f);
    const tagQN_3DVECTOR view = (game.target - game.eye).Normalized();
    EXPECT_NEAR(view.Dot(game.up), 0.0f, 1e-4f) << "the up vector turned with the view";
    const CameraRecord& gameBack = GetViewState().cameras[kCameraGameBackScene];
    // The back scene's camera works at a thousandth of the scale, so its eye is multiplied by 1000
    // for the comparison.
    EXPECT_NEAR(gameBack.eye.z * 1000.0f, eyeZ, 1e-2f) << "the back scene keeps the unraised eye";
}

TEST_F(CameraTest, AResetJumpsToThePlayerWithoutTrailing) {
    Frame(2);
    own.pose.translation = {500, 500, 0};
    Frame();
    // One frame after the jump the smoothed position is still on its way, which shows that
    // trailing is at work before the reset.
    EXPECT_NE(Control().smoothed.translation, own.pose.translation) << "trailing";
    ASSERT_NE(ResumeCameraPlayerInitTcb(), nullptr);
    // The call itself just marks the camera as not ready; the next frame runs the init step, which
    // sets the position and ready again.
    EXPECT_EQ(Control().ready, 0u);
    Frame();
    EXPECT_EQ(Control().ready, 1u);
    EXPECT_EQ(Control().previousTarget.translation, own.pose.translation);
    EXPECT_EQ(Control().smoothed.translation, own.pose.translation) << "no trailing after a reset";
    tasks.DeleteTask(camera);
    // With the task its TCBs are gone, so there is nothing to resume and the answer is null.
    EXPECT_EQ(ResumeCameraPlayerInitTcb(), nullptr);
}

TEST_F(CameraTest, TheBackSceneTurnsWithTheGameCameraButNeverMoves) {
    // A turned player keeps the comparison from passing on two views that were never turned.
    own.pose.rotation = tagQN_QUATERNION::FromEuler({0, 0, 0.5f});
    Frame();
    tagQN_TASK* chain = tasks.CreateTask(u"Rend3DBs", 0, 0x2001000, 0, 0, nullptr, nullptr);
    CreateChainTcbs(chain);
    Frame();
    const CameraRecord* cameras = GetViewState().cameras;
    const tagQN_4DMATRIX& game = cameras[kCameraGameScene].viewport->V;
    const tagQN_4DMATRIX& back = cameras[kCameraBackScene].viewport->V;
    // The upper left 3 by 3 part of the view matrix is the rotation and must match; the fourth
    // column is the translation and stays 0.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) EXPECT_FLOAT_EQ(back.m[row][column], game.m[row][column]);
        EXPECT_EQ(back.m[row][3], 0.0f) << "no translation";
    }
    // A camera index of 6 or more selects nothing.
    tagQN_TCB* bad = chain->CreateTcbWith<ViewportWork>(u"SetViewport", 7, SetViewport, ViewportWork{6});
    Frame();
    // Index 6 is one past the last of the six cameras. The extra TCB leaves the viewport as the
    // chain set it.
    EXPECT_EQ(QnGetViewport(), cameras[kCameraBackScene].viewport) << "still the chain's own camera";
    chain->DeleteTcb(bad);
}

TEST_F(CameraTest, TheWorldViewShakesThePlayerCameraOnAHit) {
    // A leftover time past the 0.32 s of a weak shake. Unless the hit set it back to 0, the new
    // shake would be over at once.
    Control().shakeTime = 2.0f;
    WorldViewManager view;
    view.ShakeCameraOnHit(*GetGameState());
    EXPECT_EQ(Control().shakeMode, CameraControl::kShakeTimed);
    EXPECT_EQ(Control().shakeStrength, 0);
    EXPECT_EQ(Control().shakeTime, 0.0f) << "from time 0";
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "client/player/ControlSets.h"
#include "client/player/HumanControl.h"
#include "client/player/HumanInput.h"
#include "client/player/tests/HumanFormFixture.h"

namespace {

using humanformtest::HumanFormTest;
using humanformtest::kFrame;

float Heading(const PlayerObject& player) { return player.pose.rotation.ToEuler().z; }

TEST_F(HumanFormTest, BothInstallersAreInTheFormSwitchTable) {
    RegisterHumanControlSets();
    EXPECT_EQ(GetControlSetInstaller(ControlBody::kHuman, ControlSide::kOwn), InstallHumanControlOwn);
    EXPECT_EQ(GetControlSetInstaller(ControlBody::kHuman, ControlSide::kOther), InstallHumanControlOther);
}

TEST_F(HumanFormTest, TheOwnInstallerStandsTheBodyAndFoldsTheOriginHeightIntoItOnTheGroundOnly) {
    RegisterHumanControlSets();
    struct Case {
        std::uint32_t area;
        std::int32_t stand;
        float z;
        std::int32_t originZ;
    };
    for (const Case& c : {Case{1, 82, 2000.0f, 0}, Case{GameState::kFirstSpaceArea, 0, 0.0f, 2}}) {
        GameState& state = *GetGameState();
        state.areaNumber = c.area;
        state.worldOrigin = {0, 0, 2};
        PlayerObject& own = Player(true, [](PlayerObject* player) {
            InstallControlSet(player, ControlBody::kHuman, ControlSide::kOwn);
        });
        EXPECT_EQ(Motion(own), c.stand) << "area " << c.area;
        EXPECT_EQ(own.humanModel->GetMotionSlotCount(), 2u) << "the upper-body layer";
        EXPECT_EQ(own.pose.translation.z, c.z);
        EXPECT_EQ(state.worldOrigin.z, c.originZ);
        EXPECT_EQ(State(own), HumanOwnIdle);
        EXPECT_EQ(own.controlRoutines[0][1], nullptr) << "slot 1 is not the set's";
        ClearPlayers();
    }
}

TEST_F(HumanFormTest, RideAndRideOkInOneFrameStartTheWaitFirstAndTheFormChangeLater) {
    PlayerObject& own = Player(true, InstallHumanControlOwn);
    Frame();
    own.status |= PlayerObject::kRide | PlayerObject::kRideOk;
    Frame();
    EXPECT_EQ(State(own), HumanOwnRideWait);
    EXPECT_EQ(own.status & PlayerObject::kRide, 0u);
    EXPECT_NE(own.status & PlayerObject::kRideOk, 0u) << "left for a later frame";
    EXPECT_NE(own.sequenceMask & 1, 0u);
    int frames = 0;
    while (own.humanModel && frames < 5) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 2) << "the wait opens its mask on its second frame, the change follows";
    EXPECT_EQ(own.humanModel, nullptr) << "the form change released the human form";
    EXPECT_EQ(own.controlRoutines[0][0], nullptr);
    EXPECT_NE(own.status & PlayerObject::kRideOk, 0u) << "raised again for the set the change installs";
    const auto& last = own.statusHistory[(own.statusHistoryNext + PlayerObject::kStatusHistoryLines - 1) %
                                         PlayerObject::kStatusHistoryLines];
    EXPECT_NE(last.find(u"KQP_STATUS_RIDE_OK（内部処理）"), std::u16string::npos);
}

TEST_F(HumanFormTest, AWaitKeepsTheInputAwayFiltersEquipChangeAndWaitCancelStandsTheBodyAgain) {
    PlayerObject& own = Player(true, InstallHumanControlOwn);
    Frame();
    own.status |= PlayerObject::kRescue;
    Frame();
    EXPECT_EQ(State(own), HumanOwnRescueWait);
    EXPECT_TRUE(FramesUntil(own, 161, {Move_Front}));
    EXPECT_EQ(own.localVelocity.y, 0.0f) << "the held move key never reached the body";
    EXPECT_FALSE(objects.IsStateValueZero()) << "the wait raised the control state this frame";
    EXPECT_EQ(Input().GetActionState(Move_Front), 0);

    // The waiting motion runs into standing; from then on the wait lets its _OK and WAITCANCEL through.
    ASSERT_TRUE(FramesUntil(own, 82));
    Frame();
    EXPECT_EQ(own.sequenceMask, 0x8005u);
    own.status |= PlayerObject::kEquipChange;
    Frame(3);
    EXPECT_NE(own.status & PlayerObject::kEquipChange, 0u) << "not through the wait's mask";
    EXPECT_EQ(State(own), HumanOwnRescueWait);

    own.status |= PlayerObject::kWaitCancel;
    Frame();
    EXPECT_EQ(State(own), HumanOwnIdle);
    EXPECT_EQ(own.status & PlayerObject::kWaitCancel, 0u);
    EXPECT_EQ(own.sequenceMask, 0u);
    EXPECT_EQ(Motion(own), 82);
    Frame();
    EXPECT_EQ(own.status & PlayerObject::kEquipChange, 0u) << "handled once the wait ended";
}

TEST_F(HumanFormTest, AGestureIsToldAndPlayedOnceAndOthersDuringItOrOutOfRangeAreDropped) {
    PlayerObject& own = Player(true, InstallHumanControlOwn);
    Frame();
    PlayerObject::AddStatusWithValue(&own, 0, PlayerObject::kGesture, 3);
    Frame(2);
    EXPECT_EQ(Motion(own, 1), 172);
    EXPECT_EQ(Motion(own, 0), 172) << "the whole body follows the gesture";
    ASSERT_EQ(session.sent.size(), 1u);
    EXPECT_EQ(session.sent[0], (std::pair<std::int32_t, float>{3, 1000.0f}));

    for (const std::int32_t value : {1, 7, -1}) {
        // 1 comes during the gesture; 7 and -1 are no gestures (compared unsigned).
        if (value != 1) {
            ASSERT_TRUE(FramesUntil(own, 82));
        }
        PlayerObject::AddStatusWithValue(&own, 0, PlayerObject::kGesture, value);
        Frame(2);
        EXPECT_EQ(own.status & PlayerObject::kGesture, 0u) << value;
        EXPECT_EQ(own.GetActionSlot(0, 0).routine, value == 1 ? HumanOwnGesture : DoNothing) << value;
        EXPECT_EQ(session.sent.size(), 1u) << value;
        if (value != 1) {
            EXPECT_EQ(Motion(own, 1), -1) << value;
        }
    }
}

TEST_F(HumanFormTest, UprightingOnTheGroundIsBoundedByTheFrameTime) {
    struct Case {
        std::uint32_t area;
        float frameTime;
        float tiltAfter;  // degrees from the vertical
    };
    constexpr float kTilt = 60.0f;
    for (const Case& c : {Case{1, kFrame, kTilt * (1.0f - kFrame)}, Case{1, 2.0f, 0.0f},
                          Case{GameState::kFirstSpaceArea, kFrame, kTilt}}) {
        GetGameState()->areaNumber = c.area;
        PlayerObject& own = Player(true, InstallHumanControlOwn);
        own.pose.rotation = tagQN_QUATERNION::FromEuler({kTilt * std::numbers::pi_v<float> / 180.0f, 0, 0});
        QN::g_pGlobal->frameTime = c.frameTime;
        Frame();
        QN::g_pGlobal->frameTime = kFrame;
        const tagQN_3DVECTOR up = own.pose.rotation.Rotate({0, 0, 1});
        const float tilt = std::acos(std::min(1.0f, up.z)) * 180.0f / std::numbers::pi_v<float>;
        EXPECT_NEAR(tilt, c.tiltAfter, 0.2f) << "area " << c.area << " dt " << c.frameTime;
        ClearPlayers();
    }
}

TEST_F(HumanFormTest, TheSteeringYawTurnsTheBodyOnTheGroundOnlyUnderMouseSteer) {
    PlayerObject& own = Player(true, InstallHumanControlOwn);
    Frame();
    Frame(6, {}, {0, 0, 0.5f});
    EXPECT_EQ(Heading(own), 0.0f) << "without Mouse_Steer";
    Frame(6, {Mouse_Steer}, {0.4f, 1.0f, 0.5f});
    EXPECT_NEAR(Heading(own), 6 * 0.5f * 1.0472f * kFrame, 1e-5f) << "the yaw alone";
    const tagQN_3DVECTOR up = own.pose.rotation.Rotate({0, 0, 1});
    EXPECT_NEAR(up.z, 1.0f, 1e-6f) << "no pitch or roll on the ground";
}

TEST_F(HumanFormTest, ARootTurnOfTheMotionTurnsTheVelocityBackSoTheWorldVelocityStays) {
    PlayerObject& own = Player(true, InstallHumanControlOwn);
    Frame();
    // A state that keeps the velocity while the turn motion plays.
    own.SetActionSlot(PlayerObject::kHumanLayer, 2, DoNothing, 0);
    own.humanModel->SetMotionSlot(0, 91, 1, 0, 0.0f);
    own.localVelocity = {0, 1, 0};
    Frame();
    const tagQN_3DVECTOR world = own.pose.rotation.Rotate(own.localVelocity);
    Frame(10);
    EXPECT_LT(Heading(own), -0.3f) << "turned right by the motion's root";
    const tagQN_3DVECTOR after = own.pose.rotation.Rotate(own.localVelocity);
    EXPECT_NEAR(after.x, world.x, 1e-4f);
    EXPECT_NEAR(after.y, world.y, 1e-4f);
}

}  // namespace

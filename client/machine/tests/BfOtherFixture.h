#pragma once
// Another player's Battle Frame on the own Battle Frame's world: the machine model of that fixture driven
// by the other players' frame routine, and server reports fed in mode 2.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "client/machine/BfOtherControl.h"
#include "client/machine/tests/BattleFrameFixture.h"
#include "client/model/ModelObject.h"
#include "client/player/PlayerTcbs.h"
#include "client/world/coords/WorldCoordinates.h"

namespace bfothertest {

using bftest::kFrame;
using bftest::kGroundCentre;
using bftest::kRf;
using bftest::kWf;

constexpr float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
constexpr std::uint8_t kBoostFrame = 0x2, kSlideFrame = 0x10;

class BfOtherTest : public bftest::BattleFrameTest {
  protected:
    static constexpr std::int32_t kOtherId = 0x22;
    ~BfOtherTest() override { ClearPlayers(); }

    // Another player in its Battle Frame with the record's flags at the position, the set installed and
    // its first frame run.
    PlayerObject& Other(std::uint32_t flags, const tagQN_3DVECTOR& position = kGroundCentre) {
        others_.push_back(std::make_unique<PlayerObject>());
        PlayerObject& player = *others_.back();
        player.playerId = kOtherId;
        player.installedForm = player.requestedForm = player.loadedForm = kTemplate;
        player.machineFlags = flags;
        player.pose.translation = position;
        player.serverPose = player.pose;
        files.AddFile("resource/OBJECT/machine.set", testsupport::WriteModelSet(machineSet));
        player.machineModel = std::make_unique<ModelObject>();
        EXPECT_EQ(player.machineModel->LoadModelSet(u"resource/OBJECT/machine.set"), 1);
        player.machineModel->SetBoundingSphere({{0, 0, 1}, 0.5f});
        player.model3D = player.machineModel->Get3DObject();
        playerTask->CreateTcbEx(u"PlayerNpcTcb", UpdateOtherPlayerFrame, &player, 0x2000, 0, nullptr,
                                nullptr);
        InstallBfControlOther(&player);
        Step();
        return player;
    }

    // The server's next report of the player (mode 2): the position and rotation, with the frame flags
    // the report carried.
    static void Report(PlayerObject& player, const tagQN_3DVECTOR& position,
                       const tagQN_QUATERNION& rotation = {}, std::uint8_t frameFlags = 0) {
        Vect3DB coord;
        LocalToServerCoord(position, coord);
        Vect3D angles;
        QuaternionToServerRot(rotation, angles);
        player.ApplyCoordData(coord, angles, 2);
        player.frameFlags = frameFlags;
    }
    static tagQN_QUATERNION Heading(float degrees) {
        return tagQN_QUATERNION::FromEuler({0.0f, 0.0f, Radians(degrees)});
    }
    static PlayerRoutine Arms(const PlayerObject& player) {
        return player.GetActionSlot(PlayerObject::kMachineLayer, 0).routine;
    }
    static PlayerRoutine Shield(const PlayerObject& player) {
        return player.GetActionSlot(PlayerObject::kMachineLayer, 1).routine;
    }
    static std::int32_t Value(const PlayerObject& player) {
        return player.GetActionSlot(PlayerObject::kMachineLayer, 2).value;
    }
    // How far slot 0's clock runs in a frame, in units of a motion at speed 1.
    float PlaybackRate(const PlayerObject& player) {
        const float before = player.machineModel->GetMotionSlotTime(0);
        Step();
        const float after = player.machineModel->GetMotionSlotTime(0);
        return (after - before) / (kFrame * ModelObject::kDefaultMotionSpeed);
    }
    void Space() { GetGameState()->areaNumber = bftest::kSpaceArea; }

  private:
    std::vector<std::unique_ptr<PlayerObject>> others_;
};

}  // namespace bfothertest

#pragma once
// Ground vehicles on the headless engine, over the human form's world (the Player, "Collision" and
// "Rend3DGs" tasks, the flat ground, the manual clock stepped 1/60 s a frame): a real machine model with
// chosen drive reference speeds, turn factor and camera distances written as its model set, whose motion
// table chains the motions the states wait for, a gun with a muzzle in its hand, body parameters of round
// values, the player cache of the session, and a world view that records what the sets asked of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/machine/FlyerCombat.h"
#include "client/machine/VehicleControl.h"
#include "client/model/ModelObject.h"
#include "client/model/SubObjectSet.h"
#include "client/player/ControlSets.h"
#include "client/player/PlayerFormChange.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "client/player/tests/HumanFormFixture.h"
#include "client/playerdata/KQC_PlayerUtility.h"
#include "qn/formats/AnimationFile.h"
#include "tests/support/ScopedPort.h"

namespace vehicletest {

using humanformtest::kFrame;
using humanformtest::kGroundCentre;

// The model's reference speeds of the forward and reverse drive motions, and its turn factor.
constexpr float kForwardReference = 4.0f, kBackwardReference = 2.0f;
constexpr float kTurnFactor = 0.5f;
constexpr std::uint16_t kCameraFirst = 10, kCameraSecond = 30;
// Row 1 of the body parameters: acceleration A, top speed S, least speed with Accel M (both m/s) and the
// turn rate R. The cruise speed C is 10, held to S.
constexpr float kA = 10.0f, kS = 20.0f, kM = 5.0f, kR = 2.0f;
constexpr float kKmh = 0.27777779f;
constexpr std::int32_t kTemplate = 420001;

// What the sets asked of the world view, in order.
class RecordingView : public WorldViewPort {
  public:
    void SetPlayerCamera(GameState&, float nearDistance, float farDistance, float current,
                         std::uint32_t preset) override {
        calls.push_back("camera " + std::to_string(int(nearDistance)) + " " +
                        std::to_string(int(farDistance)) + " " + std::to_string(int(current)) + " preset " +
                        std::to_string(preset));
    }
    void TriggerExplosion(GameState&, const tagQN_3DQST&, std::int32_t, std::int32_t) override {
        calls.push_back("explosion");
    }
    void SpawnCriticalHitEffect(GameState&, const tagQN_3DQST&, float) override {
        calls.push_back("critical");
    }
    void ShakeCameraOnHit(GameState&) override { calls.push_back("shake"); }
    void SpawnMiningDust(GameState&, const tagQN_3DVECTOR& position, float scale) override {
        dust.push_back(position);
        dustScales.push_back(scale);
    }
    std::size_t Count(const std::string& call) const { return std::size_t(std::ranges::count(calls, call)); }
    std::vector<std::string> calls;
    std::vector<tagQN_3DVECTOR> dust;
    std::vector<float> dustScales;
};

// The own player's id, its player data with the player cache, and the attack requests it was asked for.
class VehicleSession : public humanformtest::RecordingSession {
  public:
    const KQC_PlayerUtility* OwnPlayerData() override { return &data; }
    tagQN_TCB* RequestAttack(std::uint32_t target, std::int32_t) override {
        attacks.push_back(target);
        return refuseAttacks ? nullptr : &request;
    }
    KQC_PlayerUtility data;
    std::vector<std::uint32_t> attacks;
    bool refuseAttacks = false;
    tagQN_TCB request{};
};

class VehicleTest : public humanformtest::HumanFormTest {
  protected:
    VehicleTest() {
        for (const ControlSide side : {ControlSide::kOwn, ControlSide::kOther})
            saved_.push_back(GetControlSetInstaller(ControlBody::kGroundVehicle, side));
        RegisterVehicleControlSets();
        ResetFlyerCombatCalls();
        AddMachineFiles();
        objects.applyAbilityLimit = false;
        // Logged in: the input reaches the set.
        GetGameState()->gameLoginFlag = 1;
        GetGameState()->tasks[GameState::SlotPlayer] = playerTask;
        SetBody(kM);
    }
    ~VehicleTest() override {
        ClearPlayers();
        SetControlSetInstaller(ControlBody::kGroundVehicle, ControlSide::kOwn, saved_[0]);
        SetControlSetInstaller(ControlBody::kGroundVehicle, ControlSide::kOther, saved_[1]);
        ResetFlyerCombatCalls();
    }

    // Row 1 with the least speed with Accel.
    void SetBody(float leastWithAccel) {
        objects.SetBodyParams(1, {kA, kS / kKmh, leastWithAccel / kKmh, 1.0f, kR});
    }

    // A player aboard the vehicle at the position, its set installed by the form switch through an IDLink
    // record of kind 3; the own one when own.
    PlayerObject& Vehicle(bool own = true, const tagQN_3DVECTOR& position = kGroundCentre) {
        vehicles_.push_back(std::make_unique<PlayerObject>());
        PlayerObject& player = *vehicles_.back();
        player.playerId = own ? std::int32_t(humanformtest::RecordingSession::kOwnId) : kOtherId;
        player.installedForm = player.requestedForm = player.loadedForm = kTemplate;
        player.pose.translation = position;
        player.serverPose = player.pose;
        player.machineModel = std::make_unique<ModelObject>();
        EXPECT_EQ(player.machineModel->LoadModelSet(u"resource/OBJECT/vehicle.set"), 1);
        player.machineModel->SetBoundingSphere({{0, 0, 1}, 0.5f});
        player.model3D = player.machineModel->Get3DObject();
        records_.push_back(std::make_unique<IdLinkRecord>());
        records_.back()->modelId = std::uint32_t(kTemplate);
        records_.back()->category = 3;
        player.machineRecord = records_.back().get();
        if (own) GetGameState()->SetOwnPlayer(&player);
        playerTask->CreateTcbEx(own ? u"PlayerPcTcb" : u"PlayerNpcTcb",
                                own ? UpdateOwnPlayerFrame : UpdateOtherPlayerFrame, &player,
                                own ? 0x1000 : 0x2000, 0, nullptr, nullptr);
        if (own)
            InstallOwnPlayerControl(&player, kTemplate);
        else
            InstallOtherPlayerControl(&player, kTemplate);
        return player;
    }
    // The gun with its muzzle in the vehicle's hand.
    static void Arm(PlayerObject& player) {
        ModelObject& model = *player.machineModel;
        ASSERT_EQ(model.GetSubObjectSet()->AssignItem(0, modeltest::kGun), 1);
        model.GetSubObjectSet()->SetKind(0, 1);
        ASSERT_EQ(model.EquipHand(0), 1);
        ASSERT_NE(model.GetActiveAttachedPart(), nullptr);
    }
    // The player cache's action state of the player: its middle field (the action), or no record at all.
    void CacheAction(const PlayerObject& player, std::int32_t action) {
        KQ_PlayerCoordDataList list;
        list.List.resize(1);
        list.List[0]._player_id = std::uint32_t(player.playerId);
        list.List[0].ActionState = std::uint16_t(action << 8);
        vehicleSession.data.PlayerCache().UpdateCoordData(list, {}, 0);
    }
    void ForgetCache() { vehicleSession.data.PlayerCache().UpdateCoordData({}, {}, 0); }

    static PlayerRoutine State(const PlayerObject& player) {
        return player.GetActionSlot(PlayerObject::kMachineLayer, 2).routine;
    }
    static PlayerRoutine Weapon(const PlayerObject& player) {
        return player.GetActionSlot(PlayerObject::kMachineLayer, 0).routine;
    }
    static PlayerRoutine Control(const PlayerObject& player, int slot) {
        return player.controlRoutines[PlayerObject::kMachineLayer][slot];
    }
    static std::int32_t Motion(const PlayerObject& player, std::uint32_t slot = 0) {
        return player.machineModel->GetPlayingMotion(slot);
    }
    static float SlotTime(const PlayerObject& player, std::uint32_t slot = 0) {
        return player.machineModel->GetMotionSlotTime(slot);
    }
    // The state takes action slot 2 from the next frame on.
    static void Enter(PlayerObject& player, PlayerRoutine state) {
        player.SetActionSlot(PlayerObject::kMachineLayer, 2, state, 0);
    }
    // Frames (at most the limit) until slot 0 plays the motion, with the actions held; false when it never
    // did.
    bool UntilMotion(const PlayerObject& player, std::int32_t motion,
                     const std::vector<std::uint32_t>& held = {}, int limit = 240, std::uint32_t slot = 0) {
        for (int i = 0; i < limit && Motion(player, slot) != motion; ++i) Frame(1, held);
        return Motion(player, slot) == motion;
    }
    // How far slot 0's clock moves in one frame (frames of animation: the playback speed).
    float PlaybackSpeed(const PlayerObject& player, const std::vector<std::uint32_t>& held = {},
                        const tagQN_3DVECTOR& steering = {}) {
        const float before = SlotTime(player);
        Frame(1, held, steering);
        return SlotTime(player) - before;
    }
    // The Player task's TCB of the name, or null.
    tagQN_TCB* PlayerTaskTcb(const char16_t* name) const {
        for (tagQN_TCB* tcb : playerTask->Tcbs())
            if (tcb->name == name) return tcb;
        return nullptr;
    }
    static tagQN_QUATERNION Heading(float radians) { return tagQN_QUATERNION::FromEuler({0, 0, radians}); }

    static constexpr std::int32_t kOtherId = 0x22;
    RecordingView view;
    VehicleSession vehicleSession;
    ScopedPort<WorldViewPort> installedView{&view};
    ScopedPort<SessionPort> installedSession{&vehicleSession};
    testsupport::ModelSetFixture vehicleSet = Machine();

  private:
    void AddMachineFiles() {
        const QnAnimationKey still{};
        files.AddFile(
            "resource/MOTION/long.AET",
            WriteAnimationFile({.length = 30, .tracks = {{.frame = "body", .keys = {still, still}}}}));
        QnAnimationKey quarter{.time = 29};
        quarter.rotation = {0, 0, -0.70710678f, 0.70710678f};
        files.AddFile(
            "resource/MOTION/vturn.AET",
            WriteAnimationFile({.length = 30, .tracks = {{.frame = "body", .keys = {still, quarter}}}}));
        std::vector<humanformtest::MotionRow> rows(170, {u"loop.AET", -1});
        const auto chain = [&](std::int32_t from, std::int32_t to) { rows[from] = {u"short.AET", to}; };
        for (const std::int32_t turn : {89, 90}) chain(turn, 82);
        chain(163, 82), chain(6, 0), chain(135, 134);
        // A quarter turn to the right, back to standing.
        rows[88] = {u"vturn.AET", 82};
        // The raise, the excavation's start and end and the lowering take 30 frames.
        rows[133] = {u"long.AET", 134};
        rows[136] = {u"long.AET", 132};
        testsupport::PartFileFixture parts;
        std::int32_t id = 0;
        for (const humanformtest::MotionRow& row : rows)
            parts.entries.push_back({.id = id++,
                                     .name = row.file,
                                     .valueA = 0,
                                     .valueB = 1,
                                     .linked = row.next < 0 ? -1 : row.next + 1});
        files.AddFile("resource/OBJECT/vehicle.bin", testsupport::WritePartFile(parts));
        vehicleSet.partFile = u"vehicle.bin";
        vehicleSet.cameraStart = kCameraFirst;
        vehicleSet.cameraEnd = kCameraSecond;
        vehicleSet.gaitSpeeds[0] = kForwardReference;
        vehicleSet.gaitSpeeds[2] = kBackwardReference;
        // The model data holds the turn factor in degrees.
        vehicleSet.movement[9] = kTurnFactor * 57.29577951f;
        // Motion slot 4 (entry 13) on a frame of its own.
        vehicleSet.attachPoints.resize(14, {0, u"none"});
        vehicleSet.attachPoints[13].name = u"stow1";
        files.AddFile("resource/OBJECT/vehicle.set", testsupport::WriteModelSet(vehicleSet));
        files.AddFile("resource/OBJECT/OBJ_0007/gun.WEF",
                      testsupport::WriteWeaponPart({.weaponNumber = std::uint32_t(modeltest::kGun),
                                                    .kind = 11,
                                                    .modelFile = u"part.DET",
                                                    .muzzleFrames = {u"grip"},
                                                    .muzzleCount = 1,
                                                    .attachPoints = {{0xFFFFFFFF, u"grip"}}}));
    }

    std::vector<ControlSetInstaller> saved_;
    std::vector<std::unique_ptr<IdLinkRecord>> records_;
    std::vector<std::unique_ptr<PlayerObject>> vehicles_;
};

}  // namespace vehicletest

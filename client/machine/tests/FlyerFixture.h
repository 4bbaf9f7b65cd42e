#pragma once
// The own flying machine on the headless engine: the human form's world (Player task, collision jobs, flat
// ground, manual clock) with a machine model whose motion table chains the flying machine's motions, body
// parameters of known values, and a world view and session that record what the set asked of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/core/WorldViewPort.h"
#include "client/machine/FlyerCombat.h"
#include "client/machine/FlyerControl.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerFormChange.h"
#include "client/player/PlayerTcbs.h"
#include "client/player/tests/HumanFormFixture.h"
#include "qn/task/QnTask.h"
#include "tests/support/ScopedPort.h"

namespace flyertest {

using humanformtest::kFrame;
using humanformtest::kGroundCentre;

constexpr std::int32_t kFlyer = 400016, kShuttle = 400019;
constexpr std::uint32_t kMayTaxi = 0x1, kMayLiftOff = 0x2;
// Body parameters: row 0 flies with A 10, V 100 and T 20; row 1 taxis with P1 2, S1 10 and U1 5 (W 2);
// row 3 flies in space with A 20, V 200 and T 40. Speeds are given in km/h.
constexpr float kA = 10.0f, kV = 100.0f, kT = 20.0f, kSpaceA = 20.0f, kSpaceT = 40.0f;
constexpr float kTaxiW = 2.0f;

class RecordingView : public WorldViewPort {
  public:
    void TriggerExplosion(GameState&, const tagQN_3DQST&, std::int32_t, std::int32_t) override {
        calls.push_back("explosion");
    }
    void SetPlayerCamera(GameState&, float nearDistance, float farDistance, float current,
                         std::uint32_t preset) override {
        calls.push_back("camera " + std::to_string(int(nearDistance)) + " " +
                        std::to_string(int(farDistance)) + " " + std::to_string(int(current)) + " " +
                        std::to_string(preset));
    }
    std::vector<std::string> calls;
};

// The session answers every attack request with a request TCB and records the targets.
class AttackSession : public humanformtest::RecordingSession {
  public:
    tagQN_TCB* RequestAttack(std::uint32_t target, std::int32_t) override {
        attacks.push_back(target);
        return &request;
    }
    std::vector<std::uint32_t> attacks;
    tagQN_TCB request{};
};

inline std::vector<humanformtest::MotionRow> FlyerMotionRows() {
    std::vector<humanformtest::MotionRow> rows(170, {u"loop.AET", -1});
    const auto chain = [&](std::int32_t from, std::int32_t to) { rows[from] = {u"short.AET", to}; };
    chain(116, 117), chain(118, 1), chain(106, 107), chain(111, 112), chain(113, 82), chain(122, 82);
    chain(108, 0), chain(163, 82), chain(161, 162), chain(120, 121);
    return rows;
}

class FlyerTest : public humanformtest::HumanFormTest {
  protected:
    FlyerTest() {
        savedSet_ = GetControlSetInstaller(ControlBody::kFlyingMachine, ControlSide::kOwn);
        savedOtherSet_ = GetControlSetInstaller(ControlBody::kFlyingMachine, ControlSide::kOther);
        RegisterFlyerControlSets();
        ResetFlyerCombatCalls();
        GameState& state = *GetGameState();
        state.gameLoginFlag = 1;
        objects.applyAbilityLimit = false;
        objects.SetBodyParams(0, {.x = kA, .y = kV * 3.6f, .z = kT * 3.6f, .a = 1.0f});
        objects.SetBodyParams(1, {.x = 2.0f, .y = 36.0f, .z = 18.0f, .a = 1.0f});
        objects.SetBodyParams(3, {.x = kSpaceA / 2, .y = 360.0f, .z = kSpaceT / 2 * 3.6f, .a = 2.0f});
        testsupport::PartFileFixture parts;
        std::int32_t id = 0;
        for (const humanformtest::MotionRow& row : FlyerMotionRows())
            parts.entries.push_back({.id = id++,
                                     .name = row.file,
                                     .valueA = 0,
                                     .valueB = 1,
                                     .linked = row.next < 0 ? -1 : row.next + 1});
        files.AddFile("resource/OBJECT/flyer.bin", testsupport::WritePartFile(parts));
        testsupport::ModelSetFixture set = Machine();
        set.partFile = u"flyer.bin";
        set.cameraStart = 10;
        set.cameraEnd = 30;
        // One radian a second.
        set.movement[9] = 57.29578f;
        set.gaitSpeeds[0] = 4.0f;
        set.gaitSpeeds[2] = 0.0f;
        files.AddFile("resource/OBJECT/flyer.set", testsupport::WriteModelSet(set));
    }
    ~FlyerTest() override {
        ClearPlayers();
        flyers_.clear();
        SetControlSetInstaller(ControlBody::kFlyingMachine, ControlSide::kOwn, savedSet_);
        SetControlSetInstaller(ControlBody::kFlyingMachine, ControlSide::kOther, savedOtherSet_);
        ResetFlyerCombatCalls();
    }

    // The own player in the machine of the template, installed by the form switch through its IDLink
    // record of the kind.
    PlayerObject& Flyer(std::int32_t form = kFlyer, std::uint32_t flags = kMayTaxi | kMayLiftOff,
                        const tagQN_3DVECTOR& position = kGroundCentre, std::int32_t kind = 4) {
        flyers_.push_back(std::make_unique<PlayerObject>());
        PlayerObject& player = *flyers_.back();
        player.playerId = static_cast<std::int32_t>(humanformtest::RecordingSession::kOwnId);
        player.installedForm = player.requestedForm = player.loadedForm = form;
        player.pose.translation = position;
        player.serverPose = player.pose;
        player.machineModel = std::make_unique<ModelObject>();
        EXPECT_EQ(player.machineModel->LoadModelSet(u"resource/OBJECT/flyer.set"), 1);
        records_.push_back(std::make_unique<IdLinkRecord>());
        records_.back()->modelId = std::uint32_t(form);
        records_.back()->category = kind;
        records_.back()->value = flags;
        player.machineRecord = records_.back().get();
        GetGameState()->SetOwnPlayer(&player);
        playerTask->CreateTcbEx(u"PlayerPcTcb", UpdateOwnPlayerFrame, &player, 0x1000, 0, nullptr, nullptr);
        InstallOwnPlayerControl(&player, form);
        return player;
    }

    // Another player in a flying machine of the template at the position, installed by the form switch.
    PlayerObject& OtherFlyer(const tagQN_3DVECTOR& position, std::uint32_t flags = 0) {
        flyers_.push_back(std::make_unique<PlayerObject>());
        PlayerObject& player = *flyers_.back();
        player.playerId = 0x22;
        player.installedForm = player.requestedForm = player.loadedForm = kFlyer;
        player.pose.translation = position;
        player.serverPose = player.prevServerPose = player.pose;
        player.machineModel = std::make_unique<ModelObject>();
        EXPECT_EQ(player.machineModel->LoadModelSet(u"resource/OBJECT/flyer.set"), 1);
        // The model stands where the machine is shown, as the form change leaves it.
        player.machineModel->UpdateTransform(player.pose);
        records_.push_back(std::make_unique<IdLinkRecord>());
        records_.back()->modelId = std::uint32_t(kFlyer);
        records_.back()->category = 4;
        records_.back()->value = flags;
        player.machineRecord = records_.back().get();
        playerTask->CreateTcbEx(u"PlayerNpcTcb", UpdateOtherPlayerFrame, &player, 0x2000, 0, nullptr,
                                nullptr);
        InstallOtherPlayerControl(&player, kFlyer);
        return player;
    }

    static PlayerRoutine State(const PlayerObject& player) {
        return player.GetActionSlot(PlayerObject::kMachineLayer, 2).routine;
    }
    static PlayerRoutine Weapon(const PlayerObject& player) {
        return player.GetActionSlot(PlayerObject::kMachineLayer, 0).routine;
    }
    static PlayerRoutine SlotFour(const PlayerObject& player) {
        return player.controlRoutines[PlayerObject::kMachineLayer][4];
    }
    static std::int32_t Motion(const PlayerObject& player) {
        return player.machineModel->GetPlayingMotion(0);
    }
    // The state takes action slot 2 from the next frame on.
    static void Enter(PlayerObject& player, PlayerRoutine state) {
        player.SetActionSlot(PlayerObject::kMachineLayer, 2, state, 0);
    }
    // Frames (at most the limit) until the player's slot 0 plays the motion, with the actions held.
    bool UntilMotion(const PlayerObject& player, std::int32_t motion,
                     const std::vector<std::uint32_t>& held = {}, int limit = 120) {
        for (int i = 0; i < limit && Motion(player) != motion; ++i) Frame(1, held);
        return Motion(player) == motion;
    }
    bool UntilState(const PlayerObject& player, PlayerRoutine state,
                    const std::vector<std::uint32_t>& held = {}, int limit = 120) {
        for (int i = 0; i < limit && State(player) != state; ++i) Frame(1, held);
        return State(player) == state;
    }
    void ToSpace() { GetGameState()->areaNumber = GameState::kFirstSpaceArea; }

    RecordingView view;
    AttackSession attackSession;
    ScopedPort<WorldViewPort> installedView{&view};
    ScopedPort<SessionPort> installedSession{&attackSession};

  private:
    ControlSetInstaller savedSet_ = nullptr, savedOtherSet_ = nullptr;
    std::vector<std::unique_ptr<IdLinkRecord>> records_;
    std::vector<std::unique_ptr<PlayerObject>> flyers_;
};

}  // namespace flyertest

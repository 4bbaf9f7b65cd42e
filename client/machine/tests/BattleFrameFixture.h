#pragma once
// The own Battle Frame on the headless engine, over the human form's world (the Player, "Collision" and
// "Rend3DGs" tasks, the flat ground, the manual clock stepped 1/60 s a frame): a real machine model with
// chosen reference speeds, turn factor and camera distances, whose motion table chains the motions the
// states wait for, and body parameters of round speeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/machine/BfControl.h"
#include "client/model/ModelObject.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "client/player/tests/HumanFormFixture.h"
#include "qn/QnGlobal.h"
#include "qn/formats/AnimationFile.h"
#include "tests/support/ScopedPort.h"

namespace bftest {

using humanformtest::kFrame;
using humanformtest::kGroundCentre;

// The model's reference speeds: forward walk and run, backward walk and run, side walk and run.
constexpr float kWf = 2.0f, kRf = 6.0f, kWb = 2.0f, kRb = 4.0f, kWs = 2.0f, kRs = 4.0f;
constexpr float kTurnFactor = 0.5f;
constexpr std::uint16_t kCameraFirst = 10, kCameraSecond = 30;
// Body parameters in the units the getters answer (speeds in m/s; the table holds km/h).
struct Body {
    float accel, top, cruise, factor, turnRate;
};
// Dash (0), walking (1), space (3).
constexpr Body kDash{20.0f, 20.0f, 10.0f, 1.0f, 1.0f};
constexpr Body kWalking{20.0f, 30.0f, 5.0f, 1.0f, 2.0f};
constexpr Body kSpace{10.0f, 30.0f, 10.0f, 1.0f, 1.0f};
constexpr std::uint32_t kSpaceArea = GameState::kFirstSpaceArea;
// A motion no state requests whose root steps forward.
constexpr std::int32_t kSteppingMotion = 175;

// The camera's requests.
class RecordingCamera : public WorldViewPort {
  public:
    void SetPlayerCamera(GameState&, float nearDistance, float farDistance, float currentDistance,
                         std::uint32_t preset) override {
        calls.push_back(std::to_string(int(nearDistance)) + " " + std::to_string(int(farDistance)) + " " +
                        std::to_string(int(currentDistance)) + " preset " + std::to_string(preset));
    }
    std::vector<std::string> calls;
};

class BattleFrameTest : public humanformtest::HumanFormTest {
  protected:
    BattleFrameTest() {
        AddMachineFiles();
        for (const auto& [n, body] : {std::pair{0, kDash}, std::pair{1, kWalking}, std::pair{3, kSpace}})
            objects.SetBodyParams(
                n, {body.accel, body.top / kKmh, body.cruise / kKmh, body.factor, body.turnRate});
    }
    ~BattleFrameTest() override { ClearPlayers(); }

    // The own player in its Battle Frame with the record's flags at the position, the set installed.
    PlayerObject& BattleFrame(std::uint32_t flags, const tagQN_3DVECTOR& position = kGroundCentre) {
        frames_.push_back(std::make_unique<PlayerObject>());
        PlayerObject& player = *frames_.back();
        player.playerId = static_cast<std::int32_t>(humanformtest::RecordingSession::kOwnId);
        player.installedForm = player.requestedForm = player.loadedForm = kTemplate;
        player.machineFlags = flags;
        player.pose.translation = position;
        player.serverPose = player.pose;
        files.AddFile("resource/OBJECT/machine.set", testsupport::WriteModelSet(machineSet));
        player.machineModel = std::make_unique<ModelObject>();
        EXPECT_EQ(player.machineModel->LoadModelSet(u"resource/OBJECT/machine.set"), 1);
        player.machineModel->SetBoundingSphere({{0, 0, 1}, 0.5f});
        player.model3D = player.machineModel->Get3DObject();
        GetGameState()->SetOwnPlayer(&player);
        playerTask->CreateTcbEx(u"PlayerPcTcb", UpdateOwnPlayerFrame, &player, 0x1000, 0, nullptr, nullptr);
        InstallBfControlOwn(&player);
        return player;
    }

    // Walking from a stand: the stand installs the walk, which steps from the next frame.
    PlayerObject& Walking(PlayerObject& player, const std::vector<std::uint32_t>& held) {
        Step(1, held);
        EXPECT_EQ(State(player), BfOwnWalk);
        return player;
    }
    void Step(int frames = 1, const std::vector<std::uint32_t>& held = {},
              const tagQN_3DVECTOR& steering = {}) {
        HumanFormTest::Frame(frames, held, steering);
    }
    // Frames until slot 0 plays the motion (at most the limit); false when it never did.
    bool StepUntil(const PlayerObject& player, std::int32_t motion,
                   const std::vector<std::uint32_t>& held = {}, int limit = 120) {
        for (int i = 0; i < limit && Motion(player) != motion; ++i) Step(1, held);
        return Motion(player) == motion;
    }
    static std::int32_t Motion(const PlayerObject& player, std::uint32_t slot = 0) {
        return player.machineModel->GetPlayingMotion(slot);
    }
    static PlayerRoutine State(const PlayerObject& player) {
        return player.GetActionSlot(PlayerObject::kMachineLayer, 2).routine;
    }
    static void Enter(PlayerObject& player, PlayerRoutine state) {
        player.SetActionSlot(PlayerObject::kMachineLayer, 2, state, 0);
    }

    RecordingCamera camera;
    ScopedPort<WorldViewPort> installedCamera{&camera};
    // The model set the next Battle Frame loads.
    testsupport::ModelSetFixture machineSet = Machine();
    static constexpr std::int32_t kTemplate = 410001;
    static constexpr float kKmh = 0.27777779f;

  private:
    void AddMachineFiles() {
        const QnAnimationKey still{};
        QnAnimationKey quarter{.time = 29};
        quarter.rotation = {0, 0, -0.70710678f, 0.70710678f};
        files.AddFile(
            "resource/MOTION/bfturn.AET",
            WriteAnimationFile({.length = 30, .tracks = {{.frame = "body", .keys = {still, quarter}}}}));
        // A step forward of one unit a frame.
        files.AddFile(
            "resource/MOTION/bfstep.AET",
            WriteAnimationFile(
                {.length = 30,
                 .tracks = {{.frame = "body", .keys = {still, {.time = 29, .translation = {0, 29, 0}}}}}}));
        std::vector<humanformtest::MotionRow> rows(176, {u"loop.AET", -1});
        const auto chain = [&](std::int32_t from, std::int32_t to) { rows[from] = {u"short.AET", to}; };
        for (const std::int32_t base : {100, 108, 116, 124}) {
            chain(base, base + 1), chain(base + 1, base + 2);
            chain(base + 5, base + 6), chain(base + 6, 82);
        }
        for (const std::int32_t edge : {88, 89, 90, 150, 151, 152, 136, 157}) chain(edge, 82);
        // The reactions and sequences end standing; destruction, getting off and the swing play through.
        for (const std::int32_t ends : {153, 154, 146, 147, 163}) chain(ends, 82);
        for (std::int32_t gesture = 169; gesture <= 175; ++gesture) chain(gesture, 82);
        chain(165, 166), chain(167, 168), chain(161, 162), chain(4, 5);
        chain(139, 140), chain(141, 142), chain(143, 138), chain(39, 40), chain(42, 38);
        // The aim pose: frame n of motion 137 moves slot 4's frame n along x.
        files.AddFile(
            "resource/MOTION/aim.AET",
            WriteAnimationFile(
                {.length = 37,
                 .tracks = {{.frame = "stow1", .keys = {still, {.time = 36, .translation = {36, 0, 0}}}}}}));
        rows[137] = {u"aim.AET", -1};
        for (const std::int32_t edge : {30, 31, 32, 33}) chain(edge, 0);
        chain(34, 76), chain(35, 77), chain(36, 75), chain(37, 75);
        chain(48, 52), chain(55, 59), chain(62, 63), chain(68, 69), chain(155, 156);
        rows[91] = {u"bfturn.AET", -1};
        rows[kSteppingMotion] = {u"bfstep.AET", -1};
        testsupport::PartFileFixture parts;
        std::int32_t id = 0;
        for (const humanformtest::MotionRow& row : rows)
            parts.entries.push_back({.id = id++,
                                     .name = row.file,
                                     .valueA = 0,
                                     .valueB = 1,
                                     .linked = row.next < 0 ? -1 : row.next + 1});
        files.AddFile("resource/OBJECT/machine.bin", testsupport::WritePartFile(parts));
        machineSet.cameraStart = kCameraFirst;
        machineSet.cameraEnd = kCameraSecond;
        const float gaits[] = {kWf, kRf, kWb, kRb, kWs, kRs};
        std::copy(std::begin(gaits), std::end(gaits), machineSet.gaitSpeeds);
        // The model data holds the turn factor in degrees.
        machineSet.movement[9] = kTurnFactor * 57.29577951f;
        // Motion slots 1 and 2 on frames of their own.
        machineSet.attachPoints[7].name = u"hand0";
        machineSet.attachPoints[8].name = u"hand1";
        // Motion slots 4, 5 and 6 (the weapon and the arms) on frames of their own.
        for (const char16_t* frame : {u"none", u"stow1", u"stow2", u"muzzle"})
            machineSet.attachPoints.push_back(
                {static_cast<std::int32_t>(machineSet.attachPoints.size()), frame});
    }

    std::vector<std::unique_ptr<PlayerObject>> frames_;
};

}  // namespace bftest

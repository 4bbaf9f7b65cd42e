/*
 * Checks the short-lived combat effects around the player: the two input holds, the machine's dust
 * and smoke, the equipment break blast and the chain explosion. The fixture swaps the world view
 * and session ports for recorders, so a test calls the client function and then reads back what it
 * asked of the port. Time comes from the test world's clock and frames, which makes the hold
 * lengths and the dust gate exact to the frame. The holds themselves are found as TCBs in the
 * player's task.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/WorldViewPort.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ControlInput.h"
#include "client/player/InputHolds.h"
#include "client/player/MachineDust.h"
#include "client/player/PlayerObject.h"
#include "client/player/SizedExplosion.h"
#include "qn/random/QnRandom.h"
#include "tests/support/PlayerWorld.h"
#include "tests/support/ScopedPort.h"

namespace {

class RecordingEffects : public WorldViewPort {
  public:
    void EmitSandDust(GameState&, const tagQN_3DQST&, float size) override {
        calls.push_back("dust " + std::to_string(size));
    }
    void SpawnTierSmoke(GameState&, const tagQN_3DQST&, float size) override {
        calls.push_back("smoke " + std::to_string(size));
    }
    void TriggerNormalExplosion(GameState&, const tagQN_3DVECTOR& position, float size,
                                std::int32_t withSound) override {
        calls.push_back("blast " + std::to_string(position.x) + " " + std::to_string(size) + " " +
                        std::to_string(withSound));
    }
    std::vector<std::string> calls;
};

class RecordingSession : public testsupport::PlayerSessionStub {
  public:
    void RequestChainExplosion(std::uint32_t templateId) override { requests.push_back(templateId); }
    std::vector<std::uint32_t> requests;
};

// The player world with its object data loaded (so that there is a control input) and the effects and
// requests recorded.
class CombatEffectsTest : public testsupport::PlayerWorld {
  protected:
    // The empty link files have to be in place, and the global file pointer has to lead to them,
    // before Load() runs. The members are already built when this body starts, so the address
    // taken here is valid.
    CombatEffectsTest() {
        testsupport::AddEmptyLinkFiles(files);
        savedFile_ = QN::g_pGlobal->pFile;
        QN::g_pGlobal->pFile = &file;
        EXPECT_TRUE(Objects().Load());
    }
    // The pointer goes back here because a destructor's body runs before the members, and with
    // them file, are destroyed.
    ~CombatEffectsTest() override { QN::g_pGlobal->pFile = savedFile_; }
    // Finds the holds by their order, 65. The player slot has to hold a task when this is called.
    std::vector<tagQN_TCB*> Holds() {
        std::vector<tagQN_TCB*> holds;
        for (tagQN_TCB* tcb : Task(GameState::SlotPlayer)->Tcbs())
            if (tcb->order == 65) holds.push_back(tcb);
        return holds;
    }

    QnMemoryFileSystem files;
    CQnFile file{files};
    RecordingEffects effects;
    RecordingSession requests;
    // The player world's own session stub is put back after the recording one.
    ScopedPort<WorldViewPort> installedEffects{&effects};
    // Declared after the recorders, the two scoped ports are destroyed before them, so no port is
    // left leading to a dead recorder.
    ScopedPort<SessionPort> installedRequests{&requests};

  private:
    CQnFile* savedFile_ = nullptr;
};

TEST_F(CombatEffectsTest, AChainHoldStartsItsSecondAgainWhileAnUnstickHoldRunsOut) {
    ControlInput& input = *Objects().GetControlInput();
    tagQN_TCB* chain = CreatePlayerCtrlCancel4ChainTcb();
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->name, u"PlayerCtrlCancel4ChainTcb");
    input.SetActionState(7, 1);
    Frame();
    EXPECT_EQ(input.GetActionState(7), 0) << "held keys do not act";
    // After this, 31 frames of 0.016 s, or 0.496 s, are used up. The 62 frames below would make it
    // 1.488 s, so the hold can outlive them only if the second call set its time anew.
    Frame(30);
    EXPECT_EQ(CreatePlayerCtrlCancel4ChainTcb(), chain) << "the running hold is restarted";
    Frame(62);  // 0.992 s of the new second
    ASSERT_EQ(Holds().size(), 1u);
    Frame();
    EXPECT_TRUE(Holds().empty()) << "gone once its time drops below 0";

    clock.SetWallTime(1234567);
    tagQN_TCB* unstick = CreatePlayerUnstickAfterWaitTimeTcb();
    ASSERT_NE(unstick, nullptr);
    // This number has to be the first one of the seed 1234567, so creating the hold must seed the
    // generator and draw nothing afterwards.
    const int drawn = QnRand();
    QnSrand(1234567);
    EXPECT_EQ(QnRand(), drawn) << "seeded with the wall time";
    Frame(200);
    EXPECT_EQ(CreatePlayerUnstickAfterWaitTimeTcb(), nullptr) << "a running unstick hold is not extended";
    // 200 and 237 frames of 0.016 s make 6.992 s since the hold was created, so the refused second
    // call has not moved its end. The next frame makes 7.008 s and the hold goes.
    Frame(237);  // 6.992 s in all
    ASSERT_EQ(Holds().size(), 1u);
    Frame();
    EXPECT_TRUE(Holds().empty());

    Task(GameState::SlotPlayer)->DeleteAllTcb();
    State().tasks[GameState::SlotPlayer] = nullptr;
    // With the slot empty neither creator has a task to put its hold in, and both have to answer
    // with null.
    EXPECT_EQ(CreatePlayerCtrlCancel4ChainTcb(), nullptr);
    EXPECT_EQ(CreatePlayerUnstickAfterWaitTimeTcb(), nullptr);
}

// The gate is 0.02 s * 2.5 = 0.05 s. One emission makes two calls to the port, so the second
// EmitMachineDust at the same moment leaves the list at two. Smoke 40 ms later is held back; at 50
// ms it passes and brings the list to four.
TEST_F(CombatEffectsTest, DustAndSmokeShareOneGateOfAFiftiethOfASecondTimesTwoAndAHalf) {
    PlayerObject* own = Own();
    own->machineModel = std::make_unique<ModelObject>();
    own->machineModel->SetBoundingSphere({{}, 10.0f});
    State().controlTimer.Control(0);
    clock.AdvanceMs(100);
    EmitMachineDust(own);
    EmitMachineDust(own);
    EXPECT_EQ(effects.calls, (std::vector<std::string>{"dust 4.000000", "dust 4.000000"}))
        << "part frames 4 and 3, once";
    clock.AdvanceMs(40);
    EmitMachineSmoke(own);
    EXPECT_EQ(effects.calls.size(), 2u) << "the smoke waits behind the dust's gate";
    clock.AdvanceMs(10);
    EmitMachineSmoke(own);
    EXPECT_EQ(effects.calls.size(), 4u);
    EXPECT_EQ(effects.calls.back(), "smoke 4.000000");
    own->machineModel.reset();
    // 100 ms is twice the gate, so it is the missing model and not the gate that keeps the smoke
    // back here.
    clock.AdvanceMs(100);
    EmitMachineSmoke(own);
    EmitMachineDust(nullptr);
    EXPECT_EQ(effects.calls.size(), 4u) << "nothing without a machine";
}

TEST_F(CombatEffectsTest, AnEquipmentBreakWithoutAMachineElementBlastsAtThePoseWithRadiusOne) {
    PlayerObject* own = Own();
    own->pose.translation = {5, 0, 0};
    ShowEquipBreakExplosion(own, 0);
    // The fitted sphere is not where the machine is: a model without an element has no sphere of its own.
    own->machineModel = std::make_unique<ModelObject>();
    own->machineModel->SetBoundingSphere({{7, 0, 0}, 8.0f});
    // The sphere at x = 7 with radius 8 must leave no trace in the second entry. The call with
    // null adds no third one.
    ShowEquipBreakExplosion(own, 0);
    ShowEquipBreakExplosion(nullptr, 0);
    EXPECT_EQ(effects.calls,
              (std::vector<std::string>{"blast 5.000000 1.000000 1", "blast 5.000000 1.000000 1"}));
}

TEST_F(CombatEffectsTest, TheChainReachIsSquaredWithoutWrappingAndOnlyTheOwnFactionIsCaught) {
    struct Case {
        float distanceSq;
        std::uint32_t reach;
        bool within;
    } const cases[] = {
        {0.0f, 0, true},
        {0.5f, 0, false},
        {100.0f, 10, true},
        {100.5f, 10, false},
        {1.0e9f, 65536, true},  // 65536 squared wraps to 0 in 32 bits
        {4.0e18f, 0xFFFFFFFF, true},
    };
    // The bound is inclusive: a reach of 10 gives 100, which takes in 100 and leaves out 100.5.
    // The largest reach squared is about 1.8e19, which still fits in 64 unsigned bits and lies
    // above 4.0e18.
    for (const Case& c : cases) EXPECT_EQ(IsWithinChainReach(c.distanceSq, c.reach), c.within) << c.reach;

    PlayerObject* own = Own();
    own->SetNationalityMarker(1);
    PlayerObject* ally = Other(0x21);
    ally->SetNationalityMarker(1);
    ally->installedForm = 400001;
    PlayerObject* enemy = Other(0x22);
    enemy->SetNationalityMarker(2);
    enemy->installedForm = 400002;
    // No template of either machine is known: the reach is 0, so only a player at distance 0 is caught.
    ally->tcbLink->distanceSq = 0.0f;
    enemy->tcbLink->distanceSq = 0.0f;
    // The enemy is at distance 0 too, so only its faction can be the reason that 400002 is not
    // requested.
    StartChainExplosion(*enemy);
    StartChainExplosion(*ally);
    // A squared distance of 1 lies beyond the reach of 0, so the second call for the ally adds no
    // request.
    ally->tcbLink->distanceSq = 1.0f;
    StartChainExplosion(*ally);
    EXPECT_EQ(requests.requests, std::vector<std::uint32_t>{400001});
}

}  // namespace

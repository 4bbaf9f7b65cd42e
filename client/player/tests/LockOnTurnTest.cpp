/*
 * Tests how the own machine turns toward its locked targets during an attack. The fixture loads
 * the object data so that a control input exists, and gives the machine a box whose lowest point
 * stands for its feet. LockOn replaces the lock list, AttackFrames sets the steering and calls the
 * turn once a frame, and Facing reads the result from the own pose. The last test checks the share
 * of the turn by itself, without a world.
 */
#include "client/player/LockOnTurn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "client/model/objdata/ControlInput.h"
#include "client/player/LockOnList.h"
#include "client/player/PlayerObject.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/ArmedPlayerData.h"
#include "tests/support/PlayerWorld.h"

namespace {

constexpr tagQN_3DVECTOR kAhead{0, 1, 0};
constexpr std::uint32_t kAttackSlot = 4;
// 60 degrees to either side of ahead.
constexpr tagQN_3DVECTOR kRight60{43.30127f, 25, 0};
// Both points are 50 away, as 50 * sin 60 = 43.30127 and 50 * cos 60 = 25, and lie inside the arc
// of 70.
constexpr tagQN_3DVECTOR kLeft60{-43.30127f, 25, 0};

class ArmedSession : public testsupport::PlayerSessionStub {
  public:
    const KQC_PlayerUtility* OwnPlayerData() override { return &data; }
    KQC_PlayerUtility data;
};

// The own player at the origin facing +y aboard a machine whose gun reaches 70 degrees every way, its
// model reaching 2 below its root; the object data loaded, so that there is a control
// input. Frames are steps of 16 ms.
class LockOnTurnTest : public testsupport::PlayerWorld {
  protected:
    LockOnTurnTest() {
        // The whole global block is copied before it is changed, so that the destructor can put it
        // back.
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pGraphics = &graphics;
        QN::g_pGlobal->pHierarchy = &hierarchy;
        QN::g_pGlobal->pFile = &file;
        testsupport::AddEmptyLinkFiles(files);
        EXPECT_TRUE(Objects().Load());
        SessionPort::Install(&armed);
        testsupport::ArmedGun gun;
        gun.weapon.arcPlusX = gun.weapon.arcMinusX = gun.weapon.arcPlusZ = gun.weapon.arcMinusZ = 70;
        EXPECT_TRUE(testsupport::ArmPlayer(armed.data, gun));
        Objects().SetupMachineParameters(testsupport::kArmedMachineId);
        own = Own();
        own->installedForm = own->requestedForm = static_cast<std::int32_t>(testsupport::kArmedMachine);
        QnModelFrame root{.name = "root", .id = 0x10001};
        // The feet are at z = -2: a lock at z = -1 is above them, one at -20 below.
        root.boxMin = {-1, -1, -2};
        root.boxMax = {1, 1, 3};
        own->drawElement = hierarchy.CreateDrawElement(u"machine", {root}, 1);
        own->drawElement->UpdateDrawElement(own->pose, 0, 1.0f);
    }
    ~LockOnTurnTest() override {
        GetLockOnList() = {};
        // The base fixture's session goes back in before armed is destroyed, and the tasks are
        // deleted while the global pointers still name this fixture's services.
        SessionPort::Install(&session);
        tasks.DeleteAllTask();
        *QN::g_pGlobal = saved_;
        QN::g_pGlobal->pTask = &tasks;
    }

    struct Lock {
        tagQN_3DVECTOR at;
        std::int32_t aimFlag = 1;
    };
    void LockOn(const std::vector<Lock>& locks) {
        GetLockOnList() = {};
        for (const Lock& lock : locks) {
            // The ids go on rising through a test, so that a new case does not take up the player
            // of an earlier one.
            PlayerObject* target = Other(nextTargetId_++);
            target->pose.translation = lock.at;
            LockOnEntry entry = LockOnEntry::OnPlayer(target->tcbLink);
            entry.aimFlag = lock.aimFlag;
            GetLockOnList().push_back(entry);
        }
    }
    // The frames of an attack state: each turns toward the locks with the pilot steering every way.
    void AttackFrames(int frames) {
        ControlInput& input = *Objects().GetControlInput();
        for (int i = 0; i < frames; ++i) {
            clock.AdvanceMs(16);
            // Set again in each frame, since the turn clears the steering. The range goes past the
            // steering actions so that Roll_Left can show what is kept.
            for (std::int32_t action = ControlInput::Steer_Left; action <= ControlInput::Move_Front; ++action)
                input.SetActionState(action, 1);
            TurnTowardLockTarget(*own, kAttackSlot);
        }
    }
    tagQN_3DVECTOR Facing() const { return own->pose.rotation.Rotate(kAhead); }

    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    CQnfHierarchy hierarchy{graphics};
    ArmedSession armed;
    PlayerObject* own = nullptr;

  private:
    std::uint32_t nextTargetId_ = 0x21;
    tagQN_GLOBAL saved_;
};

void ExpectNear(const tagQN_3DVECTOR& actual, const tagQN_3DVECTOR& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(LockOnTurnTest, TheMachineComesToFaceItsAimedLocksInsideTheArcAndTheSteeringIsDropped) {
    // {50, 5, 0} is about 84 degrees to the side and {0, 5, 50} as far up, both past 70, while {0,
    // 50, 20} is about 22 degrees up. On the ground a lock below the feet turns the machine
    // sideways only, so {50, 50, -20} ends level at 45 degrees; in space the machine pitches down
    // as well.
    struct Case {
        const char* what;
        std::vector<Lock> locks;
        bool groundArea;
        tagQN_3DVECTOR facing;
    } const cases[] = {
        {"ahead", {{{0, 50, 0}}}, true, kAhead},
        {"beside on the right", {{kRight60}}, true, kRight60.Normalized()},
        {"beside on the left", {{kLeft60}}, true, kLeft60.Normalized()},
        {"outside the side limit", {{{50, 5, 0}}}, true, kAhead},
        {"above inside the up limit", {{{0, 50, 20}}}, true, tagQN_3DVECTOR{0, 50, 20}.Normalized()},
        {"above outside the up limit", {{{0, 5, 50}}}, true, kAhead},
        {"behind", {{{0, -50, 0}}}, false, kAhead},
        {"not aimed at", {{kRight60, 0}}, true, kAhead},
        {"one at the own position is passed over", {{{0, 0, 0}}, {{kRight60}}}, true, kRight60.Normalized()},
        {"below the feet in a ground area: level",
         {{{50, 50, -20}}},
         true,
         tagQN_3DVECTOR{1, 1, 0}.Normalized()},
        {"above the feet in a ground area", {{{0, 50, -1}}}, true, tagQN_3DVECTOR{0, 50, -1}.Normalized()},
        {"below the feet in space", {{{50, 50, -20}}}, false, tagQN_3DVECTOR{50, 50, -20}.Normalized()},
    };
    for (const Case& c : cases) {
        own->pose.rotation = {};
        State().areaNumber = c.groundArea ? 1 : GameState::kFirstSpaceArea;
        LockOn(c.locks);
        // With a share of 0.096 a frame, 0.904 to the power 200, about 2e-9 of the angle, is left
        // at the end, far below the tolerance of 1e-4.
        AttackFrames(200);
        ExpectNear(Facing(), c.facing, c.what);
        const ControlInput& input = *Objects().GetControlInput();
        // The steering is dropped even in the cases where no lock qualifies and the machine keeps
        // facing ahead.
        for (std::int32_t steer = ControlInput::Steer_Left; steer <= ControlInput::Steer_Down; ++steer)
            EXPECT_EQ(input.GetActionState(steer), 0) << c.what << ", steer " << steer;
        EXPECT_EQ(input.GetActionState(ControlInput::Roll_Left), 1) << c.what << ": only steering drops";
    }
}

TEST_F(LockOnTurnTest, AFrameTakesItsShareOfTheTurnTheShortWay) {
    LockOn({{kRight60}});
    AttackFrames(1);
    const tagQN_3DVECTOR partWay = Facing();
    EXPECT_GT(partWay.x, 0.0f) << "toward the right, not round the back";
    // 0.096 of 60 degrees is about 5.8 degrees, whose cosine is 0.995.
    EXPECT_GT(partWay.y, 0.99f) << "a share of 0.096 turns a little";

    own->pose.rotation = {};
    // The turn reads its frame time from the global block, and 6 * 1/6 gives a share of 1.
    QN::g_pGlobal->frameTime = 1.0f / 6.0f;
    AttackFrames(1);
    ExpectNear(Facing(), kRight60.Normalized(), "a frame of 1/6 s turns the whole way at once");
}

// A slot time above 0 gives a fifth of itself, 2.0 to 0.4, whatever the frame time; a slot time of
// 0 gives six times the frame time, 0.016 to 0.096. Larger results are cut to 1: a slot time of
// 10.0 would give 2, and a frame of 0.5 s would give 3.
TEST(LockTurnShare, TheSlotTimeGivesTheShareElseTheFrameTimeAndNoShareExceedsTheWholeTurn) {
    struct Case {
        float slotTime, frameTime, share;
    } const cases[] = {
        {2.0f, 0.016f, 0.4f},    {0.5f, 1.0f, 0.1f},    {0.0f, 0.016f, 0.096f},
        {0.0f, 1.0f / 60, 0.1f}, {10.0f, 0.016f, 1.0f}, {0.0f, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LockTurnShare(c.slotTime, c.frameTime), c.share) << c.slotTime << " " << c.frameTime;
}

}  // namespace

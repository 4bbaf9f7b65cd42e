/*
 * Exercises the list of flying bullets from launch to removal, with a real task system, frame
 * hierarchy and recording graphics back end behind it. Adding a bullet copies a model frame and
 * makes sure a control TCB runs in the "Player" task; that TCB updates the list once a frame, and
 * drawing goes through a job in the "Rend3DGs" task. An update tests for arrival before it moves a
 * bullet, so a bullet that reaches its target is removed one update later. Some tests call a
 * bullet's move function directly, which skips the arrival test and keeps the bullet in the list.
 */
#include "client/model/objdata/FrameBulletList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/model/objdata/tests/ObjectDataFixture.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"

namespace {

constexpr float kFrame = 0.016f;

// The object data manager loaded, the "Player" and "Rend3DGs" tasks, and a weapon model whose bullet
// frame "shell" has a child "tracer" with a grandchild "glow".
class FrameBulletListTest : public objdatatest::ObjectDataTest {
  protected:
    FrameBulletListTest() {
        // The globals point at members of this fixture. Members are constructed before the
        // constructor's body runs, so the addresses are already usable here.
        QN::g_pGlobal->pGraphics = &graphics;
        QN::g_pGlobal->pHierarchy = &hierarchy;
        QN::g_pGlobal->pTask = &tasks;
        QN::g_pGlobal->frameTime = kFrame;
        // The link files and the weapon list are put in place before Load is called further down,
        // where loading is expected to succeed.
        testsupport::AddEmptyLinkFiles(files);
        AddWeaponList({});
        GameState& state = *GetGameState();
        state.areaNumber = 1;
        state.tasks[GameState::SlotPlayer] = tasks.CreateTask(u"Player", 0, 0x40000, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotRend3DGs] =
            tasks.CreateTask(u"Rend3DGs", 0, 0x3000000, 0, 0, nullptr, nullptr);
        state.objectDataManager = new ObjectDataManager;
        EXPECT_TRUE(state.objectDataManager->Load());
        weapon = hierarchy.CreateDrawElement(u"weapon",
                                             {{.name = "root"},
                                              {.name = "shell", .parent = 0},
                                              {.name = "tracer", .parent = 1},
                                              {.name = "glow", .parent = 2}},
                                             1);
        shell = weapon->FindFrame("shell");
    }
    // The manager is cleared and deleted while the tasks and the hierarchy still exist, and its
    // pointer is set to null so that later teardown does not find a deleted object. The game state
    // goes last because the reference used here points into it.
    ~FrameBulletListTest() override {
        GameState& state = *GetGameState();
        state.objectDataManager->Clear();
        delete state.objectDataManager;
        state.objectDataManager = nullptr;
        tasks.DeleteAllTask();
        DestroyGameState();
    }

    FrameBulletList& Bullets() { return *FindFrameBulletList(); }
    // Launches from an unrotated pose. With no move function given, the bullet flies straight at
    // its target at the given speed in units per second.
    FrameBullet* Fire(const tagQN_3DVECTOR& from, const tagQN_3DVECTOR& to, float speed,
                      FrameBulletMove move = nullptr) {
        tagQN_3DQST pose;
        pose.translation = from;
        return Bullets().Add(shell, pose, to, speed, move);
    }
    std::vector<std::u16string> Names(GameState::TaskSlot slot) {
        std::vector<std::u16string> names;
        for (tagQN_TCB* tcb : GetGameState()->tasks[slot]->Tcbs()) names.push_back(tcb->name);
        return names;
    }
    // Runs the tasks once, which is one game frame; it reaches the bullets through their control
    // TCB and not by calling UpdateAll.
    void Frame() { tasks.ExecuteAllTask(); }

    // The hierarchy is built from the graphics object, so graphics must be declared before it; it
    // is then also destroyed after it.
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    CQnfHierarchy hierarchy{graphics};
    CQnTask tasks;
    tagQNF_DRAWELEMENT* weapon = nullptr;
    tagQNF_FRAME* shell = nullptr;
};

// At 1000 units a second one update covers 16 units, far past a target 1 unit away, yet the bullet
// is still counted until the second update. A target at the start is already reached when first
// tested, so that bullet goes without moving.
TEST_F(FrameBulletListTest, ABulletGoesWhenItReachesOrPassesItsTarget) {
    struct Case {
        const char* what;
        tagQN_3DVECTOR target;
        float speed;
        std::size_t afterFirst, afterSecond;
    } const cases[] = {
        {"target at the start: removed at once", {0, 0, 0}, 100.0f, 0, 0},
        {"overshoot in one step: removed at the next update", {0, 1, 0}, 1000.0f, 1, 0},
        {"far off: flies on", {0, 1000, 0}, 100.0f, 1, 1},
    };
    for (const Case& c : cases) {
        FrameBullet* bullet = Fire({0, 0, 0}, c.target, c.speed);
        ASSERT_NE(bullet, nullptr) << c.what;
        Bullets().UpdateAll();
        EXPECT_EQ(Bullets().Count(), c.afterFirst) << c.what;
        if (c.afterFirst) {
            EXPECT_FLOAT_EQ(Bullets().At(0).pose.translation.y, c.speed * kFrame) << c.what;
        }
        Bullets().UpdateAll();
        EXPECT_EQ(Bullets().Count(), c.afterSecond) << c.what;
        // Empties the list so that At(0) is the next case's own bullet.
        Bullets().Clear();
    }
}

TEST_F(FrameBulletListTest, OneControlTcbRunsWhileBulletsFlyAndGoesTheFrameAfterTheLast) {
    // At 100 units a second a frame covers 1.6 units, so the first bullet passes its target in the
    // first frame and is removed in the second. The other keeps the list occupied meanwhile.
    ASSERT_NE(Fire({0, 0, 0}, {0, 1, 0}, 100.0f), nullptr);
    ASSERT_NE(Fire({0, 0, 0}, {0, 500, 0}, 100.0f), nullptr);
    ASSERT_EQ(Names(GameState::SlotPlayer), std::vector<std::u16string>{u"FrameBulletControlTcb"});
    EXPECT_EQ(GetGameState()->tasks[GameState::SlotPlayer]->Tcbs()[0]->order, 0xFFFF0000u);
    Frame();
    EXPECT_TRUE(Names(GameState::SlotRend3DGs).empty()) << "the render job runs once and goes";
    EXPECT_EQ(Bullets().Count(), 2u) << "the same frame moved them";
    Frame();
    EXPECT_EQ(Bullets().Count(), 1u) << "the near one passed its target";
    // 500 units at 1.6 a frame take 313 moves and one more update for the removal, so the limit of
    // 400 ends the loop if a bullet fails to arrive without cutting the flight short.
    for (int frame = 0; frame < 400 && Bullets().Count(); ++frame) Frame();
    ASSERT_EQ(Bullets().Count(), 0u);
    EXPECT_EQ(Names(GameState::SlotPlayer).size(), 1u) << "its last frame still had a bullet to move";
    Frame();
    EXPECT_TRUE(Names(GameState::SlotPlayer).empty());

    // Once the old control has gone, a new bullet has to start another one.
    ASSERT_NE(Fire({0, 0, 0}, {0, 500, 0}, 100.0f), nullptr);
    ASSERT_EQ(Names(GameState::SlotPlayer).size(), 1u);
    Bullets().Clear();
    EXPECT_TRUE(Names(GameState::SlotPlayer).empty()) << "clearing the list ends its control";
}

TEST_F(FrameBulletListTest, BallisticBulletsArcInGroundAreasAndRollStraightElsewhere) {
    // 60 units at 30 a second: two seconds, 125 frames of 0.016.
    const float speed = 30.0f;
    QN::g_pGlobal->frameTime = 0.016f;
    for (const std::uint32_t area : {1u, GameState::kFirstSpaceArea}) {
        GetGameState()->areaNumber = area;
        // The start function is the first move. It replaces bullet->move with the step for the
        // area, so the loop below must call through the pointer afresh each time.
        FrameBullet* bullet = Fire({0, 0, 10}, {0, 60, 10}, speed, BulletBallisticStart);
        ASSERT_NE(bullet, nullptr);
        float highest = 10.0f;
        for (int frame = 0; frame < 125; ++frame) {
            bullet->move(*bullet, 0.016f);
            highest = std::max(highest, bullet->pose.translation.z);
        }
        if (area == 1) {
            EXPECT_EQ(bullet->move, BulletBallisticStep);
            EXPECT_NEAR(bullet->pose.translation.z, 10.0f, 0.5f) << "back at the target's height after T";
            // The flight lasts T = 2 seconds and the launch speed is 14.7 * 2 = 29.4. The top
            // comes after 1 second, at 29.4 - 14.7 = 14.7 above the start. The tolerance leaves
            // room for moving in steps of 0.016.
            EXPECT_NEAR(highest, 10.0f + 29.4f * 0.5f, 0.5f) << "launched 14.7 T up";
        } else {
            EXPECT_EQ(bullet->move, BulletRollStep);
            EXPECT_EQ(bullet->pose.translation.z, 10.0f) << "no gravity in space";
            EXPECT_EQ(bullet->pose.translation.x, 0.0f);
        }
        // 125 steps of 0.016 add up to 2 seconds, so the first call, which chooses the step,
        // counts towards the elapsed time too.
        EXPECT_NEAR(bullet->elapsed, 2.0f, 1e-3f);
        Bullets().Clear();
    }
}

TEST_F(FrameBulletListTest, ABallisticBulletWithoutAUsableSpeedArrivesAtOnce) {
    // Over 60 units these speeds give no positive, finite flight time: dividing yields infinity,
    // -12, NaN and 0. The move then puts the bullet exactly on its target, and the next update
    // finds it arrived.
    for (const float speed : {0.0f, -5.0f, std::nanf(""), INFINITY}) {
        FrameBullet* bullet = Fire({0, 0, 10}, {0, 60, 10}, speed, BulletBallisticStart);
        ASSERT_NE(bullet, nullptr);
        bullet->move(*bullet, kFrame);
        EXPECT_EQ(bullet->pose.translation, (tagQN_3DVECTOR{0, 60, 10})) << speed;
        Bullets().UpdateAll();
        EXPECT_EQ(Bullets().Count(), 0u) << "removed at its next update, speed " << speed;
    }
}

// The angles are for a quarter of a second: rolling makes one full turn a second, and spinning
// makes three a second the other way. Turning must not bend the path, so 10 units a second still
// gives 2.5 units along y.
TEST_F(FrameBulletListTest, TurningBulletsTurnAboutTheirOwnXAxis) {
    struct Case {
        FrameBulletMove move;
        float seconds;
        float angle;  // about x
    } const cases[] = {
        {BulletRollStep, 0.25f, 1.5707964f},
        {MoveBulletSpinning, 0.25f, -4.712389f},
        {MoveBulletStraight, 0.25f, 0.0f},
    };
    for (const Case& c : cases) {
        FrameBullet* bullet = Fire({0, 0, 0}, {0, 100, 0}, 10.0f, c.move);
        bullet->move(*bullet, c.seconds);
        const tagQN_QUATERNION expected = tagQN_QUATERNION::FromEuler({c.angle, 0, 0});
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(bullet->pose.rotation.Dot(expected)), 1.0f, 1e-5f) << c.angle;
        EXPECT_FLOAT_EQ(bullet->pose.translation.y, 2.5f);
        Bullets().Clear();
    }
}

TEST_F(FrameBulletListTest, AShiftOfTheOriginMovesEveryBulletAndItsTarget) {
    Fire({1, 2, 3}, {1, 50, 3}, 10.0f);
    Fire({-4, 0, 0}, {-4, 0, 70}, 10.0f);
    // The target has to move with the bullet, or the direction and the point of arrival would
    // change: y goes from 2 to -198 and the target's from 50 to -150, leaving the same 48 units to
    // fly.
    Bullets().Translate({100, -200, 5});
    EXPECT_EQ(Bullets().At(0).pose.translation, (tagQN_3DVECTOR{101, -198, 8}));
    EXPECT_EQ(Bullets().At(0).target, (tagQN_3DVECTOR{101, -150, 8}));
    EXPECT_EQ(Bullets().At(1).pose.translation, (tagQN_3DVECTOR{96, -200, 5}));
    EXPECT_EQ(Bullets().At(1).target, (tagQN_3DVECTOR{96, -200, 75}));
}

TEST_F(FrameBulletListTest, ABulletDrawsItsOwnCopyOfTheFrameAfterTheModelIsGone) {
    FrameBullet* bullet = Fire({0, 0, 0}, {0, 100, 0}, 10.0f);
    ASSERT_NE(bullet, nullptr);
    EXPECT_NE(bullet->frame, shell);
    // The model is deleted before the update on purpose: from here on the bullet can draw only
    // from frames it owns.
    ASSERT_TRUE(hierarchy.DeleteDrawElement(weapon));
    Bullets().UpdateAll();
    std::vector<std::string> queued;
    for (const tagQNF_FRAME* frame : hierarchy.DrawList()) queued.push_back(frame->name);
    EXPECT_EQ(queued, (std::vector<std::string>{"shell", "tracer", "glow"}))
        << "the frame, its first child's subtree, nothing of the bullet's own root";
    // The update also writes the new position into the frame's world transform: 10 * 0.016 = 0.16
    // along y.
    EXPECT_FLOAT_EQ(bullet->frame->world.TransformPoint({}).y, 10.0f * kFrame);
    Bullets().Clear();
    EXPECT_TRUE(hierarchy.DrawList().empty()) << "a deleted bullet's frames leave the draw list";
}

TEST_F(FrameBulletListTest, TheMuzzleForgetsItsBulletWhenTheBulletDies) {
    MuzzleRecord muzzle;
    tagQN_3DQST start;
    // The target equals the start, so the first update removes the bullet. The last argument, 2,
    // selects the spinning move.
    muzzle.bullet = CreateFrameBullet(shell, &muzzle, start, {0, 0, 0}, 10.0f, 2);
    ASSERT_NE(muzzle.bullet, nullptr);
    // The link runs both ways: the muzzle points to the bullet, and the bullet's part points back
    // so that its removal can clear the muzzle's pointer. The muzzle must therefore still exist
    // when the bullet is removed.
    EXPECT_EQ(muzzle.bullet->linked, &muzzle);
    EXPECT_EQ(muzzle.bullet->bullet->move, MoveBulletSpinning);
    Bullets().UpdateAll();
    EXPECT_EQ(muzzle.bullet, nullptr);
    EXPECT_EQ(CreateFrameBullet(nullptr, &muzzle, start, {0, 1, 0}, 10.0f, 0), nullptr);
    tagQNF_FRAME loose;
    EXPECT_EQ(Bullets().Add(&loose, start, {0, 1, 0}, 1.0f, nullptr), nullptr)
        << "a frame of no model cannot be copied";
    // Both refused launches return null and leave no entry behind in the list.
    EXPECT_EQ(Bullets().Count(), 0u);
}

}  // namespace

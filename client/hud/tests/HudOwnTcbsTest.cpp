/*
 * Checks where the selection icon lands, how a point behind the camera is projected, when the
 * lock-on sight plays and how the own player's detail window opens and closes. The routines post
 * named TCBs into the "Rend2D" task, which the fixture suspends so that the tests can read names
 * and work data and then empty it. The icon routine is called directly, while the sight and the
 * window run through ExecuteAllTask. The sight also depends on the lock-on list and on the player
 * being in a machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "client/core/HudTaskData.h"
#include "client/hud/HudOwnTcbs.h"
#include "client/hud/HudTask.h"
#include "client/hud/PlayerDetailPanel.h"
#include "client/hud/tests/HudOverlayFixture.h"
#include "client/player/LockOnList.h"
#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvLibrary.h"
#include "tests/support/ArmedPlayerData.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using hudtest::HudOverlayTest;
using Names = std::vector<std::u16string>;

// On the camera's axis, so it projects to the centre, (400, 300). kBehind is off the axis as well
// as behind, since a point on the axis would mirror onto itself: 800 - 400 = 400.
constexpr tagQN_3DVECTOR kAhead{0.0f, 100.0f, 0.0f};
constexpr tagQN_3DVECTOR kBehind{20.0f, -100.0f, 10.0f};

class HudOwnTcbsTest : public HudOverlayTest {
  protected:
    // The draws stay posted for the test to see.
    // The players' own routines stay still, so the players keep the places the test gives them.
    HudOwnTcbsTest() {
        tasks.SuspendTask(Task(GameState::SlotRend2D));
        tasks.SuspendTask(Task(GameState::SlotPlayer));
    }
    ~HudOwnTcbsTest() override { CBrvLibrary::DestroyInstance(); }

    // The icon point posted for the selection; false for none.
    bool PostedIcon(tagQN_FX2DVECTOR& at) {
        // The point is read from the TCB's work area before the TCB is deleted. Emptying the task
        // here keeps one call's post out of the next. When the result is false, the caller's point
        // is left as it was.
        RendSelectIconTcb();
        bool posted = false;
        tagQN_TASK* render = Task(GameState::SlotRend2D);
        for (tagQN_TCB* tcb : render->Tcbs()) {
            if (tcb->name == u"RendSelectedIconTcb") {
                at = *static_cast<const tagQN_FX2DVECTOR*>(tcb->pWork);
                posted = true;
            }
            render->DeleteTcb(tcb, 0);
        }
        return posted;
    }
    tagQN_FX2DVECTOR Raw(const tagQN_3DVECTOR& point) {
        tagQN_2DVECTOR out;
        ProjectToScreen(out, point);
        return {int16_t(out.x), int16_t(out.y)};
    }
    // In a machine whose sight style is 1 (the dial).
    void BoardStyleOne() {
        testsupport::ArmedGun gun;
        ASSERT_TRUE(testsupport::ArmPlayer(*GetClientSession(), gun));
        std::vector<VehicleTemplate> machines(2);
        machines[1].classByte1 = 1;
        ASSERT_TRUE(LoadKindRows(GetClientSession()->Registry(), machines, 41));
        auto set = std::make_unique<CBrvAnimationSet>();
        set->SetEndTime(100.0f);
        CBrvLibrary::GetInstance().Register(1, std::move(set));
    }
    // The returned reference points into the TCB's work area, which the start routine has filled
    // by then, and holds as long as the TCB does.
    LockOnSight& StartSight() {
        sightTcb = Task(GameState::Slot2DObjectTask)
                       ->CreateTcbEx(u"CreateTargetAnimationTcb", CreateTargetAnimationTcb, nullptr, 0x600, 0,
                                     CreateTargetAnimationStart, CreateTargetAnimationEnd);
        return *static_cast<LockOnSight*>(sightTcb->pWork);
    }
    tagQN_TCB* sightTcb = nullptr;
};

TEST_F(HudOwnTcbsTest, TheIconFollowsTheSelectionsKind) {
    tagQN_FX2DVECTOR at;
    PlayerObject* player = Place(700, kAhead, 100.0f);
    Selection().SelectPlayer(700);
    ASSERT_TRUE(PostedIcon(at));
    EXPECT_EQ((std::pair<int, int>{at.x, at.y}), (std::pair<int, int>{400, 300}));
    player->pose.translation = kBehind;
    EXPECT_FALSE(PostedIcon(at)) << "a player behind the camera has none";

    State().areaNumber = GameState::kFirstSpaceArea;
    KQ_SpaceCoordItem item;
    item.ItemID = 900;
    item.TemplateID = 1;
    // Server units are quarter metres.
    item.Coord.x = int32_t(kBehind.x * 4);
    item.Coord.y = int32_t(kBehind.y * 4);
    item.Coord.z = int32_t(kBehind.z * 4);
    // Stored as (80, -400, 40). Unlike the player, the item keeps its icon behind the camera, at
    // the unmirrored point.
    GetClientSession()->SpaceItems().StoreItem(900, item, 0, 0);
    Selection().SelectSpaceItem(KQ_ItemIDPack{900, 1});
    ASSERT_TRUE(PostedIcon(at));
    const tagQN_FX2DVECTOR raw = Raw(kBehind);
    EXPECT_EQ((std::pair<int, int>{at.x, at.y}), (std::pair<int, int>{raw.x, raw.y})) << "the raw point";

    Selection().Clear();
    EXPECT_FALSE(PostedIcon(at)) << "nothing selected";
}

TEST_F(HudOwnTcbsTest, APointBehindTheCameraIsMirrored) {
    tagQN_FX2DVECTOR mirrored, ahead;
    ProjectToScreenMirrored(kBehind, mirrored);
    tagQN_2DVECTOR raw;
    // Returns 0 for a point behind the camera yet still fills raw, which the mirrored point is
    // worked out from.
    EXPECT_EQ(ProjectToScreen(raw, kBehind), 0);
    // Subtract first, then cut: with raw.x at 300.5 this gives 499, while cutting first would give
    // 500.
    EXPECT_EQ(mirrored.x, int16_t(int32_t(800.0f - raw.x)));
    EXPECT_EQ(mirrored.y, int16_t(int32_t(600.0f - raw.y)));
    ProjectToScreenMirrored({20.0f, 100.0f, 10.0f}, ahead);
    const tagQN_FX2DVECTOR rawAhead = Raw({20.0f, 100.0f, 10.0f});
    EXPECT_EQ((std::pair<int, int>{ahead.x, ahead.y}), (std::pair<int, int>{rawAhead.x, rawAhead.y}));
}

TEST_F(HudOwnTcbsTest, TheSightNeedsAMachineAndALock) {
    PlayerObject* target = Place(710, kAhead, 30.0f);
    GetLockOnList().push_back(LockOnEntry::OnPlayer(target->tcbLink));
    LockOnSight& sight = StartSight();
    // The lock is in the list already, but the start routine does not take it up; that happens
    // when the tasks run.
    EXPECT_EQ(sight.kind, LockOnSight::kNoLock);
    EXPECT_EQ(sight.targetWord, -1);
    tasks.ExecuteAllTask();
    EXPECT_TRUE(TakeDraws().empty()) << "on foot";

    BoardStyleOne();
    tasks.ExecuteAllTask();
    EXPECT_EQ(TakeDraws(), Names{u"RenderTargetAnimation"});
    EXPECT_NE(sight.sight.GetSequence(), nullptr);
    EXPECT_EQ(sight.widget.style, RangeWidget::kDial);
    EXPECT_EQ(sight.widget.mode, RangeWidget::kLocked);
    // Place lists the target at 30 though its point is 100 away; the expected value is the listed
    // distance, held to the widget's maximum.
    EXPECT_FLOAT_EQ(sight.widget.value, std::min(30.0f, sight.widget.maximum));
    EXPECT_EQ((std::pair<int, int>{sight.screen.x, sight.screen.y}), (std::pair<int, int>{400, 300}));

    GetLockOnList().clear();
    tasks.ExecuteAllTask();
    EXPECT_EQ(sight.sight.GetSequence(), nullptr) << "an empty lock list stops the sight";
    EXPECT_TRUE(TakeDraws().empty());
}

TEST_F(HudOwnTcbsTest, ANewLockTargetSetsTheWidgetUpOnce) {
    BoardStyleOne();
    PlayerObject* first = Place(720, kAhead, 30.0f);
    PlayerObject* second = Place(721, kAhead, 40.0f);
    GetLockOnList().push_back(LockOnEntry::OnPlayer(first->tcbLink));
    LockOnSight& sight = StartSight();
    tasks.ExecuteAllTask();
    EXPECT_EQ(sight.targetWord, 720);
    sight.widget.mode = 99;  // a set-up would put it back to 3
    tasks.ExecuteAllTask();
    EXPECT_EQ(sight.widget.mode, 99) << "the same target";
    // Replaces the entry in place, so the list does not go empty between runs and the change of
    // target alone, 720 to 721, sets the widget up again.
    GetLockOnList().front() = LockOnEntry::OnPlayer(second->tcbLink);
    tasks.ExecuteAllTask();
    EXPECT_EQ(sight.targetWord, 721);
    EXPECT_EQ(sight.widget.mode, RangeWidget::kLocked);
    TakeDraws();
}

TEST_F(HudOwnTcbsTest, TwoClicksOnTheOwnFigureMakeOneControlTcb) {
    // The fixture's task is replaced by one from CreateHudTcbs, because the window's panel pointer
    // lives in the HudTaskData that comes with it.
    tasks.DeleteTask(Task(GameState::Slot2DObjectTask), 0);
    State().tasks[GameState::Slot2DObjectTask] = CreateHudTcbs(u"2DObjectTask", 0x100100);
    auto Controls = [&] {
        int count = 0;
        for (tagQN_TCB* tcb : Task(GameState::Slot2DObjectTask)->Tcbs())
            count += tcb->name == u"ControlOwnPlayerDetailWndTcb";
        return count;
    };
    OpenOwnPlayerDetail();
    OpenOwnPlayerDetail();
    EXPECT_EQ(Controls(), 1);
    auto& data = *static_cast<HudTaskData*>(Task(GameState::Slot2DObjectTask)->pData);
    ASSERT_NE(data.ownDetailPanel, nullptr);
    EXPECT_EQ(data.ownDetailPanel->visible, 1);
    EXPECT_EQ(data.ownDetailPanel->expanded, 1);

    // The window stays up while picking finds the own player under the cursor, so the target is
    // added before the tasks run.
    picking->Add(pick_kind::kOwnPlayer, own);
    tasks.ExecuteAllTask();
    const Names draws = TakeDraws();
    EXPECT_NE(std::find(draws.begin(), draws.end(), u"RendOwnPlayerDetailWndTcb"), draws.end());
    EXPECT_EQ(Controls(), 1) << "the cursor stays on the figure";
    picking->RemoveAll();
    // One run with nothing under the cursor removes the TCB and hides the panel; the panel object
    // itself stays in the task's data.
    tasks.ExecuteAllTask();
    EXPECT_EQ(Controls(), 0);
    EXPECT_EQ(data.ownDetailPanel->visible, 0);
    TakeDraws();
    OpenOwnPlayerDetail();
    EXPECT_EQ(Controls(), 1) << "a new click opens it again";
}

}  // namespace

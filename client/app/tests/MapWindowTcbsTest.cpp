/*
 * Checks the map position and angle functions against worked numbers, then the per-frame map
 * updates by running the scheduler over real map windows. The fixture sets the origin, the own
 * player and the area in the shared game state. A test shows a window, runs one frame and reads
 * back what the update left in its labels, own position and picture. The 2D updater comes with the
 * window-render task, while the 3D ones need CreateInit3DMapWindowTcb and a frame before them.
 */
#include "client/app/MapWindowTcbs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "client/sheetwindows/MapCoordinateTexts.h"
#include "client/sheetwindows/MapWindows.h"
#include "client/ui/UiImage.h"
#include "client/ui/widgets/UiLabel.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/task/QnTask.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/WindowKit.h"

namespace {

// The local metres are divided by 1000 and added to the origin in kilometres, and southwards flips
// the sign of y alone. In the first case x is 5 + 1 = 6 and y is 7 - 2 = 5, which becomes -5. The
// second case is the same place without the flip.
TEST(MapPositionTest, KilometresFromTheOriginAndTheLocalMetres) {
    struct Case {
        tagQN_L3DVECTOR origin;
        tagQN_3DVECTOR local;
        bool southwards;
        tagQN_3DVECTOR expected;
    };
    const Case cases[] = {
        {{5, 7, 0}, {1000.0f, -2000.0f, 0.0f}, true, {6.0f, -5.0f, 0.0f}},
        {{5, 7, 0}, {1000.0f, -2000.0f, 0.0f}, false, {6.0f, 5.0f, 0.0f}},
        {{-3, 0, 12000}, {0.0f, 500.0f, 2500.0f}, true, {-3.0f, -0.5f, 12002.5f}},
    };
    for (const Case& c : cases) {
        const tagQN_3DVECTOR p = MapPosition(c.origin, c.local, c.southwards);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.southwards;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.southwards;
        EXPECT_FLOAT_EQ(p.z, c.expected.z) << c.southwards;
    }
}

TEST(MapPositionTest, TheGlobalMapCentresTheGroundAndShiftsSpace) {
    // On the ground the result does not depend on the place passed in, so the zeros are compared
    // exactly.
    const tagQN_3DVECTOR onGround = GlobalMapPosition({6.0f, -5.0f, 1.0f}, true);
    EXPECT_EQ(onGround.x, 0.0f);
    EXPECT_EQ(onGround.y, 0.0f);
    EXPECT_EQ(onGround.z, 0.0f);
    // In space 10000 is taken from x and y: 10006 becomes 6 and 9995 becomes -5.
    const tagQN_3DVECTOR inSpace = GlobalMapPosition({10006.0f, 9995.0f, 1.0f}, false);
    EXPECT_FLOAT_EQ(inSpace.x, 6.0f);
    EXPECT_FLOAT_EQ(inSpace.y, -5.0f);
    EXPECT_FLOAT_EQ(inSpace.z, 1.0f) << "z is not shifted";
}

// DailyAngle turns a fraction of a day into radians, so a quarter day is a quarter turn, 1.5708.
// PeriodAngle adds the fraction to the whole days in the minutes, drops the full periods of
// 27.3217 days and scales the rest: ten days give about 131.76 degrees, or 2.30 radians.
TEST(MapPositionTest, TheTurnsFollowTheDayAndTheOrbit) {
    EXPECT_NEAR(DailyAngle(0.25f), 1.5708, 1e-4);
    EXPECT_NEAR(DailyAngle(0.0f), 0.0, 1e-9);
    constexpr std::uint32_t kDay = 24 * 60;
    struct Case {
        std::uint32_t minutes;
        float dayFraction;
        double expected;
    };
    // The last case leaves about 7.08 days after the full periods. Floats near 2.8 million lie
    // 0.25 apart, and a quarter day is about 0.058 radians, so reducing the day count in single
    // precision could not be relied on to meet the tolerance of 1e-4.
    const Case cases[] = {
        // Ten days into the first period.
        {10 * kDay, 0.0f, 10 * 0.03660094 * 360 * 0.017453292},
        // Thirty days: one period of 27.3217 days gone.
        {30 * kDay, 0.0f, (30 - 27.3217) * 0.03660094 * 360 * 0.017453292},
        // The minutes of a part day count only through the fraction.
        {10 * kDay + 600, 0.5f, 10.5 * 0.03660094 * 360 * 0.017453292},
        // Some 7,600 years of game time, 101669 periods: the angle still right to four places.
        {4'000'000'000u, 0.0f, (2777777.0 - 101669 * 27.3217) * 0.03660094 * 360 * 0.017453292},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PeriodAngle(c.minutes, c.dayFraction), c.expected, 1e-4) << c.minutes;
}

// The five map windows from the sample layouts on the kit's scheduler, with a window-render task made as
// the logon scene makes it, and an own player at local (1000, -2000, 0) m from the origin (5, 7, 0) km in
// a space area. Each view holds a map of its own id but only those a test shows are shown.
class MapWindowTcbsTest : public testsupport::WindowKitTest {
  protected:
    MapWindowTcbsTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        testsupport::AddMapWindowLayouts(layouts);
        LoadLayouts(layouts);
        global = &Open<MapWindow>();
        earthArea = &Open<MapViewWindow261>();
        spaceArea = &Open<MapViewWindow262>();
        earthZone = &Open<MapViewWindow263>();
        spaceZone = &Open<MapViewWindow264>();
        // The list type is spelled out because the five pointers have different types and a plain
        // braced list could not be deduced.
        for (MapViewWindow* view :
             std::initializer_list<MapViewWindow*>{global, earthArea, spaceArea, earthZone, spaceZone})
            view->SetCurrentId(view->Id());
        GameState& state = *GetGameState();
        own.pose.translation = {1000.0f, -2000.0f, 0.0f};
        // The destructor takes this pointer back, since the player is a member and ends with the
        // fixture.
        state.SetOwnPlayer(&own);
        state.worldOrigin = {5, 7, 0};
        state.areaNumber = 50;
        state.tasks[GameState::SlotRendWin] = CreateRendWinTask(u"RendWin", 0x5000000);
    }
    // Runs before the kit's own teardown, while the scheduler still exists. A test that has
    // already deleted the task leaves null in the slot, and that null is what DeleteTask then
    // gets.
    ~MapWindowTcbsTest() override {
        GameState& state = *GetGameState();
        QN::g_pGlobal->pTask->DeleteTask(state.tasks[GameState::SlotRendWin]);
        state.tasks[GameState::SlotRendWin] = nullptr;
        state.SetOwnPlayer(nullptr);
    }
    void RunFrame() { QN::g_pGlobal->pTask->ExecuteAllTask(); }
    tagQN_TASK* WindowTask() { return GetGameState()->tasks[GameState::SlotRendWin]; }
    tagQN_TCB* FindTcb(const char16_t* name) { return QN::g_pGlobal->pTask->SearchTcb(WindowTask(), name); }
    // A missing label gives a text that matches no expectation, so the test fails with a readable
    // message instead of reading through null.
    static std::u16string LabelText(const CUiLabel* label) { return label ? label->GetText() : u"(none)"; }

    PlayerObject own;
    MapWindow* global = nullptr;
    MapViewWindow261* earthArea = nullptr;
    MapViewWindow262* spaceArea = nullptr;
    MapViewWindow263* earthZone = nullptr;
    MapViewWindow264* spaceZone = nullptr;
};

TEST_F(MapWindowTcbsTest, TheSharedTargetGoesToTheThreeMapsAndTheWindowTasksEndReleasesIt) {
    ASSERT_NE(WindowTask(), nullptr);
    ASSERT_NE(FindTcb(u"Update2DMapTcb"), nullptr);
    // Reads the task's data as a pointer to a TCB pointer, so the updater has to stay the first
    // thing stored there.
    EXPECT_EQ(*static_cast<tagQN_TCB**>(WindowTask()->pData), FindTcb(u"Update2DMapTcb"))
        << "kept in its data";

    ASSERT_NE(CreateInit3DMapWindowTcb(), nullptr);
    RunFrame();
    EXPECT_EQ(FindTcb(u"Init3DMapWindowTcb"), nullptr) << "done in one frame";
    EXPECT_NE(FindTcb(u"UpdateGlobalMapWindowTcb"), nullptr);
    EXPECT_NE(FindTcb(u"Update3DMapWindowTcb"), nullptr);
    // Kept as a copy, because the sprite number is needed again after the task's end has reset the
    // shared target.
    const MapRenderTarget target = GetMapRenderTarget();
    ASSERT_NE(target.sprite, -1);
    ASSERT_NE(target.viewport, nullptr);
    EXPECT_EQ(target.viewport->name, u"3DMap");
    EXPECT_EQ(target.viewport->rect.width, 1024);
    EXPECT_EQ(target.viewport->rect.height, 1024);
    EXPECT_NE(QN::g_pGlobal->pSpriteSet->GetSpriteTexture(target.sprite), nullptr);
    for (Map3DView* view : std::initializer_list<Map3DView*>{global, spaceArea, spaceZone})
        EXPECT_EQ(view->Renderer().RenderTarget(), target.sprite) << view->Id();

    GameState& state = *GetGameState();
    QN::g_pGlobal->pTask->DeleteTask(state.tasks[GameState::SlotRendWin]);
    // Cleared so that the fixture's destructor does not delete the same task a second time.
    state.tasks[GameState::SlotRendWin] = nullptr;
    EXPECT_EQ(GetMapRenderTarget().sprite, -1);
    EXPECT_EQ(GetMapRenderTarget().viewport, nullptr);
    EXPECT_EQ(QN::g_pGlobal->pSpriteSet->GetSpriteTexture(target.sprite), nullptr) << "the sprite is deleted";
}

TEST_F(MapWindowTcbsTest, TheEarthMapsShownGetTheOwnPoseCountedSouthwardsAndTheGroundCoordinates) {
    GetGameState()->areaNumber = 15;
    earthZone->Show();
    ASSERT_TRUE(earthZone->IsShown());
    ASSERT_FALSE(earthArea->IsShown());
    RunFrame();
    EXPECT_FLOAT_EQ(earthZone->OwnPosition().x, 6.0f);
    EXPECT_FLOAT_EQ(earthZone->OwnPosition().y, -5.0f);
    tagQN_STRING longitude, latitude;
    // The expected texts come from the same formatters, so this checks which place is passed on
    // and which label gets it, not the format itself.
    ASSERT_EQ(FormatLongitude(own.pose.translation, longitude), 1);
    ASSERT_EQ(FormatLatitude(own.pose.translation, latitude), 1);
    EXPECT_EQ(LabelText(earthZone->LongitudeLabel()), longitude.str());
    EXPECT_EQ(LabelText(earthZone->LatitudeLabel()), latitude.str());
    EXPECT_EQ(earthArea->OwnPosition().x, 0.0f) << "a hidden map is left alone";
    EXPECT_EQ(LabelText(earthArea->LongitudeLabel()), u"");

    GetGameState()->SetOwnPlayer(nullptr);
    // Moving the player as well makes the skip visible: a frame that still used this place would
    // give x = 5 instead of 6.
    own.pose.translation = {0.0f, 0.0f, 0.0f};
    RunFrame();
    EXPECT_FLOAT_EQ(earthZone->OwnPosition().x, 6.0f) << "no own player: the frame is skipped";
}

TEST_F(MapWindowTcbsTest, TheSpaceMapsShowTheCoordinatesAndTheGlobalMapItsShiftedPlace) {
    // The first frame sets up the shared target and the 3D updaters, so the windows shown
    // afterwards are filled in the second one.
    ASSERT_NE(CreateInit3DMapWindowTcb(), nullptr);
    RunFrame();
    spaceZone->Show();
    global->Show();
    ASSERT_TRUE(spaceZone->IsShown());
    ASSERT_FALSE(spaceArea->IsShown());
    RunFrame();
    EXPECT_EQ(LabelText(spaceZone->CoordinateLabel(0)), u"X 6.00");
    EXPECT_EQ(LabelText(spaceZone->CoordinateLabel(1)), u"Y 5.00") << "y is not negated";
    EXPECT_EQ(LabelText(spaceZone->CoordinateLabel(2)), u"Z 0.00");
    EXPECT_EQ(LabelText(spaceArea->CoordinateLabel(0)), u"") << "a hidden map is left alone";
    // Unlike the labels, the global map starts from the southward y: -5 - 10000 = -10005, beside x
    // = 6 - 10000 = -9994.
    EXPECT_FLOAT_EQ(global->OwnPosition().x, 6.0f - 10000.0f);
    EXPECT_FLOAT_EQ(global->OwnPosition().y, -5.0f - 10000.0f);
    EXPECT_EQ(spaceZone->Picture()->sprite, GetMapRenderTarget().sprite) << "drawn into the shared target";

    // Only the area number changes here, which shows that the updater looks at it again in a later
    // frame and is not fixed to space when it is created.
    GetGameState()->areaNumber = 15;
    RunFrame();
    EXPECT_EQ(global->OwnPosition().x, 0.0f) << "a ground area puts the own place at the centre";
    EXPECT_EQ(global->OwnPosition().y, 0.0f);
}

}  // namespace

/*
 * Checks the radar window's range buttons, 204 to 207, and the camera values its scale depends on.
 * A command notification selects a button, ComputeRange turns it into metres, squared radii and a
 * scale, and the metres reach the machine window. The fixture therefore adds both windows and sets
 * the shared radar camera to known values.
 */
#include "client/gamewindow/RadarWindow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "client/hud/tests/HudFixture.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/render/Cameras.h"
#include "client/render/ViewState.h"
#include "client/sheetwindows/MachineWindow.h"

namespace {

class RadarWindowTest : public hudtest::HudTest {
  protected:
    RadarWindowTest() {
        radar = static_cast<RadarWindow*>(testsupport::AddGameWindow(std::make_unique<RadarWindow>()));
        machine = static_cast<MachineWindow*>(testsupport::AddGameWindow(std::make_unique<MachineWindow>()));
        // With the eye 50 units from the target and a field of view of 1 radian, the expected
        // scale is tan(0.5) * 50 / metres; changing these numbers breaks the scale checks below.
        CameraRecord& camera = GetViewState().cameras[kCameraRadar];
        camera.eye = {0, 0, 50};
        camera.target = {0, 0, 0};
        camera.fieldOfView = 1.0f;
    }
    // In a machine whose radar reaches the range (a value the rows do not carry, set on the loaded
    // template in place of the radar's own range).
    void BoardWithRadar(std::int32_t range) {
        Board();
        const_cast<VehicleTemplate*>(
            GetClientSession()->Registry().GetVehicleTemplate(testsupport::kArmedMachine))
            ->radarRange = range;
    }

    RadarWindow* radar = nullptr;
    MachineWindow* machine = nullptr;
};

TEST_F(RadarWindowTest, OnFootTheRadarShowsNoRange) {
    // A start value other than 0 shows that Reset itself writes the 0 to the machine window.
    machine->SetRadarRange(77);
    radar->Reset();
    EXPECT_EQ(radar->SelectedRange(), 204);
    EXPECT_EQ(radar->RangeText(), u"0 m");
    EXPECT_EQ(machine->RadarRange(), 0);
    RadarWindow::Range range;
    EXPECT_FALSE(RadarWindow::ComputeRange(205, range));
}

TEST_F(RadarWindowTest, AMachineWhoseRowGivesNoRangeStepsThroughTheRadarsOwnRange) {
    Board();
    struct Case {
        std::int32_t button;
        std::int32_t metres;
    };
    // A button adds one quarter of 1500: 204 gives 375 and 206 gives 3 * 375 = 1125.
    for (const Case& c : {Case{204, 375}, Case{205, 750}, Case{206, 1125}, Case{207, 1500}}) {
        radar->OnNotify(static_cast<std::uint32_t>(c.button), ui_notify::kCommand, 0);
        EXPECT_EQ(machine->RadarRange(), c.metres) << c.button;
    }
    EXPECT_EQ(radar->RangeText(), u"1500 m");
}

TEST_F(RadarWindowTest, TheFourButtonsAreQuartersOfTheMachinesRange) {
    BoardWithRadar(1000);
    struct Case {
        std::int32_t button;
        std::int32_t metres;
        float inner;
    };
    // The inner radius equals the chosen range for the first three buttons, but at 207 it stays at
    // 750 while the outer one grows to 1000.
    const Case cases[] = {{204, 250, 250}, {205, 500, 500}, {206, 750, 750}, {207, 1000, 750}};
    for (const Case& c : cases) {
        radar->OnNotify(static_cast<std::uint32_t>(c.button), ui_notify::kCommand, 0);
        EXPECT_EQ(radar->SelectedRange(), c.button);
        EXPECT_EQ(machine->RadarRange(), c.metres) << c.button;
        RadarWindow::Range range;
        ASSERT_TRUE(RadarWindow::ComputeRange(c.button, range));
        EXPECT_EQ(range.metres, c.metres);
        EXPECT_FLOAT_EQ(range.outerSquared, float(c.metres) * float(c.metres));
        EXPECT_FLOAT_EQ(range.innerSquared, c.inner * c.inner);
        EXPECT_FLOAT_EQ(range.scale, std::tan(0.5f) * 50.0f / float(c.metres));
    }
    EXPECT_EQ(radar->RangeText(), u"1000 m");
    RadarWindow::Range inner;
    ASSERT_TRUE(RadarWindow::ComputeRange(207, inner));
    EXPECT_EQ(inner.innerSquared, 562'500.0f);
    for (std::int32_t id : {203, 208}) EXPECT_FALSE(RadarWindow::ComputeRange(id, inner)) << id;
    radar->OnNotify(203, ui_notify::kCommand, 0);
    EXPECT_EQ(radar->SelectedRange(), 207) << "no range button";
    // Reset goes back to button 204, now worth 1000 / 4 = 250 m.
    radar->Reset();
    EXPECT_EQ(radar->RangeText(), u"250 m");
}

// Zero or negative metres, a zero field of view or an eye on the target give a scale of 0;
// otherwise 100 m gives tan(0.5) * 50 / 100.
TEST_F(RadarWindowTest, TheScaleNeedsAFieldOfViewADistanceAndMetres) {
    CameraRecord& camera = GetViewState().cameras[kCameraRadar];
    EXPECT_FLOAT_EQ(RadarWindow::ComputeScale(100), std::tan(0.5f) * 0.5f);
    EXPECT_EQ(RadarWindow::ComputeScale(0), 0.0f);
    EXPECT_EQ(RadarWindow::ComputeScale(-5), 0.0f);
    camera.fieldOfView = 0.0f;
    EXPECT_EQ(RadarWindow::ComputeScale(100), 0.0f);
    // The field of view is put back first, so that the missing distance alone causes the 0.
    camera.fieldOfView = 1.0f;
    camera.eye = camera.target;
    EXPECT_EQ(RadarWindow::ComputeScale(100), 0.0f);
}

// Area 3 is viewed along z with y up, area 45 from negative y with z up; the distance is 50 in
// both.
TEST_F(RadarWindowTest, ShowingPointsTheRadarCameraByTheKindOfArea) {
    CameraRecord& camera = GetViewState().cameras[kCameraRadar];
    State().areaNumber = 3;
    radar->OnNotify(RadarWindow::kId, ui_notify::kShown, 0);
    EXPECT_EQ(camera.eye.z, 50.0f);
    EXPECT_EQ(camera.up.y, 1.0f);
    State().areaNumber = 45;
    radar->OnNotify(RadarWindow::kId, ui_notify::kShown, 0);
    EXPECT_EQ(camera.eye.y, -50.0f);
    EXPECT_EQ(camera.eye.z, 0.0f);
    EXPECT_EQ(camera.up.z, 1.0f);
    radar->OnFrame();
    EXPECT_EQ(radar->GaugeValue(), 0u) << "nobody near";
}

}  // namespace

/*
 * Checks what SpaceMapAreaHandler does to the map windows when a zone is left. The fixture gives
 * the area map and the zone map their ids, enables the zone buttons and brings the zone map to the
 * front. If the zone left is the one the zone map holds, that map is emptied and hidden, the area
 * map takes its place and the zone buttons are disabled; otherwise nothing changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/MapTcbs.h"
#include "client/sheetwindows/MapWindows.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/WindowKit.h"

namespace {

constexpr std::int32_t kSpaceArea = 48, kZone = 43;

Map3DRecord ZoneMap(std::int32_t area) {
    Map3DRecord record;
    record.mapId = area;
    record.areaId = area;
    return record;
}

// The 3D map windows from the sample layouts: the space area map shows area 48, the space zone map zone 43,
// and their zone buttons and the global map's are enabled.
class SpaceMapAreaTest : public testsupport::WindowKitTest {
  protected:
    SpaceMapAreaTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        testsupport::AddMapWindowLayouts(layouts);
        LoadLayouts(layouts);
        global = &Open<MapWindow>();
        area = &Open<MapViewWindow262>();
        zone = &Open<MapViewWindow264>();
        area->ApplyMapRecord(ZoneMap(kSpaceArea));
        area->SetCurrentId(kSpaceArea);
        zone->ApplyMapRecord(ZoneMap(kZone));
        zone->SetCurrentId(kZone);
        for (MapViewWindow* view : {static_cast<MapViewWindow*>(global), static_cast<MapViewWindow*>(area),
                                    static_cast<MapViewWindow*>(zone)})
            view->SetSecondControlEnabled(true);
        // A chosen position lets the tests see that the area map takes it over. Show comes last
        // and makes the zone map the active window, which the first test asserts before it starts.
        zone->SetPosition(120, 80);
        zone->Show();
    }
    ~SpaceMapAreaTest() override { DestroyGameState(); }

    MapWindow* global = nullptr;
    MapViewWindow262* area = nullptr;
    MapViewWindow264* zone = nullptr;
};

TEST_F(SpaceMapAreaTest, LeavingTheZoneShownInTheZoneMapSwitchesToTheAreaMapAndDisablesTheZoneButtons) {
    ASSERT_TRUE(zone->IsShown());
    ASSERT_EQ(Registry().ActiveWindow(), zone);
    // In these calls the second and fourth arguments are the place being left and the third is the
    // one being entered. An id of -1 afterwards means that the zone map holds no zone.
    SpaceMapAreaHandler(2, kZone, kSpaceArea, kZone);
    EXPECT_EQ(zone->GetCurrentId(), -1);
    EXPECT_FALSE(zone->IsShown());
    EXPECT_TRUE(area->IsShown());
    EXPECT_EQ(area->GetRect().x, 120) << "in the zone map's place";
    EXPECT_EQ(area->GetRect().y, 80);
    EXPECT_EQ(Registry().ActiveWindow(), area) << "the zone map was the front window";
    EXPECT_FALSE(global->FindChild(205)->IsEnabled());
    EXPECT_FALSE(area->FindChild(208)->IsEnabled());
}

TEST_F(SpaceMapAreaTest, LeavingAnotherZoneOrTheSpaceAreaChangesNothing) {
    // Zone 44 doesn't match the 43 in the zone map. The second call leaves 48, which the area map
    // does hold, but that match doesn't count.
    SpaceMapAreaHandler(2, 44, kSpaceArea, 44);
    SpaceMapAreaHandler(2, kSpaceArea, 49, kSpaceArea);
    EXPECT_EQ(zone->GetCurrentId(), kZone);
    EXPECT_TRUE(zone->IsShown());
    EXPECT_FALSE(area->IsShown());
    EXPECT_TRUE(global->FindChild(205)->IsEnabled());
    EXPECT_TRUE(area->FindChild(208)->IsEnabled());
}

// A zone map in the back gives the front to nobody when its zone is left.
TEST_F(SpaceMapAreaTest, ALeftZoneMapThatWasNotInFrontLeavesNoWindowActive) {
    // Showing the global map last takes the front from the zone map, which stays shown behind it.
    global->SetCurrentId(50);
    global->Show();
    ASSERT_EQ(Registry().ActiveWindow(), global);
    SpaceMapAreaHandler(2, kZone, kSpaceArea, kZone);
    EXPECT_TRUE(area->IsShown());
    // The area map is shown but not activated, because it inherits the front only from a zone map
    // that had it.
    EXPECT_EQ(Registry().ActiveWindow(), nullptr);
}

}  // namespace

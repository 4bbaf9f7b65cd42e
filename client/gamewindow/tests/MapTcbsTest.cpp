/*
 * Runs the waits that fill the map windows frame by frame and checks what the windows hold
 * afterwards. A test adds counting map windows, starts a wait directly or through a zone event,
 * and then runs frames of the fixture's own scheduler. A wait that lacks its table, map value or
 * window stays as a TCB on the "RendWin" task, so the TCB count tells waiting from finished.
 * Window ids pick the role: 260 is the map window, 261 and 263 are the earth area and zone views,
 * 262 and 264 the space area and zone views.
 */
#include "client/gamewindow/MapTcbs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/MapDataFiles.h"
#include "client/gamewindow/MapViewWindow.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/world/coords/AreaTable.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/AreaAttributeFiles.h"
#include "tests/support/GameWindows.h"
#include "tests/support/MapDataFiles.h"

namespace {

// A map window that counts the maps it was given and the refreshes it was asked for.
class CountingMapView : public MapViewWindow {
  public:
    using MapViewWindow::MapViewWindow;
    // Counts first and then forwards, so the base still fills the map, part and background that
    // the tests read back.
    void ApplyMap(const SpriteWindowDef& map, const SpritePart& part,
                  const std::u16string& background) override {
        ++mapsApplied;
        MapViewWindow::ApplyMap(map, part, background);
    }
    // Shares its counter with ApplyMap, so one field tells how often a view was filled, whether
    // from a 2D map or a 3D record.
    void ApplyMapRecord(const Map3DRecord& record) override {
        ++mapsApplied;
        MapViewWindow::ApplyMapRecord(record);
    }
    // Refresh and ShowAreaMap count without calling the base: the tests see that they were asked
    // for, not what they would do.
    void Refresh() override { ++refreshes; }
    void ShowAreaMap() override { ++areaMapsShown; }
    int mapsApplied = 0;
    int refreshes = 0;
    int areaMapsShown = 0;
};

// The 2 and 1 after the two 32s are the tile grid, so a map made from this record adds two cell
// sprites; the sprite counts below rely on that. The id also becomes the id of the picture in the
// sprite pattern registry.
Map2DRecordFields EarthMap(std::int32_t id, const std::u16string& title) {
    return {id, u"earth.lst", title, -1, 32, 32, 2, 1, 100.0f, 50.0f, 1.0f, 0.0f, 0.0f};
}

// Fields not set here keep the defaults of Map3DRecord. areaId is one of them, so the 50 that the
// global map test expects there is filled in when the view gets its map.
Map3DRecord SpaceMap(std::int32_t id, const std::u16string& title) {
    Map3DRecord record;
    record.mapId = id;
    record.modelFile = u"space.x";
    record.title = title;
    return record;
}

// The engine's scheduler with the game state's "RendWin" task, the map data files and an area table;
// frames are run by hand.
class MapTcbsTest : public gamewindowtest::GameWindowTest {
  protected:
    MapTcbsTest() {
        // Code that reaches the scheduler through the global has to meet the one that Frames runs,
        // so the fixture's own is put there for the length of a test.
        savedScheduler_ = QN::g_pGlobal->pTask;
        QN::g_pGlobal->pTask = &tasks;
        // The waits are hung on this task. With the slot null the create functions answer null, as
        // the last test checks.
        GetGameState()->tasks[GameState::SlotRendWin] =
            tasks.CreateTask(u"RendWin", 0, 0, 0, 0, nullptr, nullptr);
        // The map pictures' cell sprites and their state block.
        GetSpritePatternRegistry().Clear();
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files.AddFile("STATE/sprite_window.rss", "ALPHABLENDENABLE = TRUE;");
        // The order of the Add calls fixes the offsets used below: earth.offsets[0] is the record
        // of area 41 and earth.offsets[1] that of zone 17.
        earth.Add(testsupport::WriteMap2DRecord(EarthMap(41, u"Earth")));
        earth.Add(testsupport::WriteMap2DRecord(EarthMap(17, u"Zone 17")));
        files.AddFile("resource/DATA/dat_0001/2DMapData.ADF", earth.bytes);
        // The first name becomes the background tile and the others are the frames counted from 0,
        // so frame 1 is t1.dds.
        files.AddFile("resource/DATA/DAT_0006/earth.lst", "sea.dds\nt0.dds\nt1.dds\n");
        // Here offsets[0] is the global map (50), offsets[1] the space area (48) and offsets[2]
        // zone 43.
        space.Add(testsupport::WriteMap3DRecord(SpaceMap(50, u"Global")));
        space.Add(testsupport::WriteMap3DRecord(SpaceMap(48, u"Space")));
        space.Add(testsupport::WriteMap3DRecord(SpaceMap(43, u"Zone 43")));
        files.AddFile("resource/DATA/dat_0001/3DMapData.ADF", space.bytes);
    }
    // tasks is destroyed after this body, so the global pointer must be back on the saved
    // scheduler by the end of it. The pattern registry is not owned by the fixture and would carry
    // its pictures into the next test if it were not cleared.
    ~MapTcbsTest() override {
        GetSpritePatternRegistry().Clear();
        tasks.DeleteAllTask();
        DestroyGameState();
        QN::g_pGlobal->pTask = savedScheduler_;
    }

    // A map window without a map hides again when shown: a shown one starts with an earlier area's map.
    static constexpr std::int32_t kEarlierArea = 99;
    // The view is moved into AddGameWindow, so the returned pointer does not own it. The cast
    // holds because the object was made as a CountingMapView right here.
    CountingMapView* AddMapView(std::int32_t id, bool shown = false) {
        auto* view =
            static_cast<CountingMapView*>(testsupport::AddGameWindow(std::make_unique<CountingMapView>(id)));
        if (shown) ShowWithEarlierMap(*view);
        return view;
    }
    static void ShowWithEarlierMap(CountingMapView& view) {
        // The id goes in before Show, because a view still without a map at that moment would hide
        // again. No test enters area 99, so another id afterwards proves that the view was
        // changed.
        view.SetCurrentId(kEarlierArea);
        view.Show();
    }
    // The area table in the game state with the attribute records given.
    void UseAreaTable(const std::vector<testsupport::AdiRecordRows>& records) {
        table = std::make_unique<AreaTable>();
        files.AddFile("areas.ADI", testsupport::WriteAdiFile(records));
        tagQN_FILE* adi = file.CreateFileObject(u"areas.ADI", kQnGenericRead, kQnOpenExisting, 0, 1);
        // A failed read ends this helper before the table reaches the game state.
        ASSERT_EQ(table->ReadAdi(*adi), 1);
        file.DeleteFileObject(adi);
        table->AttachAttributes();
        // The game state only borrows the table, which the fixture owns. A second call frees the
        // earlier table, so the pointer has to be stored again before the next frame runs.
        GetGameState()->areaTable = table.get();
    }
    // Area 41's 2D map, areas 50 and 48's 3D maps.
    void UseOverviewMaps() {
        // In each inner pair the first number tells the kind of value, 3 for an offset into the 2D
        // map file and 4 for one into the 3D map file, and the second is that offset.
        UseAreaTable(
            {{41, {{3, earth.offsets[0]}}}, {50, {{4, space.offsets[0]}}}, {48, {{4, space.offsets[1]}}}});
    }
    // The tests count on three frames being enough for a wait that has everything it needs to run
    // to its end.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) tasks.ExecuteAllTask();
    }
    // Dereferences the slot unchecked, so it needs the "RendWin" task in place. Waits of different
    // kinds are counted together.
    std::size_t Tcbs() const { return GetGameState()->tasks[GameState::SlotRendWin]->Tcbs().size(); }

    CQnTask tasks;
    CQnTask* savedScheduler_ = nullptr;
    testsupport::MapDataFile earth;
    testsupport::MapDataFile space;
    std::unique_ptr<AreaTable> table;
};

// One wait is carried through three states: no table, a table without area 41, and a table that
// has its map. Only the first control of window 260 comes on at the end, since an area map but no
// zone map was set.
TEST_F(MapTcbsTest, TheEarthAreaMapWaitsForTheAreaTableThenFillsView261) {
    CountingMapView* map = AddMapView(260);
    CountingMapView* area = AddMapView(261);
    ASSERT_NE(CreateSetWindowAreaMapEarthInfoTcb(), nullptr);
    Frames();
    EXPECT_EQ(Tcbs(), 1u) << "no area table yet";
    UseAreaTable({});
    Frames();
    EXPECT_EQ(Tcbs(), 1u) << "area 41 has no map yet";
    UseOverviewMaps();
    Frames();
    EXPECT_EQ(Tcbs(), 0u);
    EXPECT_EQ(area->GetCurrentId(), 41);
    EXPECT_EQ(area->Map().id, 41u);
    EXPECT_EQ(area->Map().GetName(), u"Earth");
    EXPECT_EQ(area->BackgroundTile(), u"sea.dds");
    std::u16string tile;
    EXPECT_TRUE(area->Map().GetFrameName(tile, 1));
    EXPECT_EQ(tile, u"t1.dds");
    EXPECT_TRUE(map->IsFirstControlEnabled());
    EXPECT_FALSE(map->IsSecondControlEnabled());
}

TEST_F(MapTcbsTest, Area41EnteredTwiceRegistersOnce) {
    AddMapView(260);
    CountingMapView* area = AddMapView(261);
    const std::uint32_t spritesBefore = sprites->SpriteCount();
    for (int entry = 0; entry < 2; ++entry) {
        // Event 1 is an entry: the area left, the area entered, and the offset of the entered
        // area's record in the 2D map file. The -1 stands where no earlier area is given. On the
        // second pass the view already has 41, so neither the map nor its two sprites are made
        // again.
        OnMapZoneEvent(1, -1, 41, static_cast<int>(earth.offsets[0]));
        Frames();
        EXPECT_EQ(Tcbs(), 0u) << entry;
        EXPECT_EQ(sprites->SpriteCount(), spritesBefore + 2) << "one sprite per tile of the 2 x 1 grid";
    }
    EXPECT_EQ(area->mapsApplied, 1);
    EXPECT_EQ(area->GetCurrentId(), 41);
    EXPECT_TRUE(GetSpritePatternRegistry().Contains(41));
    EXPECT_EQ(area->MapPart().id, 41u);
}

// A setting stage changes nothing until the windows it needs exist, so that a retry finds work left.
TEST_F(MapTcbsTest, AZoneMapWaitsForTheMapWindowBeforeItChangesAnything) {
    CountingMapView* zone = AddMapView(263);
    // View 263, which is to show the zone, exists already, but windows 260 and 261 do not; that
    // alone keeps the wait from filling it.
    OnMapZoneEvent(1, 41, 17, static_cast<int>(earth.offsets[1]));
    Frames();
    EXPECT_EQ(Tcbs(), 1u);
    EXPECT_EQ(zone->mapsApplied, 0);
    CountingMapView* map = AddMapView(260, true);
    CountingMapView* area = AddMapView(261, true);
    ShowWithEarlierMap(*zone);
    // A map window is put in front before the wait ends, because the zone view is expected to take
    // the front from it.
    Registry().ActivateWindow(area);
    Frames();
    EXPECT_EQ(Tcbs(), 0u);
    EXPECT_EQ(zone->GetCurrentId(), 17);
    EXPECT_EQ(zone->Map().GetName(), u"Zone 17");
    EXPECT_TRUE(map->IsSecondControlEnabled());
    EXPECT_TRUE(area->IsSecondControlEnabled());
    EXPECT_EQ(Registry().ActiveWindow(), zone) << "the front was a map window";
    EXPECT_EQ(map->refreshes, 1);
    EXPECT_EQ(area->refreshes, 1);
}

TEST_F(MapTcbsTest, LeavingTheShownZoneDropsItsMapAndGivesTheFrontToTheAreaView) {
    CountingMapView* map = AddMapView(260);
    CountingMapView* area = AddMapView(261);
    CountingMapView* zone = AddMapView(263, true);
    OnMapZoneEvent(1, 41, 17, static_cast<int>(earth.offsets[1]));
    Frames();
    ASSERT_EQ(zone->GetCurrentId(), 17);
    Registry().ActivateWindow(zone);

    // Event 2 is a leave, with the zone left given both as the previous area and as the last
    // value. It is compared with the id in view 263: 18 against 17 changes nothing, while 17 in
    // the next event matches. Leaving works at once, so no frames are run before the checks.
    OnMapZoneEvent(2, 18, 41, 18);
    EXPECT_EQ(zone->GetCurrentId(), 17) << "another zone left: nothing changes";
    EXPECT_TRUE(map->IsSecondControlEnabled());

    OnMapZoneEvent(2, 17, 41, 17);
    EXPECT_EQ(zone->GetCurrentId(), -1);
    EXPECT_FALSE(zone->IsShown());
    EXPECT_FALSE(map->IsSecondControlEnabled());
    EXPECT_FALSE(area->IsSecondControlEnabled());
    // The count covers the whole test, so entering and leaving together ask the zone view for one
    // refresh.
    EXPECT_EQ(zone->refreshes, 1);
    EXPECT_EQ(WindowIds().front(), 261) << "the area view comes to the front";
}

TEST_F(MapTcbsTest, LeavingArea41EmptiesTheAreaViewAndSwitchesOffTheMapWindowsButtons) {
    CountingMapView* map = AddMapView(260);
    CountingMapView* area = AddMapView(261, true);
    OnMapZoneEvent(1, -1, 41, static_cast<int>(earth.offsets[0]));
    Frames();
    // No zone was entered, so the second control is switched on by hand; otherwise the leave could
    // not be seen to switch it off.
    map->SetSecondControlEnabled(true);
    ASSERT_TRUE(map->IsFirstControlEnabled());
    OnMapZoneEvent(2, 41, 50, 41);
    EXPECT_EQ(area->GetCurrentId(), -1);
    EXPECT_FALSE(area->IsShown());
    EXPECT_FALSE(GetSpritePatternRegistry().Contains(41)) << "its picture left the registry";
    // The id of a default SpritePart marks a view that holds no picture.
    EXPECT_EQ(area->MapPart().id, SpritePart().id);
    EXPECT_FALSE(map->IsFirstControlEnabled());
    EXPECT_FALSE(map->IsSecondControlEnabled());
}

// Each 3D wait with no map value in the table: the global map's gives up, the space area map's waits.
TEST_F(MapTcbsTest, TheGlobalWaitWithoutAValueEndsAndTheAreaWaitsGoOn) {
    AddMapView(260);
    AddMapView(261);
    AddMapView(262);
    // Attribute 1 is neither of the map kinds 3 and 4, so the three areas are in the table but
    // offer no map.
    UseAreaTable({{41, {{1, 5}}}, {50, {{1, 5}}}, {48, {{1, 5}}}});
    struct Case {
        const char* what;
        tagQN_TCB* (*create)();
        std::size_t left;
    } cases[] = {
        {"global map", CreateGetGlobalMapInfoWaitTcb, 0},
        {"space area map", CreateGetAreaMapInfoWaitTcb, 1},
        {"earth area map", CreateSetWindowAreaMapEarthInfoTcb, 1},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.create(), nullptr) << c.what;
        Frames();
        EXPECT_EQ(Tcbs(), c.left) << c.what;
        // A wait left over would be counted in the next case. Deleting the tasks takes "RendWin"
        // with it, so the slot needs a new task before the next create call.
        tasks.DeleteAllTask();
        GetGameState()->tasks[GameState::SlotRendWin] =
            tasks.CreateTask(u"RendWin", 0, 0, 0, 0, nullptr, nullptr);
    }
}

// The world view starts the waits on every area change: while a wait of a kind still waits, starting
// it again answers that wait, so the maps are read once when the table has them.
TEST_F(MapTcbsTest, AWaitStartedAgainWhileOneOfItsKindWaitsIsThatWait) {
    CountingMapView* map = AddMapView(260);
    CountingMapView* earthArea = AddMapView(261);
    CountingMapView* spaceArea = AddMapView(262);
    struct Case {
        const char* what;
        tagQN_TCB* (*create)();
    } cases[] = {
        {"earth area map", CreateSetWindowAreaMapEarthInfoTcb},
        {"space area map", CreateGetAreaMapInfoWaitTcb},
        {"global map", CreateGetGlobalMapInfoWaitTcb},
    };
    for (const Case& c : cases) {
        tagQN_TCB* first = c.create();
        ASSERT_NE(first, nullptr) << c.what;
        // Frames run between the repeats, so the wait has been executed and still lacks its table
        // each time it is asked for. Comparing the pointer shows that the same TCB is handed back,
        // not an equal new one.
        for (int areaChange = 0; areaChange < 3; ++areaChange) {
            Frames();
            EXPECT_EQ(c.create(), first) << c.what;
        }
    }
    EXPECT_EQ(Tcbs(), 3u) << "no area table yet: one wait of each kind";
    UseOverviewMaps();
    Frames();
    EXPECT_EQ(Tcbs(), 0u);
    EXPECT_EQ(earthArea->mapsApplied, 1);
    EXPECT_EQ(spaceArea->mapsApplied, 1);
    EXPECT_EQ(map->mapsApplied, 1);

    // Emptying the id lets the view take area 41 again, which brings mapsApplied from 1 to 2. A
    // view still on 41 keeps its map, as the test of the repeated entry shows.
    earthArea->SetCurrentId(-1);
    ASSERT_NE(CreateSetWindowAreaMapEarthInfoTcb(), nullptr) << "a wait that ended starts anew";
    Frames();
    EXPECT_EQ(Tcbs(), 0u);
    EXPECT_EQ(earthArea->mapsApplied, 2);
}

// Two areas may share one 2D record: the registry holds one picture for both earth views, which stays
// while either of them shows it.
TEST_F(MapTcbsTest, APictureBothEarthViewsShowStaysUntilNeitherShowsIt) {
    AddMapView(260);
    CountingMapView* area = AddMapView(261);
    CountingMapView* zone = AddMapView(263);
    const std::uint32_t spritesBefore = sprites->SpriteCount();
    OnMapZoneEvent(1, -1, 41, static_cast<int>(earth.offsets[0]));
    // Zone 17 is entered with the offset of area 41's record, so the view's area is 17 while its
    // picture is 41: pictures are registered under the record's id, not the area's.
    OnMapZoneEvent(1, 41, 17, static_cast<int>(earth.offsets[0]));
    Frames();
    ASSERT_EQ(zone->GetCurrentId(), 17);
    ASSERT_EQ(zone->MapPart().id, 41u);
    ASSERT_EQ(zone->MapPart().pattern, area->MapPart().pattern);

    OnMapZoneEvent(2, 41, 17, 41);
    EXPECT_EQ(area->MapPart().id, SpritePart().id);
    EXPECT_TRUE(GetSpritePatternRegistry().Contains(41)) << "the zone view still shows it";
    EXPECT_EQ(sprites->SpriteCount(), spritesBefore + 2);

    // Zone 18 uses the record with id 17. Its two cells come in and the two of picture 41 go, so
    // the sprite count stays at two above the start.
    OnMapZoneEvent(1, 17, 18, static_cast<int>(earth.offsets[1]));
    Frames();
    EXPECT_EQ(zone->MapPart().id, 17u);
    EXPECT_FALSE(GetSpritePatternRegistry().Contains(41)) << "neither view shows it now";
    EXPECT_EQ(sprites->SpriteCount(), spritesBefore + 2) << "only the new picture's cells are left";
}

TEST_F(MapTcbsTest, TheGlobalMapTakesArea50sRecordAndTheViewsOfTheAreaKind) {
    CountingMapView* map = AddMapView(260);
    AddMapView(261);
    UseOverviewMaps();
    // The current area picks only the view mode, 0 for area 30 and 1 for area 43; the record is
    // area 50's in both passes. The view is emptied in each pass so that the second one has to
    // fill it again.
    for (auto [areaNumber, mode] : {std::pair{30u, 0}, std::pair{43u, 1}}) {
        GetGameState()->areaNumber = areaNumber;
        map->SetCurrentId(-1);
        ASSERT_NE(CreateGetGlobalMapInfoWaitTcb(), nullptr);
        Frames();
        EXPECT_EQ(Tcbs(), 0u);
        EXPECT_EQ(map->GetCurrentId(), 50);
        EXPECT_EQ(map->MapRecord().title, u"Global");
        EXPECT_EQ(map->MapRecord().areaId, 50);
        EXPECT_EQ(map->ViewMode(), mode) << areaNumber;
    }
}

TEST_F(MapTcbsTest, TheSpaceMapsAreCentredOnTheirArea) {
    CountingMapView* map = AddMapView(260, true);
    AddMapView(261);
    CountingMapView* area = AddMapView(262, true);
    CountingMapView* zone = AddMapView(264, true);
    UseOverviewMaps();
    ASSERT_NE(CreateGetAreaMapInfoWaitTcb(), nullptr);
    Frames();
    EXPECT_EQ(area->GetCurrentId(), 48);
    EXPECT_EQ(area->MapRecord().title, u"Space");
    EXPECT_TRUE(map->IsFirstControlEnabled());
    EXPECT_EQ(zone->refreshes, 1) << "the shown zone view";

    // The second case starts with the view still on zone 43's centre, so the zeros expected for 47
    // also show that the old offset was replaced.
    struct Case {
        std::int32_t zoneId;
        tagQN_3DVECTOR centre;
    } cases[] = {{43, {856.0f, -1422.0f, 0.0f}}, {47, {0.0f, 0.0f, 0.0f}}};
    for (const Case& c : cases) {
        // The zone view took the front in the pass before, so the area view is put back there to
        // see it happen again.
        Registry().ActivateWindow(area);
        // The record is passed in directly, which is why 47 works although the 3D map file has no
        // record for it.
        ASSERT_NE(CreateSetWindowZoneMapSpaceInfoTcb(SpaceMap(c.zoneId, u"Zone"), c.zoneId), nullptr);
        Frames();
        EXPECT_EQ(Tcbs(), 0u) << c.zoneId;
        EXPECT_EQ(zone->GetCurrentId(), c.zoneId);
        EXPECT_EQ(zone->CentreOffset().x, c.centre.x) << c.zoneId;
        EXPECT_EQ(zone->CentreOffset().y, c.centre.y) << c.zoneId;
        EXPECT_EQ(zone->CentreOffset().z, c.centre.z) << c.zoneId;
        EXPECT_TRUE(area->IsSecondControlEnabled());
        EXPECT_TRUE(map->IsSecondControlEnabled());
        EXPECT_EQ(Registry().ActiveWindow(), zone);
    }
}

TEST_F(MapTcbsTest, EnteringSpaceZonesFillsTheSpaceMapsAndLeavingTheShownZoneEmptiesIt) {
    CountingMapView* map = AddMapView(260);
    CountingMapView* area = AddMapView(262);
    CountingMapView* zone = AddMapView(264, true);
    UseOverviewMaps();
    // The arguments run as in OnMapZoneEvent, with the offset taken from the 3D map file.
    SpaceMapAreaHandler(1, 49, 48, static_cast<int>(space.offsets[1]));
    Frames();
    EXPECT_EQ(area->GetCurrentId(), 48);
    EXPECT_EQ(zone->mapsApplied, 0) << "entering 48 never touches the zone view";

    SpaceMapAreaHandler(1, 48, 43, static_cast<int>(space.offsets[2]));
    Frames();
    EXPECT_EQ(Tcbs(), 0u);
    EXPECT_EQ(zone->GetCurrentId(), 43);
    EXPECT_EQ(zone->MapRecord().title, u"Zone 43");
    Registry().ActivateWindow(zone);

    SpaceMapAreaHandler(2, 44, 48, 44);
    SpaceMapAreaHandler(2, 48, 49, 48);
    EXPECT_EQ(zone->GetCurrentId(), 43) << "neither the zone shown nor a zone view's area was left";
    EXPECT_TRUE(map->IsSecondControlEnabled());

    // 43 is the zone in view, so this leave takes effect without a frame: the view is emptied and
    // hidden, the second controls go off and the area view comes to the front.
    SpaceMapAreaHandler(2, 43, 48, 43);
    EXPECT_EQ(zone->GetCurrentId(), -1);
    EXPECT_FALSE(zone->IsShown());
    EXPECT_FALSE(map->IsSecondControlEnabled());
    EXPECT_FALSE(area->IsSecondControlEnabled());
    EXPECT_EQ(zone->areaMapsShown, 1);
    EXPECT_EQ(WindowIds().front(), 262);
    EXPECT_EQ(SpaceMapAreaHandler(5, 43, 48, 0), 43) << "another event answers the previous zone";
}

TEST_F(MapTcbsTest, AZoneWhose3DRecordCannotBeReadGetsTheEmptyRecord) {
    AddMapView(260);
    AddMapView(262);
    CountingMapView* zone = AddMapView(264);
    UseOverviewMaps();
    // An offset equal to the file's size is the first one with no byte behind it, so there is no
    // record to read. The view still moves to area 44, but its record is the empty one with mapId
    // -1.
    SpaceMapAreaHandler(1, 48, 44, static_cast<int>(space.bytes.size()));
    Frames();
    EXPECT_EQ(zone->GetCurrentId(), 44);
    EXPECT_EQ(zone->MapRecord().mapId, -1);
    EXPECT_EQ(zone->MapRecord().rotationLimit, 360.0f);
}

// A record whose offset lies past the file's end is not read: the view gets the empty map of its area.
TEST_F(MapTcbsTest, AnOffsetPastTheFilesEndGivesTheViewAnEmptyMap) {
    AddMapView(260);
    CountingMapView* area = AddMapView(261);
    // Unlike a missing map value, which keeps this wait going, an offset that cannot be read ends
    // it.
    UseAreaTable({{41, {{3, static_cast<std::uint32_t>(earth.bytes.size()) + 4}}}});
    ASSERT_NE(CreateSetWindowAreaMapEarthInfoTcb(), nullptr);
    Frames();
    EXPECT_EQ(Tcbs(), 0u);
    EXPECT_EQ(area->GetCurrentId(), 41);
    EXPECT_EQ(area->Map().GetName(), u"");
    EXPECT_EQ(area->Map().GetFrameCount(), 0);
}

// The area and zone buttons of each map window's layout follow the switches; other children stay.
TEST_F(MapTcbsTest, TheSwitchesEnableTheAreaAndZoneButtonsOfEachMapWindowsLayout) {
    // Each row has the window's id, its area button, its zone button and a child that is neither.
    struct Case {
        std::int32_t windowId;
        std::uint32_t area, zone, other;
    } cases[] = {{260, 204, 205, 203},
                 {261, 204, 205, 206},
                 {262, 207, 208, 206},
                 {263, 205, 206, 204},
                 {264, 208, 209, 207}};
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    for (const Case& c : cases) {
        // The reference is to the layout that the new unique_ptr owns, so it stays valid when the
        // vector grows.
        auto& layout = *layouts.emplace_back(gamewindowtest::Layout(c.windowId, 300, 300));
        for (std::uint32_t child : {c.area, c.zone, c.other})
            gamewindowtest::AddNode<CUiButtonNode>(layout, child, 10, 10, 20, 20);
    }
    // The layouts have to be loaded before Create, which makes the children that FindChild looks
    // up.
    LoadLayouts(layouts);
    for (const Case& c : cases) {
        CountingMapView* view = AddMapView(c.windowId);
        view->Create();
        view->SetFirstControlEnabled(false);
        view->SetSecondControlEnabled(false);
        ASSERT_NE(view->FindChild(c.area), nullptr) << c.windowId;
        EXPECT_FALSE(view->FindChild(c.area)->IsEnabled()) << c.windowId;
        EXPECT_FALSE(view->FindChild(c.zone)->IsEnabled()) << c.windowId;
        EXPECT_TRUE(view->FindChild(c.other)->IsEnabled()) << c.windowId;
        // With both switches off first, turning on one shows that it reaches the zone button and
        // leaves the area button alone.
        view->SetSecondControlEnabled(true);
        EXPECT_FALSE(view->FindChild(c.area)->IsEnabled()) << c.windowId;
        EXPECT_TRUE(view->FindChild(c.zone)->IsEnabled()) << c.windowId;
    }
}

TEST_F(MapTcbsTest, WithoutTheTaskNothingIsMade) {
    // Only the slot is emptied. The task itself stays in the scheduler and goes with the others in
    // the destructor.
    GetGameState()->tasks[GameState::SlotRendWin] = nullptr;
    EXPECT_EQ(CreateSetWindowAreaMapEarthInfoTcb(), nullptr);
    EXPECT_EQ(CreateGetGlobalMapInfoWaitTcb(), nullptr);
    EXPECT_EQ(CreateGetAreaMapInfoWaitTcb(), nullptr);
    EXPECT_EQ(CreateSetWindowZoneMapSpaceInfoTcb(Map3DRecord{}, 43), nullptr);
}

}  // namespace

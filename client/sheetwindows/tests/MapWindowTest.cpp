#include "client/sheetwindows/MapWindows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gamewindow/DragPayload.h"
#include "client/ui/UiImage.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiGauge.h"
#include "client/ui/widgets/UiSpriteWindow.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/WindowKit.h"

namespace {

using testsupport::kSampleMapWindow;

constexpr std::int16_t kLeft = 100, kTop = 50;

// A 2 x 1 map of 32 x 32 tiles over 100 km across (1.5625 km per pixel), its corner at (10, 20) km.
SpriteWindowDef EarthMap(std::uint32_t id, std::int32_t picture = -1) {
    SpriteWindowDef map;
    map.id = id;
    map.extraId = static_cast<std::uint32_t>(picture);
    map.SetSize({32, 32});
    map.SetSourceRect({0, 0, 32, 32});
    map.SetGrid(2, 1);
    map.SetFrames({u"tile_a.dds", u"tile_b.dds"});
    map.SetFloatParam(1.0f);
    map.SetVectorA({100.0f, 50.0f});
    map.SetVectorB({10.0f, 20.0f});
    return map;
}

// The five map windows from the sample layouts, each at (100, 50), none with a map yet.
class MapWindowTest : public testsupport::WindowKitTest {
  protected:
    MapWindowTest() {
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files.AddFile("STATE/sprite_window.rss", "ALPHABLENDENABLE = TRUE;");
        GetSpritePatternRegistry().Clear();
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        testsupport::AddMapWindowLayouts(layouts);
        LoadLayouts(layouts);
        global = &Open<MapWindow>();
        earthArea = &Open<MapViewWindow261>();
        spaceArea = &Open<MapViewWindow262>();
        earthZone = &Open<MapViewWindow263>();
        spaceZone = &Open<MapViewWindow264>();
        for (MapViewWindow* view : Views()) view->SetPosition(kLeft, kTop);
    }
    ~MapWindowTest() override { GetSpritePatternRegistry().Clear(); }

    std::vector<MapViewWindow*> Views() { return {global, earthArea, spaceArea, earthZone, spaceZone}; }
    // The earth map registered and put into the 2D view, which is then shown.
    void PutEarthMap(Map2DView& view, std::uint32_t id, std::int32_t picture = -1) {
        const SpriteWindowDef map = EarthMap(id, picture);
        SpritePart part;
        ASSERT_TRUE(GetSpritePatternRegistry().Register(map, part));
        view.ApplyMap(map, part, u"sea.dds");
        view.SetCurrentId(static_cast<std::int32_t>(id));
    }
    void GiveMap(MapViewWindow& view, std::int32_t id) { view.SetCurrentId(id); }
    void ClickChild(MapViewWindow& view, std::uint32_t id) {
        CUiControl* control = view.FindChild(id);
        ASSERT_NE(control, nullptr) << id;
        Click(*control);
    }

    MapWindow* global = nullptr;
    MapViewWindow261* earthArea = nullptr;
    MapViewWindow262* spaceArea = nullptr;
    MapViewWindow263* earthZone = nullptr;
    MapViewWindow264* spaceZone = nullptr;
};

bool Covers(const QnDraw2DRecord& r, int x, int y) {
    const bool inSprite =
        x >= r.topLeft.x && x <= r.bottomRight.x && y >= r.topLeft.y && y <= r.bottomRight.y;
    const bool inClip = !r.clipOn || (x >= r.clip.x && x < r.clip.x + r.clip.width && y >= r.clip.y &&
                                      y < r.clip.y + r.clip.height);
    return inSprite && inClip;
}

TEST_F(MapWindowTest, ThePlayerAtTheMapOriginPutsTheImageCornerAtTheCentreWithTheBackgroundTiledAround) {
    PutEarthMap(*earthZone, 17);
    earthZone->Show();
    ASSERT_TRUE(earthZone->IsShown());
    EXPECT_FLOAT_EQ(earthZone->Scale(), 100.0f / 64.0f) << "zoom x extent / (columns x tile width)";
    earthZone->SetOwnPose({10.0f, 20.0f, 0.0f}, {});
    const int centreX = kLeft + kSampleMapWindow.width / 2, centreY = kTop + kSampleMapWindow.height / 2;

    const std::vector<QnDraw2DRecord> records = DrawFrame();
    const QnDraw2DRecord* pattern = nullptr;
    std::vector<const QnDraw2DRecord*> background;
    const QnDraw2DRecord* pointer = nullptr;
    for (const QnDraw2DRecord& r : records) {
        if (r.kind == QnDraw2DRecord::Kind::Pattern && r.id == earthZone->MapPart().pattern) pattern = &r;
        if (r.kind == QnDraw2DRecord::Kind::Sprite && r.id == earthZone->BackgroundSprite())
            background.push_back(&r);
        if (r.kind == QnDraw2DRecord::Kind::Sprite && r.id == earthZone->PointerSprite()) pointer = &r;
    }
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->topLeft.x, centreX);
    EXPECT_EQ(pattern->topLeft.y, centreY);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->topLeft.x, centreX - 8);
    EXPECT_EQ(pointer->topLeft.y, centreY - 8);
    EXPECT_TRUE(pointer->rotated);
    EXPECT_FLOAT_EQ(pointer->angle, 0.0f);
    // Facing 30 degrees about z, the pointer turns the other way.
    earthZone->SetOwnPose({10.0f, 20.0f, 0.0f}, tagQN_QUATERNION::FromEuler({0.0f, 0.0f, 0.5235988f}));
    EXPECT_NEAR(earthZone->PointerAngle(), -0.5235988f, 1e-5f);

    // Every corner of the window and the points beside the image are tiled; the image itself is not.
    const auto tiled = [&](int x, int y) {
        for (const QnDraw2DRecord* r : background)
            if (Covers(*r, x, y)) return true;
        return false;
    };
    const int right = kLeft + kSampleMapWindow.width - 1, bottom = kTop + kSampleMapWindow.height - 1;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{kLeft, kTop},
                                                        {right, kTop},
                                                        {kLeft, bottom},
                                                        {right, bottom},
                                                        {centreX - 1, centreY + 10},
                                                        {centreX + 64, centreY + 10},
                                                        {centreX + 10, centreY - 1},
                                                        {centreX + 10, centreY + 32}})
        EXPECT_TRUE(tiled(x, y)) << x << ", " << y;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{centreX, centreY}, {centreX + 63, centreY + 31}})
        EXPECT_FALSE(tiled(x, y)) << "under the image: " << x << ", " << y;
    // The tile grid runs through the image's corner.
    for (const QnDraw2DRecord* r : background) {
        EXPECT_EQ(((r->topLeft.x - centreX) % 32 + 32) % 32, 0);
        EXPECT_EQ(((r->topLeft.y - centreY) % 32 + 32) % 32, 0);
    }

    // Ten pixels east and four south of the corner the image moves the other way.
    earthZone->SetOwnPose({10.0f + 10.0f * earthZone->Scale(), 20.0f + 4.0f * earthZone->Scale(), 0.0f}, {});
    for (const QnDraw2DRecord& r : DrawFrame())
        if (r.kind == QnDraw2DRecord::Kind::Pattern && r.id == earthZone->MapPart().pattern) {
            EXPECT_EQ(r.topLeft.x, centreX - 10);
            EXPECT_EQ(r.topLeft.y, centreY - 4);
        }
}

// In a window with a face, as drawn back to front (further orders first, equal ones as queued): the face,
// then the map's background, image and pointer on it, then the window's tab captions over the map.
TEST_F(MapWindowTest, TheMapLiesOnTheWindowsFaceAndUnderItsControls) {
    constexpr std::uint32_t kFace = 2470;
    LoadFaces({testsupport::WholeWindowFace(kFace, u"face.dds")});
    ASSERT_TRUE(earthZone->SetSpriteSet(kFace));
    PutEarthMap(*earthZone, 17);
    earthZone->Show();
    earthZone->SetOwnPose({10.0f, 20.0f, 0.0f}, {});
    const std::vector<QnDraw2DRecord> records = DrawFrame();
    // Where a record lies in the drawing: its order first (further back is larger), then its place.
    const auto drawnAt = [&](std::size_t i) { return std::pair{~records[i].order, i}; };
    std::optional<std::size_t> face, map;
    std::vector<std::size_t> onTheMap, captions;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QnDraw2DRecord& r = records[i];
        if (r.kind == QnDraw2DRecord::Kind::Sprite && r.topLeft.x == kLeft && r.topLeft.y == kTop &&
            r.bottomRight.x == kLeft + kSampleMapWindow.width - 1 &&
            r.bottomRight.y == kTop + kSampleMapWindow.height - 1)
            face = i;
        if (r.kind == QnDraw2DRecord::Kind::Pattern && r.id == earthZone->MapPart().pattern) map = i;
        if (r.kind == QnDraw2DRecord::Kind::Sprite &&
            (r.id == earthZone->BackgroundSprite() || r.id == earthZone->PointerSprite()))
            onTheMap.push_back(i);
        if (r.kind == QnDraw2DRecord::Kind::String) captions.push_back(i);
    }
    ASSERT_TRUE(face) << "the window's face";
    ASSERT_TRUE(map) << "the map's image";
    ASSERT_FALSE(onTheMap.empty()) << "the background and the pointer";
    ASSERT_GE(captions.size(), 4u) << "the tabs' and the size button's captions";
    onTheMap.push_back(*map);
    for (std::size_t part : onTheMap) {
        EXPECT_GT(drawnAt(part), drawnAt(*face)) << "record " << part << " on the face";
        for (std::size_t caption : captions)
            EXPECT_LT(drawnAt(part), drawnAt(caption))
                << "record " << part << " under \""
                << std::string(records[caption].text.begin(), records[caption].text.end()) << "\"";
    }
}

// Area 41 left: the earth area map, reset, keeps nothing to draw.
TEST_F(MapWindowTest, AResetEarthMapDrawsNothing) {
    PutEarthMap(*earthArea, 41);
    earthArea->Show();
    earthArea->SetOwnPose({10.0f, 20.0f, 0.0f}, {});
    ASSERT_NE(earthArea->BackgroundSprite(), -1);
    earthArea->Reset();
    EXPECT_EQ(earthArea->BackgroundSprite(), -1);
    EXPECT_EQ(earthArea->Map().GetFrameCount(), 0);
    EXPECT_EQ(earthArea->MapPart().pattern, -1);
    for (const QnDraw2DRecord& r : DrawFrame())
        if (r.kind == QnDraw2DRecord::Kind::Pattern) ADD_FAILURE() << "a pattern was drawn";
}

TEST_F(MapWindowTest, EnlargingOnAnEightHundredBySixHundredScreenCentresTheWindowAndASecondClickRestoresIt) {
    GiveMap(*earthArea, 41);
    earthArea->Show();
    ClickChild(*earthArea, 206);
    EXPECT_EQ(earthArea->GetRect(), (UiRect{25, 25, 750, 550}));
    EXPECT_EQ(earthArea->SizeMode(), MapViewWindow::kEnlarged);
    ClickChild(*earthArea, 206);
    EXPECT_EQ(earthArea->GetRect(), (UiRect{kLeft, kTop, kSampleMapWindow.width, kSampleMapWindow.height}));
    EXPECT_EQ(earthArea->SizeMode(), MapViewWindow::kNormalSize);

    // A maximum within the screen is taken as it is; a window without a maximum is not shrunk to nothing.
    struct Case {
        std::int16_t maxWidth, maxHeight;
        UiRect enlarged;
    } cases[] = {
        {600, 400, {100, 100, 600, 400}}, {900, 300, {25, 150, 750, 300}}, {0, 0, {25, 25, 750, 550}}};
    for (const Case& c : cases) {
        earthArea->SetMaxSize(c.maxWidth, c.maxHeight);
        ClickChild(*earthArea, 206);
        EXPECT_EQ(earthArea->GetRect(), c.enlarged) << c.maxWidth << " x " << c.maxHeight;
        ClickChild(*earthArea, 206);
    }
}

// The zone button of the enlarged area map puts the zone map in its place, enlarged; the zone map's size
// button then restores the rectangle the area map had.
TEST_F(MapWindowTest, ASwitchKeepsTheSizeModeAndTheRectangle) {
    GiveMap(*earthArea, 41);
    PutEarthMap(*earthZone, 17);
    earthArea->SetSecondControlEnabled(true);
    earthArea->Show();
    ClickChild(*earthArea, 206);
    ClickChild(*earthArea, 205);
    EXPECT_FALSE(earthArea->IsShown());
    ASSERT_TRUE(earthZone->IsShown());
    EXPECT_EQ(Registry().ActiveWindow(), earthZone);
    EXPECT_EQ(earthZone->GetRect(), (UiRect{25, 25, 750, 550}));
    EXPECT_EQ(earthZone->SizeMode(), MapViewWindow::kEnlarged);
    ClickChild(*earthZone, 207);
    EXPECT_EQ(earthZone->GetRect(), (UiRect{kLeft, kTop, kSampleMapWindow.width, kSampleMapWindow.height}));
    // Back to the area map by the zone map's area button, then the global map by the global button.
    GiveMap(*global, 50);
    ClickChild(*earthZone, 205);
    EXPECT_TRUE(earthArea->IsShown());
    ClickChild(*earthArea, 203);
    EXPECT_TRUE(global->IsShown());
    EXPECT_FALSE(earthArea->IsShown());
}

TEST_F(MapWindowTest, AViewWithoutAMapHidesItselfAndTheGlobalMapClosesForIt) {
    for (MapViewWindow* view : Views()) {
        view->Show();
        EXPECT_FALSE(view->IsShown()) << view->Id();
    }
    // In earth mode the zone button of the global map hides it when 263 has no map.
    GiveMap(*global, 50);
    global->SetSecondControlEnabled(true);
    global->SetFirstControlEnabled(true);
    global->Show();
    global->SetViewMode(-1);
    ClickChild(*global, 205);
    ClickChild(*global, 204);
    EXPECT_TRUE(global->IsShown()) << "without a view mode the buttons do nothing";
    global->SetViewMode(0);
    ClickChild(*global, 205);
    EXPECT_FALSE(global->IsShown());
    EXPECT_FALSE(earthZone->IsShown());
    // In space mode with a space area map, the area button switches to it.
    GiveMap(*spaceArea, 48);
    global->SetViewMode(1);
    global->Show();
    ClickChild(*global, 204);
    EXPECT_FALSE(global->IsShown());
    EXPECT_TRUE(spaceArea->IsShown());
}

TEST_F(MapWindowTest, ADragBegunInsideTheSpaceMapsPictureWorksTheMapUntilTheDragEnds) {
    GiveMap(*spaceZone, 43);
    spaceZone->Show();
    Map3DRenderer& renderer = spaceZone->Renderer();
    EXPECT_FALSE(renderer.InMouseOperation()) << "showing the window ends it";
    ASSERT_NE(spaceZone->Picture(), nullptr);
    const UiRect r = spaceZone->Picture()->GetScreenRect();
    window.SetCursorScreenPosition({r.x, r.y + 5});
    spaceZone->OnNotify(Map3DView::kPicture, ui_notify::kDragBegun, 0);
    EXPECT_FALSE(renderer.InMouseOperation()) << "on the picture's edge";
    window.SetCursorScreenPosition({r.x + 5, r.y + 5});
    spaceZone->OnNotify(Map3DView::kPicture, ui_notify::kDragBegun, 0);
    EXPECT_TRUE(renderer.InMouseOperation());
    auto* payload = dynamic_cast<PreviewDragPayload*>(Manager().GetDragObject());
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->sourceWindowId, MapViewWindow264::kId);
    EXPECT_EQ(payload->sourceElementId, static_cast<std::int32_t>(Map3DView::kPicture));
    payload->OnDragEnd();
    EXPECT_FALSE(renderer.InMouseOperation());
}

// After a resize (and after the device's pictures were rebuilt) the picture shows the target again at the
// client area's size, and an enlarged window counts as normal.
TEST_F(MapWindowTest, AResizedSpaceMapPutsTheTargetBackOnItsPictureAtTheClientSize) {
    GiveMap(*spaceZone, 43);
    spaceZone->Renderer().SetRenderTarget(7);
    spaceZone->Show();
    ClickChild(*spaceZone, 210);
    ASSERT_EQ(spaceZone->SizeMode(), MapViewWindow::kEnlarged);
    spaceZone->OnNotify(MapViewWindow264::kId, ui_notify::kResized, 0);
    EXPECT_EQ(spaceZone->Picture()->sprite, 7);
    EXPECT_EQ(spaceZone->Picture()->GetRect().width, spaceZone->GetClientRect().width);
    EXPECT_EQ(spaceZone->Picture()->GetRect().height, spaceZone->GetClientRect().height);
    EXPECT_EQ(spaceZone->SizeMode(), MapViewWindow::kNormalSize);
}

TEST_F(MapWindowTest, TheZoneMapsPictureGaugeShowsOnlyForAPictureNumber) {
    ASSERT_NE(earthZone->PictureGauge(), nullptr);
    ASSERT_NE(spaceZone->PictureGauge(), nullptr);
    EXPECT_FALSE(spaceZone->PictureGauge()->IsVisible()) << "264's gauge starts hidden";
    PutEarthMap(*earthZone, 17, -1);
    EXPECT_FALSE(earthZone->PictureGauge()->IsVisible());
    PutEarthMap(*earthZone, 18, 3);
    EXPECT_TRUE(earthZone->PictureGauge()->IsVisible());
    Map3DRecord record;
    record.pictureNumber = 4;
    spaceZone->ApplyMapRecord(record);
    EXPECT_TRUE(spaceZone->PictureGauge()->IsVisible());
    record.pictureNumber = -1;
    spaceZone->ApplyMapRecord(record);
    EXPECT_FALSE(spaceZone->PictureGauge()->IsVisible());
}

// The tab bar starts with the window's own tab checked, and the buttons that start disabled are.
TEST_F(MapWindowTest, EachWindowChecksItsOwnTabAndStartsWithoutItsZoneButton) {
    struct Case {
        MapViewWindow* view;
        std::uint32_t ownTab, area, zone;
        bool areaEnabled;
    } cases[] = {{global, 203, 204, 205, false},
                 {earthArea, 204, 204, 205, true},
                 {spaceArea, 207, 207, 208, true},
                 {earthZone, 206, 205, 206, true},
                 {spaceZone, 209, 208, 209, true}};
    for (const Case& c : cases) {
        const auto* own = dynamic_cast<const CUiCheckButton*>(c.view->FindChild(c.ownTab));
        ASSERT_NE(own, nullptr) << c.view->Id();
        EXPECT_TRUE(own->GetCheck()) << c.view->Id();
        EXPECT_EQ(c.view->FindChild(c.area)->IsEnabled(), c.areaEnabled) << c.view->Id();
        EXPECT_FALSE(c.view->FindChild(c.zone)->IsEnabled()) << c.view->Id();
    }
}

}  // namespace

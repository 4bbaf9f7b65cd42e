/*
 * Draws and drives the map windows: the 2D views scroll a tiled picture under a pointer fixed at
 * the centre, the 3D views pass drags, records and the own position to a renderer tied to an image
 * control. Control ids differ between windows, so both views bind their labels through one table
 * looked up by window id. In 2D, ApplyMap sets the scale and the corner, and DrawMap works out
 * from them and the own position where the picture lies. In 3D, notifications begin and end the
 * mouse operation while OnFrame feeds it input. The window classes at the end add switching
 * between maps and the zone picture gauge.
 */
#include "client/sheetwindows/MapWindows.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "client/ui/UiImage.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiGauge.h"
#include "client/ui/widgets/UiLabel.h"
#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnSpriteSet.h"

namespace {

constexpr char16_t kPointerImage[] = u"pointer.dds";
constexpr std::uint32_t kPointerImageSize = 128;
constexpr char16_t kSpriteStates[] = u"sprite_window.rss";
constexpr std::uint32_t kSpriteFlag = 0;
constexpr float kHalf = 0.5f;

// The ids of a window's own controls beyond the frame's.
struct ViewControls {
    std::int32_t windowId;
    std::uint32_t latitude, longitude;  // 2D
    std::uint32_t reset;                // 3D
    std::uint32_t x, y, z;              // 3D
};
// Zero stands for a control the window does not have; the OnAttached methods skip it, so the
// matching pointer stays null.
constexpr std::uint32_t kNone = 0;
constexpr ViewControls kViewControls[] = {
    {MapViewWindow::kGlobalMap, kNone, kNone, 201, kNone, kNone, kNone},
    {MapViewWindow::kEarthAreaMap, 200, 201, kNone, kNone, kNone, kNone},
    {MapViewWindow::kSpaceAreaMap, kNone, kNone, 204, 201, 202, 203},
    {MapViewWindow::kEarthZoneMap, 201, 202, kNone, kNone, kNone, kNone},
    {MapViewWindow::kSpaceZoneMap, kNone, kNone, 205, 202, 203, 204},
};

// An id that is not in the table gets an entry without controls, so callers can use the result
// unchecked. That entry is static because a reference to it is returned.
const ViewControls& ControlsOf(std::int32_t windowId) {
    for (const ViewControls& controls : kViewControls)
        if (controls.windowId == windowId) return controls;
    static constexpr ViewControls kNoControls{-1, kNone, kNone, kNone, kNone, kNone, kNone};
    return kNoControls;
}

UiRect Screen() {
    return {0, 0, static_cast<std::int16_t>(QN::g_pGlobal->screenWidth),
            static_cast<std::int16_t>(QN::g_pGlobal->screenHeight)};
}

// A pixel position cut toward zero, held within the 16-bit range.
std::int16_t Cut(float value) {
    // The negated test also catches NaN, which fails every comparison and would otherwise reach a
    // cast with an undefined result. Cut(-3.7) gives -3, Cut(40000) gives 32767.
    if (!(value > -32768.0f)) return -32768;
    if (value > 32767.0f) return 32767;
    return static_cast<std::int16_t>(value);
}

tagQN_FXRECT ToFx(const UiRect& r) { return {r.x, r.y, r.width, r.height}; }

// The part of a inside b; false when they do not overlap.
bool Overlap(const UiRect& a, const UiRect& b, UiRect& out) {
    // Edges are compared as int, because x + width can exceed 16 bits. Spans 10 to 110 and 0 to
    // 100 give x 10 and width 90; rectangles that merely touch do not overlap, and out is then
    // left unchanged.
    const int left = std::max<int>(a.x, b.x), top = std::max<int>(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width),
              bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return false;
    out = {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
           static_cast<std::int16_t>(right - left), static_cast<std::int16_t>(bottom - top)};
    return true;
}

// The first tile position at or before the edge on the grid through the map's corner.
int FirstTile(int mapEdge, int stripEdge, int tile) {
    // With the map's edge at 100, the strip's at 250 and tiles of 64, this gives 100 + 2 * 64 =
    // 228, the tile that covers 250. The tile size must be positive.
    if (mapEdge <= stripEdge) return mapEdge + (stripEdge - mapEdge) / tile * tile;
    // Here the tile count is rounded up. Map edge 100, strip edge 10 and tile 64 give (90 + 63) /
    // 64 = 2 tiles, so the start is -28; rounding down would start at 36 and leave 10 to 35 bare.
    return mapEdge - (mapEdge - stripEdge + tile - 1) / tile * tile;
}

}  // namespace

// 2D views.

Map2DView::~Map2DView() {
    DeleteSprite(backgroundSprite_);
    DeleteSprite(pointerSprite_);
}

void Map2DView::DeleteSprite(std::int32_t& sprite) {
    // The sprite set may no longer exist when a window is destroyed; the id is then simply
    // forgotten. Setting it to -1 makes a repeated call do nothing.
    if (sprite != -1 && QN::g_pGlobal && QN::g_pGlobal->pSpriteSet)
        QN::g_pGlobal->pSpriteSet->DeleteSprite(sprite);
    sprite = -1;
}

void Map2DView::OnAttached() {
    MapViewWindow::OnAttached();
    const ViewControls& controls = ControlsOf(Id());
    if (controls.latitude != kNone) latitude_ = Bind<CUiLabel>(controls.latitude);
    if (controls.longitude != kNone) longitude_ = Bind<CUiLabel>(controls.longitude);
    // Attaching again keeps the existing pointer, and neither Reset nor ApplyMap touches it, since
    // it does not depend on the map.
    if (pointerSprite_ == -1 && QN::g_pGlobal->pSpriteSet)
        pointerSprite_ = QN::g_pGlobal->pSpriteSet->CreateSprite(
            kPointerImage, kPointerImageSize, kPointerImageSize, {0, 0, kPointerSize, kPointerSize},
            kSpriteFlag, kSpriteStates);
}

void Map2DView::Reset() {
    MapViewWindow::Reset();
    DeleteSprite(backgroundSprite_);
    tileWidth_ = tileHeight_ = 0;
    scale_ = 0.0f;
    origin_ = {};
}

void Map2DView::ApplyMap(const SpriteWindowDef& map, const SpritePart& part,
                         const std::u16string& background) {
    MapViewWindow::ApplyMap(map, part, background);
    // The member holds a single id, so the old sprite must go before a new one is stored. The id
    // stays -1 when the map names no background or has an empty cell size, and FillBackground then
    // draws nothing.
    DeleteSprite(backgroundSprite_);
    tileWidth_ = map.GetCellWidth();
    tileHeight_ = map.GetCellHeight();
    if (!background.empty() && tileWidth_ > 0 && tileHeight_ > 0 && QN::g_pGlobal->pSpriteSet)
        backgroundSprite_ = QN::g_pGlobal->pSpriteSet->CreateSprite(
            background.c_str(), static_cast<std::uint32_t>(tileWidth_),
            static_cast<std::uint32_t>(tileHeight_), {0, 0, tileWidth_, tileHeight_}, kSpriteFlag,
            kSpriteStates);
    // A grid 4 cells across with cells 256 wide makes 1024 pixels; an extent of 2048 with a factor
    // of 1 then gives a scale of 2. Only the width is measured, and DrawMap uses the same scale
    // for y. A width of 0 gives scale 0, which DrawMap tests before dividing.
    const float imageWidth = static_cast<float>(map.GetGrid().x) * static_cast<float>(map.GetCellWidth());
    scale_ = imageWidth > 0.0f ? map.GetFloatParam() * (map.GetVectorA().x / imageWidth) : 0.0f;
    origin_ = {map.GetVectorB().x, map.GetVectorB().y, 0.0f};
}

void Map2DView::SetOwnPose(const tagQN_3DVECTOR& position, const tagQN_QUATERNION& orientation) {
    MapViewWindow::SetOwnPose(position, orientation);
    pointerAngle_ = -orientation.ToEuler().z;
}

void Map2DView::SetCoordinateTexts(std::u16string_view longitude, std::u16string_view latitude) {
    if (longitude_) longitude_->SetText(longitude);
    if (latitude_) latitude_->SetText(latitude);
}

void Map2DView::DrawBody() {
    MapViewWindow::DrawBody();
    DrawMap();
}

void Map2DView::DrawMap() {
    CQnDraw2D* drawer = QN::g_pGlobal->pDraw2D;
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (!drawer || !sprites) return;
    // Everything below works in screen coordinates, which the overlap with the screen rectangle
    // requires.
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    UiRect onScreen;
    if (!Overlap(client, Screen(), onScreen)) return;
    float offsetX = 0.0f, offsetY = 0.0f;
    // A map without a scale (no picture, or no extent) keeps its corner at the centre.
    if (scale_ != 0.0f) {
        // The distance from the picture's corner to the player in pixels: at scale 2, a player 300
        // units from the corner is at pixel 150.
        offsetX = (OwnPosition().x - origin_.x) / scale_;
        offsetY = (OwnPosition().y - origin_.y) / scale_;
    }
    // Shifts the corner so that the player's pixel meets the centre. With client.x 100, width 400
    // and offset 150 the corner lands at 100 - 150 + 200 = 150, which puts the player at 300, the
    // middle of the window.
    const auto mapX = static_cast<std::int16_t>(client.x - Cut(offsetX) + Cut(kHalf * client.width));
    const auto mapY = static_cast<std::int16_t>(client.y - Cut(offsetY) + Cut(kHalf * client.height));
    const std::uint32_t colour = ApplyFade(0xFFFFFFFF);
    // This must come before the clip is set below, because FillBackground sets a clip of its own
    // for each strip and leaves clipping off.
    FillBackground(client, mapX, mapY, colour);
    drawer->SetClipRect(ToFx(onScreen));
    drawer->SetClip(true);
    if (MapPart().pattern != -1) sprites->Draw2DPattern({mapX, mapY}, MapPart().pattern, colour, 0, nullptr);
    if (pointerSprite_ != -1) {
        // With client.x 100 and width 400 the pointer spans 292 to 307 and turns about 300, the
        // same point at which DrawMap places the player.
        const tagQN_FX2DVECTOR corner{Cut(client.x - kPointerSize / 2 + kHalf * client.width),
                                      Cut(client.y - kPointerSize / 2 + kHalf * client.height)};
        sprites->Draw2DSprite(corner,
                              {static_cast<std::int16_t>(corner.x + kPointerSize - 1),
                               static_cast<std::int16_t>(corner.y + kPointerSize - 1)},
                              pointerSprite_, colour,
                              {static_cast<std::int16_t>(corner.x + kPointerSize / 2),
                               static_cast<std::int16_t>(corner.y + kPointerSize / 2)},
                              pointerAngle_, 0, nullptr);
    }
    drawer->SetClip(false);
}

void Map2DView::FillBackground(const UiRect& client, std::int16_t mapX, std::int16_t mapY,
                               std::uint32_t colour) {
    CQnDraw2D* drawer = QN::g_pGlobal->pDraw2D;
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    // The tile sizes are divisors in FirstTile and loop steps below, so a zero would divide by
    // zero.
    if (backgroundSprite_ == -1 || tileWidth_ <= 0 || tileHeight_ <= 0) return;
    // Without a pattern the image counts as empty, and the strips above and below it then cover
    // the whole client area.
    const int imageWidth = MapPart().pattern != -1 ? MapPart().size.x : 0;
    const int imageHeight = MapPart().pattern != -1 ? MapPart().size.y : 0;
    const int left = client.x, top = client.y, right = client.x + client.width,
              bottom = client.y + client.height;
    // Clamping keeps the strip sizes from going negative. In a client area from 0 to 400, an image
    // from -50 to 300 leaves no left strip and a right one 100 wide.
    const int imageLeft = std::clamp<int>(mapX, left, right),
              imageRight = std::clamp(mapX + imageWidth, left, right);
    const int imageTop = std::clamp<int>(mapY, top, bottom),
              imageBottom = std::clamp(mapY + imageHeight, top, bottom);
    // Above, below, left of and right of the image.
    const UiRect strips[] = {
        {client.x, client.y, client.width, static_cast<std::int16_t>(imageTop - top)},
        {client.x, static_cast<std::int16_t>(imageBottom), client.width,
         static_cast<std::int16_t>(bottom - imageBottom)},
        {client.x, static_cast<std::int16_t>(imageTop), static_cast<std::int16_t>(imageLeft - left),
         static_cast<std::int16_t>(imageBottom - imageTop)},
        {static_cast<std::int16_t>(imageRight), static_cast<std::int16_t>(imageTop),
         static_cast<std::int16_t>(right - imageRight), static_cast<std::int16_t>(imageBottom - imageTop)},
    };
    // The strips overlap neither each other nor the image, so a faded, translucent colour is not
    // laid twice over the same background pixel.
    for (const UiRect& strip : strips) {
        UiRect clip;
        if (strip.width <= 0 || strip.height <= 0 || !Overlap(strip, Screen(), clip)) continue;
        // Whole tiles are drawn, so the clip has to cut off what sticks out of the strip and would
        // cover the window's face or a neighbouring strip.
        drawer->SetClipRect(ToFx(clip));
        drawer->SetClip(true);
        // Tiles are aligned to the map's corner rather than to the strip, so the pattern continues
        // from one strip to the next and scrolls together with the picture.
        for (int y = FirstTile(mapY, clip.y, tileHeight_); y < clip.y + clip.height; y += tileHeight_)
            for (int x = FirstTile(mapX, clip.x, tileWidth_); x < clip.x + clip.width; x += tileWidth_)
                sprites->Draw2DSprite({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)},
                                      {static_cast<std::int16_t>(x + tileWidth_ - 1),
                                       static_cast<std::int16_t>(y + tileHeight_ - 1)},
                                      backgroundSprite_, colour, 0, nullptr);
        drawer->SetClip(false);
    }
}

// 3D views.

void Map3DView::OnAttached() {
    MapViewWindow::OnAttached();
    const ViewControls& controls = ControlsOf(Id());
    picture_ = Bind<CUiImage>(kPicture);
    renderer_.SetPictureControl(picture_);
    if (controls.reset != kNone) resetButton_ = Bind<CUiButton>(controls.reset);
    const std::uint32_t axes[3] = {controls.x, controls.y, controls.z};
    for (int axis = 0; axis < 3; ++axis)
        if (axes[axis] != kNone) coordinates_[axis] = Bind<CUiLabel>(axes[axis]);
}

void Map3DView::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    switch (code) {
        case ui_notify::kCommand:
            if (resetButton_ && senderId == resetButton_->GetId()) renderer_.ResetCamera();
            break;
        // The mouse operation must not go on in a window that has lost the focus or is hidden, so
        // it ends here without waiting for the button.
        case ui_notify::kFocusLost:
        case ui_notify::kHidden:
            renderer_.EndMouseOperation();
            break;
        case ui_notify::kDragBegun:
            BeginMapDrag(senderId);
            break;
        case ui_notify::kResized:
            // ReloadThumbnails itself resizes the picture, so a resize notice from any control
            // other than the window must not start it again.
            if (senderId == GetId()) ReloadThumbnails();
            break;
        default:
            break;
    }
    // No case returns early, so the base class receives the handled codes too.
    MapViewWindow::OnNotify(senderId, code, argument);
}

void Map3DView::OnFrame() {
    if (const platform::AppWindow* window = QN::g_pGlobal->pWindow) {
        const platform::Point cursor = window->CursorClientPosition();
        // Checked before the input is handled, so that movement in the frame in which the cursor
        // leaves no longer works the map.
        if (!UiRectHolds(Screen(), cursor.x, cursor.y)) renderer_.EndMouseOperation();
    }
    if (const CQnInput* input = QN::g_pGlobal->pInput) renderer_.HandleInput(*input);
}

void Map3DView::OnShown() {
    renderer_.EndMouseOperation();
    MapViewWindow::OnShown();
}

void Map3DView::ApplyMapRecord(const Map3DRecord& record) {
    MapViewWindow::ApplyMapRecord(record);
    renderer_.ApplyRecord(record);
}

void Map3DView::SetOwnPose(const tagQN_3DVECTOR& position, const tagQN_QUATERNION& orientation) {
    MapViewWindow::SetOwnPose(position, orientation);
    renderer_.SetOwnPosition(CentreOffset(), position);
}

void Map3DView::SetCoordinateTexts(std::u16string_view x, std::u16string_view y, std::u16string_view z) {
    const std::u16string_view texts[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis)
        if (coordinates_[axis]) coordinates_[axis]->SetText(texts[axis]);
}

void Map3DView::BeginMapDrag(std::uint32_t senderId) {
    if (!picture_ || senderId != kPicture || !QN::g_pGlobal->pWindow) return;
    const platform::Point cursor = QN::g_pGlobal->pWindow->CursorClientPosition();
    const UiRect place = picture_->GetScreenRect();
    // The edges do not count: with place.x 100 and width 300 the cursor must lie between 101 and
    // 399.
    if (cursor.x <= place.x || cursor.y <= place.y || cursor.x >= place.x + place.width ||
        cursor.y >= place.y + place.height)
        return;
    renderer_.BeginMouseOperation();
    // The payload names this window and its picture as the source of the drag; the move hands its
    // ownership to the manager.
    auto payload = std::make_unique<PreviewDragPayload>();
    payload->sourceWindowId = Id();
    payload->sourceElementId = static_cast<std::int32_t>(kPicture);
    CUiManager::GetInstance().SetDragObject(std::move(payload));
}

void Map3DView::ReloadThumbnails() {
    if (picture_) {
        picture_->sprite = renderer_.RenderTarget();
        const UiRect client = GetClientRect();
        picture_->SetSize(client.width, client.height);
    }
    MapViewWindow::ReloadThumbnails();
}

// The windows.

void MapWindow::SwitchByMode(std::int32_t earth, std::int32_t space) {
    // Any other view mode has no map to switch to, so the call does nothing and the global map
    // stays open.
    if (ViewMode() != 0 && ViewMode() != 1) return;
    const std::int32_t id = ViewMode() == 0 ? earth : space;
    const MapViewWindow* target = MapWindowOf(id);
    // A target that does not exist is treated like one whose current id is -1: the global map
    // hides and nothing replaces it.
    if (target && target->GetCurrentId() != -1)
        SwitchTo(id);
    else
        Hide();
}

void MapWindow::ShowAreaMap() { SwitchByMode(kEarthAreaMap, kSpaceAreaMap); }
void MapWindow::ShowZoneMap() { SwitchByMode(kEarthZoneMap, kSpaceZoneMap); }

void MapViewWindow262::ShowZoneMap() {
    // Ended before the switch, so that the mouse operation does not outlast this window's turn on
    // screen.
    EndPreviewDrag();
    SwitchTo(kSpaceZoneMap);
}

void MapViewWindow264::ShowAreaMap() {
    EndPreviewDrag();
    SwitchTo(kSpaceAreaMap);
}

void MapViewWindow263::OnAttached() {
    Map2DView::OnAttached();
    gauge_ = Bind<CUiGauge>(200);
}

void MapViewWindow263::ApplyMap(const SpriteWindowDef& map, const SpritePart& part,
                                const std::u16string& background) {
    Map2DView::ApplyMap(map, part, background);
    // The cast turns a stored 0xFFFFFFFF into -1, the number that hides the gauge.
    ShowMapPicture(gauge_, static_cast<std::int32_t>(map.extraId));
}

void MapViewWindow264::OnAttached() {
    Map3DView::OnAttached();
    gauge_ = Bind<CUiGauge>(201);
    // Stays hidden until ApplyMapRecord brings a picture number.
    if (gauge_) gauge_->SetVisible(false);
}

void MapViewWindow264::ApplyMapRecord(const Map3DRecord& record) {
    Map3DView::ApplyMapRecord(record);
    ShowMapPicture(gauge_, record.pictureNumber);
}

void ShowMapPicture(CUiGauge* gauge, std::int32_t pictureNumber) {
    if (!gauge) return;
    gauge->SetVisible(pictureNumber != -1);
    if (pictureNumber == -1) return;
    // Negative numbers other than -1 become 0 first; cast directly, they would turn into huge
    // values and show the gauge's maximum.
    const auto number = static_cast<std::uint32_t>(std::max(pictureNumber, 0));
    gauge->SetValue(
        std::clamp(number, gauge->GetMinimum(), std::max(gauge->GetMinimum(), gauge->GetMaximum())));
}

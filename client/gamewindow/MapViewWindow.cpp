/*
 * Runs the five map windows with one class: attaching picks a row of control ids by the window's
 * id, and commands are then matched against that row. Switching hides one window and shows another
 * in its place, handing over the rectangle and size state. Maps arrive separately, and a window
 * whose current id is -1 hides itself as soon as it is shown.
 */
#include "client/gamewindow/MapViewWindow.h"

#include "client/ui/UiControl.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "qn/QnGlobal.h"

namespace {

// Where an enlarged window stays clear of the screen's edges.
constexpr std::int16_t kScreenMargin = 50;

}  // namespace

// A control id has meaning only together with its window: 206 stands first in the global map's row
// but second in the space area map's. An id without a row gives null, and the window then binds no
// controls and handles no commands.
const MapViewWindow::FrameControls* MapViewWindow::FrameControlsOf(std::int32_t windowId) {
    static constexpr FrameControls kFrames[] = {
        {kGlobalMap, 206, 203, 204, 205, 202, 203, false},
        {kEarthAreaMap, 206, 203, 204, 205, 202, 204, true},
        {kSpaceAreaMap, 209, 206, 207, 208, 205, 207, true},
        {kEarthZoneMap, 207, 204, 205, 206, 203, 206, true},
        {kSpaceZoneMap, 210, 207, 208, 209, 206, 209, true},
    };
    for (const FrameControls& frame : kFrames)
        if (frame.windowId == windowId) return &frame;
    return nullptr;
}

MapViewWindow* MapViewWindow::MapWindowOf(std::int32_t id) {
    return GameWindowRegistry::GetInstance().Find<MapViewWindow>(id);
}

void MapViewWindow::OnAttached() {
    frame_ = FrameControlsOf(Id());
    if (!frame_) return;
    sizeButton_ = Bind<CUiButton>(frame_->size);
    globalButton_ = Bind<CUiButton>(frame_->global);
    areaButton_ = Bind<CUiButton>(frame_->area);
    zoneButton_ = Bind<CUiButton>(frame_->zone);
    tabGroup_ = Bind<CUiRadioGroup>(frame_->tabGroup);
    if (tabGroup_) tabGroup_->Select(frame_->ownTab, false, false);
    // The button states are remembered even while no button is bound, so one set before attaching
    // takes effect here. A row flag of true enables the area button whatever was set earlier.
    SetFirstControlEnabled(frame_->areaStartsEnabled || firstEnabled_);
    SetSecondControlEnabled(secondEnabled_);
}

void MapViewWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand && frame_) {
        if (senderId == frame_->global && Id() != kGlobalMap)
            SwitchTo(kGlobalMap);
        else if (senderId == frame_->area)
            ShowAreaMap();
        else if (senderId == frame_->zone)
            ShowZoneMap();
        else if (senderId == frame_->size)
            ToggleSize();
    } else if (code == ui_notify::kShown && senderId == GetId()) {
        // The sender must be the window itself; a shown notice from another sender goes to the
        // base class alone.
        OnShown();
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void MapViewWindow::SetFirstControlEnabled(bool enabled) {
    firstEnabled_ = enabled;
    if (areaButton_) areaButton_->SetEnabled(enabled);
}

void MapViewWindow::SetSecondControlEnabled(bool enabled) {
    secondEnabled_ = enabled;
    if (zoneButton_) zoneButton_->SetEnabled(enabled);
}

// The current id and the button states stay as they are, so a caller dropping an area must also
// set the id to -1.
void MapViewWindow::Reset() {
    map_.Assign(SpriteWindowDef());
    part_.Reset();
    background_.clear();
    record_ = Map3DRecord();
}

void MapViewWindow::ApplyMap(const SpriteWindowDef& map, const SpritePart& part,
                             const std::u16string& background) {
    map_.Assign(map);
    part_ = part;
    background_ = background;
}

void MapViewWindow::SetOwnPose(const tagQN_3DVECTOR& position, const tagQN_QUATERNION& orientation) {
    ownPosition_ = position;
    ownOrientation_ = orientation;
}

void MapViewWindow::OnShown() {
    if (currentId_ == -1) {
        Hide();
        return;
    }
    if (tabGroup_ && frame_) tabGroup_->Select(frame_->ownTab, false, false);
}

void MapViewWindow::ToggleSize() {
    if (sizeMode_ == kEnlarged) {
        SetPosition(savedRect_.x, savedRect_.y);
        SetSize(savedRect_.width, savedRect_.height);
        sizeMode_ = kNormalSize;
        return;
    }
    // Taken before any resizing, since the way back to normal size depends on it.
    savedRect_ = GetRect();
    const auto screenWidth = static_cast<std::int16_t>(QN::g_pGlobal->screenWidth);
    const auto screenHeight = static_cast<std::int16_t>(QN::g_pGlobal->screenHeight);
    std::int16_t width = 0, height = 0;
    GetMaxSize(width, height);
    // A maximum of 0 is no limit at all: the window would grow past the screen.
    if (width <= 0 || width > screenWidth) width = static_cast<std::int16_t>(screenWidth - kScreenMargin);
    if (height <= 0 || height > screenHeight)
        height = static_cast<std::int16_t>(screenHeight - kScreenMargin);
    SetSize(width, height);
    // The size is read back so that centring uses what the window really took. On a 1024 x 768
    // screen with no maximum, 974 x 718 is asked for, and if granted the window lands at 25, 25.
    GetSize(width, height);
    SetPosition(static_cast<std::int16_t>(0.5 * (screenWidth - width)),
                static_cast<std::int16_t>(0.5 * (screenHeight - height)));
    sizeMode_ = kEnlarged;
}

void MapViewWindow::SwitchTo(std::int32_t id) {
    MapViewWindow* target = MapWindowOf(id);
    if (!target || target == this) return;
    const UiRect place = GetScreenRect();
    target->SetPosition(place.x, place.y);
    target->SetSize(place.width, place.height);
    target->SetSeeThrough(IsSeeThrough());
    // The target also inherits the normal rectangle, so enlarging in one map window and shrinking
    // in another returns to the place the first one had.
    target->savedRect_ = savedRect_;
    target->sizeMode_ = sizeMode_;
    Hide();
    target->Show();
}

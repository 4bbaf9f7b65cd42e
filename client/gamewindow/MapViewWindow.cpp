#include "client/gamewindow/MapViewWindow.h"

#include "client/ui/widgets/UiButton.h"

namespace {

// The ids of the area and zone buttons in the map windows' layouts.
struct MapButtons {
    std::int32_t windowId;
    std::uint32_t area;
    std::uint32_t zone;
};

constexpr MapButtons kMapButtons[] = {
    {260, 204, 205}, {261, 204, 205}, {262, 207, 208}, {263, 205, 206}, {264, 208, 209},
};

const MapButtons* ButtonsOf(std::int32_t windowId) {
    for (const MapButtons& buttons : kMapButtons)
        if (buttons.windowId == windowId) return &buttons;
    return nullptr;
}

}  // namespace

void MapViewWindow::OnAttached() {
    const MapButtons* buttons = ButtonsOf(Id());
    if (!buttons) return;
    areaButton_ = Bind<CUiButton>(buttons->area);
    zoneButton_ = Bind<CUiButton>(buttons->zone);
}

void MapViewWindow::SetFirstControlEnabled(bool enabled) {
    firstEnabled_ = enabled;
    if (areaButton_) areaButton_->SetEnabled(enabled);
}

void MapViewWindow::SetSecondControlEnabled(bool enabled) {
    secondEnabled_ = enabled;
    if (zoneButton_) zoneButton_->SetEnabled(enabled);
}

void MapViewWindow::ApplyMap(const SpriteWindowDef& map, const SpritePart& part,
                             const std::u16string& background) {
    map_.Assign(map);
    part_ = part;
    background_ = background;
}

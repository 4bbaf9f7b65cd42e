#pragma once

#include <cstdint>
#include <memory>

class PlayerDetailPanel;

// The data of the HUD's task "2DObjectTask", deleted by the task's end routine: the city whose name title
// was shown last (-1: none since the titles were switched off), which the city titles read and set; the
// own player's detail panel (made on first use by the HUD, which gives its deleter); a word kept at -1;
// and the flag the lock-on sight copies into its range label every frame.
struct HudTaskData {
    using OwnedPanel = std::unique_ptr<PlayerDetailPanel, void (*)(PlayerDetailPanel*)>;

    int32_t currentCityId = -1;
    OwnedPanel ownDetailPanel{nullptr, nullptr};
    int32_t reservedWord = -1;
    int32_t rangeLabelShown = 1;
};

#pragma once

#include <cstdint>

// The data of the HUD's task "2DObjectTask": the city whose name title was shown last (-1: none since
// the titles were switched off), which the city titles read and set.
struct HudTaskData {
    int32_t currentCityId = -1;
};

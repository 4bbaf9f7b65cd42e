/*
 * Copies the device layer's modes into a list and changes the screen by index.
 */
#include "client/app/DisplayModes.h"

void EnumerateDisplayModes(DisplayModeList& list) {
    std::vector<DisplayModeEntry> modes;
    GetShellDevices().ListDisplayModes(modes);
    for (const auto& mode : modes) list.Append(mode);
}

int32_t ChangeScreenMode(const DisplayModeList& list, int32_t index, int32_t value1, int32_t value2) {
    // The cast turns -1 into 4294967295, so one comparison rejects negative indices too.
    if (static_cast<uint32_t>(index) >= list.Count()) return 0;
    return GetShellDevices().ChangeScreen(list.At(static_cast<uint32_t>(index)), value1, value2);
}

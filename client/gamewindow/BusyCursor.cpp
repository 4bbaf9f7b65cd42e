#include "client/gamewindow/BusyCursor.h"

#include "client/ui/UiCursorSet.h"
#include "client/ui/UiManager.h"

namespace {

bool g_busy = false;

}  // namespace

// The installed cursor set draws the busy picture while the switch is on.
void SetBusyCursor(std::int32_t on) {
    g_busy = on != 0;
    if (CUiManager* manager = CUiManager::Existing(); manager && manager->cursorSet)
        manager->cursorSet->busy = g_busy;
}

bool IsBusyCursorShown() { return g_busy; }

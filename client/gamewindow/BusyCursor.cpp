#include "client/gamewindow/BusyCursor.h"

#include "client/ui/UiCursorSet.h"
#include "client/ui/UiManager.h"

// The busy flag lives in the cursor set the UI manager holds; without one there is nothing to set.
void SetBusyCursor(std::int32_t on) {
    if (CUiManager* manager = CUiManager::Existing(); manager && manager->cursorSet)
        manager->cursorSet->busy = on != 0;
}

bool IsBusyCursorShown() {
    const CUiManager* manager = CUiManager::Existing();
    return manager && manager->cursorSet && manager->cursorSet->busy;
}

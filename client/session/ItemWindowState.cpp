#include "client/session/ItemWindowState.h"

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/GameWindowIds.h"

void ItemWindowState::Reset() {
    mode_ = 0;
    for (std::int32_t id : {window_id::kDevelop, window_id::kProductionList, window_id::kProductPreview})
        HideWindow(id);
}

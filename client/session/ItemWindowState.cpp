#include "client/session/ItemWindowState.h"

#include "client/core/GameWindowIds.h"
#include "client/core/WindowsPort.h"

void ItemWindowState::Reset() {
    mode_ = 0;
    for (std::int32_t id : {window_id::kDevelop, window_id::kProductionList, window_id::kProductPreview})
        WindowsPort::Get().HideWindow(id);
}

#include "client/gamewindow/DragPayload.h"

#include "client/ui/UiManager.h"
#include "client/ui/UiWindow.h"

void PreviewDragPayload::OnDragEnd() {
    if (sourceWindowId == -1) return;
    CUiWindow* window = CUiManager::GetInstance().FindWindowById(static_cast<std::uint32_t>(sourceWindowId));
    if (auto* source = dynamic_cast<PreviewDragSource*>(window)) source->EndPreviewDrag();
}

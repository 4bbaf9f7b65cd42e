#include "client/gamewindow/DragPayload.h"

#include <cstring>

#include "client/ui/UiManager.h"
#include "client/ui/UiWindow.h"

bool DragPayload::HasTag(const char* tag) const { return std::strcmp(kindTag.data(), tag) == 0; }

void PreviewDragPayload::OnDragEnd() {
    if (sourceWindowId == -1) return;
    CUiWindow* window = CUiManager::GetInstance().FindWindowById(static_cast<std::uint32_t>(sourceWindowId));
    if (auto* source = dynamic_cast<PreviewDragSource*>(window)) source->EndPreviewDrag();
}

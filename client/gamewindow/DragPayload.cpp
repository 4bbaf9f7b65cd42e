/*
 * Compares drag tags by content and, when a preview drag ends, finds its source window again by
 * id, so a deleted window is skipped.
 */
#include "client/gamewindow/DragPayload.h"

#include <cstring>

#include "client/gamewindow/GameWindow.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiWindow.h"

bool DragPayload::HasTag(const char* tag) const { return std::strcmp(kindTag.data(), tag) == 0; }

void PreviewDragPayload::OnDragEnd() {
    if (sourceWindowId == -1) return;
    if (auto* source = GameWindowRegistry::GetInstance().Find<PreviewDragSource>(sourceWindowId))
        source->EndPreviewDrag();
}

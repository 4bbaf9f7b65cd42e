/*
 * Forwards the render chains' calls to the UI manager and the free drawing functions, keeping no
 * state of its own. The cursor and the tool tip are skipped while the manager has none set.
 */
#include "client/ui/UiManagerPort.h"

#include "client/ui/UiDraw.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiLineShader.h"

void UiManagerPort::ResetDrawOrder() { UiResetDrawOrder(); }

void UiManagerPort::StepDrawOrder() { UiStepDrawOrder(); }

void UiManagerPort::DrawAll() { CUiManager::GetInstance().DrawAll(); }

void UiManagerPort::DrawIme(tagQN_STATEBLOCK* block) { CUiManager::GetInstance().DrawIme(block); }

void UiManagerPort::DrawCursor() {
    if (CUiCursorSet* cursors = CUiManager::GetInstance().cursorSet) cursors->DrawCurrent();
}

void UiManagerPort::DrawToolTip() {
    if (CUiToolTip* tip = CUiManager::GetInstance().toolTip) tip->Draw();
}

// The leading `::` picks the free function; without it the method would call itself.
tagQN_SHADER* UiManagerPort::GetLineVertexShader() { return ::GetLineVertexShader(); }

void UiManagerPort::ReleaseLineVertexShader() { ::ReleaseLineVertexShader(); }

bool UiManagerPort::HasTopWindow() const { return CUiManager::GetInstance().GetTopWindow() != nullptr; }

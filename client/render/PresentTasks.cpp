/*
 * Clears colour and depth for a frame's drawing and presents the result through a last-ordered
 * TCB; both do nothing without a graphics object.
 */
#include "client/render/PresentTasks.h"

#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/task/QnTask.h"

namespace {

void FlipTcb() {
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->Present();
}

}  // namespace

void InitPresentTask(tagQN_TASK* task) {
    if (task) task->CreateTcb(u"Flip", FlipTcb, 0, 0xFFFFFFFF, 0, nullptr, nullptr);
}

void RendClearTcb() {
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->ClearScreen(0x00FFFFFF, 3, 0);
}

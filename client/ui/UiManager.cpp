#include "client/ui/UiManager.h"

#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"

namespace {

constexpr uint32_t kFarthestOrder = 0xFFFF;

}  // namespace

CUiManager& CUiManager::GetInstance() {
    static CUiManager manager;
    return manager;
}

void CUiManager::ResetDrawOrder() { UiResetDrawOrder(); }
void CUiManager::StepDrawOrder() { UiStepDrawOrder(); }

void UiResetDrawOrder() {
    if (CQnDraw2D* draw2D = QN::g_pGlobal->pDraw2D) draw2D->SetDrawOrder(kFarthestOrder);
}

void UiStepDrawOrder() {
    if (CQnDraw2D* draw2D = QN::g_pGlobal->pDraw2D) draw2D->SetDrawOrder(draw2D->GetDrawOrder() - 1);
}

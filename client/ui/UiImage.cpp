/*
 * Draws one sprite in one of two drawing slots and turns mouse input into notifications to the
 * parent. The style bit kUnderBorder picks the slot: DrawChildren and DrawCaption test it in
 * opposite senses, so the sprite is drawn by one of them and not by both.
 */
#include "client/ui/UiImage.h"

#include "client/ui/UiManager.h"
#include "client/ui/UiWindow.h"
#include "platform/window/WindowMessages.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"

void CUiImage::DrawSprite() {
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    uint32_t textureWidth = 0, textureHeight = 0;
    if (sprite == -1 || !sprites || !sprites->GetTextureSize(sprite, textureWidth, textureHeight)) return;
    const UiRect r = GetScreenRect();
    // A 40 wide sprite in a 100 wide rectangle starts 30 pixels in; a larger sprite gets a
    // negative margin and overhangs.
    const int32_t left = r.x + offsetX + (r.width - spriteWidth) / 2;
    const int32_t top = r.y + offsetY + (r.height - spriteHeight) / 2;
    // The second corner is inclusive, hence the - 1.
    sprites->Draw2DSprite({int16_t(left), int16_t(top)},
                          {int16_t(left + spriteWidth - 1), int16_t(top + spriteHeight - 1)}, sprite,
                          ApplyFade(spriteColour), drawFlags, CUiManager::GetInstance().spriteBlock);
}

void CUiImage::DrawChildren() {
    if (!(style_ & kUnderBorder)) return;
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    CUiClipStack& clip = CUiManager::GetInstance().GetClipStack();
    if (clip.Push(client)) DrawSprite();
    // Each Push is matched by a Pop, even when it answered that nothing is visible.
    clip.Pop();
}

void CUiImage::DrawCaption() {
    if (!(style_ & kUnderBorder)) DrawSprite();
}

int CUiImage::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (CUiControl::MsgProc(message, wParam, lParam)) return 1;
    if (message != platform::WM_LBUTTONDOWN || !HasFocus() ||
        !UiRectHolds(GetScreenRect(), platform::LowWord(lParam), platform::HighWord(lParam)))
        return 0;
    NotifyParent(ui_notify::kCommand, 0);
    return 1;
}

int CUiImage::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    const CUiControl* top = CUiManager::GetInstance().GetTopWindow();
    // While another window is on top mouseInside_ keeps its value, so a departure in that time is
    // reported by the first move after the parent is on top again.
    if (parent_ && parent_ == top) {
        const bool inside = UiRectHolds(GetScreenRect(), x, y);
        if (inside && !mouseInside_) {
            NotifyParent(kMouseEntered, 0);
            mouseInside_ = true;
        } else if (!inside && mouseInside_) {
            NotifyParent(kMouseLeft, 0);
            mouseInside_ = false;
        }
    }
    return CUiControl::OnMouseMove(wParam, x, y);
}

/*
 * Lays a sprite animation over the plain edit box's own drawing. The base draw runs first, so the
 * animation ends up on top, and the player advances only on draws that find the box visible and
 * focused.
 */
#include "client/ui/widgets/UiAnimEditBox.h"

#include "client/ui/UiClipStack.h"
#include "client/ui/UiDraw.h"
#include "client/ui/UiManager.h"
#include "client/ui/animation/BrvLibrary.h"

void CUiAnimEditBox::SetCaretAnimation(uint32_t animationId, CBrvPatternSet* patterns) {
    caretAnimation_.SetSources(patterns, nullptr);
    caretAnimation_.SetSequence(CBrvLibrary::GetInstance().Find(animationId), 0);
}

void CUiAnimEditBox::Draw() {
    CUiEditBox::Draw();
    if (!visible_) return;
    if (!HasFocus()) {
        caretAnimation_.Rewind();
        return;
    }
    UiStepDrawOrder();
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    CUiClipStack& clip = CUiManager::GetInstance().GetClipStack();
    if (clip.Push(client)) {
        const tagQN_FX2DVECTOR caret = GetCaretScreenPos();
        caretAnimation_.Draw({int16_t(caret.x + kCaretOffsetX), int16_t(caret.y + kCaretOffsetY)}, 0,
                             nullptr);
    }
    // The pop stands outside the test because it pairs with the push even when that returned
    // false; skipping it would leave the clip stack unbalanced.
    clip.Pop();
}

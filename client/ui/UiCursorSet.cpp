/*
 * Holds one engine sprite for each cursor kind and draws the chosen one at the mouse. Define fills
 * the slots that DrawCurrent later reads, so pictures are defined before the first draw that needs
 * them.
 */
#include "client/ui/UiCursorSet.h"

#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"

bool CUiCursorSet::Define(uint16_t kind, const char16_t* texture, uint32_t textureWidth,
                          uint32_t textureHeight, int16_t sourceX, int16_t sourceY, int16_t width,
                          int16_t height, const char16_t* stateBlock, int16_t hotX, int16_t hotY) {
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    // A slot whose sprite is not -1 counts as taken, so no second sprite is made over the first.
    if (kind >= kKinds || entries_[kind].sprite != -1 || !sprites) return false;
    const int32_t sprite = sprites->CreateSprite(
        texture, textureWidth, textureHeight, tagQN_FXRECT{sourceX, sourceY, width, height}, 0, stateBlock);
    if (sprite == -1) return false;
    entries_[kind] = {sprite, width, height, hotX, hotY};
    return true;
}

const CUiCursorSet::Entry* CUiCursorSet::DrawCurrent() {
    const uint16_t kind = busy ? kBusy : currentKind < kKinds ? currentKind : 0;
    Entry& entry = entries_[kind];
    if (entry.sprite == -1) {
        if (kind == 0) return nullptr;
        // The copy fills the slot, so a later Define for this kind is refused.
        entry = entries_[0];
        if (entry.sprite == -1) return nullptr;
    }
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    const platform::AppWindow* window = QN::g_pGlobal->pWindow;
    if (!sprites || !window) return nullptr;
    const platform::Point mouse = window->CursorClientPosition();
    const int32_t left = mouse.x - entry.hotX, top = mouse.y - entry.hotY;
    // The second corner is inclusive: left 100 and width 32 end at 131.
    sprites->Draw2DSprite({int16_t(left), int16_t(top)},
                          {int16_t(left + entry.width - 1), int16_t(top + entry.height - 1)}, entry.sprite,
                          colour, 0, nullptr);
    return &entry;
}

/*
 * Owns an engine sprite and a state block, made together in CreateSprite and given back together
 * in Release. CreateSprite has to succeed before GetTexture has a texture to hand to the code that
 * draws into it; DrawChildren then paints the sprite at the box's top left inside a clip pushed
 * for the box. The engine's sprite set and graphics pointers are tested for null before each use.
 */
#include "client/ui/widgets/UiFillBox.h"

#include "client/ui/UiClipStack.h"
#include "client/ui/UiDraw.h"
#include "client/ui/UiManager.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/graphics/QnGraphics.h"

CUiFillBox::~CUiFillBox() { Release(); }

// Resets both members after giving them back, so a second call does nothing, as when the
// destructor follows a failed CreateSprite.
void CUiFillBox::Release() {
    const tagQN_GLOBAL& g = *QN::g_pGlobal;
    if (sprite_ != -1 && g.pSpriteSet) g.pSpriteSet->DeleteSprite(sprite_);
    if (stateBlock_ && g.pGraphics) g.pGraphics->DeleteStateBlock(stateBlock_);
    sprite_ = -1;
    stateBlock_ = nullptr;
}

bool CUiFillBox::CreateSprite(int16_t width, int16_t height, const char16_t* name, uint32_t pixelFormat,
                              uint32_t colour, uint32_t drawFlags) {
    Release();
    const tagQN_GLOBAL& g = *QN::g_pGlobal;
    if (!g.pSpriteSet) return false;
    const int32_t sprite = g.pSpriteSet->CreateSprite(pixelFormat, uint32_t(width), uint32_t(height),
                                                      {0, 0, width, height}, name);
    if (sprite == -1) return false;
    sprite_ = sprite;
    spriteWidth_ = width;
    spriteHeight_ = height;
    colour_ = colour;
    drawFlags_ = drawFlags;
    // Without graphics the state block stays null and the sprite still counts as made.
    if (g.pGraphics) stateBlock_ = g.pGraphics->CreateStateBlock(name, 1);
    return true;
}

tagQN_TEXTURE* CUiFillBox::GetTexture() const {
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    return sprite_ != -1 && sprites ? sprites->GetSpriteTexture(sprite_) : nullptr;
}

void CUiFillBox::DrawChildren() {
    const UiRect box = GetScreenRect();
    CUiClipStack& clip = CUiManager::GetInstance().GetClipStack();
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (clip.Push(box) && sprites) {
        UiStepDrawOrder();
        // The second corner is the last pixel, not one past it: a sprite 64 wide at x 10 spans 10
        // to 73.
        sprites->Draw2DSprite({box.x, box.y},
                              {int16_t(box.x + spriteWidth_ - 1), int16_t(box.y + spriteHeight_ - 1)},
                              sprite_, ApplyFade(colour_), drawFlags_, stateBlock_);
    }
    // Runs even when Push returned false, so the two calls stay paired.
    clip.Pop();
}

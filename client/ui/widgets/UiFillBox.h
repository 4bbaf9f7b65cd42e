#pragma once

#include <cstdint>

#include "client/ui/widgets/UiClickArea.h"

struct tagQN_STATEBLOCK;
struct tagQN_TEXTURE;

// A click area that shows an engine sprite it makes itself over a render texture, so that game code can
// draw into the texture (the 3D radar) and have it appear in a window. The sprite is drawn at its own size
// from the box's top left, cut to the box. The box gives its sprite and state block back when it goes.
class CUiFillBox : public CUiClickArea {
  public:
    CUiFillBox() = default;
    ~CUiFillBox() override;

    // The sprite, where the base draws children.
    void DrawChildren() override;

    // A sprite of the size and pixel format, named for its state block too; a sprite made before is given
    // back first. False, no sprite, when the engine makes none.
    bool CreateSprite(int16_t width, int16_t height, const char16_t* name, uint32_t pixelFormat,
                      uint32_t colour, uint32_t drawFlags);
    // The texture the sprite shows; null without a sprite.
    tagQN_TEXTURE* GetTexture() const;
    int32_t GetSprite() const { return sprite_; }
    tagQN_STATEBLOCK* GetStateBlock() const { return stateBlock_; }

  private:
    void Release();

    int32_t sprite_ = -1;
    int16_t spriteWidth_ = 0;
    int16_t spriteHeight_ = 0;
    uint32_t colour_ = 0xFFFFFFFF;
    uint32_t drawFlags_ = 0;
    tagQN_STATEBLOCK* stateBlock_ = nullptr;
};

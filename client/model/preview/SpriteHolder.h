#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

struct tagQN_TEXTURE;
struct tagQN_VIEWPORT;

// A picture rendered off screen into a sprite of the engine's sprite set, which the UI then draws. The
// classes differ only in what RenderToTexture draws and in a few settings of the pass.
class SpriteHolder {
  public:
    // The pass settings that tell the classes apart.
    struct Pass {
        float nearPlane;
        uint32_t flushMask;
        // Whether the engine's current material is forgotten before the state-block reset, and the state
        // block reset again after the pass.
        bool strictReset;
    };

    SpriteHolder() = default;
    virtual ~SpriteHolder();
    SpriteHolder(const SpriteHolder&) = delete;
    SpriteHolder& operator=(const SpriteHolder&) = delete;

    // A blank sprite of the size (format A1R5G5B5); false, the handle -1, when the set refuses it. A held
    // sprite is not deleted first.
    bool CreateSprite(tagQN_FX2DVECTOR size);
    // Frees everything the preview holds; the base deletes the sprite (the engine's answer, -1 without one).
    virtual int Release();
    // A new sprite of the texture's size in place of the old one; false without a texture.
    bool RecreateSprite();
    tagQN_TEXTURE* GetSpriteTexture() const;
    int32_t SpriteHandle() const { return sprite_; }

    // Renders the content into the sprite's texture with the camera at distance (0: the content's own)
    // along -y, turned by the orbit angles (null: none), looking at the class's point.
    void RenderToTexture(tagQN_VIEWPORT* viewport, float distance, const tagQN_3DVECTOR* orbit);

  protected:
    virtual Pass PassSettings() const = 0;
    // False when there is nothing to render (the texture is still needed too).
    virtual bool HasContent() const { return true; }
    virtual float AutoDistance() const = 0;
    virtual tagQN_3DVECTOR LookAt() const { return {}; }
    // Drawn between the scene's begin and end, before the flush.
    virtual void DrawPass() = 0;

  private:
    int32_t sprite_ = -1;
};

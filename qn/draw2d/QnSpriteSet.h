#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qn/draw2d/QnDraw2D.h"

// The 2D sprite set: sprites are parts (source rectangles) of textures, drawn through the 2D drawer. Ids
// are small numbers; -1 answers a failed creation and draws nothing.
class tagQN_SPRITESET {
  public:
    static constexpr int32_t kMaxSprites = 4096;

    tagQN_SPRITESET(CQnGraphics& graphics, CQnDraw2D& drawer) : graphics_(graphics), drawer_(drawer) {}
    ~tagQN_SPRITESET();
    tagQN_SPRITESET(const tagQN_SPRITESET&) = delete;
    tagQN_SPRITESET& operator=(const tagQN_SPRITESET&) = delete;

    // A sprite of a texture file in the sprite folders (the sprites of one file share one texture, so
    // that a run of them is one draw), of the texture's size (0 takes the file's) and the
    // source rectangle (x, y, width, height; a 0 width or height takes the texture's), with the flag kept
    // and its state block: a block, a ".rss" name, or none.
    int32_t CreateSprite(const char16_t* textureFile, uint32_t textureWidth, uint32_t textureHeight,
                         const tagQN_FXRECT& source, uint32_t flag, tagQN_STATEBLOCK* block);
    int32_t CreateSprite(const char16_t* textureFile, uint32_t textureWidth, uint32_t textureHeight,
                         const tagQN_FXRECT& source, uint32_t flag, const char16_t* stateBlockFile);
    // The source rectangle of a sprite; an empty rectangle for an id that names none.
    tagQN_FXRECT GetSource(int32_t id) const {
        const Sprite* sprite = Find(id);
        return sprite ? sprite->source : tagQN_FXRECT{};
    }
    // A sprite over a render texture of the pixel format and size, which callers draw into.
    int32_t CreateSprite(uint32_t format, uint32_t width, uint32_t height, const tagQN_FXRECT& source,
                         const char16_t* name);
    // 1 when the id named a sprite.
    int DeleteSprite(int32_t id);
    tagQN_TEXTURE* GetSpriteTexture(int32_t id) const;
    // Whether the sprite has a texture, and the texture's size (loading it when needed).
    bool GetTextureSize(int32_t id, uint32_t& width, uint32_t& height) const;
    // The rectangle the sprite was cut with, as its creator gave it; false for no sprite.
    bool GetSpriteSource(int32_t id, tagQN_FXRECT& source) const;
    // Sprites held now.
    uint32_t SpriteCount() const;
    // The drawer its sprites are queued in.
    CQnDraw2D& Drawer() const { return drawer_; }
    // Counts the creations and deletions of sprites, after which what was drawn of them may differ.
    uint32_t Changes() const { return changes_; }

    // Draws the sprite stretched from topLeft to the inclusive bottomRight. Flags: 1 mirrors it in x,
    // 2 in y.
    void Draw2DSprite(tagQN_FX2DVECTOR topLeft, tagQN_FX2DVECTOR bottomRight, int32_t id, D3DCOLOR colour,
                      uint32_t flags, tagQN_STATEBLOCK* block);
    // Covers columns x rows tiles of tileWidth x tileHeight pixels, row by row from (x, y), with the
    // sprite: the same as a Draw2DSprite for each tile (its corners as 16-bit positions), queued as one.
    void Draw2DSpriteTiles(int32_t x, int32_t y, int32_t tileWidth, int32_t tileHeight, int32_t columns,
                           int32_t rows, int32_t id, D3DCOLOR colour, uint32_t flags,
                           tagQN_STATEBLOCK* block);
    // The same turned by angle radians (clockwise on the screen) about centre.
    void Draw2DSprite(tagQN_FX2DVECTOR topLeft, tagQN_FX2DVECTOR bottomRight, int32_t id, D3DCOLOR colour,
                      tagQN_FX2DVECTOR centre, float angle, uint32_t flags, tagQN_STATEBLOCK* block);

    // The digit displays' form: turned by angle about the origin, topLeft + originOffset (places of one
    // number share their number's corner), with the sprite's own state block.
    void Draw2DSprite(tagQN_FX2DVECTOR topLeft, tagQN_FX2DVECTOR bottomRight, int32_t id,
                      tagQN_FX2DVECTOR originOffset, float angle, D3DCOLOR colour, uint32_t flags);

    // A grid of columns x rows sprite ids, row by row; -1 when an id is not a sprite.
    int32_t CreatePattern(uint32_t columns, uint32_t rows, const int32_t* ids);
    int DeletePattern(int32_t id);
    // Each cell's sprite at its source size, cells placed by the first sprite's size from topLeft.
    void Draw2DPattern(tagQN_FX2DVECTOR topLeft, int32_t id, D3DCOLOR colour, uint32_t flags,
                       tagQN_STATEBLOCK* block);

  private:
    // A sprite's texture coordinates at its top left and bottom right corners.
    struct TextureCorners {
        float u0, v0, u1, v1;
    };
    struct Sprite {
        bool used = false;
        tagQN_TEXTURE* texture = nullptr;
        uint32_t textureWidth = 0;
        uint32_t textureHeight = 0;
        tagQN_FXRECT source;
        uint32_t flag = 0;
        tagQN_STATEBLOCK* block = nullptr;
        bool ownsBlock = false;
        // With the texture's size given, the corners are known before the texture is read.
        bool sizeGiven = false;
        TextureCorners corners{};
    };
    struct Pattern {
        uint32_t columns = 0;
        uint32_t rows = 0;
        std::vector<int32_t> ids;
    };
    const Sprite* Find(int32_t id) const;
    // The texture a held sprite already has of the file, or null.
    tagQN_TEXTURE* SharedFileTexture(const char16_t* textureFile) const;
    int32_t Add(Sprite sprite);
    // The sprite's texture corners, mirrored by flags; its texture is loaded on first use.
    static TextureCorners Corners(const Sprite& sprite, uint32_t flags);
    static TextureCorners UnmirroredCorners(const Sprite& sprite);
    void Queue(const Sprite& sprite, std::array<tagQN_2DVECTOR, 4> corners, D3DCOLOR colour, uint32_t flags,
               tagQN_STATEBLOCK* block);
    // An upright sprite over the pixels from topLeft to the inclusive bottomRight.
    void QueueUpright(const Sprite& sprite, tagQN_FX2DVECTOR topLeft, tagQN_FX2DVECTOR bottomRight,
                      D3DCOLOR colour, uint32_t flags, tagQN_STATEBLOCK* block);

    CQnGraphics& graphics_;
    CQnDraw2D& drawer_;
    std::vector<Sprite> sprites_;
    std::vector<Pattern> patterns_;
    uint32_t changes_ = 0;
};

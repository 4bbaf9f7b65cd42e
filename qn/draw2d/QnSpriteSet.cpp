/*
 * Holds sprites and patterns in two vectors whose indexes are the ids, and turns draw calls into
 * rectangles and quads queued in the 2D drawer. Creating a sprite gets or shares a texture, then
 * Add gives it a slot; deleting it empties the slot for reuse, and the texture goes with the last
 * sprite that uses it. A draw looks up its sprite or pattern, notes a record with the drawer,
 * works out texture corners (loading the texture if needed) and queues the result. The graphics
 * object and the drawer are held by reference, so the graphics object must outlive the set, whose
 * destructor still calls it.
 */
#include "qn/draw2d/QnSpriteSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

// Going through DeleteSprite releases a shared texture once, with its last sprite, and releases
// the state blocks that sprites own.
tagQN_SPRITESET::~tagQN_SPRITESET() {
    for (int32_t id = 0; id < int32_t(sprites_.size()); ++id) DeleteSprite(id);
}

// The pointer leads into sprites_, so it must not be kept across an Add, which may move the
// vector's storage. The test for a negative id comes before the cast to size_t.
const tagQN_SPRITESET::Sprite* tagQN_SPRITESET::Find(int32_t id) const {
    if (id < 0 || size_t(id) >= sprites_.size() || !sprites_[size_t(id)].used) return nullptr;
    return &sprites_[size_t(id)];
}

// Takes the lowest free slot, so ids are reused: with 0 to 4 held and 2 deleted, the next sprite
// gets 2. The limit matters once no slot is free. On -1 the texture and block remain the caller's
// to release, and changes_ has still gone up.
int32_t tagQN_SPRITESET::Add(Sprite sprite) {
    ++changes_;
    sprite.used = true;
    sprite.sizeGiven = sprite.textureWidth != 0 && sprite.textureHeight != 0;
    // Both sizes must be nonzero here: a 0 would make UnmirroredCorners read the size of a texture
    // that may not be loaded yet.
    if (sprite.sizeGiven) sprite.corners = UnmirroredCorners(sprite);
    for (size_t id = 0; id < sprites_.size(); ++id) {
        if (!sprites_[id].used) {
            sprites_[id] = sprite;
            return int32_t(id);
        }
    }
    if (sprites_.size() >= size_t(kMaxSprites)) return -1;
    sprites_.push_back(sprite);
    return int32_t(sprites_.size() - 1);
}

int32_t tagQN_SPRITESET::CreateSprite(const char16_t* textureFile, uint32_t textureWidth,
                                      uint32_t textureHeight, const tagQN_FXRECT& source, uint32_t flag,
                                      tagQN_STATEBLOCK* block) {
    tagQN_TEXTURE* texture = SharedFileTexture(textureFile);
    // Remembers whether this call made the texture, so that a failed Add does not delete one that
    // other sprites are using.
    const bool made = !texture;
    if (made) texture = graphics_.CreateTexture(textureFile, 0, 0, 0);
    if (!texture) return -1;
    texture->slot = QnPathSlot::Sprite;
    const int32_t id = Add({true, texture, textureWidth, textureHeight, source, flag, block, false});
    if (id < 0 && made) graphics_.DeleteTexture(texture);
    return id;
}

tagQN_TEXTURE* tagQN_SPRITESET::SharedFileTexture(const char16_t* textureFile) const {
    if (!textureFile || !*textureFile) return nullptr;
    for (const Sprite& sprite : sprites_) {
        // Render targets can carry a name too; passing over them keeps a file's sprite off a
        // surface that callers draw into.
        if (sprite.used && !sprite.texture->renderTarget && sprite.texture->name == textureFile)
            return sprite.texture;
    }
    return nullptr;
}

int32_t tagQN_SPRITESET::CreateSprite(const char16_t* textureFile, uint32_t textureWidth,
                                      uint32_t textureHeight, const tagQN_FXRECT& source, uint32_t flag,
                                      const char16_t* stateBlockFile) {
    // The block is made first, so when that fails there is no sprite or texture to undo.
    tagQN_STATEBLOCK* block = stateBlockFile ? graphics_.CreateStateBlock(stateBlockFile, 1) : nullptr;
    if (stateBlockFile && !block) return -1;
    const int32_t id = CreateSprite(textureFile, textureWidth, textureHeight, source, flag, block);
    if (id < 0) {
        graphics_.DeleteStateBlock(block);
    } else {
        // The overload above stores every block as not owned, since a block passed in belongs to
        // its caller. This one was made here, so the mark lets DeleteSprite release it.
        sprites_[size_t(id)].ownsBlock = block != nullptr;
    }
    return id;
}

int32_t tagQN_SPRITESET::CreateSprite(uint32_t format, uint32_t width, uint32_t height,
                                      const tagQN_FXRECT& source, const char16_t* name) {
    tagQN_TEXTURE* texture = graphics_.CreateRenderTexture(name, format, width, height, 0);
    if (!texture) return -1;
    const int32_t id = Add({true, texture, width, height, source, 0, nullptr, false});
    if (id < 0) graphics_.DeleteTexture(texture);
    return id;
}

int tagQN_SPRITESET::DeleteSprite(int32_t id) {
    if (!Find(id)) return 0;
    ++changes_;
    Sprite& sprite = sprites_[size_t(id)];
    // Looks for another live sprite on the same texture. This has to happen before the slot is
    // reset below, because the reset clears the texture pointer being compared.
    const bool shared = std::any_of(sprites_.begin(), sprites_.end(), [&sprite](const Sprite& other) {
        return other.used && &other != &sprite && other.texture == sprite.texture;
    });
    if (!shared) graphics_.DeleteTexture(sprite.texture);
    if (sprite.ownsBlock) graphics_.DeleteStateBlock(sprite.block);
    sprite = Sprite{};
    return 1;
}

tagQN_TEXTURE* tagQN_SPRITESET::GetSpriteTexture(int32_t id) const {
    const Sprite* sprite = Find(id);
    return sprite ? sprite->texture : nullptr;
}

bool tagQN_SPRITESET::GetTextureSize(int32_t id, uint32_t& width, uint32_t& height) const {
    const Sprite* sprite = Find(id);
    // The load comes before the sizes are read, since a given size of 0 falls back to the
    // texture's own, separately for width and height. On false, width and height are left
    // untouched.
    if (!sprite || !QnCreateTextureFromFile(sprite->texture)) return false;
    width = sprite->textureWidth ? sprite->textureWidth : sprite->texture->width;
    height = sprite->textureHeight ? sprite->textureHeight : sprite->texture->height;
    return true;
}

bool tagQN_SPRITESET::GetSpriteSource(int32_t id, tagQN_FXRECT& source) const {
    const Sprite* sprite = Find(id);
    if (!sprite) return false;
    source = sprite->source;
    return true;
}

uint32_t tagQN_SPRITESET::SpriteCount() const {
    // Deleted sprites leave free slots in the vector, so its size can exceed the number held.
    return uint32_t(std::count_if(sprites_.begin(), sprites_.end(), [](const Sprite& s) { return s.used; }));
}

namespace {

// The corners of the pixels from topLeft to the inclusive bottomRight, as pre-transformed positions
// (pixel centres lie on whole coordinates): top left, top right, bottom right, bottom left.
std::array<tagQN_2DVECTOR, 4> PixelCorners(tagQN_FX2DVECTOR topLeft, tagQN_FX2DVECTOR bottomRight) {
    // The half pixels make the end inclusive: x from 10 to 19 gives 9.5 to 19.5, ten pixels wide,
    // and equal corners still cover one pixel.
    const float x0 = float(topLeft.x) - 0.5f, y0 = float(topLeft.y) - 0.5f;
    const float x1 = float(bottomRight.x) + 0.5f, y1 = float(bottomRight.y) + 0.5f;
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

}  // namespace

tagQN_SPRITESET::TextureCorners tagQN_SPRITESET::Corners(const Sprite& sprite, uint32_t flags) {
    // Runs even when the corners are already known, because the queueing methods read
    // texture->device straight after this call. They must therefore call Corners first.
    if (!sprite.texture->device) QnCreateTextureFromFile(sprite.texture);
    TextureCorners t = sprite.sizeGiven ? sprite.corners : UnmirroredCorners(sprite);
    // Swapping the coordinates mirrors the image while the rectangle on the screen stays where it
    // is.
    if (flags & 1) std::swap(t.u0, t.u1);
    if (flags & 2) std::swap(t.v0, t.v1);
    return t;
}

// Divides the source rectangle by the texture size: x 32 and width 16 in a texture 128 wide give u
// from 0.25 to 0.375. The given size wins over the loaded one, so coordinates follow the size the
// creator stated even if the file's differs.
tagQN_SPRITESET::TextureCorners tagQN_SPRITESET::UnmirroredCorners(const Sprite& sprite) {
    const uint32_t textureWidth = sprite.textureWidth ? sprite.textureWidth : sprite.texture->width;
    const uint32_t textureHeight = sprite.textureHeight ? sprite.textureHeight : sprite.texture->height;
    // A size can still be 0 when none was given and the texture has none; dividing by 1 then
    // avoids a division by zero.
    const float w = float(textureWidth ? textureWidth : 1), h = float(textureHeight ? textureHeight : 1);
    const float sourceWidth = float(sprite.source.width ? sprite.source.width : int32_t(textureWidth));
    const float sourceHeight = float(sprite.source.height ? sprite.source.height : int32_t(textureHeight));
    return {float(sprite.source.x) / w, float(sprite.source.y) / h,
            (float(sprite.source.x) + sourceWidth) / w, (float(sprite.source.y) + sourceHeight) / h};
}

void tagQN_SPRITESET::Queue(const Sprite& sprite, std::array<tagQN_2DVECTOR, 4> corners, D3DCOLOR colour,
                            uint32_t flags, tagQN_STATEBLOCK* block) {
    const TextureCorners t = Corners(sprite, flags);
    // Same order as PixelCorners: top left, top right, bottom right, bottom left. Changing one
    // order without the other would twist the image.
    const float u[4] = {t.u0, t.u1, t.u1, t.u0}, v[4] = {t.v0, t.v0, t.v1, t.v1};
    std::array<QnDraw2DVertex, 4> quad;
    for (int i = 0; i < 4; ++i) quad[i] = {corners[i].x, corners[i].y, 0.0f, 1.0f, colour, u[i], v[i]};
    drawer_.QueueQuad(quad, sprite.texture->device.get(), block ? block : sprite.block);
}

void tagQN_SPRITESET::QueueUpright(const Sprite& sprite, tagQN_FX2DVECTOR topLeft,
                                   tagQN_FX2DVECTOR bottomRight, D3DCOLOR colour, uint32_t flags,
                                   tagQN_STATEBLOCK* block) {
    const std::array<tagQN_2DVECTOR, 4> corners = PixelCorners(topLeft, bottomRight);
    const TextureCorners t = Corners(sprite, flags);
    // An upright rectangle is fully described by two opposite corners, here 0 (top left) and 2
    // (bottom right).
    drawer_.QueueRectangle(
        {corners[0].x, corners[0].y, corners[2].x, corners[2].y, colour, t.u0, t.v0, t.u1, t.v1},
        sprite.texture->device.get(), block ? block : sprite.block);
}

void tagQN_SPRITESET::Draw2DSprite(tagQN_FX2DVECTOR topLeft, tagQN_FX2DVECTOR bottomRight, int32_t id,
                                   D3DCOLOR colour, uint32_t flags, tagQN_STATEBLOCK* block) {
    const Sprite* sprite = Find(id);
    if (!sprite) return;
    // The record keeps the block argument as it was passed, null included, while QueueUpright
    // replaces a null with the sprite's own block.
    drawer_.NoteSprite([&] {
        return QnDraw2DRecord{.kind = QnDraw2DRecord::Kind::Sprite,
                              .id = id,
                              .topLeft = topLeft,
                              .bottomRight = bottomRight,
                              .colour = colour,
                              .flags = flags,
                              .block = block};
    });
    QueueUpright(*sprite, topLeft, bottomRight, colour, flags, block);
}

void tagQN_SPRITESET::Draw2DSpriteTiles(int32_t x, int32_t y, int32_t tileWidth, int32_t tileHeight,
                                        int32_t columns, int32_t rows, int32_t id, D3DCOLOR colour,
                                        uint32_t flags, tagQN_STATEBLOCK* block) {
    const Sprite* sprite = Find(id);
    if (!sprite || columns <= 0 || rows <= 0) return;
    const auto fits = [](int64_t p) { return p >= INT16_MIN && p <= INT16_MAX; };
    // Worked out in 64 bits so that large counts cannot overflow before the range test. With x
    // 32000 and 10 columns of 100, right is 32999, past 32767, so the tiles are drawn singly; the
    // one starting at 32800 wraps to -32736.
    const int64_t right = int64_t(x) + int64_t(columns) * tileWidth - 1;
    const int64_t bottom = int64_t(y) + int64_t(rows) * tileHeight - 1;
    // Tiles without a positive size also go one by one, as right and bottom would not bound them.
    if (!fits(x) || !fits(y) || !fits(right) || !fits(bottom) || tileWidth <= 0 || tileHeight <= 0) {
        // Tiles beyond the 16-bit positions wrap one by one.
        for (int32_t row = 0; row < rows; ++row) {
            for (int32_t column = 0; column < columns; ++column) {
                const int32_t left = x + column * tileWidth, top = y + row * tileHeight;
                Draw2DSprite({int16_t(left), int16_t(top)},
                             {int16_t(left + tileWidth - 1), int16_t(top + tileHeight - 1)}, id, colour,
                             flags, block);
            }
        }
        // Each Draw2DSprite above has noted its own record, so going on would note and queue the
        // tiles twice.
        return;
    }
    drawer_.NoteSprites(uint32_t(columns) * uint32_t(rows), [&](uint32_t i) {
        // Index i runs along the rows: with 4 columns, i = 6 is column 2 of row 1.
        const int32_t left = x + int32_t(i % uint32_t(columns)) * tileWidth;
        const int32_t top = y + int32_t(i / uint32_t(columns)) * tileHeight;
        return QnDraw2DRecord{.kind = QnDraw2DRecord::Kind::Sprite,
                              .id = id,
                              .topLeft = {int16_t(left), int16_t(top)},
                              .bottomRight = {int16_t(left + tileWidth - 1), int16_t(top + tileHeight - 1)},
                              .colour = colour,
                              .flags = flags,
                              .block = block};
    });
    // These are the first tile's corners; the counts and tile sizes passed to QueueTiles give the
    // rest.
    const std::array<tagQN_2DVECTOR, 4> corners =
        PixelCorners({int16_t(x), int16_t(y)}, {int16_t(x + tileWidth - 1), int16_t(y + tileHeight - 1)});
    const TextureCorners t = Corners(*sprite, flags);
    drawer_.QueueTiles(
        {corners[0].x, corners[0].y, corners[2].x, corners[2].y, colour, t.u0, t.v0, t.u1, t.v1}, columns,
        rows, float(tileWidth), float(tileHeight), sprite->texture->device.get(),
        block ? block : sprite->block);
}

void tagQN_SPRITESET::Draw2DSprite(tagQN_FX2DVECTOR topLeft, tagQN_FX2DVECTOR bottomRight, int32_t id,
                                   D3DCOLOR colour, tagQN_FX2DVECTOR centre, float angle, uint32_t flags,
                                   tagQN_STATEBLOCK* block) {
    const Sprite* sprite = Find(id);
    if (!sprite) return;
    drawer_.NoteSprite([&] {
        return QnDraw2DRecord{.kind = QnDraw2DRecord::Kind::Sprite,
                              .id = id,
                              .topLeft = topLeft,
                              .bottomRight = bottomRight,
                              .colour = colour,
                              .flags = flags,
                              .rotated = true,
                              .centre = centre,
                              .angle = angle,
                              .block = block};
    });
    std::array<tagQN_2DVECTOR, 4> corners = PixelCorners(topLeft, bottomRight);
    const float c = std::cos(angle), s = std::sin(angle);
    for (tagQN_2DVECTOR& p : corners) {
        // Both offsets are taken before p is overwritten, as each new coordinate needs the old x
        // and y. With y pointing down, a quarter turn about (100, 100) takes (110, 100) to (100,
        // 110), which is clockwise on the screen.
        const float dx = p.x - float(centre.x), dy = p.y - float(centre.y);
        p = {float(centre.x) + dx * c - dy * s, float(centre.y) + dx * s + dy * c};
    }
    Queue(*sprite, corners, colour, flags, block);
}

void tagQN_SPRITESET::Draw2DSprite(tagQN_FX2DVECTOR topLeft, tagQN_FX2DVECTOR bottomRight, int32_t id,
                                   tagQN_FX2DVECTOR originOffset, float angle, D3DCOLOR colour,
                                   uint32_t flags) {
    // Digits at x 200 and 212 with offsets -40 and -52 both turn about x 160, so the number turns
    // as one piece. The null block passed on selects the sprite's own.
    const tagQN_FX2DVECTOR origin{int16_t(topLeft.x + originOffset.x), int16_t(topLeft.y + originOffset.y)};
    Draw2DSprite(topLeft, bottomRight, id, colour, origin, angle, flags, nullptr);
}

int32_t tagQN_SPRITESET::CreatePattern(uint32_t columns, uint32_t rows, const int32_t* ids) {
    // The limits keep the grid to 1,048,576 cells at most, and ids must point to columns * rows
    // values. Refusing 0 matters as well, because an empty id list marks a free pattern slot.
    if (!ids || columns == 0 || rows == 0 || columns > 1024 || rows > 1024) return -1;
    Pattern pattern{columns, rows, std::vector<int32_t>(ids, ids + size_t{columns} * rows)};
    for (const int32_t id : pattern.ids) {
        // Ids are checked now but stored as numbers, so a sprite may be deleted later, and a new
        // sprite given its id then appears in the pattern.
        if (!Find(id)) return -1;
    }
    for (size_t id = 0; id < patterns_.size(); ++id) {
        if (patterns_[id].ids.empty()) {
            patterns_[id] = std::move(pattern);
            return int32_t(id);
        }
    }
    patterns_.push_back(std::move(pattern));
    return int32_t(patterns_.size() - 1);
}

int tagQN_SPRITESET::DeletePattern(int32_t id) {
    if (id < 0 || size_t(id) >= patterns_.size() || patterns_[size_t(id)].ids.empty()) return 0;
    // Empties the slot for reuse; the sprites it named are left alone.
    patterns_[size_t(id)] = Pattern{};
    return 1;
}

void tagQN_SPRITESET::Draw2DPattern(tagQN_FX2DVECTOR topLeft, int32_t id, D3DCOLOR colour, uint32_t flags,
                                    tagQN_STATEBLOCK* block) {
    if (id < 0 || size_t(id) >= patterns_.size() || patterns_[size_t(id)].ids.empty()) return;
    const Pattern& pattern = patterns_[size_t(id)];
    // One record stands for the whole pattern. The cells below go to QueueUpright, not
    // Draw2DSprite, which would note each of them again.
    drawer_.NoteSprite([&] {
        return QnDraw2DRecord{.kind = QnDraw2DRecord::Kind::Pattern,
                              .id = id,
                              .topLeft = topLeft,
                              .colour = colour,
                              .flags = flags,
                              .block = block};
    });
    const Sprite* first = Find(pattern.ids[0]);
    // The first sprite sets the cell size, so nothing is drawn once it is deleted; any other
    // deleted sprite just leaves its cell empty.
    if (!first) return;
    const int32_t cellWidth = first->source.width, cellHeight = first->source.height;
    for (uint32_t row = 0; row < pattern.rows; ++row) {
        for (uint32_t column = 0; column < pattern.columns; ++column) {
            const Sprite* sprite = Find(pattern.ids[size_t{row} * pattern.columns + column]);
            if (!sprite) continue;
            // Cells step by the first sprite's size, but each sprite keeps its own: from x 100
            // with cells 32 wide, column 3 starts at 196, and a sprite 40 wide there ends at 235,
            // overlapping column 4, which starts at 228.
            const auto x = int16_t(topLeft.x + int32_t(column) * cellWidth);
            const auto y = int16_t(topLeft.y + int32_t(row) * cellHeight);
            const tagQN_FX2DVECTOR end{int16_t(x + sprite->source.width - 1),
                                       int16_t(y + sprite->source.height - 1)};
            QueueUpright(*sprite, {x, y}, end, colour, flags, block);
        }
    }
}

/*
 * Builds one engine pattern from a grid of picture cells and keeps it under the description's id.
 * Register checks the whole size, has CreatePattern make a sprite per cell and join them, then
 * stores a part and copies it to the caller. The registry keeps the cell sprites by pattern number
 * so that Remove and Clear can give back both. Copies handed out earlier still hold the old
 * pattern number after that, so callers must stop using them.
 */
#include "client/ui/widgets/UiSpriteWindow.h"

#include <limits>

#include "client/core/LongLived.h"
#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"

namespace {

constexpr char16_t kCellStateBlock[] = u"sprite_window.rss";
constexpr uint32_t kCellSpriteFlag = 1;

// One side of the whole picture: cells of a side's length times their count, when that fits a size.
bool PictureSide(int16_t cell, int16_t count, int16_t& side) {
    // The product is tested before it is narrowed to 16 bits: 256 x 100 = 25600 passes, while 256
    // x 128 = 32768 is one too many and leaves side unwritten.
    const int32_t length = int32_t(cell) * count;
    if (cell <= 0 || count <= 0 || length > std::numeric_limits<int16_t>::max()) return false;
    side = int16_t(length);
    return true;
}

// The whole picture's size; false for a grid or cells without size, or a picture larger than a size holds
// (the map files give both as any 16-bit values).
bool PictureSize(const SpriteWindowDef& description, tagQN_FX2DVECTOR& size) {
    const tagQN_FX2DVECTOR grid = description.GetGrid();
    return PictureSide(description.GetCellWidth(), grid.x, size.x) &&
           PictureSide(description.GetCellHeight(), grid.y, size.y);
}

}  // namespace

// Past the last name this returns false and leaves out alone, which is how a grid with more cells
// than names is noticed.
bool SpriteWindowDef::GetFrameName(std::u16string& out, uint32_t index) const {
    if (index >= frames_.size()) return false;
    out = frames_[index];
    return true;
}

// Members are copied one by one, so a new member has to be added here as well.
void SpriteWindowDef::Assign(const SpriteWindowDef& other) {
    if (&other == this) return;
    id = other.id;
    frames_ = other.frames_;
    cellSize_ = other.cellSize_;
    source_ = other.source_;
    grid_ = other.grid_;
    floatParam_ = other.floatParam_;
    vectorA_ = other.vectorA_;
    vectorB_ = other.vectorB_;
    name_ = other.name_;
    extraId = other.extraId;
}

bool SpritePatternRegistry::Register(const SpriteWindowDef& description, SpritePart& out) {
    out.Reset();
    const uint32_t key = description.id;
    // A known id returns the stored part without looking at the rest of the description. Changed
    // frames or sizes under the same id take effect only after Remove.
    if (const auto found = parts_.find(key); found != parts_.end()) {
        out = *found->second;
        return true;
    }
    tagQN_FX2DVECTOR size;
    if (!PictureSize(description, size)) return false;
    const int32_t pattern = CreatePattern(description);
    if (pattern == -1) return false;
    auto part = std::make_unique<SpritePart>();
    part->id = key;
    part->pattern = pattern;
    part->vector = description.GetVectorA();
    part->size = size;
    // The copy is made before the next line moves the part into the map and empties the pointer.
    out = *part;
    parts_.emplace(key, std::move(part));
    return true;
}

int32_t SpritePatternRegistry::CreatePattern(const SpriteWindowDef& description) {
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    const tagQN_FX2DVECTOR grid = description.GetGrid();
    // Two negative sides would give a count of cells too.
    if (!sprites || grid.x <= 0 || grid.y <= 0) return -1;
    const int32_t cells = description.GetFrameCount();
    std::vector<int32_t> ids;
    // Undoes a partial build: when the cell at index 5 fails, the five sprites already made are
    // deleted and the caller gets -1.
    const auto giveBack = [&] {
        for (int32_t id : ids) sprites->DeleteSprite(id);
        return -1;
    };
    for (int32_t i = 0; i < cells; ++i) {
        std::u16string frame;
        if (!description.GetFrameName(frame, uint32_t(i)) || frame.empty() || !XmStaysUnderRoot(frame))
            return giveBack();
        const int32_t id = sprites->CreateSprite(
            frame.c_str(), uint32_t(description.GetCellWidth()), uint32_t(description.GetCellHeight()),
            description.GetSourceRect(), kCellSpriteFlag, kCellStateBlock);
        if (id == -1) return giveBack();
        ids.push_back(id);
    }
    const int32_t pattern = sprites->CreatePattern(uint32_t(grid.x), uint32_t(grid.y), ids.data());
    if (pattern == -1) return giveBack();
    // Stored only once the pattern exists; before that, giveBack is responsible for the sprites.
    cellSprites_[pattern] = std::move(ids);
    return pattern;
}

void SpritePatternRegistry::DeletePattern(int32_t pattern) {
    const auto cells = cellSprites_.find(pattern);
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    // The pattern goes before the sprites it was built from, so it never refers to deleted ones.
    // Without an engine sprite set, only the record of the cells is dropped.
    if (sprites) {
        sprites->DeletePattern(pattern);
        if (cells != cellSprites_.end())
            for (int32_t id : cells->second) sprites->DeleteSprite(id);
    }
    if (cells != cellSprites_.end()) cellSprites_.erase(cells);
}

void SpritePatternRegistry::Remove(uint32_t id) {
    const auto found = parts_.find(id);
    if (found == parts_.end()) return;
    // The pattern number lives in the part, so it is used before the part is erased.
    DeletePattern(found->second->pattern);
    parts_.erase(found);
}

void SpritePatternRegistry::Clear() {
    // DeletePattern changes only cellSprites_, so this walk over parts_ stays valid.
    for (const auto& [id, part] : parts_) DeletePattern(part->pattern);
    parts_.clear();
}

SpritePatternRegistry& GetSpritePatternRegistry() {
    static LongLivedSlot<SpritePatternRegistry> registry;
    return registry.Get();
}

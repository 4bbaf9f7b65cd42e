#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qn/math/QnMath.h"

// A large 2D picture (a map) made of a grid of equal cells, each cell cut from its own texture file, row
// by row. The map windows fill it from their map data.
class SpriteWindowDef {
  public:
    virtual ~SpriteWindowDef() = default;

    void SetName(const std::u16string& name) { name_ = name; }
    void SetSize(tagQN_FX2DVECTOR cellSize) { cellSize_ = cellSize; }
    void SetSourceRect(const tagQN_FXRECT& source) { source_ = source; }
    void SetGrid(int16_t columns, int16_t rows) { grid_ = {columns, rows}; }
    void SetVectorA(tagQN_2DVECTOR vector) { vectorA_ = vector; }
    void SetVectorB(tagQN_2DVECTOR vector) { vectorB_ = vector; }
    void SetFrames(const std::vector<std::u16string>& frames) { frames_ = frames; }
    void SetFloatParam(float value) { floatParam_ = value; }

    tagQN_FX2DVECTOR GetSize() const { return cellSize_; }
    const tagQN_FXRECT& GetSourceRect() const { return source_; }
    tagQN_FX2DVECTOR GetGrid() const { return grid_; }
    tagQN_2DVECTOR GetVectorA() const { return vectorA_; }
    tagQN_2DVECTOR GetVectorB() const { return vectorB_; }
    const std::u16string& GetName() const { return name_; }
    float GetFloatParam() const { return floatParam_; }
    int16_t GetCellWidth() const { return cellSize_.x; }
    int16_t GetCellHeight() const { return cellSize_.y; }
    // Columns x rows.
    int32_t GetFrameCount() const { return int32_t(grid_.x) * grid_.y; }
    bool GetFrameName(std::u16string& out, uint32_t index) const;
    void Assign(const SpriteWindowDef& other);

    uint32_t id = 0;
    uint32_t extraId = 0xFFFFFFFF;

  private:
    std::vector<std::u16string> frames_;
    tagQN_FX2DVECTOR cellSize_;
    tagQN_FXRECT source_;
    tagQN_FX2DVECTOR grid_;
    float floatParam_ = 0.0f;
    tagQN_2DVECTOR vectorA_;
    tagQN_2DVECTOR vectorB_;
    std::u16string name_;
};

// What the registry hands out for a registered picture: its engine pattern, its whole size and the values
// the callers keep with it.
struct SpritePart {
    virtual ~SpritePart() = default;
    void Reset() { *this = SpritePart(); }
    void SetVector(tagQN_2DVECTOR v) { vector = v; }
    tagQN_FX2DVECTOR GetSize() const { return size; }
    float GetScale() const { return scale; }
    // World units per picture pixel across; 0 for a part without a picture (a refused or removed one).
    float GetUnitsPerPixel() const { return size.x > 0 ? 1.0f / float(size.x) * vector.x : 0.0f; }

    uint32_t id = 0xFFFFFFFF;
    int32_t pattern = -1;
    tagQN_2DVECTOR vector;
    tagQN_FX2DVECTOR size;
    float scale = 1.0f;
    std::array<int16_t, 3> flags = {1, 1, 1};
};

// One engine pattern per description id, made the first time the description is registered and kept until
// it is removed. Cell sprites are made under the name "sprite_window.rss"; the registry gives them back
// with their pattern.
class SpritePatternRegistry {
  public:
    SpritePatternRegistry() = default;
    // The engine may be gone at exit: what is left is forgotten, not handed back.
    ~SpritePatternRegistry() = default;
    SpritePatternRegistry(const SpritePatternRegistry&) = delete;
    SpritePatternRegistry& operator=(const SpritePatternRegistry&) = delete;

    // out names the description's pattern; false, out reset, when the pattern cannot be made or the whole
    // picture (cell size times grid) is empty or wider or taller than a picture size holds.
    bool Register(const SpriteWindowDef& description, SpritePart& out);
    // The engine pattern of one sprite per cell; -1, no sprite left behind, when a cell has no frame name
    // (or one that leaves the sprite folders) or the engine fails.
    int32_t CreatePattern(const SpriteWindowDef& description);
    void Remove(uint32_t id);
    void Clear();
    bool Contains(uint32_t id) const { return parts_.contains(id); }

  private:
    // The pattern and the cell sprites it was made of.
    void DeletePattern(int32_t pattern);

    std::map<uint32_t, std::unique_ptr<SpritePart>> parts_;
    std::map<int32_t, std::vector<int32_t>> cellSprites_;
};

SpritePatternRegistry& GetSpritePatternRegistry();

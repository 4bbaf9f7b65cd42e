#pragma once

#include <cstdint>
#include <string>
#include <vector>

class serializer;

// One picture of a sheet: a sprite cut from a texture, drawn once (kind 0), tiled (1) or stretched (2) over
// its box; other kinds are kept but not drawn.
struct UiSheetSprite {
    int32_t sprite = -1;
    std::u16string texture;
    int16_t textureWidth = 0, textureHeight = 0;
    int16_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    int16_t boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;
    uint32_t colour = 0xFFFFFFFF;
    uint32_t drawFlags = 0;
    uint32_t kind = 0;
    std::u16string label;
};

// One text of a sheet, drawn with square characters of its font size.
struct UiSheetText {
    std::u16string text;
    int16_t x = 0, y = 0;
    int16_t font = 0;
    int16_t fontSize = 0;
    uint32_t colour = 0xFFFFFFFF;
    std::u16string label;
};

// A fixed composition of sprites and texts (a background, a dialog plate) read from a sprite-sheet file
// (".SBD"). The sheet owns the engine sprites it made.
class CUiSpriteSheet {
  public:
    CUiSpriteSheet() = default;
    ~CUiSpriteSheet();
    CUiSpriteSheet(const CUiSpriteSheet&) = delete;
    CUiSpriteSheet& operator=(const CUiSpriteSheet&) = delete;

    // The name, the sprites (each sprite made as it is read) and the texts. The counts size nothing: the
    // first element that fails ends the read, false; the elements before it stay. A texture name that
    // would leave the resource root makes no sprite (-1).
    bool Read(serializer& in);
    // The body Read reads, of the elements as they stand.
    bool Write(serializer& out) const;

    // Every sprite, then every text, from the origin.
    void Draw(int16_t x, int16_t y) const;
    void DrawSingle(const UiSheetSprite& e, int16_t x, int16_t y) const;
    void DrawTiled(const UiSheetSprite& e, int16_t x, int16_t y) const;
    void DrawStretched(const UiSheetSprite& e, int16_t x, int16_t y) const;
    void DrawText(const UiSheetText& e, int16_t x, int16_t y) const;

    std::u16string name;
    std::vector<UiSheetSprite> sprites;
    std::vector<UiSheetText> texts;
};

// A sprite-sheet file through the untagged serial archive: the narrow magic "SL", the version 1, then the
// sheet's body. Bytes after the texts are ignored.
inline constexpr char kUiSheetMagic[] = "SL";
inline constexpr uint32_t kUiSheetVersion = 1;

class CUiSpriteSheetLoader {
  public:
    // One whole file through the engine's file layer; false for a missing file, a wrong magic or version
    // (the sheet untouched), or a failed element.
    bool Load(CUiSpriteSheet& sheet, const char16_t* fileName);
};

std::vector<uint8_t> UiWriteSpriteSheetFile(const CUiSpriteSheet& sheet);

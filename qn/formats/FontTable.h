#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The font table ("fonts.txt" in the font folders): which face and pixel size each numbered font draws
// with, and images that stand for single characters of a font. One statement a line, words apart:
//
//   # a comment runs to the end of the line
//   font default VL-Gothic-Regular.ttf 16      the default font
//   font 2 VL-PGothic-Regular.ttf 12           extra font 2
//   symbol 4 131 mapsymbol_base.dds            character 131 of font 4 is the image
//
// A face or image is a file name without spaces: relative names are looked up in the font folders,
// absolute ones (a system font) are read as they stand. Font numbers run from 0 to 255, pixel sizes from 4
// to 256, characters up to U+10FFFF. Any other line makes the whole table unreadable.
struct QnFontTable {
    static constexpr int32_t kDefault = -1;

    struct Font {
        int32_t number = kDefault;
        std::string face;
        uint32_t pixelSize = 16;
        bool operator==(const Font&) const = default;
    };
    struct Symbol {
        int32_t font = 0;
        uint32_t code = 0;
        std::string image;
        bool operator==(const Symbol&) const = default;
    };
    std::vector<Font> fonts;
    std::vector<Symbol> symbols;
};

std::optional<QnFontTable> ParseFontTable(std::string_view text);
std::string WriteFontTable(const QnFontTable& table);

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qn/math/QnMath.h"

struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// The markers of a 3D map: frames of the map model whose frame data carries an attribute entry of type 2,
// a word of text number (bits 0-15), group (16-19), kind (20-23) and style index (24-27). Kinds 0 to 2
// are symbols (a character with a text beside it), 3 and 4 labels (a text centred on the frame); kinds
// 1 and 3 take their text from the map's texts, 2 and 4 from the frame's name.
struct MapMarker {
    enum Side : std::uint8_t { kTextRight = 0, kTextLeft = 1 };

    tagQNF_FRAME* frame = nullptr;
    std::uint32_t kind = 0;
    std::uint32_t group = 0;
    std::u16string symbol;
    std::uint32_t symbolColour = 0;
    std::u16string text;
    std::uint32_t textColour = 0;
    std::int16_t textWidth = 0, textHeight = 0;
    Side side = kTextRight;
    // x, y, depth and w of the last projection.
    float screen[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    tagQN_3DVECTOR worldPosition;
};

// The symbol character (0: none), symbol colour and text colour of a style index 0-15.
struct MarkerStyle {
    char16_t symbol;
    std::uint32_t symbolColour;
    std::uint32_t textColour;
};
MarkerStyle GetMarkerStyle(std::uint32_t index);

// The text a map keeps under a number; none for map id -1 or a number without a text.
using MapTextLookup = std::function<std::optional<std::u16string>(std::int32_t mapId, std::uint32_t number)>;
std::optional<std::u16string> LookUpMapText(std::int32_t mapId, std::uint32_t number);

// The marker of one frame, or none: no attribute entry of type 2 yields one, its kind is 5 or more, or
// its text is missing. measure gives a text's width and height in the marker's font (4 for symbols,
// 18 for labels).
using MarkerTextMeasure = std::function<void(std::u16string_view text, std::int32_t font, std::int16_t& width,
                                             std::int16_t& height)>;
std::optional<MapMarker> MakeMapMarker(tagQNF_FRAME& frame, std::int32_t mapId, const MapTextLookup& lookUp,
                                       const MarkerTextMeasure& measure);
// Every marker of the element's frames (both frame arrays) appended to its list, in frame order.
void CollectMapMarkers(const tagQNF_DRAWELEMENT& element, std::int32_t mapId, const MapTextLookup& lookUp,
                       const MarkerTextMeasure& measure, std::vector<MapMarker>& symbols,
                       std::vector<MapMarker>& labels);

// Where a symbol marker's text starts this frame: right of the symbol until it would end within 50 pixels
// of the visible right edge, then left of it until it would start within 50 pixels of the visible left
// edge, which puts it back on the right from the next frame. The side is kept in the marker.
float PlaceSymbolText(MapMarker& marker, float visibleLeft, float visibleRight);

// The fonts of the map's texts.
inline constexpr std::int32_t kMapSymbolFont = 4;
inline constexpr std::int32_t kMapLabelFont = 18;

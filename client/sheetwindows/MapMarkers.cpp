/*
 * Builds map markers from attribute words on a model's frames and decides on which side of its
 * symbol a text stands. CollectMapMarkers walks the frames and MakeMapMarker picks a frame's word;
 * MarkerOfWord then decodes it and fetches text and style. The markers keep plain pointers to
 * their frames, so the element must outlive them. PlaceSymbolText works later, on screen places
 * the caller has filled in.
 */
#include "client/sheetwindows/MapMarkers.h"

#include <algorithm>
#include <array>

#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/string/QnString.h"

namespace {

constexpr std::int32_t kMarkerAttribute = 2;
constexpr std::uint32_t kPlainStyle = 15;
constexpr float kSymbolHalf = 7.0f;
constexpr float kEdgeMargin = 50.0f;

struct MarkerKind {
    bool symbol;
    bool textFromMap;
    bool styled;
};
// Indexed by the kind in the attribute word, so the order is part of the data format.
constexpr std::array<MarkerKind, 5> kKinds = {{
    {true, false, false},   // 0: a symbol alone
    {true, true, true},     // 1: a symbol with a map text
    {true, false, true},    // 2: a symbol with the frame's name
    {false, true, false},   // 3: a label of a map text
    {false, false, false},  // 4: a label of the frame's name
}};

// The frame's name with its underscores as spaces; none for a frame without a name.
std::optional<std::u16string> NameText(const tagQNF_FRAME& frame) {
    if (frame.name.empty()) return std::nullopt;
    std::u16string text = tagQN_STRING::FromMultiByte(frame.name).str();
    std::replace(text.begin(), text.end(), u'_', u' ');
    return text;
}

// The word holds the text number in bits 0 to 15, the group in 16 to 19, the kind in 20 to 23 and
// the style in 24 to 27. For example, 0x02130045 is text 69, group 3, kind 1, style 2.
std::optional<MapMarker> MarkerOfWord(tagQNF_FRAME& frame, std::uint32_t word, std::int32_t mapId,
                                      const MapTextLookup& lookUp, const MarkerTextMeasure& measure) {
    const std::uint32_t kind = (word >> 20) & 0xF;
    if (kind >= kKinds.size()) return std::nullopt;
    const MarkerKind& rule = kKinds[kind];
    MapMarker marker;
    if (kind != 0) {
        std::optional<std::u16string> text;
        if (rule.textFromMap) {
            // Map id -1 or an empty lookup leaves the text unset, and the marker is then dropped.
            if (mapId != -1 && lookUp) text = lookUp(mapId, word & 0xFFFF);
        } else {
            text = NameText(frame);
        }
        if (!text) return std::nullopt;
        marker.text = std::move(*text);
        // Measured in the font the renderer draws with, since centring and side placement depend
        // on this width.
        if (measure)
            measure(marker.text, rule.symbol ? kMapSymbolFont : kMapLabelFont, marker.textWidth,
                    marker.textHeight);
    }
    // Kinds that are not styled ignore the word's style bits.
    const MarkerStyle style = GetMarkerStyle(rule.styled ? (word >> 24) & 0xF : kPlainStyle);
    marker.frame = &frame;
    marker.kind = kind;
    marker.group = (word >> 16) & 0xF;
    if (style.symbol != 0) marker.symbol.assign(1, style.symbol);
    marker.symbolColour = style.symbolColour;
    marker.textColour = style.textColour;
    return marker;
}

}  // namespace

MarkerStyle GetMarkerStyle(std::uint32_t index) {
    static constexpr std::array<MarkerStyle, 6> kStyles = {{
        {131, 0xff71e100, 0xff006000},
        {131, 0xff00a2ff, 0xff006000},
        {131, 0xffff9600, 0xff006000},
        {131, 0xffb25aff, 0xff006000},
        {131, 0xfff04080, 0xff006000},
        {0, 0xffffffff, 0xff00aa0a},
    }};
    // Styles 6 to 14 fall through to the last line: no symbol, and white for both colours.
    if (index < kStyles.size()) return kStyles[index];
    if (index == kPlainStyle) return {0, 0x00000000, 0x40008000};
    return {0, 0xffffffff, 0xffffffff};
}

std::optional<std::u16string> LookUpMapText(std::int32_t /*mapId*/, std::uint32_t /*number*/) {
    // No master-data table holds map texts (no row gives a map's text entries), so no map id and number
    // has one, and the markers that would show one are not made.
    return std::nullopt;
}

std::optional<MapMarker> MakeMapMarker(tagQNF_FRAME& frame, std::int32_t mapId, const MapTextLookup& lookUp,
                                       const MarkerTextMeasure& measure) {
    for (const auto& [type, value] : frame.attributes) {
        if (type != kMarkerAttribute) continue;
        // A word with an unknown kind or no text is passed over, so a later one can still serve. A
        // frame gives one marker at most.
        if (auto marker = MarkerOfWord(frame, static_cast<std::uint32_t>(value), mapId, lookUp, measure))
            return marker;
    }
    return std::nullopt;
}

void CollectMapMarkers(const tagQNF_DRAWELEMENT& element, std::int32_t mapId, const MapTextLookup& lookUp,
                       const MarkerTextMeasure& measure, std::vector<MapMarker>& symbols,
                       std::vector<MapMarker>& labels) {
    for (const std::vector<tagQNF_FRAME*>* frames : {&element.frames, &element.meshFrames})
        for (tagQNF_FRAME* frame : *frames) {
            if (!frame) continue;
            std::optional<MapMarker> marker = MakeMapMarker(*frame, mapId, lookUp, measure);
            if (!marker) continue;
            (kKinds[marker->kind].symbol ? symbols : labels).push_back(std::move(*marker));
        }
}

// The side is remembered, so a text changes over only on reaching a margin and does not flicker
// between sides. With 212 to 812 visible and a width of 100, a symbol at 700 would need 807 on the
// right, past 762, so its text goes left to 593. It returns to the right once the symbol is below
// 369.
float PlaceSymbolText(MapMarker& marker, float visibleLeft, float visibleRight) {
    const float width = marker.textWidth;
    if (marker.side == MapMarker::kTextRight) {
        const float x = marker.screen[0] + kSymbolHalf;
        if (visibleRight - kEdgeMargin >= x + width) return x;
        marker.side = MapMarker::kTextLeft;
    }
    const float x = marker.screen[0] - kSymbolHalf - width;
    // Takes effect at the next call; this one still returns the left place.
    if (x < visibleLeft + kEdgeMargin) marker.side = MapMarker::kTextRight;
    return x;
}

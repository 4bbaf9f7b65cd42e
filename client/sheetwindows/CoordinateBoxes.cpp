/*
 * Converts between the text of coordinate boxes and numbers, with NaN marking text that cannot be
 * read, so that callers can test a whole vector with IsFinite.
 */
#include "client/sheetwindows/CoordinateBoxes.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "client/ui/UiControl.h"
#include "platform/text/WideFormat.h"

float ReadNumberText(std::u16string_view text) {
    if (text.empty()) return 0.0f;
    std::string narrow;
    for (char16_t unit : text) {
        if (unit > 0x7F) return std::numeric_limits<float>::quiet_NaN();
        narrow += static_cast<char>(unit);
    }
    char* end = nullptr;
    const float value = std::strtof(narrow.c_str(), &end);
    while (*end == ' ') ++end;
    // Trailing spaces are allowed, other leftovers are not: "12.5 " gives 12.5, "12a" gives NaN.
    // "inf" is parsed as infinity, which IsFinite rejects too.
    if (end == narrow.c_str() || *end != '\0') return std::numeric_limits<float>::quiet_NaN();
    return value;
}

tagQN_3DVECTOR ReadNumberBoxes(const std::array<CUiControl*, 3>& boxes) {
    const auto read = [](const CUiControl* box) { return box ? ReadNumberText(box->GetText()) : 0.0f; };
    return {read(boxes[0]), read(boxes[1]), read(boxes[2])};
}

tagQN_3DVECTOR ReadKilometreBoxes(const std::array<CUiControl*, 3>& boxes) {
    const tagQN_3DVECTOR km = ReadNumberBoxes(boxes);
    // NaN stays NaN here, and a huge finite entry such as 1e36 overflows to infinity, so IsFinite
    // belongs after the conversion.
    return {km.x * 1000.0f, km.y * 1000.0f, km.z * 1000.0f};
}

bool IsFinite(const tagQN_3DVECTOR& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

void WriteNumber(CUiControl* box, float value) {
    if (box) box->SetText(platform::WideFormatString(u"%5.3f", static_cast<double>(value)));
}

void WriteKilometres(const std::array<CUiControl*, 3>& boxes, const tagQN_3DVECTOR& km) {
    WriteNumber(boxes[0], km.x);
    WriteNumber(boxes[1], km.y);
    WriteNumber(boxes[2], km.z);
}

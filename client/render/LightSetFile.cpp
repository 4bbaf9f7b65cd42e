/*
 * Turns the text of a light set into rows and puts them into a light set object. The text is cut
 * into lines, each line into comma-separated fields, and a line with enough fields becomes one
 * light. Parsing is lenient, with bad numbers read as 0, so rows are filtered twice: by field
 * count while reading and by index range while filling the set.
 */
#include "client/render/LightSetFile.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "client/render/DataText.h"
#include "client/xm/XmLights.h"
#include "platform/text/Cp932.h"
#include "qn/file/QnResourceFile.h"
#include "qn/math/QnMath.h"

namespace {

constexpr size_t kMaxLineBytes = 1023;
constexpr size_t kRowFields = 24;

// Empty fields are kept so that positions stay fixed: "a,,b" gives three fields, and an empty line
// gives one empty field.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const size_t comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

std::string_view Trimmed(std::string_view field) {
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
    return field;
}

float Number(std::string_view field) {
    field = Trimmed(field);
    float value = 0.0f;
    // std::from_chars does not accept a leading plus sign, so it is removed first. Text behind the
    // number is ignored: "1.5x" reads as 1.5.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

int32_t Integer(std::string_view field) {
    field = Trimmed(field);
    // This value stays when nothing parses or the number overflows. A fraction is cut at the
    // point: "3.7" reads as 3.
    int32_t value = 0;
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

// Fields are indexed up to 23 without a check, so the caller must have made sure of at least 24.
LightSetRow Row(const std::vector<std::string_view>& f) {
    LightSetRow row;
    row.name = platform::Cp932ToUtf16(f[0]);
    // An index that does not parse becomes -1, which LoadLightSetFile then drops.
    row.index = Integer(f[1]) - 1;
    D3DLIGHT9& l = row.light;
    l.Diffuse = {Number(f[2]), Number(f[3]), Number(f[4]), Number(f[5])};
    l.Ambient = {Number(f[6]), Number(f[7]), Number(f[8]), 0.0f};
    l.Specular = {Number(f[9]), Number(f[10]), Number(f[11]), 0.0f};
    l.Type = static_cast<uint32_t>(Integer(f[12]));
    l.Attenuation0 = Number(f[13]);
    l.Attenuation1 = Number(f[14]);
    l.Attenuation2 = Number(f[15]);
    l.Falloff = Number(f[16]);
    l.Phi = Number(f[17]);
    l.Theta = Number(f[18]);
    l.Range = Number(f[19]);
    const tagQN_3DVECTOR direction = tagQN_3DVECTOR{Number(f[21]), Number(f[22]), Number(f[23])}.Normalized();
    l.Direction = {direction.x, direction.y, direction.z};
    return row;
}

}  // namespace

std::vector<LightSetRow> ReadLightSetFile(std::span<const uint8_t> bytes) {
    const std::vector<std::string_view> lines =
        DataLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kMaxLineBytes);
    std::vector<LightSetRow> rows;
    if (lines.empty()) return rows;
    // A count of 4 covers the header in lines[1] and the lights in lines[2] to lines[4]. A count
    // beyond the text ends at its last line; one below 2 gives no lights.
    const int32_t count = Integer(lines[0]);
    // The first of the counted lines is the header.
    for (int32_t i = 2; i <= count && size_t(i) < lines.size(); ++i) {
        const std::vector<std::string_view> fields = Fields(lines[size_t(i)]);
        if (fields.size() >= kRowFields) rows.push_back(Row(fields));
    }
    return rows;
}

int LoadLightSetFile(const char16_t* path, CXmLightSet& set) {
    const std::optional<std::vector<uint8_t>> bytes = QnReadFile(path);
    if (!bytes) {
        D3DLIGHT9 dummy;
        dummy.Type = D3DLIGHT_DIRECTIONAL;
        dummy.Direction = {0.0f, -1.0f, 0.0f};
        set.AddNew(u"DummyLight", 0, &dummy);
        return 0;
    }
    // Cleared only once the file has been read. A file without usable rows therefore leaves an
    // empty set and still returns 1.
    set.Clear();
    for (const LightSetRow& row : ReadLightSetFile(*bytes)) {
        // The range check comes before the narrowing cast, which would turn 65536 into 0 and
        // address another light.
        if (row.index >= 0 && row.index <= 0xFFFF) set.AddNew(row.name, uint16_t(row.index), &row.light);
    }
    return 1;
}

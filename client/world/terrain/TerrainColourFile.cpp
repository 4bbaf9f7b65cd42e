#include "client/world/terrain/TerrainColourFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "chrCommon/chrOutput.h"
#include "client/world/terrain/TerrainColourTable.h"
#include "client/world/terrain/TerrainManager.h"

namespace {

constexpr std::size_t kLineLimit = 255;
constexpr std::size_t kColourLines = 16;
constexpr std::size_t kAmbientLine = 16;
constexpr std::size_t kDiffuseLine = 17;

// The next line without its end (a CR before the LF counts as part of the end, as in text mode), cut at
// a NUL as a C string would be. False at the end of the file, or when the line is longer than the limit.
bool ReadLine(std::FILE* file, std::string& line) {
    line.clear();
    int c = std::fgetc(file);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
        if (c == '\r') {
            const int next = std::fgetc(file);
            if (next == '\n') break;
            if (next != EOF) std::ungetc(next, file);
        }
        if (line.size() == kLineLimit) return false;
        line.push_back(static_cast<char>(c));
    }
    line.resize(std::strlen(line.c_str()));
    return true;
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

// A C number (decimal, 0x hexadecimal or leading-0 octal) as a 32-bit long reads it: white space first,
// up to the first character that does not fit, saturating; no number gives 0.
std::int32_t ReadNumber(const std::string& field) {
    const long long value = std::strtoll(field.c_str(), nullptr, 0);
    return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

std::uint32_t Colour(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return 0xFF000000u + (static_cast<std::uint32_t>(red) & 0xFF) * 0x10000u +
           (static_cast<std::uint32_t>(green) & 0xFF) * 0x100u + (static_cast<std::uint32_t>(blue) & 0xFF);
}

// Each value as an unsigned 32-bit number (a negative one wraps) times 1/255.
tagQN_4DVECTOR MaterialColour(std::int32_t red, std::int32_t green, std::int32_t blue) {
    constexpr float kScale = 1.0f / 255.0f;
    const auto channel = [](std::int32_t value) {
        return static_cast<float>(static_cast<std::uint32_t>(value)) * kScale;
    };
    return {channel(red), channel(green), channel(blue), 1.0f};
}

}  // namespace

int ReadTerrainColours(std::FILE* file, TerrainManager* manager) {
    std::array<std::uint32_t, kColourLines> colours{};
    std::size_t used = 0;
    std::string line;
    while (ReadLine(file, line)) {
        devUZI::chrDbgPrint("read string : %s\n", line.c_str());
        const std::vector<std::string> fields = SplitFields(line);
        if (fields.size() < 3 || fields[0].starts_with('#')) continue;
        const std::int32_t red = ReadNumber(fields[0]), green = ReadNumber(fields[1]),
                           blue = ReadNumber(fields[2]);
        if (used < kColourLines)
            colours[used] = Colour(red, green, blue);
        else if (used == kAmbientLine && manager)
            manager->SetTerrainAmbient(MaterialColour(red, green, blue));
        else if (used == kDiffuseLine && manager)
            manager->SetTerrainDiffuse(MaterialColour(red, green, blue));
        ++used;
    }
    std::copy_n(colours.begin(), std::min(used, kColourLines), TerrainColours().begin());
    return 1;
}

int ReadTerrainColourFile(const char* name, TerrainManager* manager) {
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(name, "r"), &std::fclose);
    if (!file) return 0;
    return ReadTerrainColours(file.get(), manager);
}

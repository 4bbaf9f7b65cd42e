#pragma once

#include <string>
#include <vector>

namespace testsupport {

// One used line of a terrain colour file: red, green, blue.
struct TerrainColourLine {
    long red, green, blue;
};

// The text of a "trcol.dat": a comment line, then one "red, green, blue" line per entry in order (colour
// entries 0 to 15, then the ambient and the diffuse colour).
inline std::string WriteTerrainColourFile(const std::vector<TerrainColourLine>& lines) {
    std::string text = "# red, green, blue\n";
    for (const TerrainColourLine& line : lines)
        text += std::to_string(line.red) + ", " + std::to_string(line.green) + ", " +
                std::to_string(line.blue) + "\n";
    return text;
}

}  // namespace testsupport

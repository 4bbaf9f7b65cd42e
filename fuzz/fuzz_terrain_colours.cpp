// The terrain colour file, read from untrusted bytes. Every colour it leaves in the table is opaque, and the
// table written back as a colour file reads back to the same table.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "client/world/terrain/TerrainColourFile.h"
#include "client/world/terrain/TerrainColourTable.h"
#include "client/world/terrain/TerrainManager.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/TerrainColourFiles.h"

namespace {

void Read(const std::string& text, TerrainManager* manager) {
    std::string bytes = text;
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(fmemopen(bytes.data(), bytes.size(), "r"),
                                                                  &std::fclose);
    if (file && ReadTerrainColours(file.get(), manager) != 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testsupport::OutputCapture echo;
    TerrainColours().fill(0xFFFFFFFF);
    TerrainManager manager;
    Read(std::string(reinterpret_cast<const char*>(data), size), &manager);
    const TerrainColourTable read = TerrainColours();
    if (read[kTerrainDefaultColour] != 0xFFFFFFFF) std::abort();

    std::vector<testsupport::TerrainColourLine> lines;
    for (std::size_t n = 0; n < kTerrainDefaultColour; ++n) {
        if (read[n] >> 24 != 0xFF) std::abort();
        lines.push_back({static_cast<long>(read[n] >> 16 & 0xFF), static_cast<long>(read[n] >> 8 & 0xFF),
                         static_cast<long>(read[n] & 0xFF)});
    }
    TerrainColours().fill(0);
    TerrainColours()[kTerrainDefaultColour] = read[kTerrainDefaultColour];
    Read(testsupport::WriteTerrainColourFile(lines), nullptr);
    if (TerrainColours() != read) std::abort();
    return 0;
}

// A file of our writer with both material lines, and one written by hand with the lines that do not count.
std::vector<std::string> KqFuzzSeeds() {
    std::vector<testsupport::TerrainColourLine> lines;
    for (long n = 0; n < 18; ++n) lines.push_back({n * 15, 255 - n, n * 7});
    return {testsupport::WriteTerrainColourFile(lines),
            "# r,g,b\r\n1,2\r\n\"1,2\",3,4,5\r\n0x1FF, 010 ,-1\r\n\r\n" + std::string(300, ' ') + "9,9,9\n"};
}

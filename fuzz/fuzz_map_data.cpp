// The map data files: a 2D or a 3D record read at an offset, and a map's text list. A record read writes
// back to the bytes it was read from, a refused one leaves the caller's record as it was, and a text list
// never holds more tile names than it was allowed.
//
// Input: one byte picking the reader ('2', '3' or 'L'), four bytes of offset (little-endian; for 'L' the
// first is the most tiles), then the file.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "client/gamewindow/MapDataFiles.h"
#include "client/ui/widgets/UiSpriteWindow.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/MapDataFiles.h"
#include "tests/support/MemoryFiles.h"

namespace {

constexpr std::size_t kHeader = 5;

bool SameBytes(const std::vector<std::uint8_t>& written, const std::uint8_t* file, std::uint32_t size,
               std::uint32_t offset) {
    return written.size() <= size - offset && std::memcmp(written.data(), file + offset, written.size()) == 0;
}

void Records2D(const std::uint8_t* file, std::uint32_t size, std::uint32_t offset) {
    Map2DRecordFields record;
    record.title = u"kept";
    if (!ParseMap2DRecord(file, size, offset, record)) {
        if (record.title != u"kept") std::abort();
        return;
    }
    if (!SameBytes(testsupport::WriteMap2DRecord(record), file, size, offset)) std::abort();
    // The same through the engine's files.
    testsupport::ScopedMemoryFiles memory;
    memory.files.AddFile("resource/DATA/dat_0001/2DMapData.ADF",
                         std::vector<std::uint8_t>(file, file + size));
    std::u16string background;
    SpriteWindowDef map;
    if (ReadMap2DRecord(background, map, offset) != 1 || map.id != std::uint32_t(record.mapId) ||
        map.GetName() != record.title)
        std::abort();
}

void Records3D(const std::uint8_t* file, std::uint32_t size, std::uint32_t offset) {
    Map3DRecord record;
    record.title = u"kept";
    record.areaId = 7;
    if (!ParseMap3DRecord(file, size, offset, record)) {
        if (record.title != u"kept" || record.mapId != -1) std::abort();
        return;
    }
    if (record.areaId != 7 || !SameBytes(testsupport::WriteMap3DRecord(record), file, size, offset))
        std::abort();
}

void TextList(const std::uint8_t* file, std::uint32_t size, std::int32_t most) {
    testsupport::ScopedMemoryFiles memory;
    memory.files.AddFile("list.lst", std::vector<std::uint8_t>(file, file + size));
    std::vector<std::u16string> names;
    std::u16string first;
    if (ReadMapTextList(u"list.lst", most, names, first) != 1 ||
        std::int64_t(names.size()) > std::max(most, 0))
        std::abort();
    for (const std::u16string& name : names)
        if (name.size() > 260 || (!name.empty() && (name.back() == u'\n' || name.back() == u'\r')))
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader) return 0;
    const std::uint32_t offset = std::uint32_t(data[1]) | std::uint32_t(data[2]) << 8 |
                                 std::uint32_t(data[3]) << 16 | std::uint32_t(data[4]) << 24;
    const std::uint8_t* file = data + kHeader;
    const auto fileSize = static_cast<std::uint32_t>(size - kHeader);
    if (data[0] == '2') Records2D(file, fileSize, offset);
    if (data[0] == '3') Records3D(file, fileSize, offset);
    if (data[0] == 'L') TextList(file, fileSize, data[1]);
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    const auto offset = [](std::uint32_t at) {
        return std::string{char(at), char(at >> 8), char(at >> 16), char(at >> 24)};
    };
    const auto text = [](const std::vector<std::uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    testsupport::MapDataFile earth;
    earth.Add(testsupport::WriteMap2DRecord(
        {41, u"earth.lst", u"Earth", -1, 256, 256, 4, 3, 4800.0f, 3600.0f, 1.0f, 19200.0f, -9000.0f}));
    earth.Add(testsupport::WriteMap2DRecord({17, u"z.lst", u"Zone", 2, 64, 64, 1, 1, 10.0f, 10.0f, 2.0f}));
    Map3DRecord global;
    global.mapId = 50;
    global.modelFile = u"global.x";
    global.title = u"Global";
    global.rotationLimit = 720.0f;
    global.eyeOffset = {0.0f, 0.0f, -500.0f};
    testsupport::MapDataFile space;
    space.Add(testsupport::WriteMap3DRecord(Map3DRecord{}));
    space.Add(testsupport::WriteMap3DRecord(global));
    return {
        "2" + offset(earth.offsets[0]) + text(earth.bytes),
        "2" + offset(earth.offsets[1]) + text(earth.bytes),
        "3" + offset(space.offsets[1]) + text(space.bytes),
        "3" + offset(0xFFFFFFF0u) + text(space.bytes),
        "L" + offset(6) + "sea.dds\r\nt0.dds\nt1.dds\r\nt2\n",
    };
}

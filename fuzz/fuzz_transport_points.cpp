// The area-transport point files: a file of any bytes gives either a table whose groups each hold points
// of their own area, no area twice, or an empty table and false. The points of a sensible position give a
// destination offset inside its kilometre cell.
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "client/player/AreaTransportPoints.h"
#include "fuzz/FuzzTarget.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/AreaTransportPointFiles.h"

namespace {

void CheckOffset(float km, float offset) {
    if (!std::isfinite(km) || std::fabs(km) > 1.0e6f) return;
    if (!(offset >= 0.0f && offset <= 1000.0f)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QnMemoryFileSystem files;
    files.AddFile("points.dat", std::vector<std::uint8_t>(data, data + size));
    CQnFile opener{files};
    tagQN_FILE* file = opener.CreateFileObject(u"points.dat", kQnGenericRead, kQnOpenExisting, 0, 1);
    if (!file) return 0;
    AreaTransportPointTable table;
    const bool read = ReadAreaTransportPoints(*file, table);
    opener.DeleteFileObject(file);
    if (!read && !table.empty()) std::abort();
    std::set<std::uint32_t> areas;
    for (const AreaTransportGroup& group : table) {
        if (group.points.empty() || !areas.insert(group.areaId).second) std::abort();
        for (const AreaTransportPoint& point : group.points) {
            if (point.areaId != group.areaId) std::abort();
            tagQN_L3DVECTOR cell;
            tagQN_3DVECTOR offset;
            KilometrePointToCell(point.position, cell, offset);
            CheckOffset(point.position.x, offset.x);
            CheckOffset(point.position.y, offset.y);
            CheckOffset(point.position.z, offset.z);
        }
    }
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    using testsupport::TransportPointFile;
    const auto seed = [](const std::vector<std::uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    return {
        seed(TransportPointFile({})),
        seed(TransportPointFile(
            {{.areaId = 3, .pointId = 1, .townEffectIndex = 9, .x = 10.25f, .y = -3.5f, .az = 90},
             {.areaId = 4, .pointId = 2, .x = -0.25f},
             {.areaId = 3, .pointId = 5, .z = 2.0f}})),
    };
}

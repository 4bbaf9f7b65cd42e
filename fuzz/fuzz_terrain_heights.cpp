// The terrain height file "au.tr", read from untrusted bytes for untrusted places. A place inside the grid
// becomes a block holding its cell's value (0 past the end of the file); a place outside it is never read
// and stays in flight.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/world/terrain/TerrainBlock.h"
#include "client/world/terrain/TerrainGlobals.h"
#include "client/world/terrain/TerrainManager.h"
#include "client/world/terrain/TerrainTask.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/task/QnTask.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/TerrainHeightFiles.h"

namespace {

constexpr std::size_t kPlaces = 8;

std::int16_t Cell(const std::vector<std::uint8_t>& file, std::int64_t offset) {
    if (offset < 0 || offset + 2 > static_cast<std::int64_t>(file.size())) return 0;
    return static_cast<std::int16_t>(file[offset] | file[offset + 1] << 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kPlaces * 4) return 0;
    testsupport::OutputCapture quiet;
    std::vector<TerrainBlockPlace> places(kPlaces);
    for (std::size_t n = 0; n < kPlaces; ++n) {
        std::int16_t xy[2];
        std::memcpy(xy, data + 4 * n, sizeof xy);
        // Near the grid's origin and far from it alike.
        places[n] = {static_cast<std::int16_t>(n % 2 ? xy[0] : 13300 + xy[0] % 8),
                     static_cast<std::int16_t>(n % 2 ? xy[1] : 12000 + xy[1] % 8)};
    }
    const std::vector<std::uint8_t> file(data + kPlaces * 4, data + size);

    tagQN_GLOBAL saved = *QN::g_pGlobal;
    CQnTask tasks;
    QnMemoryFileSystem files;
    files.AddFile("object/terrain/au.tr", file);
    CQnFile opener(files);
    QN::g_pGlobal->pTask = &tasks;
    QN::g_pGlobal->pFile = &opener;
    QN::g_pGlobal->pFileSystem = &files;
    TerrainStart();
    TerrainManager& manager = *GetTerrainTaskObject();
    for (const TerrainBlockPlace& place : places) manager.RequestTerrainBlock(place.x, place.y, 0, 0);
    ServeTerrainRequests(manager);
    for (const TerrainBlockPlace& place : places) {
        const int column = place.x - 13300, row = place.y - 12000;
        const bool inGrid = column >= 0 && column < kTerrainGridColumns && row >= 0 && row < kTerrainGridRows;
        TerrainBlock* block = nullptr;
        const bool loaded = manager.LoadedCache().Find(manager.MakeTerrainBlockKey(place.x, place.y), block);
        if (loaded != inGrid) std::abort();
        if (!loaded) continue;
        const std::int16_t expected = Cell(file, (column + std::int64_t{kTerrainGridColumns} * row) * 2);
        // The fixed rectangles may set another height; the two heights always agree.
        if (block->Record().heightMax != block->Record().heightMin) std::abort();
        if (column < 8 && row < 8 && block->Record().heightMin != expected) std::abort();
    }
    TerrainStop();
    tasks.DeleteAllTask();
    SetTerrainCentreBlock(0, 0);
    DestroyGameState();
    *QN::g_pGlobal = saved;
    return 0;
}

// Places around the grid's first cells over the first rows of a file of our writer, and places outside
// the grid over a short file written by hand.
std::vector<std::string> KqFuzzSeeds() {
    std::string places;
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(kPlaces); ++n) {
        const std::int16_t xy[2] = {static_cast<std::int16_t>(n % 2 ? 13299 - n : n),
                                    static_cast<std::int16_t>(n % 2 ? 16500 + n : n)};
        places.append(reinterpret_cast<const char*>(xy), sizeof xy);
    }
    const auto rows = testsupport::WriteTerrainHeightRows(
        8, [](int column, int row) { return static_cast<std::int16_t>(column * 3 - row * 100); });
    return {places + std::string(rows.begin(), rows.end()), places + std::string("\x4D\x00\xFE\xFF\x01", 5)};
}

/*
 * Holds one vector, built on first use, that Load fills and ValueAt reads.
 */
#include "client/itemwindows/PreviewColourTable.h"

#include <vector>

#include "client/gamewindow/IndexValueTable.h"

namespace preview_colours {
namespace {

std::vector<std::uint32_t>& Table() {
    static std::vector<std::uint32_t> table;
    return table;
}

}  // namespace

bool Load() { return ReadIndexValueTable(kPath, Table()); }

// Swapping with an empty temporary also releases the storage, which clear() would keep.
void Clear() { std::vector<std::uint32_t>().swap(Table()); }

bool IsEmpty() { return Table().empty(); }

std::uint32_t ValueAt(std::int32_t colourValue) {
    const std::vector<std::uint32_t>& table = Table();
    // Negative values are caught before the cast would make them huge.
    if (colourValue < 0 || static_cast<std::size_t>(colourValue) >= table.size()) return 0;
    return table[static_cast<std::size_t>(colourValue)];
}

}  // namespace preview_colours

// The destination list files read from untrusted bytes: every record's index is its position and its
// position finite, a second file continues the numbering, and reading the same bytes again gives the same
// records.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/sheetwindows/DestinationList.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/DestinationListFiles.h"

namespace {

// The index is left out because the caller compares records from different passes: the second pass
// holds the same records under higher indexes.
bool SameRecord(const DestinationRecord& a, const DestinationRecord& b) {
    return a.areaKind == b.areaKind && a.name == b.name && a.faction == b.faction && a.position == b.position;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The globals are pointed at locals of this call, so the saved copy must go back before
    // returning, or they would dangle.
    const tagQN_GLOBAL saved = *QN::g_pGlobal;
    QnMemoryFileSystem files;
    CQnFile factory{files};
    QN::g_pGlobal->pFileSystem = &files;
    QN::g_pGlobal->pFile = &factory;
    files.AddFile("resource/DATA/DAT_0002/TELEPORT_EARTH.LST", std::vector<std::uint8_t>(data, data + size));
    constexpr char16_t kPath[] = u"./resource/DATA/DAT_0002/TELEPORT_EARTH.LST";
    DestinationList first, twice;
    // Parsing must succeed for any bytes, an empty file included.
    if (!ParseDestinationList(first, kPath) || !first.IsLoaded()) std::abort();
    // Both parses go into one list, so the second must append rather than replace.
    if (!ParseDestinationList(twice, kPath) || !ParseDestinationList(twice, kPath)) std::abort();
    const std::int32_t count = first.GetCount();
    if (twice.GetCount() != 2 * count) std::abort();
    for (std::int32_t i = 0; i < twice.GetCount(); ++i) {
        const DestinationRecord& record = *twice.GetAt(i);
        // With a count of 3, record 4 must have index 4 and match record 1 of the first list. A
        // count of 0 never gets here, so the remainder never divides by zero.
        if (record.index != i || !SameRecord(record, *first.GetAt(i % count))) std::abort();
        if (!std::isfinite(record.position.x) || !std::isfinite(record.position.y) ||
            !std::isfinite(record.position.z))
            std::abort();
    }
    *QN::g_pGlobal = saved;
    return 0;
}

// The last seed probes the finite check: nan, inf and 1e39, which is beyond a float's range,
// beside 3.4e38, which just fits.
std::vector<std::string> KqFuzzSeeds() {
    return {
        testsupport::WriteDestinationListFile(
            {{1, u"Port", {10.5f, 0.0f, -3.25f}, 0}, {2, u"月の港, east", {-0.5f, 4, 5}, 2}}),
        "kind,name,x,y,z,faction\r\n1,\"a,b\", 10.5, 0, -3.25, 2\r\n1,Short,1,2,3\r\n\r\n//c,1,2,3,4,5\r\n"
        "0x2,Hex,1,2,3,010\r\n",
        "kind,name,x,y,z,faction\r\n1,A,nan,0,0,0\r\n1,B,1,inf,2,0\r\n1,C,1e39,0,0,0\r\n1,D,3.4e38,0,0,0\r\n",
    };
}

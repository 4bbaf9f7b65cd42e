// The shuttle route files read from untrusted bytes: every route kept leaves from the town asked for, the
// indexes count the kept routes, and reading the same bytes again gives the same routes.
#include <cstdlib>
#include <string>
#include <vector>

#include "client/sheetwindows/ShuttleRoutes.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::int32_t town = data[0];
    const std::vector<std::uint8_t> body(data + 1, data + size);
    const tagQN_GLOBAL saved = *QN::g_pGlobal;
    QnMemoryFileSystem files;
    CQnFile factory{files};
    QN::g_pGlobal->pFileSystem = &files;
    QN::g_pGlobal->pFile = &factory;
    files.AddFile("RESOURCE/DATA/DAT_0002/LAUNCH_TS.LST", body);
    ShuttleRouteList first, second;
    if (!LoadLaunchRoutes(town, 1, first) || !LoadLaunchRoutes(town, 1, second)) std::abort();
    if (first.Routes().size() != second.Routes().size()) std::abort();
    for (std::size_t i = 0; i < first.Routes().size(); ++i) {
        const ShuttleRoute& route = first.Routes()[i];
        if (route.departureTown != town || route.index != static_cast<std::int32_t>(i)) std::abort();
        if (route.name != second.Routes()[i].name || route.destination != second.Routes()[i].destination)
            std::abort();
    }
    *QN::g_pGlobal = saved;
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    // The route files have no writer of ours: they are written by hand.
    return {
        KqSeed('\x0C', "Moon Gate,12,40\r\n\x8C\x8E,12,41\nFar Port,13,42\nShort,12\nLong,12,43,9\n"),
        KqSeed('\x05', std::string(257, 'a') + ",5,6\n,5,7\r\r\n"),
    };
}

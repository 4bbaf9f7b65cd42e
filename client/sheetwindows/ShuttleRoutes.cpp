/*
 * Reads the shuttle routes that leave one town from comma-separated text files, with separate
 * files for launch and reentry and for each of two nations. The two public loaders pick the pair
 * of files, LoadRoutes picks one by nation, and ReadShuttleRoutes parses it and keeps the matching
 * lines. The caller's list is cleared before reading, so it never mixes two loads.
 */
#include "client/sheetwindows/ShuttleRoutes.h"

#include <algorithm>
#include <cstring>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/string/QnString.h"

namespace {

constexpr int kLineBytes = 260;  // 259 bytes and the terminator
constexpr char16_t kLaunchTs[] = u"./RESOURCE/DATA/DAT_0002/LAUNCH_TS.LST";
constexpr char16_t kLaunchVorn[] = u"./RESOURCE/DATA/DAT_0002/LAUNCH_VORN.LST";
constexpr char16_t kReentryTs[] = u"./RESOURCE/DATA/DAT_0002/REENTRY_TS.LST";
constexpr char16_t kReentryVorn[] = u"./RESOURCE/DATA/DAT_0002/REENTRY_VORN.LST";

// The line up to its last CR or LF; the whole line when it has none.
std::string_view CutAtLastLineEnd(std::string_view line) {
    const std::size_t end = line.find_last_of("\r\n");
    return end == std::string_view::npos ? line : line.substr(0, end);
}

// Empty fields are kept: "A,,3" gives "A", "" and "3". Empty text gives one empty field, so the
// result has at least one entry and fields[0] can be read unchecked.
std::vector<std::u16string> SplitAtCommas(const std::u16string& text) {
    std::vector<std::u16string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(u',', start)) != std::u16string::npos; start = comma + 1)
        fields.push_back(text.substr(start, comma - start));
    fields.push_back(text.substr(start));
    return fields;
}

bool LoadRoutes(std::int32_t departureTown, std::int32_t nation, const char16_t* tsFile,
                const char16_t* vornFile, ShuttleRouteList& list) {
    // Cleared before the nation is looked at, so a nation other than 1 or 2 returns false with an
    // empty list and not the previous routes.
    list.Clear();
    if (nation == 1) return ReadShuttleRoutes(departureTown, tsFile, list);
    if (nation == 2) return ReadShuttleRoutes(departureTown, vornFile, list);
    return false;
}

}  // namespace

bool ShuttleRouteList::FindByIndex(std::int32_t index, ShuttleRoute& out) const {
    // The search compares the route's stored index, not its place in the list; on a miss, out is
    // reset so that no earlier route remains in it.
    const auto found =
        std::find_if(routes_.begin(), routes_.end(), [&](const auto& r) { return r.index == index; });
    if (found == routes_.end()) {
        out.Reset();
        return false;
    }
    out = *found;
    return true;
}

bool ReadShuttleRoutes(std::int32_t departureTown, const char16_t* path, ShuttleRouteList& list) {
    list.Clear();
    CQnFile* factory = QN::g_pGlobal->pFile;
    tagQN_FILE* file =
        factory ? factory->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    // False means the file could not be opened; a file without a matching line still returns true
    // with an empty list.
    if (!file) return false;
    char line[kLineBytes];
    while (file->fgets(line, kLineBytes)) {
        const std::string_view text = CutAtLastLineEnd({line, std::strlen(line)});
        const std::vector<std::u16string> fields = SplitAtCommas(tagQN_STRING::FromMultiByte(text).str());
        ShuttleRoute route;
        route.name = fields[0];
        // A short line leaves the missing numbers at the values a new ShuttleRoute has. For town
        // 3, the line "X,3,7" is kept with destination 7; for town 4 it is dropped.
        if (fields.size() > 1) route.departureTown = tagQN_STRING(fields[1]).Long();
        if (fields.size() > 2) route.destination = tagQN_STRING(fields[2]).Long();
        if (route.departureTown == departureTown) list.Append(std::move(route));
    }
    // The file object goes back to the factory that made it; a return added inside the loop would
    // have to do this too.
    factory->DeleteFileObject(file);
    return true;
}

bool LoadLaunchRoutes(std::int32_t departureTown, std::int32_t nation, ShuttleRouteList& list) {
    return LoadRoutes(departureTown, nation, kLaunchTs, kLaunchVorn, list);
}

// Same selection by town and nation as for launches; only the pair of files differs.
bool LoadReentryRoutes(std::int32_t departureTown, std::int32_t nation, ShuttleRouteList& list) {
    return LoadRoutes(departureTown, nation, kReentryTs, kReentryVorn, list);
}

// The NPC data files read from untrusted bytes: ActionList.dat, QuestList.dat, LoginScheduleList.dat,
// ModelList.dat, a group's NPC data file, a placement file and a BackNPCData.ADF record (the first byte
// picks which). What reads whole writes back to
// bytes that read back the same records and write the same bytes again; a group file that fails puts no
// new group into the map.
#include <cstdlib>
#include <span>
#include <vector>

#include "client/npc/BackNpcAction.h"
#include "client/npc/BackNpcAdf.h"
#include "client/npc/BackNpcData.h"
#include "client/npc/BackNpcGroup.h"
#include "client/npc/BackNpcModel.h"
#include "client/npc/BackNpcQuest.h"
#include "client/npc/HaitemFile.h"
#include "client/npc/LoginSchedule.h"
#include "client/npc/NpcTables.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/NpcDataFiles.h"

namespace {

constexpr char kActions = 'a', kQuests = 'q', kSchedules = 's', kModels = 'm', kGroup = 'g', kPlacement = 'p',
               kAdf = 'f';

template <class R>
void CheckRewrite(const std::vector<R>& records) {
    const std::vector<std::uint8_t> written = npc::WriteListFile(records, 0x5A5A5A5A);
    std::vector<R> reread;
    if (!npc::ReadListFile(written, reread) || reread != records) std::abort();
    if (npc::WriteListFile(reread, 0x5A5A5A5A) != written) std::abort();
}

template <class R>
void CheckTable(std::span<const std::uint8_t> file) {
    std::vector<R> table;
    if (npc::ReadListFile(file, table)) CheckRewrite(table);
}

void CheckGroup(std::span<const std::uint8_t> file) {
    BackNpcGroupMap groups;
    const bool read = ReadNpcGroupFile(file, 4, groups);
    if (groups.size() != (read ? 1u : 0u)) std::abort();
    if (read) CheckRewrite(groups.at(4).records);
    // Read again over the group now there: it keeps its one entry whatever the result.
    BackNpcGroupMap again;
    again[4].groupId = 4;
    static_cast<void>(ReadNpcGroupFile(file, 4, again));
    if (again.size() != 1) std::abort();
}

bool SameEntries(const std::vector<HaitemEntry>& a, const std::vector<HaitemEntry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const HaitemEntry& x = a[i];
        const HaitemEntry& y = b[i];
        if (x.kind != y.kind || x.position.x != y.position.x || x.position.y != y.position.y ||
            x.position.z != y.position.z || x.rotation.x != y.rotation.x || x.rotation.y != y.rotation.y ||
            x.rotation.z != y.rotation.z)
            return false;
    }
    return true;
}

// A file that reads whole writes back to one that reads the same entries; one that fails leaves none.
void CheckPlacement(std::span<const std::uint8_t> file) {
    std::vector<HaitemEntry> entries;
    if (!ParseHaitemFile(file, entries)) {
        if (!entries.empty()) std::abort();
        return;
    }
    std::vector<HaitemEntry> reread;
    if (!ParseHaitemFile(WriteHaitemFile(entries, 3), reread) || !SameEntries(entries, reread)) std::abort();
}

// The record at the start and at the middle; one that reads writes back to the same names.
void CheckAdf(std::span<const std::uint8_t> file) {
    for (const std::size_t offset : {std::size_t(0), file.size() / 2}) {
        BackNpcAdfRecord record;
        if (!ParseBackNpcAdfRecord(file, offset, record)) continue;
        std::vector<std::uint32_t> offsets;
        BackNpcAdfRecord reread;
        if (!ParseBackNpcAdfRecord(WriteBackNpcAdfFile({record}, offsets), 0, reread) ||
            reread.groupFile != record.groupFile || reread.placementFile != record.placementFile)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> file(data + 1, size - 1);
    switch (static_cast<char>(data[0])) {
        case kActions:
            CheckTable<BackNpcAction>(file);
            break;
        case kQuests:
            CheckTable<BackNpcQuest>(file);
            break;
        case kSchedules:
            CheckTable<LoginSchedule>(file);
            break;
        case kModels:
            CheckTable<BackNpcModel>(file);
            break;
        case kPlacement:
            CheckPlacement(file);
            break;
        case kAdf:
            CheckAdf(file);
            break;
        default:
            CheckGroup(file);
            break;
    }
    return 0;
}

// The five files our writers make of the sample records, a placement file and an ADF file.
std::vector<std::string> KqFuzzSeeds() {
    const std::vector<std::vector<std::uint8_t>> files = testsupport::SampleNpcFiles();
    const char readers[] = {kActions, kQuests, kSchedules, kModels, kGroup};
    std::vector<std::string> seeds;
    for (std::size_t i = 0; i < files.size(); ++i) seeds.push_back(KqSeed(readers[i], files[i]));
    HaitemEntry npc;
    npc.kind = 1000;
    npc.position.x = -4000;
    npc.rotation.z = 16384;
    HaitemEntry placed = npc;
    placed.kind = 20001;
    seeds.push_back(KqSeed(kPlacement, WriteHaitemFile({npc, placed}, 3)));
    std::vector<std::uint32_t> offsets;
    seeds.push_back(
        KqSeed(kAdf, WriteBackNpcAdfFile({{u"Town5.dat", u"TOWN5.lst"}, {u"g.dat", u"p.lst"}}, offsets)));
    return seeds;
}

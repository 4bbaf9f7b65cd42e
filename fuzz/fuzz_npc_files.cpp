// The NPC data files read from untrusted bytes: ActionList.dat, QuestList.dat, LoginScheduleList.dat,
// ModelList.dat and a group's NPC data file (the first byte picks which). What reads whole writes back to
// bytes that read back the same records and write the same bytes again; a group file that fails puts no
// new group into the map.
#include <cstdlib>
#include <span>
#include <vector>

#include "client/npc/BackNpcAction.h"
#include "client/npc/BackNpcData.h"
#include "client/npc/BackNpcGroup.h"
#include "client/npc/BackNpcModel.h"
#include "client/npc/BackNpcQuest.h"
#include "client/npc/LoginSchedule.h"
#include "client/npc/NpcTables.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/NpcDataFiles.h"

namespace {

constexpr char kActions = 'a', kQuests = 'q', kSchedules = 's', kModels = 'm', kGroup = 'g';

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
        default:
            CheckGroup(file);
            break;
    }
    return 0;
}

// The five files our writers make of the sample records.
std::vector<std::string> KqFuzzSeeds() {
    const std::vector<std::vector<std::uint8_t>> files = testsupport::SampleNpcFiles();
    const char readers[] = {kActions, kQuests, kSchedules, kModels, kGroup};
    std::vector<std::string> seeds;
    for (std::size_t i = 0; i < files.size(); ++i) seeds.push_back(KqSeed(readers[i], files[i]));
    return seeds;
}

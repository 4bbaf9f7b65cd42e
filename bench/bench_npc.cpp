// The background NPCs' object table: FindObject of every one of 2,000 live NPCs, and one frame of
// UpdateObjects over them (each NPC following its login schedule and tested for drawing), against the same
// look-ups of the same ids in std::unordered_map and a plain loop calling the same per-object update and
// draw test on the objects held there.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/npc/BackNpcManager.h"
#include "client/npc/NpcTables.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace {

constexpr std::uint32_t kNpcs = 2000;
constexpr std::int32_t kGroup = 1;
constexpr float kStep = 1.0f / 60.0f;
constexpr std::uint16_t kHour = 12;

// A manager with the 2,000 NPCs of one group (ids 0 to 1999, three schedules each) live, and the same
// objects by id in std::unordered_map.
class NpcWorld {
  public:
    NpcWorld() {
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files_;
        QN::g_pGlobal->pFile = &file_;
        std::vector<LoginSchedule> schedules;
        for (std::int32_t id = 0; id < 3; ++id) {
            LoginSchedule schedule;
            schedule.loginScheduleId = id;
            schedule.loginTime = std::uint16_t(id * 8);
            schedule.existTime = 8;
            schedules.push_back(schedule);
        }
        std::vector<BackNpcData> records;
        for (std::uint32_t id = 0; id < kNpcs; ++id) {
            BackNpcData record;
            record.npcDataId = std::int32_t(id);
            record.loginScheduleIds = {0, 1, 2};
            records.push_back(record);
        }
        files_.AddFile("schedules.dat", npc::WriteListFile(schedules));
        files_.AddFile("group.dat", WriteNpcGroupFile(records));
        manager.LoadLoginScheduleList(u"schedules.dat");
        manager.LoadGroupData(u"group.dat", kGroup);
        for (std::uint32_t id = 0; id < kNpcs; ++id) byId[id] = manager.CreateObject(kGroup, id);
    }
    ~NpcWorld() {
        manager.ClearAll();
        *QN::g_pGlobal = saved_;
    }

    QnMemoryFileSystem files_;
    CQnFile file_{files_};
    tagQN_GLOBAL saved_;
    BackNpcManager manager;
    std::unordered_map<std::uint32_t, BackNpcObjectBase*> byId;
};

NpcWorld& World() {
    static NpcWorld world;
    return world;
}

void BM_FindObject2000(benchmark::State& state) {
    BackNpcManager& manager = World().manager;
    for (auto _ : state) {
        for (std::uint32_t id = 0; id < kNpcs; ++id) benchmark::DoNotOptimize(manager.FindObject(id));
    }
    state.SetItemsProcessed(state.iterations() * kNpcs);
}

void BM_UnorderedMapFind2000(benchmark::State& state) {
    const auto& byId = World().byId;
    for (auto _ : state) {
        for (std::uint32_t id = 0; id < kNpcs; ++id) benchmark::DoNotOptimize(byId.find(id)->second);
    }
    state.SetItemsProcessed(state.iterations() * kNpcs);
}

void BM_UpdateObjects2000(benchmark::State& state) {
    BackNpcManager& manager = World().manager;
    for (auto _ : state) {
        manager.UpdateObjects(kStep, kHour);
        manager.ClearDrawList();
    }
    state.SetItemsProcessed(state.iterations() * kNpcs);
}

void BM_UnorderedMapUpdateLoop2000(benchmark::State& state) {
    auto& byId = World().byId;
    std::vector<BackNpcObjectBase*> drawList;
    for (auto _ : state) {
        for (auto& [id, object] : byId) {
            object->Update(kStep, kHour);
            if (object->IsVisible()) drawList.push_back(object);
        }
        drawList.clear();
    }
    state.SetItemsProcessed(state.iterations() * kNpcs);
}

}  // namespace

BENCHMARK(BM_FindObject2000);
BENCHMARK(BM_UnorderedMapFind2000);
BENCHMARK(BM_UpdateObjects2000);
BENCHMARK(BM_UnorderedMapUpdateLoop2000);

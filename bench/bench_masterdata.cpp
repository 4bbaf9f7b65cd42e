// Loading a full generated set of master-data tables (70 files, tens of thousands
// of rows) into the template registry, against the archive's raw read of the same
// fields (every row read by its record's reader into one reused record, nothing kept).
// The heap is glibc's with its default thresholds, as the client has it. Every measure is timed by the wall
// clock: the registry's rows are backed by the system on a thread beside the reading, whose time the
// reading thread's processor time would leave out.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "client/masterdata/RowArena.h"
#include "client/masterdata/TemplateFileReader.h"
#include "client/masterdata/TemplateReadTask.h"
#include "client/masterdata/TemplateRegistry.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnDiskFileSystem.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/task/QnTask.h"
#include "serial/PoolArena.h"
#include "tests/support/SampleTableFiles.h"

// Heap bytes in use and their peak, counted by this program's own operator new and delete while a memory
// measure runs; the timed measures run without the counting, which is no part of a load's cost. The pools'
// runs of the PoolArena are counted beside them.
namespace {
std::atomic<bool> counting{false};
std::atomic<std::int64_t> heapInUse{0};
std::atomic<std::int64_t> heapPeak{0};

void* CountedAllocation(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (!memory) throw std::bad_alloc();
    if (!counting.load(std::memory_order_relaxed)) return memory;
    const auto now = heapInUse += static_cast<std::int64_t>(malloc_usable_size(memory));
    for (auto peak = heapPeak.load(); now > peak && !heapPeak.compare_exchange_weak(peak, now);) {
    }
    return memory;
}

void CountedRelease(void* memory) {
    if (!memory) return;
    if (counting.load(std::memory_order_relaxed))
        heapInUse -= static_cast<std::int64_t>(malloc_usable_size(memory));
    std::free(memory);
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void operator delete(void* memory) noexcept { CountedRelease(memory); }
void operator delete[](void* memory) noexcept { CountedRelease(memory); }
void operator delete(void* memory, std::size_t) noexcept { CountedRelease(memory); }
void operator delete[](void* memory, std::size_t) noexcept { CountedRelease(memory); }

namespace {

// 70 tables of the same number of rows each; the argument of a measure is the rows in all.
using TableFiles = std::vector<std::pair<std::string, serialbuffer>>;
constexpr std::int64_t kDefaultRows = 42000;

const TableFiles& Files(std::int64_t rows = kDefaultRows) {
    static std::map<std::int64_t, TableFiles> made;
    auto found = made.find(rows);
    if (found == made.end()) {
        const auto tables = static_cast<std::int64_t>(SampleTableFiles(1).size());
        found = made.emplace(rows, SampleTableFiles(static_cast<std::uint32_t>(rows / tables))).first;
    }
    return found->second;
}

std::int64_t TotalBytes(const TableFiles& files) {
    std::int64_t total = 0;
    for (const auto& file : files) total += static_cast<std::int64_t>(file.second.Size());
    return total;
}

void Report(benchmark::State& state, std::int64_t rows = kDefaultRows) {
    state.SetBytesProcessed(state.iterations() * TotalBytes(Files(rows)));
    state.counters["rows"] = static_cast<double>(rows);
}

// A file's rows read field by field into one record, their texts and lists placed in a pool as the
// registry's are: the archive's work and nothing else.
template <class R>
bool RawRead(serialbuffer& buffer, FieldPool& pool) {
    serializer in;
    std::uint32_t header = 0, count = 0;
    if (!in.BeginRead(buffer) || !in.ReadUInt32(header) || !in.ReadCount(count)) return false;
    record::Reader reader(in, &pool);
    R row{};
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!reader(row)) return false;
        benchmark::DoNotOptimize(&row);
    }
    return true;
}

// The record class of every file, in the loading task's order.
using RawReader = bool (*)(serialbuffer&, FieldPool&);
constexpr RawReader kRawReaders[] = {
#define KQ_ITEM_KIND_RAW(kind, name, classType, listCode) RawRead<name##Template>,
#define KQ_MACHINE_KIND_RAW(kind, name, classType, listCode) RawRead<VehicleTemplate>,
    KQ_ITEM_TEMPLATE_KINDS(KQ_ITEM_KIND_RAW) KQ_MACHINE_TEMPLATE_KINDS(KQ_MACHINE_KIND_RAW)
#undef KQ_ITEM_KIND_RAW
#undef KQ_MACHINE_KIND_RAW
        RawRead<VehicleEquipmentTemplate>,
    RawRead<SpecialAttackTemplate>,
    RawRead<ImprovedVehicleInfoTemplate>,
    RawRead<MiningAbilityTemplate>,
    RawRead<AppendItemInfoPackTemplate>,
    RawRead<ItemDescriptionInfo>,
    RawRead<ClothesLooksInfoTemplate>,
    RawRead<TemplateColorInfo>,
    RawRead<std::uint8_t>,
    RawRead<std::uint8_t>,
    RawRead<VehicleProductionTemplate>,
    RawRead<RawMaterialProductionTemplate>,
    RawRead<WeaponProductionTemplate>,
    RawRead<ClothesProductionTemplate>,
    RawRead<VehicleImprovementTemplate>,
    RawRead<VehicleImprovementLevelInfo>,
    RawRead<MiningTemplate>,
    RawRead<TownInfoTemplate>,
    RawRead<MineInfoTemplate>,
    RawRead<ShopObjectTemplate>,
    RawRead<FacilitySubCategoryInfo>,
    RawRead<TownFacilityInfoTemplate>,
    RawRead<ShopInfoTemplate>,
    RawRead<ShopGoodsEntry>,
    RawRead<FactoryInfoTemplate>,
    RawRead<FactoryProductEntry>,
    RawRead<MineBlockTemplate>,
    RawRead<FacilityBasicInfoTemplate>,
    RawRead<RankNameInfo>,
    RawRead<SkillNameInfo>,
    RawRead<AccountAttribute>,
    RawRead<std::uint32_t>,
    RawRead<std::uint32_t>,
    RawRead<StringTableRecord>,
    RawRead<ErrorMessageEntry>,
};

void BM_RawReadOfTheSameFields(benchmark::State& state) {
    if (std::size(kRawReaders) != TemplateReadSteps().size()) state.SkipWithError("steps changed");
    std::vector<serialbuffer> buffers;
    for (const auto& file : Files(state.range(0)))
        buffers.emplace_back(file.second.Data(), file.second.Size());
    for (auto _ : state) {
        FieldPool pool;
        for (std::size_t i = 0; i < buffers.size(); ++i) {
            buffers[i].RestoreReadPosition(0);
            if (!kRawReaders[i](buffers[i], pool)) state.SkipWithError("damaged file");
        }
    }
    Report(state, state.range(0));
}
BENCHMARK(BM_RawReadOfTheSameFields)
    ->Arg(kDefaultRows)
    ->Arg(70000)
    ->Arg(280000)
    ->Arg(1120000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Each file's bytes, read where they lie, as the loading task reads the bytes of the file it opened, with
// the row arena backed as the task backs it.
std::unique_ptr<TemplateRegistry> LoadAll(std::vector<serialbuffer>& files) {
    const auto steps = TemplateReadSteps();
    const RowArena::Backing backing;
    auto registry = std::make_unique<TemplateRegistry>();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        files[i].RestoreReadPosition(0);
        steps[i].read(*registry, files[i]);
    }
    return registry;
}

// Every step's reader on its file, into a fresh registry. Also reported, from one more load with the heap
// counted: the heap's peak during the load over the files' bytes, and what the registry keeps over them,
// both with the blocks of the row arena and the pool's runs of the pool arena, and the runs alone. The runs
// only grow during a load, so their peak is the runs at the end; the peaks of the heap and of the row
// arena are added: the figure may exceed the peak of the three together, never fall below it.
void BM_LoadAllTables(benchmark::State& state) {
    std::vector<serialbuffer> files;
    for (const auto& file : Files(state.range(0))) files.emplace_back(file.second.Data(), file.second.Size());
    for (auto _ : state) {
        auto registry = LoadAll(files);
        benchmark::DoNotOptimize(registry->GetErrorMessage(0));
        // The registry lives as long as the program: its end is not part of the load.
        state.PauseTiming();
        registry.reset();
        state.ResumeTiming();
    }
    heapInUse = heapPeak = 0;
    const std::size_t runsBefore = PoolArena::BytesTaken();
    counting = true;
    auto registry = LoadAll(files);
    counting = false;
    const auto runs = static_cast<std::int64_t>(PoolArena::BytesTaken() - runsBefore);
    const auto rows = static_cast<std::int64_t>(RowArena::BytesTaken());
    const auto rowsPeak = static_cast<std::int64_t>(RowArena::MostBytesTaken());
    const std::int64_t kept = heapInUse.load() + rows + runs, peak = heapPeak.load() + rowsPeak + runs;
    registry.reset();
    const auto fileBytes = static_cast<double>(TotalBytes(Files(state.range(0))));
    state.counters["peak/files"] = static_cast<double>(peak) / fileBytes;
    state.counters["kept/files"] = static_cast<double>(kept) / fileBytes;
    state.counters["pool/files"] = static_cast<double>(runs) / fileBytes;
    Report(state, state.range(0));
}
BENCHMARK(BM_LoadAllTables)
    ->Arg(kDefaultRows)
    ->Arg(70000)
    ->Arg(280000)
    ->Arg(1120000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

class NoCursor final : public BusyCursor {
  public:
    void SetBusyCursor(bool) override {}
};

// The whole road: the "TemplateRead" TCB's 71 frames over the engine's files.
void RunTemplateReadTcb(benchmark::State& state, QnFileSystem& fs) {
    CQnFile files(fs);
    CQnFile* saved = QN::g_pGlobal->pFile;
    QN::g_pGlobal->pFile = &files;
    NoCursor cursor;
    for (auto _ : state) {
        CQnTask tasks;
        tagQN_TASK* main = tasks.CreateTask(u"Main", 0, 0, 0, 0, nullptr, nullptr);
        auto registry = std::make_unique<TemplateRegistry>();
        CreateTemplateReadTcb(main, *registry, cursor);
        for (int frame = 0; frame < 71; ++frame) tasks.ExecuteAllTask();
        benchmark::DoNotOptimize(registry->GetErrorMessage(0));
        // The registry lives as long as the program: its end is not part of the load.
        state.PauseTiming();
        registry.reset();
        state.ResumeTiming();
    }
    QN::g_pGlobal->pFile = saved;
    Report(state);
}

void BM_TemplateReadTcb(benchmark::State& state) {
    QnMemoryFileSystem fs;
    for (const auto& file : Files()) fs.AddFile("resource/DATA/dat_0008/" + file.first, file.second.Bytes());
    RunTemplateReadTcb(state, fs);
}
BENCHMARK(BM_TemplateReadTcb)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same from files on disk (the page cache warm after the first round).
void BM_TemplateReadTcbFromDisk(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "bench_masterdata_files";
    const std::filesystem::path folder = root / "resource" / "DATA" / "dat_0008";
    std::filesystem::create_directories(folder);
    for (const auto& file : Files()) {
        std::ofstream(folder / file.first, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.second.Data()),
                   static_cast<std::streamsize>(file.second.Size()));
    }
    QnDiskFileSystem fs(root);
    RunTemplateReadTcb(state, fs);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_TemplateReadTcbFromDisk)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

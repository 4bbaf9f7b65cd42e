// Loading a full generated set of master-data tables (70 files, tens of thousands
// of rows) into the template registry, against the archive's raw read of the same
// fields (every row read by its record's reader into one reused record, nothing kept)
// and against copying the files' bytes alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "client/masterdata/TemplateFileReader.h"
#include "client/masterdata/TemplateReadTask.h"
#include "client/masterdata/TemplateRegistry.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnDiskFileSystem.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/task/QnTask.h"
#include "tests/support/SampleTableFiles.h"

namespace {

constexpr std::uint32_t kRowsPerTable = 600;  // 70 tables: 42,000 rows

const std::vector<std::pair<std::string, serialbuffer>>& Files() {
    static const auto files = SampleTableFiles(kRowsPerTable);
    return files;
}

std::int64_t TotalBytes() {
    std::int64_t total = 0;
    for (const auto& file : Files()) total += static_cast<std::int64_t>(file.second.Size());
    return total;
}

void Report(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * TotalBytes());
    state.counters["rows"] = static_cast<double>(kRowsPerTable * Files().size());
}

// Baseline: each file's bytes copied into a fresh loading buffer, as the task does before reading.
void BM_CopyFileBytes(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& file : Files()) {
            serialbuffer buffer;
            buffer.Write(file.second.Data(), file.second.Size());
            benchmark::DoNotOptimize(buffer.Data());
        }
    }
    Report(state);
}
BENCHMARK(BM_CopyFileBytes)->Unit(benchmark::kMillisecond);

// A file's rows read field by field into one record: the archive's work and nothing else.
template <class R>
bool RawRead(serialbuffer& buffer) {
    serializer in;
    std::uint32_t header = 0, count = 0;
    if (!in.BeginRead(buffer) || !in.ReadUInt32(header) || !in.ReadCount(count)) return false;
    record::Reader reader(in);
    R row{};
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!reader(row)) return false;
        benchmark::DoNotOptimize(&row);
    }
    return true;
}

// The record class of every file, in the loading task's order.
using RawReader = bool (*)(serialbuffer&);
constexpr RawReader kRawReaders[] = {
#define KQ_ITEM_KIND_RAW(kind, name, classType, listCode) RawRead<name##Template>,
#define KQ_MACHINE_KIND_RAW(kind, name, classType, listCode) RawRead<VehicleTemplate>,
    KQ_ITEM_TEMPLATE_KINDS(KQ_ITEM_KIND_RAW) KQ_MACHINE_TEMPLATE_KINDS(KQ_MACHINE_KIND_RAW)
#undef KQ_ITEM_KIND_RAW
#undef KQ_MACHINE_KIND_RAW
        RawRead<VehicleEquipmentTemplate>,
    RawRead<SpecialAttackTemplate>, RawRead<ImprovedVehicleInfoTemplate>, RawRead<MiningAbilityTemplate>,
    RawRead<AppendItemInfoPackTemplate>, RawRead<ItemDescriptionInfo>, RawRead<ClothesLooksInfoTemplate>,
    RawRead<TemplateColorInfo>, RawRead<std::uint8_t>, RawRead<std::uint8_t>, RawRead<VehicleProductionTemplate>,
    RawRead<RawMaterialProductionTemplate>, RawRead<WeaponProductionTemplate>, RawRead<ClothesProductionTemplate>,
    RawRead<VehicleImprovementTemplate>, RawRead<VehicleImprovementLevelInfo>, RawRead<MiningTemplate>,
    RawRead<TownInfoTemplate>, RawRead<MineInfoTemplate>, RawRead<ShopObjectTemplate>,
    RawRead<FacilitySubCategoryInfo>, RawRead<TownFacilityInfoTemplate>, RawRead<ShopInfoTemplate>,
    RawRead<ShopGoodsEntry>, RawRead<FactoryInfoTemplate>, RawRead<FactoryProductEntry>,
    RawRead<MineBlockTemplate>, RawRead<FacilityBasicInfoTemplate>, RawRead<RankNameInfo>,
    RawRead<SkillNameInfo>, RawRead<AccountAttribute>, RawRead<std::uint32_t>, RawRead<std::uint32_t>,
    RawRead<StringTableRecord>, RawRead<ErrorMessageEntry>,
};

void BM_RawReadOfTheSameFields(benchmark::State& state) {
    if (std::size(kRawReaders) != TemplateReadSteps().size()) state.SkipWithError("steps changed");
    std::vector<serialbuffer> buffers;
    for (const auto& file : Files()) buffers.emplace_back(file.second.Data(), file.second.Size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < buffers.size(); ++i) {
            buffers[i].RestoreReadPosition(0);
            if (!kRawReaders[i](buffers[i])) state.SkipWithError("damaged file");
        }
    }
    Report(state);
}
BENCHMARK(BM_RawReadOfTheSameFields)->Unit(benchmark::kMillisecond);

// Every step's reader on a copy of its file, into a fresh registry.
void BM_LoadAllTables(benchmark::State& state) {
    const auto steps = TemplateReadSteps();
    for (auto _ : state) {
        auto registry = std::make_unique<TemplateRegistry>();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            serialbuffer buffer;
            buffer.Write(Files()[i].second.Data(), Files()[i].second.Size());
            steps[i].read(*registry, buffer);
        }
        benchmark::DoNotOptimize(registry->GetErrorMessage(0));
        // The registry lives as long as the program: its end is not part of the load.
        state.PauseTiming();
        registry.reset();
        state.ResumeTiming();
    }
    Report(state);
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_TemplateReadTcb)->Unit(benchmark::kMillisecond);

// The same from files on disk (the page cache warm after the first round).
void BM_TemplateReadTcbFromDisk(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "bench_masterdata_files";
    const std::filesystem::path folder = root / "resource" / "DATA" / "dat_0008";
    std::filesystem::create_directories(folder);
    for (const auto& file : Files()) {
        std::ofstream(folder / file.first, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.second.Data()), static_cast<std::streamsize>(file.second.Size()));
    }
    QnDiskFileSystem fs(root);
    RunTemplateReadTcb(state, fs);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_TemplateReadTcbFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace

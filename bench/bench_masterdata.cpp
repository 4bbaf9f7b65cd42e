// Loading a full generated set of master-data tables (70 files, tens of thousands
// of rows) into the template registry, against copying the same files' bytes into
// the loading buffers alone as the baseline.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "client/masterdata/TemplateReadTask.h"
#include "client/masterdata/TemplateRegistry.h"
#include "qn/QnGlobal.h"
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

// Every step's reader on a copy of its file, into a fresh registry.
void BM_LoadAllTables(benchmark::State& state) {
    const auto steps = TemplateReadSteps();
    for (auto _ : state) {
        TemplateRegistry registry;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            serialbuffer buffer;
            buffer.Write(Files()[i].second.Data(), Files()[i].second.Size());
            steps[i].read(registry, buffer);
        }
        benchmark::DoNotOptimize(registry.GetErrorMessage(0));
    }
    Report(state);
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

class NoCursor final : public BusyCursor {
  public:
    void SetBusyCursor(bool) override {}
};

// The whole road: the "TemplateRead" TCB's 71 frames over the engine's in-memory files.
void BM_TemplateReadTcb(benchmark::State& state) {
    QnMemoryFileSystem fs;
    for (const auto& file : Files()) fs.AddFile("resource/DATA/dat_0008/" + file.first, file.second.Bytes());
    CQnFile files(fs);
    CQnFile* saved = QN::g_pGlobal->pFile;
    QN::g_pGlobal->pFile = &files;
    NoCursor cursor;
    for (auto _ : state) {
        CQnTask tasks;
        tagQN_TASK* main = tasks.CreateTask(u"Main", 0, 0, 0, 0, nullptr, nullptr);
        TemplateRegistry registry;
        CreateTemplateReadTcb(main, registry, cursor);
        for (int frame = 0; frame < 71; ++frame) tasks.ExecuteAllTask();
        benchmark::DoNotOptimize(registry.GetErrorMessage(0));
    }
    QN::g_pGlobal->pFile = saved;
    Report(state);
}
BENCHMARK(BM_TemplateReadTcb)->Unit(benchmark::kMillisecond);

}  // namespace

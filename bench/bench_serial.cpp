// Archive write and read of a large stream of mixed fields, in bytes per second,
// against a plain memcpy of the same bytes as the baseline.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "serial/serializer.h"

namespace {

constexpr int kRecords = 10000;

// One "record": the field mix of a typical protocol row.
bool WriteRecord(serializer& out, int i) {
    return out.WriteUInt32(static_cast<std::uint32_t>(i)) && out.WriteUInt64(0x0123456789ABCDEFull + i) &&
           out.WriteInt16(static_cast<std::int16_t>(i)) && out.WriteFloat(i * 0.5f) && out.WriteBool(i & 1) &&
           out.WriteCount(static_cast<std::uint32_t>(i)) && out.WriteString("item-name") &&
           out.WriteWString(u"アイテム");
}

bool ReadRecord(serializer& in, std::string& narrow, std::u16string& wide) {
    std::uint32_t u32, count;
    std::uint64_t u64;
    std::int16_t i16;
    float f;
    bool b;
    const bool ok = in.ReadUInt32(u32) && in.ReadUInt64(u64) && in.ReadInt16(i16) && in.ReadFloat(f) &&
                    in.ReadBool(b) && in.ReadCount(count) && in.ReadString(narrow) && in.ReadWString(wide);
    benchmark::DoNotOptimize(u32 + u64 + i16 + f + b + count);
    return ok;
}

serialbuffer MakeStream() {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    for (int i = 0; i < kRecords; ++i) WriteRecord(out, i);
    return buffer;
}

void BM_ArchiveWrite(benchmark::State& state) {
    std::size_t bytes = 0;
    serialbuffer buffer;  // reused, as a connection reuses its buffers: encoding, not page faults
    for (auto _ : state) {
        buffer.Clear();
        serializer out;
        out.BeginWrite(buffer);
        for (int i = 0; i < kRecords; ++i) WriteRecord(out, i);
        bytes = buffer.Size();
        benchmark::DoNotOptimize(buffer.Data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ArchiveRead(benchmark::State& state) {
    serialbuffer stream = MakeStream();
    std::string narrow;
    std::u16string wide;
    for (auto _ : state) {
        stream.RestoreReadPosition(0);
        serialbuffer& buffer = stream;
        serializer in;
        in.BeginRead(buffer);
        for (int i = 0; i < kRecords; ++i) ReadRecord(in, narrow, wide);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.Size()));
}

void BM_MemcpyBaseline(benchmark::State& state) {
    const serialbuffer stream = MakeStream();
    std::vector<std::uint8_t> target(stream.Size());
    for (auto _ : state) {
        std::memcpy(target.data(), stream.Data(), stream.Size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.Size()));
}

}  // namespace

BENCHMARK(BM_ArchiveWrite);
BENCHMARK(BM_ArchiveRead);
BENCHMARK(BM_MemcpyBaseline);

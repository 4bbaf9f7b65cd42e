// Archive write and read of a large stream of mixed fields, in bytes per second, against a
// hand-written pointer codec of the same fields and bytes (the limit for one field at a time;
// its reader checks bounds as any reader of outside bytes must) and a memcpy of the stream. The archive
// writes each record through its field walk, as every record is written.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/PointerCodec.h"
#include "serial/RecordFields.h"
#include "serial/serializer.h"

namespace {

// Four benchmarks put the same 10,000 records through the archive or the pointer codec, and a
// fifth copies the finished stream, so all five rates are over the same bytes. Records() holds the
// source rows, and MakeStream() encodes them once through the archive. That stream feeds both
// readers, sizes the pointer writer's buffer and the copy's target, and is what the pointer
// writer's output is compared with. The order and widths of the fields are therefore one contract,
// kept by the field walk, ReadRecord, PointerWriteRecord and PointerReadRecord, which must change
// together.
constexpr int kRecords = 10000;
// The texts of every record, the same for both codecs.
constexpr std::string_view kNarrowName = "item-name";
constexpr std::u16string_view kWideName = u"アイテム";

// One record: the field mix of a typical protocol row, written through its field walk as every record is.
struct BenchRecord {
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    std::int16_t i16 = 0;
    float f = 0;
    bool b = false;
    std::vector<std::uint8_t> tags;
    // Both texts come from these initialisers, so Records() fills in only the fields above them.
    std::string narrow{kNarrowName};
    std::u16string wide{kWideName};
    template <class Walk>
    bool Fields(Walk& w) {
        // The order of the calls is the order in the stream, and && ends the walk at the first
        // field that returns false.
        return w(u32) && w(u64) && w(i16) && w(f) && w(b) && w(tags) && w(narrow) && w(wide);
    }
};

const std::vector<BenchRecord>& Records() {
    // Built on the first call; later calls return the same rows, so both writers encode identical
    // values.
    static const std::vector<BenchRecord> records = [] {
        std::vector<BenchRecord> made(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            BenchRecord& r = made[static_cast<std::size_t>(i)];
            r.u32 = static_cast<std::uint32_t>(i);
            r.u64 = 0x0123456789ABCDEFull + static_cast<std::uint64_t>(i);
            r.i16 = static_cast<std::int16_t>(i);
            r.f = static_cast<float>(i) * 0.5f;
            r.b = (i & 1) != 0;
            // Zero to three tags, each the low byte of the index: record 7 gets three 7s, record 8
            // none, and record 301 one tag of 45 (301 - 256).
            r.tags.assign(static_cast<std::size_t>(i % 4), static_cast<std::uint8_t>(i));
        }
        return made;
    }();
    return records;
}

// The largest value of i % 4 in Records(). Giving a record more tags there without raising this
// makes both readers reject it.
constexpr std::size_t kMostTags = 3;

bool ReadRecord(serializer& in, std::string& narrow, std::u16string& wide) {
    std::uint32_t u32, count;
    std::uint64_t u64;
    std::int16_t i16;
    float f;
    bool b;
    std::uint8_t tags[kMostTags];
    // The count is tested before ReadBytes because tags has room for kMostTags bytes only; &&
    // keeps that order and stops at the first failed read.
    const bool ok = in.ReadUInt32(u32) && in.ReadUInt64(u64) && in.ReadInt16(i16) && in.ReadFloat(f) &&
                    in.ReadBool(b) && in.ReadCount(count) && count <= kMostTags &&
                    in.ReadBytes(tags, count) && in.ReadString(narrow) && in.ReadWString(wide);
    benchmark::DoNotOptimize(u32 + u64 + i16 + f + b + count + tags[0]);
    return ok;
}

serialbuffer MakeStream() {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    for (const BenchRecord& record : Records()) record::WriteFields(out, record);
    return buffer;
}

void BM_ArchiveWrite(benchmark::State& state) {
    std::size_t bytes = 0;
    serialbuffer buffer;  // reused, as a connection reuses its buffers: encoding, not page faults
    for (auto _ : state) {
        // Each round starts from an empty buffer, so Size() below is the size of one round's
        // stream and not a running total.
        buffer.Clear();
        serializer out;
        out.BeginWrite(buffer);
        for (const BenchRecord& record : Records()) record::WriteFields(out, record);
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
        // The same stream is decoded every round, so its read position goes back to the start
        // before BeginRead.
        stream.RestoreReadPosition(0);
        serialbuffer& buffer = stream;
        serializer in;
        in.BeginRead(buffer);
        for (int i = 0; i < kRecords; ++i) ReadRecord(in, narrow, wide);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.Size()));
}

void PointerWriteRecord(PointerWriter& out, const BenchRecord& r) {
    out.Number(r.u32);
    out.Number(r.u64);
    out.Number(r.i16);
    // The float travels as its 32 bits, which PointerReadRecord turns back with the opposite
    // bit_cast.
    out.Number(std::bit_cast<std::uint32_t>(r.f));
    out.Number(static_cast<std::uint8_t>(r.b ? 1 : 0));
    out.Count(static_cast<std::uint32_t>(r.tags.size()));
    out.Bytes(r.tags.data(), r.tags.size());
    out.Count(static_cast<std::uint32_t>(r.narrow.size()));
    out.Bytes(r.narrow.data(), r.narrow.size());
    out.Count(static_cast<std::uint32_t>(r.wide.size()));
    // The count before this is in UTF-16 units and this length in bytes: the four units of
    // kWideName take eight bytes.
    out.Bytes(r.wide.data(), r.wide.size() * 2);
}

bool PointerReadRecord(PointerReader& in, std::string& narrow, std::u16string& wide) {
    std::uint32_t u32, bits, count;
    std::uint64_t u64;
    std::int16_t i16;
    std::uint8_t b;
    std::uint8_t tags[kMostTags];
    // As in ReadRecord, the count must pass its limit before Bytes copies into the fixed array.
    // The float arrives as raw bits and the bool as a byte.
    const bool ok = in.Number(u32) && in.Number(u64) && in.Number(i16) && in.Number(bits) && in.Number(b) &&
                    in.Count(count) && count <= kMostTags && in.Bytes(tags, count) && in.Text(narrow) &&
                    in.WideText(wide);
    benchmark::DoNotOptimize(u32 + u64 + i16 + std::bit_cast<float>(bits) + (b == 1) + count + tags[0]);
    return ok;
}

void BM_PointerCodecWrite(benchmark::State& state) {
    const serialbuffer reference = MakeStream();
    // Exactly the archive's size. PointerWriter is given a start but no end, so PointerWriteRecord
    // must not produce more bytes than the archive does.
    std::vector<std::uint8_t> buffer(reference.Size());
    for (auto _ : state) {
        PointerWriter out(buffer.data());
        for (const BenchRecord& record : Records()) PointerWriteRecord(out, record);
        benchmark::DoNotOptimize(buffer.data());
        // Makes the compiler treat the buffer as read by someone else, so it can't drop the stores
        // of a round that the next one overwrites.
        benchmark::ClobberMemory();
    }
    // Compared once, after the timed loop, so the check costs the measure nothing; a mismatch
    // turns the result into an error.
    if (std::memcmp(buffer.data(), reference.Data(), buffer.size()) != 0) state.SkipWithError("bytes differ");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

void BM_PointerCodecRead(benchmark::State& state) {
    const serialbuffer stream = MakeStream();
    std::string narrow;
    std::u16string wide;
    for (auto _ : state) {
        PointerReader in(stream.Data(), stream.Data() + stream.Size());
        for (int i = 0; i < kRecords; ++i) PointerReadRecord(in, narrow, wide);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.Size()));
}

void BM_MemcpyBaseline(benchmark::State& state) {
    const serialbuffer stream = MakeStream();
    // The vector zeroes its bytes here, so the target's memory has been touched before timing
    // starts.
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
BENCHMARK(BM_PointerCodecWrite);
BENCHMARK(BM_ArchiveRead);
BENCHMARK(BM_PointerCodecRead);
BENCHMARK(BM_MemcpyBaseline);

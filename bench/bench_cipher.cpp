// Blowfish and the packet scramble in bytes per second, against a memcpy of the same bytes.
// Blowfish is measured both ways: deriving the key schedule for every call, and keeping the
// schedule derived once per key (what chrBlowfish does).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "chrMisc/chrBlowfish.h"
#include "chrMisc/chrScrambleTable.h"
#include "chrMisc/chrXorCrypt.h"

namespace {

constexpr const char* kKey = "0123456789abcd";

std::vector<std::uint8_t> Buffer(std::int64_t n) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(n), 0x5A);
}

void BM_Memcpy(benchmark::State& state) {
    auto source = Buffer(state.range(0)), target = Buffer(state.range(0));
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_BlowfishScheduleEveryCall(benchmark::State& state) {
    auto buffer = Buffer(state.range(0));
    for (auto _ : state) {
        devUZI::BlowfishCipher cipher;
        cipher.SetKey(reinterpret_cast<const std::uint8_t*>(kKey), std::strlen(kKey));
        cipher.Encrypt(buffer.data(), buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_BlowfishKeptSchedule(benchmark::State& state) {
    auto buffer = Buffer(state.range(0));
    devUZI::chrBlowfish cipher;
    cipher.SetKey(kKey);
    for (auto _ : state) {
        cipher.Encrypt(buffer.data(), buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The table's contents do not change the speed; any table of the right size will do.
std::shared_ptr<const devUZI::chrScrambleTable> BenchTable() {
    const std::string path = "/tmp/bench_cipher_scramble.tbl";
    std::ofstream(path, std::ios::binary) << std::string(devUZI::chrScrambleTable::kFileBytes, '\x3C');
    auto table = devUZI::chrScrambleTable::Load(path);
    std::remove(path.c_str());
    return table;
}

void BM_Scramble(benchmark::State& state) {
    auto buffer = Buffer(state.range(0));
    const devUZI::chrXorCrypt crypt(BenchTable());
    for (auto _ : state) {
        benchmark::DoNotOptimize(crypt.Scramble(buffer.data(), buffer.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// 80 bytes: a header and a small body, the common message; 4096: a large one.
BENCHMARK(BM_Memcpy)->Arg(80)->Arg(4096);
BENCHMARK(BM_BlowfishScheduleEveryCall)->Arg(80)->Arg(4096);
BENCHMARK(BM_BlowfishKeptSchedule)->Arg(80)->Arg(4096);
BENCHMARK(BM_Scramble)->Arg(80)->Arg(4096);

}  // namespace

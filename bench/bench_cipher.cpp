// Blowfish and the packet scramble in bytes per second, against a memcpy of the same bytes.
// Blowfish is measured both ways: deriving the key schedule for every call, and keeping the
// schedule derived once per key (what chrBlowfish does); the kept schedule is set against
// OpenSSL's Blowfish on the same bytes, both its ECB call and a plain loop of its block function, and
// the kept schedule's deciphering against OpenSSL's ECB deciphering.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <openssl/blowfish.h>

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

void BM_BlowfishDecryptKeptSchedule(benchmark::State& state) {
    auto buffer = Buffer(state.range(0));
    devUZI::chrBlowfish cipher;
    cipher.SetKey(kKey);
    for (auto _ : state) {
        cipher.Decrypt(buffer.data(), buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// OpenSSL reads a block's halves big-endian, this cipher little-endian: its bytes match ours once
// every 32-bit word is reversed on the way in and out.
std::vector<std::uint8_t> ReverseWords(std::vector<std::uint8_t> bytes) {
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4)
        std::reverse(bytes.begin() + i, bytes.begin() + i + 4);
    return bytes;
}

BF_KEY OpenSslKey() {
    BF_KEY key;
    BF_set_key(&key, static_cast<int>(std::strlen(kKey)), reinterpret_cast<const unsigned char*>(kKey));
    return key;
}

std::uint32_t LoadLittle(const std::uint8_t* b) {
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

void StoreLittle(std::uint32_t v, std::uint8_t* b) {
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void OpenSslEcb(const BF_KEY& key, std::vector<std::uint8_t>& buffer, int direction) {
    for (std::size_t i = 0; i < buffer.size(); i += 8)
        BF_ecb_encrypt(&buffer[i], &buffer[i], &key, direction);
}

// Our byte layout through OpenSSL's block function.
void OpenSslBlockLoop(const BF_KEY& key, std::vector<std::uint8_t>& buffer) {
    for (std::size_t i = 0; i < buffer.size(); i += 8) {
        BF_LONG block[2] = {LoadLittle(&buffer[i]), LoadLittle(&buffer[i + 4])};
        BF_encrypt(block, &key);
        StoreLittle(block[0], &buffer[i]);
        StoreLittle(block[1], &buffer[i + 4]);
    }
}

// False when the two ciphers disagree on any byte of a patterned buffer enciphered or deciphered (in
// OpenSSL's ECB call, and enciphered through its block function as the block loop baseline runs it).
bool SameBytesAsOpenSsl(std::size_t size, int direction) {
    std::vector<std::uint8_t> input(size);
    for (std::size_t i = 0; i < size; ++i) input[i] = static_cast<std::uint8_t>(i * 31 + 7);
    devUZI::chrBlowfish cipher;
    cipher.SetKey(kKey);
    std::vector<std::uint8_t> ours = input;
    if (direction == BF_ENCRYPT)
        cipher.Encrypt(ours.data(), ours.data(), ours.size());
    else
        cipher.Decrypt(ours.data(), ours.data(), ours.size());
    const BF_KEY key = OpenSslKey();
    std::vector<std::uint8_t> ecb = ReverseWords(input);
    OpenSslEcb(key, ecb, direction);
    if (ReverseWords(ecb) != ours) return false;
    if (direction != BF_ENCRYPT) return true;
    std::vector<std::uint8_t> loop = input;
    OpenSslBlockLoop(key, loop);
    return loop == ours;
}

void MeasureOpenSslEcb(benchmark::State& state, int direction) {
    if (!SameBytesAsOpenSsl(static_cast<std::size_t>(state.range(0)), direction))
        state.SkipWithError("bytes differ");
    auto buffer = Buffer(state.range(0));
    const BF_KEY key = OpenSslKey();
    for (auto _ : state) {
        OpenSslEcb(key, buffer, direction);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_OpenSslEcbEncrypt(benchmark::State& state) { MeasureOpenSslEcb(state, BF_ENCRYPT); }
void BM_OpenSslEcbDecrypt(benchmark::State& state) { MeasureOpenSslEcb(state, BF_DECRYPT); }

void BM_OpenSslBlockLoopEncrypt(benchmark::State& state) {
    auto buffer = Buffer(state.range(0));
    const BF_KEY key = OpenSslKey();
    for (auto _ : state) {
        OpenSslBlockLoop(key, buffer);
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
BENCHMARK(BM_BlowfishKeptSchedule)->Arg(80)->Arg(1024)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_BlowfishDecryptKeptSchedule)->Arg(80)->Arg(1024)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_OpenSslEcbEncrypt)->Arg(80)->Arg(1024)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_OpenSslEcbDecrypt)->Arg(80)->Arg(1024)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_OpenSslBlockLoopEncrypt)->Arg(80)->Arg(1024)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_Scramble)->Arg(80)->Arg(4096);

}  // namespace

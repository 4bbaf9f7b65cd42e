// The patch library's two heavy steps: HashFileMd5 of a 64 MiB file, against OpenSSL's MD5 of the same
// file read in 64 KiB pieces (and, for reference, over the same bytes in memory), and Compare of two
// 100,000-record lists in one order, against a plain loop that pairs the records by index.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"
#include "patch_lib/patchMd5.h"
#include "platform/text/Utf8.h"

namespace {

constexpr std::size_t kFileBytes = 64u << 20;
constexpr std::size_t kRecords = 100000;

const std::vector<std::uint8_t>& FileBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> made(kFileBytes);
        std::uint32_t x = 12345;
        for (std::uint8_t& b : made) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
        return made;
    }();
    return bytes;
}

// The bytes as a file in a folder of the run's own, removed at exit.
class BenchFile {
  public:
    BenchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kq-bench-patch-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        std::ofstream(folder_ / "file.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(FileBytes().data()), long(FileBytes().size()));
        path_ = platform::Utf8ToUtf16((folder_ / "file.bin").string());
        for (char16_t& unit : path_) unit = unit == u'/' ? u'\\' : unit;
    }
    ~BenchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::u16string& Path() const { return path_; }
    std::string NativePath() const { return (folder_ / "file.bin").string(); }

  private:
    std::filesystem::path folder_;
    std::u16string path_;
};

const BenchFile& TheFile() {
    static const BenchFile file;
    return file;
}

void BM_HashFileMd5(benchmark::State& state) {
    const BenchFile& file = TheFile();
    std::vector<std::uint8_t> digest;
    for (auto _ : state) {
        if (!HashFileMd5(file.Path(), digest)) state.SkipWithError("the file did not open");
        benchmark::DoNotOptimize(digest.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kFileBytes));
}
BENCHMARK(BM_HashFileMd5)->Unit(benchmark::kMillisecond);

void BM_OpenSslMd5OfTheSameBytes(benchmark::State& state) {
    unsigned char digest[16];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(FileBytes().data(), FileBytes().size(), digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kFileBytes));
}
BENCHMARK(BM_OpenSslMd5OfTheSameBytes)->Unit(benchmark::kMillisecond);

// OpenSSL's MD5 of the same file, read from the page cache in 64 KiB pieces.
void BM_OpenSslMd5OfTheSameFileIn64KiBReads(benchmark::State& state) {
    const std::string path = TheFile().NativePath();
    std::vector<unsigned char> piece(64 * 1024);
    unsigned char digest[16];
    unsigned int length = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    for (auto _ : state) {
        std::FILE* stream = std::fopen(path.c_str(), "rb");
        if (!stream) {
            state.SkipWithError("the file did not open");
            break;
        }
        EVP_DigestInit_ex(context, EVP_md5(), nullptr);
        std::size_t got;
        while ((got = std::fread(piece.data(), 1, piece.size(), stream)) != 0)
            EVP_DigestUpdate(context, piece.data(), got);
        EVP_DigestFinal_ex(context, digest, &length);
        std::fclose(stream);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(context);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kFileBytes));
}
BENCHMARK(BM_OpenSslMd5OfTheSameFileIn64KiBReads)->Unit(benchmark::kMillisecond);

// An installed list and a newer one in the same order: every hundredth record changed, paths in other case.
struct ListPair {
    fileRecordList installed, newer;
};
const ListPair& Lists() {
    static const ListPair lists = [] {
        ListPair made;
        for (std::size_t i = 0; i < kRecords; ++i) {
            fileRecord record(u"resource\\DATA\\dat_" + platform::Utf8ToUtf16(std::to_string(i)) + u".bin");
            record.size = std::uint32_t(i);
            record.digest.assign(16, std::uint8_t(i));
            made.installed.push_back(record);
            for (char16_t& unit : record.path) unit = FoldPathUnit(unit);
            if (i % 100 == 0) record.digest[0] ^= 0xFF;
            made.newer.push_back(record);
        }
        return made;
    }();
    return lists;
}

void BM_Compare(benchmark::State& state) {
    const ListPair& lists = Lists();
    fileRecordList changed, added, removed;
    for (auto _ : state) {
        lists.installed.Compare(lists.newer, changed, added, removed);
        benchmark::DoNotOptimize(changed.size());
    }
    if (changed.size() != kRecords / 100 || !added.empty() || !removed.empty())
        state.SkipWithError("wrong result");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(kRecords));
}
BENCHMARK(BM_Compare)->Unit(benchmark::kMillisecond);

// The lower bound for lists known to be in one order: records paired by index, paths and digests
// compared once, the changed ones copied.
void BM_PlainLoopOverTheRecords(benchmark::State& state) {
    const ListPair& lists = Lists();
    fileRecordList changed;
    for (auto _ : state) {
        changed.Clear();
        for (std::size_t i = 0; i < kRecords; ++i) {
            const fileRecord& older = lists.installed[i];
            const fileRecord& newer = lists.newer[i];
            if (PathEqualsNoCase(older.path, newer.path) && older.digest != newer.digest)
                changed.push_back(newer);
        }
        benchmark::DoNotOptimize(changed.size());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(kRecords));
}
BENCHMARK(BM_PlainLoopOverTheRecords)->Unit(benchmark::kMillisecond);

}  // namespace

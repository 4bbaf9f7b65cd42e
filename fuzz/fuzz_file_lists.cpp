// The readers of list files, MD5 list files and their signatures, over a file holding the input's bytes
// after its first byte ('M': an MD5 list file, 'S': the signature beside a signed MD5 list, anything
// else: a file list). What reads writes back to exactly the bytes it consumed, the file reader agrees
// with the same bytes read from memory, a signature is accepted only when it is the list's own, and no
// allocation is larger than the input pays for.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "md5/MD5.h"
#include "patch_lib/ListFields.h"
#include "patch_lib/ListSignature.h"
#include "patch_lib/patchList.h"
#include "patch_lib/patchMd5.h"
#include "platform/text/Utf8.h"
#include "tests/support/ListSigningKey.h"

// The sanitizers' allocation hooks, where the build has them.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*))
    __attribute__((weak));

namespace {

// A record takes at least 8 bytes of a list and 72 of memory, a pattern 3 and 32, and a growing vector
// holds up to twice its elements; texts and bytes take no more memory than they take of the file.
constexpr std::size_t kMemoryPerInputByte = 24;
constexpr std::size_t kFixedAllocations = 4096;

bool tracking = false;
std::size_t largest = 0;

void OnAllocation(const volatile void*, std::size_t size) {
    if (tracking && size > largest) largest = size;
}
void OnFree(const volatile void*) {}

// The file the readers are given, in a folder of this process's own.
class InputFile {
  public:
    InputFile() {
        // A file system in memory where there is one: a disk's journal makes every rewrite of the file slow.
        std::error_code ignored;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kq-fuzz-lists-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        if (__sanitizer_install_malloc_and_free_hooks)
            __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnFree);
    }
    ~InputFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::u16string Write(const std::uint8_t* data, std::size_t size, const char* name = "input") const {
        std::ofstream(folder_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), long(size));
        std::u16string path = platform::Utf8ToUtf16((folder_ / name).string());
        for (char16_t& unit : path) unit = unit == u'/' ? u'\\' : unit;
        return path;
    }

  private:
    std::filesystem::path folder_;
};

bool SameBytes(const serialbuffer& written, const std::uint8_t* data, std::size_t consumed) {
    return written.Size() == consumed && std::equal(data, data + consumed, written.Data());
}

void CheckFileList(const std::u16string& path, const std::uint8_t* data, std::size_t size) {
    patchList fromFile, fromMemory;
    serialbuffer buffer(data, size);
    tracking = true;
    const bool fileRead = ReadFileList(fromFile, path);
    const bool memoryRead = fromMemory.DeserializeFromBuffer(buffer);
    tracking = false;
    if (fileRead !=
        (memoryRead && fromMemory.tag == patchList::kTag && fromMemory.version == patchList::kVersion)) {
        std::abort();
    }
    if (!memoryRead) return;
    serialbuffer written;
    if (!fromMemory.SerializeToBuffer(written) || !SameBytes(written, data, buffer.ReadPosition()))
        std::abort();
}

void CheckMd5List(const std::u16string& path, const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> fromFile, fromMemory;
    serialbuffer buffer(data, size);
    serializer in;
    in.BeginRead(buffer);
    tracking = true;
    const bool fileRead = ReadMd5ListFile(path, fromFile);
    const bool memoryRead = ReadByteSequence(in, fromMemory);
    tracking = false;
    in.End();
    if (fileRead != memoryRead || (fileRead && fromFile != fromMemory)) std::abort();
    if (!memoryRead) return;
    serialbuffer written;
    serializer out;
    out.BeginWrite(written);
    if (!WriteByteSequence(out, fromMemory) || !SameBytes(written, data, buffer.ReadPosition())) std::abort();
}

// The update server's key of this target: fixed, so the seeds' signature stays valid.
const testsupport::ListSigningKey& Signer() {
    static const testsupport::ListSigningKey signer(std::string(32, '\x5A'));
    return signer;
}

std::vector<std::uint8_t> SignedList() {
    serialbuffer list;
    serializer out;
    out.BeginWrite(list);
    WriteByteSequence(out, std::vector<std::uint8_t>(16, 0xA5));
    out.End();
    return list.Bytes();
}

// The signature file of the signed list: the patch set's stamp of serial 7 and its signature.
std::string SignatureFile() {
    const std::vector<std::uint8_t> list = SignedList();
    const std::vector<std::uint8_t> stamp = ReleaseStampBytes({ListSet::kPatch, 7});
    std::string covered(stamp.begin(), stamp.end());
    covered.append(list.begin(), list.end());
    return std::string(stamp.begin(), stamp.end()) + Signer().Sign(covered);
}

// Any signature file but our own fails to read; ours reads for its set and releases up to its own.
void CheckSignature(const InputFile& file, const std::uint8_t* data, std::size_t size) {
    static const auto key = ListSignatureKey::FromPem(Signer().PublicPem());
    static const std::vector<std::uint8_t> list = SignedList();
    static const std::string good = SignatureFile();
    if (!key || good.size() != kSignatureFileBytes) std::abort();
    const std::u16string path = file.Write(list.data(), list.size(), "signed.md5");
    const std::u16string signature = file.Write(data, size, "signed.md5.sig");
    const bool own = std::string_view(reinterpret_cast<const char*>(data), size) == good;
    for (const std::optional<std::uint32_t> installed :
         {std::optional<std::uint32_t>(), std::optional<std::uint32_t>(7)}) {
        std::vector<std::uint8_t> digest;
        tracking = true;
        const SignedListRead read = ReadSignedMd5ListFile(path, *key, ListSet::kPatch, installed, digest);
        tracking = false;
        if ((read == SignedListRead::kRead) != own || (own && digest != std::vector<std::uint8_t>(16, 0xA5)))
            std::abort();
    }
    tracking = true;
    const std::optional<ReleaseStamp> stamp = ReadReleaseStamp(signature);
    tracking = false;
    if (own && stamp != ReleaseStamp{ListSet::kPatch, 7}) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const InputFile file;
    largest = 0;
    if (data[0] == 'S') {
        CheckSignature(file, data + 1, size - 1);
    } else if (data[0] == 'M') {
        CheckMd5List(file.Write(data + 1, size - 1), data + 1, size - 1);
    } else {
        CheckFileList(file.Write(data + 1, size - 1), data + 1, size - 1);
    }
    if (largest > kMemoryPerInputByte * size + kFixedAllocations) std::abort();
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    std::vector<std::string> seeds;
    const auto seed = [&](char reader, const serialbuffer& buffer) {
        seeds.push_back(KqSeed(reader, buffer.Bytes()));
    };

    serialbuffer buffer;
    patchList list;
    list.SerializeToBuffer(buffer);
    seed('L', buffer);
    MD5 md5;
    md5.update(reinterpret_cast<const std::uint8_t*>("abc"), 3);
    md5.finalize();
    const auto digest = md5.raw_digest();
    fileRecord digested(u"Data\\\u8cc7\u6599.dat");
    digested.size = 3;
    digested.digest.assign(digest->begin(), digest->end());
    list.records.push_back(digested);
    list.records.push_back(fileRecord(u"a"));
    list.patterns.push_back(u"save\\*.sav");
    list.patterns.push_back(u"Option?.cfg");
    list.SerializeToBuffer(buffer);
    seed('L', buffer);

    for (const std::vector<std::uint8_t>& bytes : {digested.digest, std::vector<std::uint8_t>()}) {
        serialbuffer md5List;
        serializer out;
        out.BeginWrite(md5List);
        WriteByteSequence(out, bytes);
        out.End();
        seed('M', md5List);
    }
    const std::string signature = SignatureFile();
    seeds.push_back(KqSeed('S', signature));
    seeds.push_back(KqSeed('S', signature.substr(0, signature.size() - 1)));
    return seeds;
}

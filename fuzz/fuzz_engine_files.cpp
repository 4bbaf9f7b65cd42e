// The engine's file readers: bit sets, global materials, the uncompressor, and the line readers (fgets,
// fgetws, fscanf) over a file held in memory. The first byte picks the reader.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "qn/compress/QnCompress.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/BitSetFile.h"
#include "qn/formats/GlobalMaterialFile.h"

namespace {

// A bit set that reads must write the same file back; a failed read leaves the set as it was.
void FuzzBitSet(std::span<const std::uint8_t> file) {
    tagQN_BITSET set;
    set.Resize(9);
    set.Set(4, true);
    const std::vector<std::uint8_t> before = set.WriteFile();
    if (!set.ReadFile(file)) {
        if (set.WriteFile() != before) std::abort();
        return;
    }
    tagQN_BITSET again;
    if (!again.ReadFile(set.WriteFile()) || again.WriteFile() != set.WriteFile()) std::abort();
}

// A global material file that reads writes back byte for byte; a failed read leaves the entries as they were.
void FuzzGlobalMaterial(std::span<const std::uint8_t> file) {
    const std::vector<QnGlobalMaterialEntry> before = {{3, u"Kept", {}}};
    std::vector<QnGlobalMaterialEntry> entries = before;
    if (!ReadGlobalMaterialFile(file, entries)) {
        if (entries != before) std::abort();
        return;
    }
    if (WriteGlobalMaterialFile(entries) != std::vector<std::uint8_t>(file.begin(), file.end())) std::abort();
}

// The first four bytes claim the size; what inflates must deflate and inflate back to itself.
void FuzzUncompress(std::span<const std::uint8_t> input) {
    if (input.size() < 4) return;
    const std::uint32_t claimed =
        (input[0] | input[1] << 8 | input[2] << 16 | std::uint32_t(input[3]) << 24) % (1u << 20);
    tagQN_COMPRESS inflater;
    if (!inflater.Uncompress(input.data() + 4, static_cast<std::uint32_t>(input.size() - 4), claimed)) return;
    const std::vector<std::uint8_t> plain = inflater.TakeBuffer();
    tagQN_COMPRESS deflater;
    if (!deflater.Compress(plain.data(), static_cast<std::uint32_t>(plain.size()))) std::abort();
    const std::vector<std::uint8_t> packed = deflater.TakeBuffer();
    tagQN_COMPRESS again;
    if (!again.Uncompress(packed.data(), static_cast<std::uint32_t>(packed.size()),
                          static_cast<std::uint32_t>(plain.size())) ||
        again.TakeBuffer() != plain)
        std::abort();
}

void FuzzLineReaders(std::span<const std::uint8_t> bytes, std::uint8_t mode) {
    QnMemoryFileSystem files;
    files.AddFile("input.txt", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    CQnFile factory(files);
    tagQN_FILE* file = factory.CreateFileObject(u"input.txt", kQnGenericRead, kQnOpenExisting, 0, 1);
    if (!file) std::abort();
    switch (mode % 3) {
        case 0: {
            char line[256];
            while (file->fgets(line, sizeof line)) {
            }
            break;
        }
        case 1: {
            char16_t line[128];
            while (file->fgetws(line, 128)) {
            }
            break;
        }
        default: {
            char text[260];
            char set[260];
            int number = 0;
            long long wide = 0;
            float real = 0;
            while (file->fscanf("%d %I64d %f %s %[^,\n]%*c", &number, &wide, &real, text, set) > 0) {
            }
            break;
        }
    }
    factory.DeleteFileObject(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0:
            FuzzBitSet(rest);
            break;
        case 1:
            FuzzUncompress(rest);
            break;
        case 5:
            FuzzGlobalMaterial(rest);
            break;
        default:
            FuzzLineReaders(rest, data[0] / 6);
            break;
    }
    return 0;
}

// A written bit set, a written global material file, a deflated text, and lines of each kind of text the
// readers take.
std::vector<std::string> KqFuzzSeeds() {
    std::vector<std::string> seeds;
    tagQN_BITSET set;
    set.Resize(77);
    set.Set(3, true);
    set.Set(76, true);
    const std::vector<std::uint8_t> bits = set.WriteFile();
    seeds.push_back(std::string(1, char(0)) + std::string(bits.begin(), bits.end()));

    D3DMATERIAL9 red;
    red.Diffuse = {1.0f, 0.0f, 0.0f, 1.0f};
    red.Power = 8.0f;
    const std::vector<std::uint8_t> materials =
        WriteGlobalMaterialFile({{0, u"White", {}}, {0x1234, u"Red", red}});
    seeds.push_back(std::string(1, char(5)) + std::string(materials.begin(), materials.end()));

    const std::string text = "BGMVolume = 16\r\nEnableTrade = 1\r\n";
    tagQN_COMPRESS deflater;
    deflater.Compress(text.data(), static_cast<std::uint32_t>(text.size()));
    const std::vector<std::uint8_t> packed = deflater.TakeBuffer();
    std::string compressed(1, char(1));
    for (int shift = 0; shift < 32; shift += 8) compressed += char(text.size() >> shift);
    seeds.push_back(compressed + std::string(packed.begin(), packed.end()));

    const std::string lines = "12 -9000000000 2.5 word rest,of the line\n7 8 9.0 x y\r\n";
    for (char mode : {char(2), char(8), char(14)}) seeds.push_back(std::string(1, mode) + lines);
    seeds.push_back(std::string(1, char(8)) + "\xFF\xFE" + std::string("w\0i\0d\0e\0\n\0", 10));
    return seeds;
}

/*
 * Reads and writes the global material table. The reader fills a local vector and moves it into
 * out only after the last check, which is how a failed read leaves the caller's entries alone.
 * Both directions take the material's floats from Values, so their order is set in one place.
 */
#include "qn/formats/GlobalMaterialFile.h"

#include <array>
#include <bitset>
#include <memory>
#include <utility>

#include "qn/formats/ByteStream.h"

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'Q', 'N', 'G', 'M'};
constexpr std::uint16_t kVersion = 1;
// Index, name length, one name unit and the 17 values: the least an entry takes.
constexpr std::size_t kLeastEntryBytes = 2 + 2 + 2 + 17 * 4;

// The 17 values in file order, of a material read into or written from.
template <class Material>
auto Values(Material& m) {
    // The array holds pointers into m, so m must outlive it. A const material yields const float
    // pointers, which lets the writer share this list with the reader.
    return std::array{&m.Diffuse.r,  &m.Diffuse.g,  &m.Diffuse.b,  &m.Diffuse.a,  &m.Ambient.r,
                      &m.Ambient.g,  &m.Ambient.b,  &m.Ambient.a,  &m.Specular.r, &m.Specular.g,
                      &m.Specular.b, &m.Specular.a, &m.Emissive.r, &m.Emissive.g, &m.Emissive.b,
                      &m.Emissive.a, &m.Power};
}

}  // namespace

bool ReadGlobalMaterialFile(std::span<const std::uint8_t> file, std::vector<QnGlobalMaterialEntry>& out) {
    QnByteReader in(file);
    std::array<std::uint8_t, 4> magic{};
    for (std::uint8_t& byte : magic) byte = in.U8();
    if (magic != kMagic || in.U16() != kVersion) return false;
    const std::uint16_t count = in.U16();
    // An entry takes at least 6 + 68 = 74 bytes; the count is held against that before it sizes
    // the vector.
    if (!in.Fits(count, kLeastEntryBytes)) return false;
    std::vector<QnGlobalMaterialEntry> entries(count);
    // One bit for each possible 16-bit index, 8 KB in all, kept on the heap to spare the stack.
    const auto seen = std::make_unique<std::bitset<0x10000>>();
    for (QnGlobalMaterialEntry& entry : entries) {
        entry.index = in.U16();
        if (seen->test(entry.index)) return false;
        seen->set(entry.index);
        const std::uint16_t length = in.U16();
        if (length == 0 || length > QnGlobalMaterialEntry::kMaxName || !in.Fits(length, 2)) return false;
        entry.name.resize(length);
        for (char16_t& unit : entry.name) unit = char16_t(in.U16());
        for (float* value : Values(entry.material))
            if (!in.FiniteFloat(*value)) return false;
    }
    // The integer reads above are not checked one by one; this test covers them, and bytes left
    // over also fail the file.
    if (!in.Ok() || !in.AtEnd()) return false;
    out = std::move(entries);
    return true;
}

std::vector<std::uint8_t> WriteGlobalMaterialFile(const std::vector<QnGlobalMaterialEntry>& entries) {
    QnByteWriter out;
    out.Raw(kMagic);
    out.U16(kVersion);
    out.U16(std::uint16_t(entries.size()));
    for (const QnGlobalMaterialEntry& entry : entries) {
        out.U16(entry.index);
        out.U16(std::uint16_t(entry.name.size()));
        for (char16_t unit : entry.name) out.U16(std::uint16_t(unit));
        for (const float* value : Values(entry.material)) out.F32(*value);
    }
    return out.Take();
}

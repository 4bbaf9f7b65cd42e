/*
 * Decodes DDS textures into 32-bit ARGB images, one per mip level, and builds DDS files from level
 * data that is already encoded. Reading checks the header, picks a format from the four-character
 * code or the channel masks, then sends each level to the block decoder or the masked pixel
 * decoder. Writing goes through MasksOf, which gives the header fields of a format; PackDdsPixels
 * uses the same table to turn an ARGB image into the level bytes for uncompressed formats.
 */
#include "qn/formats/DdsFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr uint32_t kMagic = 0x20534444;  // "DDS "
// The 4 magic bytes plus the 124-byte header; level data starts right after.
constexpr uint32_t kHeaderBytes = 128;
constexpr uint32_t kMaxSide = 16384;

constexpr uint32_t kFlagCaps = 0x1, kFlagHeight = 0x2, kFlagWidth = 0x4, kFlagPixelFormat = 0x1000;
constexpr uint32_t kFlagMipMapCount = 0x20000, kFlagLinearSize = 0x80000, kFlagPitch = 0x8,
                   kFlagDepth = 0x800000;
constexpr uint32_t kPixelAlphaPixels = 0x1, kPixelAlpha = 0x2, kPixelFourCc = 0x4, kPixelRgb = 0x40;
constexpr uint32_t kPixelLuminance = 0x20000;
constexpr uint32_t kCapsTexture = 0x1000, kCapsMipMap = 0x400000, kCapsComplex = 0x8;

// The first character lands in the lowest byte, so the result compares directly with a value from
// ReadU32. The uint8_t casts stop a negative char from spreading its sign into the upper bytes.
constexpr uint32_t FourCc(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
           uint32_t(uint8_t(d)) << 24;
}

uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

void WriteU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}

// How an uncompressed pixel is laid out: bits is the size of the whole pixel, and a mask of 0
// means the channel is absent.
struct Masks {
    uint32_t bits, r, g, b, a;
    uint32_t pixelFlags;
};

Masks MasksOf(QnDdsFormat format) {
    switch (format) {
        case QnDdsFormat::A8R8G8B8:
            return {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, kPixelRgb | kPixelAlphaPixels};
        case QnDdsFormat::X8R8G8B8:
            return {32, 0xFF0000, 0xFF00, 0xFF, 0, kPixelRgb};
        case QnDdsFormat::R8G8B8:
            return {24, 0xFF0000, 0xFF00, 0xFF, 0, kPixelRgb};
        case QnDdsFormat::R5G6B5:
            return {16, 0xF800, 0x7E0, 0x1F, 0, kPixelRgb};
        case QnDdsFormat::X1R5G5B5:
            return {16, 0x7C00, 0x3E0, 0x1F, 0, kPixelRgb};
        case QnDdsFormat::A1R5G5B5:
            return {16, 0x7C00, 0x3E0, 0x1F, 0x8000, kPixelRgb | kPixelAlphaPixels};
        case QnDdsFormat::A4R4G4B4:
            return {16, 0xF00, 0xF0, 0xF, 0xF000, kPixelRgb | kPixelAlphaPixels};
        case QnDdsFormat::L8:
            return {8, 0xFF, 0, 0, 0, kPixelLuminance};
        case QnDdsFormat::A8:
            return {8, 0, 0, 0, 0xFF, kPixelAlpha};
        default:
            // Block formats have no pixel size, so bits is 0 here; size calculations must test
            // IsBlockFormat first.
            return {0, 0, 0, 0, 0, kPixelFourCc};
    }
}

bool IsBlockFormat(QnDdsFormat format) {
    return format == QnDdsFormat::Dxt1 || format == QnDdsFormat::Dxt3 || format == QnDdsFormat::Dxt5;
}

// A channel of a pixel through its mask, scaled to 8 bits.
uint32_t Channel(uint32_t pixel, uint32_t mask, uint32_t missing) {
    // An absent channel takes the caller's default: 255 for alpha, so the pixel is opaque, and 0
    // for colours.
    if (mask == 0) return missing;
    // The shift and bit count describe the mask fully only when its set bits are adjacent: 0x7E0
    // gives shift 5 and 6 bits.
    const int shift = std::countr_zero(mask);
    const uint32_t bits = std::popcount(mask);
    const uint32_t raw = (pixel & mask) >> shift;
    // Shifting a 32-bit value by 32 is undefined, so a full-width mask gets its maximum directly.
    const uint32_t top = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    // Wide channels keep their top 8 bits. Narrow ones are scaled with rounding: 16 in a 5-bit
    // channel gives (16 * 255 + 15) / 31 = 132, and 31 gives 255.
    return bits >= 8 ? raw >> (bits - 8) : (raw * 255 + top / 2) / top;
}

uint32_t Rgb565ToArgb(uint16_t c) {
    const uint32_t r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
    // Repeating the top bits in the low ones stretches each channel to the full range: red 31
    // becomes 248 | 7 = 255, where a plain shift would stop at 248.
    return 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// Blends the three colour channels separately, so no carry crosses between them, and sets alpha to
// opaque. The weights must add up to total; the division rounds down. Mixing 255 and 0 with
// weights 2 and 1 of 3 gives 170.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb, uint32_t total) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((ca * wa + cb * wb) / total) << shift;
    }
    return out;
}

// The 16 colours of a DXT colour block, row by row; alpha 0 for the transparent index of a three-colour
// DXT1 block.
std::array<uint32_t, 16> DecodeColourBlock(const uint8_t* block, bool dxt1) {
    const uint16_t c0 = uint16_t(block[0] | block[1] << 8), c1 = uint16_t(block[2] | block[3] << 8);
    std::array<uint32_t, 4> palette{Rgb565ToArgb(c0), Rgb565ToArgb(c1), 0, 0};
    // The order of the two raw 16-bit endpoints selects the DXT1 mode: c0 above c1 means four
    // colours, otherwise three and a transparent entry. DXT3 and DXT5 carry alpha separately and
    // use four colours whatever the order.
    if (c0 > c1 || !dxt1) {
        palette[2] = Mix(palette[0], palette[1], 2, 1, 3);
        palette[3] = Mix(palette[0], palette[1], 1, 2, 3);
    } else {
        palette[2] = Mix(palette[0], palette[1], 1, 1, 2);
        palette[3] = 0x00000000;
    }
    std::array<uint32_t, 16> out{};
    const uint32_t indices = ReadU32({block, 8}, 4);
    // Each texel has a 2-bit index, the first texel in the lowest bits.
    for (int i = 0; i < 16; ++i) out[i] = palette[(indices >> (2 * i)) & 3];
    return out;
}

// Expands the 8-byte alpha half of a DXT5 block: two endpoints, then sixteen 3-bit indices.
std::array<uint8_t, 16> DecodeAlphaBlock(const uint8_t* block) {
    const uint32_t a0 = block[0], a1 = block[1];
    std::array<uint32_t, 8> palette{a0, a1};
    if (a0 > a1) {
        // Six steps between the endpoints: with a0 = 255 and a1 = 0, entry 2 is 6 * 255 / 7 = 218.
        for (uint32_t i = 1; i < 7; ++i) palette[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        // Four steps leave room for exact 0 and 255 in the last two entries: with a0 = 0 and a1 =
        // 255, entry 2 is 255 / 5 = 51.
        for (uint32_t i = 1; i < 5; ++i) palette[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    uint64_t bits = 0;
    // The indices fill 48 bits and some straddle a byte boundary, so they are joined into one
    // number before being split.
    for (int i = 0; i < 6; ++i) bits |= uint64_t(block[2 + i]) << (8 * i);
    std::array<uint8_t, 16> out{};
    for (int i = 0; i < 16; ++i) out[i] = uint8_t(palette[(bits >> (3 * i)) & 7]);
    return out;
}

// Does no bounds check on data: the caller must have made sure that QnDdsLevelSize bytes are
// there.
QnImage DecodeBlocks(QnDdsFormat format, const uint8_t* data, uint32_t width, uint32_t height) {
    QnImage image{width, height, std::vector<uint32_t>(size_t{width} * height)};
    const uint32_t blockBytes = format == QnDdsFormat::Dxt1 ? 8 : 16;
    // A partial block at an edge is stored whole, so a width of 5 takes 2 blocks.
    const uint32_t across = (width + 3) / 4, down = (height + 3) / 4;
    for (uint32_t by = 0; by < down; ++by) {
        for (uint32_t bx = 0; bx < across; ++bx) {
            const uint8_t* block = data + (size_t{by} * across + bx) * blockBytes;
            // The colour half is the last 8 bytes of a block, which for DXT1 is the whole block.
            std::array<uint32_t, 16> colours =
                DecodeColourBlock(block + blockBytes - 8, format == QnDdsFormat::Dxt1);
            if (format == QnDdsFormat::Dxt3) {
                for (int i = 0; i < 16; ++i) {
                    // DXT3 stores 4-bit alpha, low nibble first; times 17 maps 0 to 15 onto 0 to
                    // 255 exactly.
                    const uint32_t nibble = (block[i / 2] >> (4 * (i % 2))) & 0xF;
                    colours[i] = (colours[i] & 0xFFFFFF) | (nibble * 17) << 24;
                }
            } else if (format == QnDdsFormat::Dxt5) {
                const std::array<uint8_t, 16> alpha = DecodeAlphaBlock(block);
                for (int i = 0; i < 16; ++i) colours[i] = (colours[i] & 0xFFFFFF) | uint32_t(alpha[i]) << 24;
            }
            for (uint32_t i = 0; i < 16; ++i) {
                const uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                // Drops the padding texels of edge blocks, which lie outside the image.
                if (x < width && y < height) image.argb[size_t{y} * width + x] = colours[i];
            }
        }
    }
    return image;
}

// Expects rows packed with no padding between them, and width * height * bits / 8 readable bytes
// at data.
QnImage DecodePixels(const Masks& masks, const uint8_t* data, uint32_t width, uint32_t height) {
    QnImage image{width, height, std::vector<uint32_t>(size_t{width} * height)};
    const uint32_t bytes = masks.bits / 8;
    const bool luminance = masks.pixelFlags & kPixelLuminance;
    for (size_t i = 0; i < image.argb.size(); ++i) {
        uint32_t pixel = 0;
        // Joining single bytes handles 24-bit pixels and needs no alignment of data.
        for (uint32_t b = 0; b < bytes; ++b) pixel |= uint32_t(data[i * bytes + b]) << (8 * b);
        const uint32_t a = Channel(pixel, masks.a, 255);
        const uint32_t r = Channel(pixel, masks.r, 0);
        // Luminance files carry their grey value in the red mask, so it is copied to green and
        // blue.
        const uint32_t g = luminance ? r : Channel(pixel, masks.g, 0);
        const uint32_t bl = luminance ? r : Channel(pixel, masks.b, 0);
        image.argb[i] = a << 24 | r << 16 | g << 8 | bl;
    }
    return image;
}

// The format a header describes, by its four-character code or by its masks.
std::optional<QnDdsFormat> FormatOf(uint32_t pixelFlags, uint32_t fourCc, const Masks& masks) {
    if (pixelFlags & kPixelFourCc) {
        if (fourCc == FourCc('D', 'X', 'T', '1')) return QnDdsFormat::Dxt1;
        // DXT2 and DXT4 share the block layout of DXT3 and DXT5 but hold colours premultiplied by
        // alpha; they are decoded the same way and the colours stay premultiplied.
        if (fourCc == FourCc('D', 'X', 'T', '2') || fourCc == FourCc('D', 'X', 'T', '3'))
            return QnDdsFormat::Dxt3;
        if (fourCc == FourCc('D', 'X', 'T', '4') || fourCc == FourCc('D', 'X', 'T', '5'))
            return QnDdsFormat::Dxt5;
        return std::nullopt;
    }
    // DecodePixels reads whole bytes per pixel, up to four, so other sizes are refused.
    if (masks.bits != 8 && masks.bits != 16 && masks.bits != 24 && masks.bits != 32) return std::nullopt;
    if (!(pixelFlags & (kPixelRgb | kPixelLuminance | kPixelAlpha))) return std::nullopt;
    // The nearest named format; the masks themselves decide the decoding.
    if (masks.bits == 8) return pixelFlags & kPixelAlpha ? QnDdsFormat::A8 : QnDdsFormat::L8;
    if (masks.bits == 24) return QnDdsFormat::R8G8B8;
    if (masks.bits == 32) return masks.a ? QnDdsFormat::A8R8G8B8 : QnDdsFormat::X8R8G8B8;
    // What remains is 16-bit. A 6-bit green mask marks 5-6-5 and a red mask of 0xF00 marks
    // 4-4-4-4; anything else is named as a 5-5-5 layout.
    if (masks.g == 0x7E0) return QnDdsFormat::R5G6B5;
    if (masks.r == 0xF00) return QnDdsFormat::A4R4G4B4;
    return masks.a ? QnDdsFormat::A1R5G5B5 : QnDdsFormat::X1R5G5B5;
}

}  // namespace

// Bytes one level takes in the file. A 5 x 5 DXT1 level has 2 * 2 blocks of 8 bytes, 32 in all;
// even a 1 x 1 level needs a full block. The 64-bit product keeps large sides from wrapping.
uint64_t QnDdsLevelSize(QnDdsFormat format, uint32_t width, uint32_t height) {
    if (IsBlockFormat(format)) {
        return uint64_t{(width + 3) / 4} * ((height + 3) / 4) * (format == QnDdsFormat::Dxt1 ? 8 : 16);
    }
    return uint64_t{width} * height * (MasksOf(format).bits / 8);
}

std::optional<QnDdsImage> ReadDdsFile(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes || ReadU32(bytes, 0) != kMagic || ReadU32(bytes, 4) != 124)
        return std::nullopt;
    const uint32_t flags = ReadU32(bytes, 8);
    const uint32_t height = ReadU32(bytes, 12), width = ReadU32(bytes, 16);
    // Volume textures are refused; a depth of 0 or 1 is read as a flat image.
    if ((flags & kFlagDepth) && ReadU32(bytes, 24) > 1) return std::nullopt;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    const uint32_t pixelFlags = ReadU32(bytes, 80);
    Masks masks{ReadU32(bytes, 88), ReadU32(bytes, 92), ReadU32(bytes, 96), ReadU32(bytes, 100), 0,
                pixelFlags};
    // The alpha mask field counts only when the flags announce alpha. Otherwise unused bits, such
    // as the top byte of X8R8G8B8, could make pixels transparent.
    masks.a = (pixelFlags & (kPixelAlphaPixels | kPixelAlpha)) ? ReadU32(bytes, 104) : 0;
    const std::optional<QnDdsFormat> format = FormatOf(pixelFlags, ReadU32(bytes, 84), masks);
    if (!format) return std::nullopt;

    uint32_t mipCount = (flags & kFlagMipMapCount) ? std::max(1u, ReadU32(bytes, 28)) : 1;
    // Keeps level at 31 or below, since shifting a 32-bit side by 32 is undefined.
    mipCount = std::min(mipCount, 32u);
    QnDdsImage image{*format, {}};
    size_t at = kHeaderBytes;
    for (uint32_t level = 0; level < mipCount; ++level) {
        // Sides halve, rounding down, but never go below 1: 8 x 2 is followed by 4 x 1, 2 x 1 and
        // 1 x 1.
        const uint32_t w = std::max(1u, width >> level), h = std::max(1u, height >> level);
        const uint64_t size =
            IsBlockFormat(*format) ? QnDdsLevelSize(*format, w, h) : uint64_t{w} * h * (masks.bits / 8);
        // A file cut short keeps the levels that are complete. Because of this test at never
        // passes the end, so the subtraction cannot wrap.
        if (size > bytes.size() - at) break;
        image.levels.push_back(IsBlockFormat(*format) ? DecodeBlocks(*format, bytes.data() + at, w, h)
                                                      : DecodePixels(masks, bytes.data() + at, w, h));
        at += size;
        if (w == 1 && h == 1) break;
    }
    // Reached when even the largest level does not fit.
    if (image.levels.empty()) return std::nullopt;
    return image;
}

// Writes the header and appends levelData unchanged. The caller supplies the levels already
// encoded in format, largest first and without gaps, and as many as mipCount says; none of this is
// checked here.
std::vector<uint8_t> WriteDdsFile(QnDdsFormat format, uint32_t width, uint32_t height, uint32_t mipCount,
                                  std::span<const uint8_t> levelData) {
    // Starts zeroed, so header fields not written below stay 0.
    std::vector<uint8_t> out(kHeaderBytes);
    const Masks masks = MasksOf(format);
    const bool blocks = IsBlockFormat(format);
    WriteU32(out, 0, kMagic);
    WriteU32(out, 4, 124);
    WriteU32(out, 8,
             kFlagCaps | kFlagHeight | kFlagWidth | kFlagPixelFormat |
                 (blocks ? kFlagLinearSize : kFlagPitch) | (mipCount > 1 ? kFlagMipMapCount : 0));
    WriteU32(out, 12, height);
    WriteU32(out, 16, width);
    // Block formats record the byte size of the top level, the others the bytes in one row: 3
    // pixels of 24 bits give 9, with no row padding.
    WriteU32(out, 20, blocks ? uint32_t(QnDdsLevelSize(format, width, height)) : width * masks.bits / 8);
    WriteU32(out, 28, mipCount);
    WriteU32(out, 76, 32);
    WriteU32(out, 80, masks.pixelFlags);
    if (blocks) {
        const char digit = format == QnDdsFormat::Dxt1 ? '1' : format == QnDdsFormat::Dxt3 ? '3' : '5';
        WriteU32(out, 84, FourCc('D', 'X', 'T', digit));
    } else {
        WriteU32(out, 88, masks.bits);
        WriteU32(out, 92, masks.r);
        WriteU32(out, 96, masks.g);
        WriteU32(out, 100, masks.b);
        WriteU32(out, 104, masks.a);
    }
    WriteU32(out, 108, kCapsTexture | (mipCount > 1 ? kCapsMipMap | kCapsComplex : 0));
    out.insert(out.end(), levelData.begin(), levelData.end());
    return out;
}

// The reverse of DecodePixels for one image, in the byte order WriteDdsFile expects. Block formats
// have no encoder here and give an empty result.
std::vector<uint8_t> PackDdsPixels(QnDdsFormat format, const QnImage& image) {
    const Masks masks = MasksOf(format);
    const uint32_t bytes = masks.bits / 8;
    std::vector<uint8_t> out;
    if (IsBlockFormat(format)) return out;
    out.reserve(image.argb.size() * bytes);
    auto place = [](uint32_t channel, uint32_t mask) {
        if (mask == 0) return 0u;
        const int shift = std::countr_zero(mask);
        const uint32_t bits = std::popcount(mask);
        const uint32_t scaled =
            bits >= 8 ? channel << (bits - 8) : (channel * ((1u << bits) - 1) + 127) / 255;
        return (scaled << shift) & mask;
    };
    for (const uint32_t argb : image.argb) {
        const uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        // L8 keeps red alone, so a grey image survives the round trip while a coloured one loses
        // green and blue.
        const uint32_t pixel = format == QnDdsFormat::L8 ? r
                                                         : place(a, masks.a) | place(r, masks.r) |
                                                               place(g, masks.g) | place(b, masks.b);
        for (uint32_t i = 0; i < bytes; ++i) out.push_back(uint8_t(pixel >> (8 * i)));
    }
    return out;
}

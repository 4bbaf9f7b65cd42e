/*
 * Decodes texture files into 0xAARRGGBB pixels and encodes such pixels as PNG or TGA.
 * ReadImageFile goes by the leading bytes, not by a file name: DDS data goes to ReadDdsFile, the
 * rest to stb. Both writers expect argb to hold width * height pixels.
 */
#include "qn/formats/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <memory>

namespace {

// The decoder makes the whole image before it knows whether the file holds it, so a few bytes claiming a
// vast image cost that much memory: sides are held to what a texture can be.
constexpr int kMaxSide = 8192;

}  // namespace

std::optional<QnDdsImage> ReadImageFile(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 4 && bytes[0] == 'D' && bytes[1] == 'D' && bytes[2] == 'S' && bytes[3] == ' ') {
        return ReadDdsFile(bytes);
    }
    // The decoder takes its length as an int, so larger inputs must be turned away before the
    // cast.
    if (bytes.empty() || bytes.size() > INT_MAX) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return std::nullopt;
    // At the limit the decoded image takes 8192 * 8192 * 4 = 268435456 bytes.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    // The 4 asks for RGBA whatever the file holds. The pointer frees the pixels through
    // stbi_image_free on every way out.
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
    if (!rgba) return std::nullopt;
    QnImage image{uint32_t(width), uint32_t(height), std::vector<uint32_t>(size_t(width) * size_t(height))};
    for (size_t i = 0; i < image.argb.size(); ++i) {
        const stbi_uc* p = rgba.get() + 4 * i;
        // Bytes 11 22 33 FF (hex) become 0xFF112233. The casts come first because shifting a
        // promoted int by 24 could overflow.
        image.argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return QnDdsImage{QnDdsFormat::A8R8G8B8, {std::move(image)}};
}

std::vector<uint8_t> WritePngFile(const QnImage& image) {
    std::vector<uint8_t> rgba;
    rgba.reserve(image.argb.size() * 4);
    for (const uint32_t argb : image.argb) {
        rgba.insert(rgba.end(),
                    {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)});
    }
    std::vector<uint8_t> png;
    // The encoder hands over its output through a C callback, so the lambda captures nothing and
    // reaches png through the context pointer.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (image.width == 0 || image.height == 0 ||
        !stbi_write_png_to_func(append, &png, int(image.width), int(image.height), 4, rgba.data(),
                                int(image.width) * 4)) {
        return {};
    }
    return png;
}

std::vector<uint8_t> WriteTgaFile(const QnImage& image) {
    std::vector<uint8_t> out(18, 0);
    out[2] = 2;  // uncompressed true colour
    // Sizes are 16-bit with the low byte first: a width of 640 (0x0280) is stored as 0x80, 0x02.
    out[12] = uint8_t(image.width);
    out[13] = uint8_t(image.width >> 8);
    out[14] = uint8_t(image.height);
    out[15] = uint8_t(image.height >> 8);
    out[16] = 32;
    out[17] = 0x28;  // 8 alpha bits, top row first
    for (const uint32_t argb : image.argb) {
        // TGA stores blue, green, red, alpha, the bytes of 0xAARRGGBB from the lowest up.
        out.insert(out.end(), {uint8_t(argb), uint8_t(argb >> 8), uint8_t(argb >> 16), uint8_t(argb >> 24)});
    }
    return out;
}

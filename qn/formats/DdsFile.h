#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// DirectDraw surface files (".dds"), the texture files of the game: a 128-byte header ("DDS ", then the
// 124-byte surface description with its pixel format) followed by the top level and then each smaller
// mipmap level, every level w x h for its own halved size (at least 1).
//
// Read: uncompressed pixels of 8, 16, 24 or 32 bits described by colour masks (RGB, with or without alpha,
// luminance, alpha only) and the block formats DXT1, DXT2/DXT3 and DXT4/DXT5. Files describing a volume,
// an extended ("DX10") header, a size above 16384 or fewer bytes than the top level needs are refused. Mipmap
// levels the file has no room for are dropped.

enum class QnDdsFormat : uint8_t {
    A8R8G8B8,
    X8R8G8B8,
    R8G8B8,
    R5G6B5,
    X1R5G5B5,
    A1R5G5B5,
    A4R4G4B4,
    L8,
    A8,
    Dxt1,
    Dxt3,
    Dxt5,
};

struct QnImage {
    uint32_t width = 0;
    uint32_t height = 0;
    // Top row first, each pixel 0xAARRGGBB.
    std::vector<uint32_t> argb;
};

struct QnDdsImage {
    QnDdsFormat format = QnDdsFormat::A8R8G8B8;
    // Level 0 first.
    std::vector<QnImage> levels;
};

std::optional<QnDdsImage> ReadDdsFile(std::span<const uint8_t> bytes);

// The bytes of one level of width x height in the format.
uint64_t QnDdsLevelSize(QnDdsFormat format, uint32_t width, uint32_t height);
// A file of the format whose level data (level 0 and then mipCount - 1 smaller levels) is given as it is
// stored: pixels in the format's layout, or the 8- or 16-byte blocks of a DXT format.
std::vector<uint8_t> WriteDdsFile(QnDdsFormat format, uint32_t width, uint32_t height, uint32_t mipCount,
                                  std::span<const uint8_t> levelData);
// Pixels of an uncompressed format packed as the file stores them.
std::vector<uint8_t> PackDdsPixels(QnDdsFormat format, const QnImage& image);

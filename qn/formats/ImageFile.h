#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qn/formats/DdsFile.h"

// Texture images in the formats the game names: DDS (its own reader, every mipmap level) and the common
// image files (TGA, BMP, PNG, JPEG) through the stb image decoder. DDS images above 16384 pixels a side,
// and the others above 8192, are refused.
std::optional<QnDdsImage> ReadImageFile(std::span<const uint8_t> bytes);

// A PNG of the image (top row first, with its alpha), through the stb image writer.
std::vector<uint8_t> WritePngFile(const QnImage& image);
// An uncompressed 32-bit TGA of the image (top row first), for tests and sample data.
std::vector<uint8_t> WriteTgaFile(const QnImage& image);

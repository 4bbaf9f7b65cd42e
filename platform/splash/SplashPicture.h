#pragma once
// A picture for the splash window, and the bitmap files it is read from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::splash {

struct SplashPicture {
    int width = 0;
    int height = 0;
    // Row by row from the top, 0xAARRGGBB.
    std::vector<std::uint32_t> pixels;
};

// Pictures larger than this on either side are refused before anything is decoded.
inline constexpr int kLargestSide = 4096;

// The picture of a bitmap file's bytes; no value when they are no bitmap this reader takes.
std::optional<SplashPicture> DecodeBitmap(std::string_view bytes);
// A bitmap file of the picture: 24 bits a pixel, rows from the bottom (the alpha is not kept).
std::string EncodeBitmap(const SplashPicture& picture);

}  // namespace platform::splash

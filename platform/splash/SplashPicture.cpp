/*
 * Converts between bitmap file bytes and a plain array of 32-bit pixels. DecodeBitmap checks the
 * sides in the header itself, lets SDL read the file, and copies the result out in one fixed pixel
 * format. EncodeBitmap writes the headers and rows by hand, without SDL.
 */
#include "platform/splash/SplashPicture.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace platform::splash {

namespace {

// Reads four bytes, lowest first. They are gathered unsigned so that the top byte can be shifted
// in freely; the caller must make sure that at + 4 lies within the bytes.
std::int32_t Int32At(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return static_cast<std::int32_t>(value);
}

// The sides the header names, checked before the decoder allocates by them.
bool SidesAreBounded(std::string_view bytes) {
    // The height field ends at byte 26, so shorter input cannot be read below.
    if (bytes.size() < 26 || bytes.substr(0, 2) != "BM") return false;
    const std::int32_t width = Int32At(bytes, 18);
    const std::int32_t height = Int32At(bytes, 22);
    // The smallest 32-bit number has no positive counterpart, so it is ruled out before std::abs.
    // Other negative heights are allowed: they mark rows stored from the top.
    return width > 0 && width <= kLargestSide && height != INT32_MIN && std::abs(height) > 0 &&
           std::abs(height) <= kLargestSide;
}

void PutInt(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xff);
}

}  // namespace

std::optional<SplashPicture> DecodeBitmap(std::string_view bytes) {
    if (!SidesAreBounded(bytes)) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return std::nullopt;
    // The 1 makes SDL close the stream, also when loading fails.
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (!loaded) return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return std::nullopt;
    SplashPicture picture{argb->w, argb->h, std::vector<std::uint32_t>(std::size_t(argb->w) * argb->h)};
    SDL_LockSurface(argb);
    // A surface row may be longer than its pixels, so rows are copied one at a time by pitch.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&picture.pixels[std::size_t(y) * argb->w],
                    static_cast<const char*>(argb->pixels) + y * argb->pitch, std::size_t(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return picture;
}

std::string EncodeBitmap(const SplashPicture& picture) {
    // Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and become 12.
    const std::uint32_t rowBytes = (std::uint32_t(picture.width) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * std::uint32_t(picture.height);
    std::string out = "BM";
    // 54 is the size of the two headers, 14 and 40 bytes, and so also where the pixels start.
    PutInt(out, 54 + imageBytes, 4);
    PutInt(out, 0, 4);
    PutInt(out, 54, 4);
    PutInt(out, 40, 4);
    PutInt(out, std::uint32_t(picture.width), 4);
    PutInt(out, std::uint32_t(picture.height), 4);
    PutInt(out, 1, 2);
    PutInt(out, 24, 2);
    PutInt(out, 0, 4);
    PutInt(out, imageBytes, 4);
    out.append(16, '\0');
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row;
        // The three low bytes of 0xAARRGGBB go out as blue, green, red.
        for (int x = 0; x < picture.width; ++x)
            PutInt(row, picture.pixels[std::size_t(y) * picture.width + x], 3);
        row.resize(rowBytes, '\0');
        out += row;
    }
    return out;
}

}  // namespace platform::splash

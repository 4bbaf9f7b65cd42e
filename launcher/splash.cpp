/*
 * Finds a picture for the splash, from the program folder or drawn in code, and keeps it on screen
 * for a fixed time. Every way of failing to load the file ends in the built-in picture, so
 * RunSplash has one to show whatever the folder holds. Time is read and spent through the
 * library's clock, which lets tests run the wait on a manual one.
 */
#include "launcher/splash.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "chrCommon/chrClock.h"

namespace launcher {

namespace {

constexpr int kBuiltInWidth = 480;
constexpr int kBuiltInHeight = 240;
constexpr std::uint32_t kPumpMs = 10;

platform::splash::SplashPicture MakeBuiltIn() {
    platform::splash::SplashPicture picture{kBuiltInWidth, kBuiltInHeight, {}};
    picture.pixels.reserve(std::size_t(kBuiltInWidth) * kBuiltInHeight);
    for (int y = 0; y < kBuiltInHeight; ++y) {
        for (int x = 0; x < kBuiltInWidth; ++x) {
            // A night-blue field, lighter towards the bottom, with a thin gold frame.
            const bool frame = x < 4 || y < 4 || x >= kBuiltInWidth - 4 || y >= kBuiltInHeight - 4;
            // Multiplies before dividing, as y / height alone would be 0 in every row. Blue runs
            // from 0x40 at the top to 0xbf at the bottom; row 120 gives 0x80 and the pixel
            // 0xff204080.
            const std::uint32_t blue = 0x40 + std::uint32_t(y) * 0x80 / kBuiltInHeight;
            picture.pixels.push_back(frame ? 0xffd4a017u
                                           : 0xff000000u | (blue / 4) << 16 | (blue / 2) << 8 | blue);
        }
    }
    return picture;
}

}  // namespace

const platform::splash::SplashPicture& BuiltInSplashPicture() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const platform::splash::SplashPicture picture = MakeBuiltIn();
    return picture;
}

platform::splash::SplashPicture SplashPictureOf(std::string_view bytes) {
    auto decoded = platform::splash::DecodeBitmap(bytes);
    return decoded ? std::move(*decoded) : BuiltInSplashPicture();
}

platform::splash::SplashPicture LoadSplashPicture(const std::string& folder) {
    const std::filesystem::path path = std::filesystem::path(folder) / kSplashFile;
    // With the error code, a missing file is reported in ec instead of thrown. The size is checked
    // before anything is read into memory.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestSplashFile) return BuiltInSplashPicture();
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return SplashPictureOf(bytes);
}

void RunSplash(platform::splash::SplashWindow* window, const std::string& folder) {
    if (!window) return;
    const platform::splash::SplashPicture picture = LoadSplashPicture(folder);
    const auto [screenWidth, screenHeight] = window->ScreenSize();
    // A picture wider than the screen gets a negative x: 800 on 640 gives -80, still centred.
    if (!window->Show(picture, (screenWidth - picture.width) / 2, (screenHeight - picture.height) / 2))
        return;
    devUZI::chrClock& clock = devUZI::chrGetClock();
    const std::uint32_t start = clock.NowMs();
    // The unsigned difference stays right when the counter wraps: from 0xffffff00 to 0x100 is
    // 0x200, or 512 ms.
    while (clock.NowMs() - start < kSplashMs) {
        window->Pump();
        clock.SleepMs(kPumpMs);
    }
    window->Hide();
}

}  // namespace launcher

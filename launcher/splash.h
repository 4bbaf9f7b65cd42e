#pragma once
// The launcher's splash: "kqspl.ddt" of the program's folder when it loads, else the built-in picture,
// centred on the screen for three seconds.
#include <string>

#include "platform/splash/SplashWindow.h"

namespace launcher {

inline constexpr const char* kSplashFile = "kqspl.ddt";
inline constexpr std::uint32_t kSplashMs = 3000;
// Bitmap files larger than this are not read.
inline constexpr std::size_t kLargestSplashFile = 64u << 20;

// Our own 480 x 240 picture.
const platform::splash::SplashPicture& BuiltInSplashPicture();
// The picture of the file's bytes, or the built-in one when they are no loadable bitmap.
platform::splash::SplashPicture SplashPictureOf(std::string_view bytes);
// The folder's "kqspl.ddt", or the built-in picture when there is none or it does not load.
platform::splash::SplashPicture LoadSplashPicture(const std::string& folder);

// Shows the picture centred on the window's screen and hides it after kSplashMs on the library's clock;
// returns at once when there is no window or it cannot show the picture.
void RunSplash(platform::splash::SplashWindow* window, const std::string& folder);

}  // namespace launcher

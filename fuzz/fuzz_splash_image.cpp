// Any bytes as the launcher's "kqspl.ddt": they load as a picture of bounded sides whose pixels fill it,
// or the built-in picture is shown instead.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "launcher/splash.h"
#include "platform/splash/SplashPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::splash::SplashPicture picture = launcher::SplashPictureOf(bytes);
    if (picture.width <= 0 || picture.height <= 0 || picture.width > platform::splash::kLargestSide ||
        picture.height > platform::splash::kLargestSide ||
        picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
        std::abort();
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    platform::splash::SplashPicture small{
        3, 2, {0xff112233u, 0xff445566u, 0xff778899u, 0xffaabbccu, 0xffddeeffu, 0xff000000u}};
    return {platform::splash::EncodeBitmap(small),
            platform::splash::EncodeBitmap(launcher::BuiltInSplashPicture())};
}

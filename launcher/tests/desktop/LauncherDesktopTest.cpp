// The launcher's probes and splash on a real display (a virtual X server with Mesa).
#include <gtest/gtest.h>

#include <cstdlib>

#include "launcher/launcher.h"
#include "launcher/splash.h"
#include "platform/splash/SplashWindow.h"
#include "tests/support/DesktopBoxes.h"

namespace launcher {
namespace {

using platform::probe::ProbeResult;

// The last argument of setenv, 0, keeps a driver already chosen in the environment.
TEST(LauncherOnTheDesktop, TheMachinesProbesPass) {
    // OpenAL's null output stands in where the machine has no sound device.
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    DesktopProbes probes;
    int major = 0, minor = 0;
    char letter = ' ';
    ASSERT_TRUE(probes.ReadGraphicsVersion(major, minor, letter));
    // Joins the version into one number, so 3.3 gives 33 and 4.5 gives 45.
    EXPECT_GE(major * 10 + minor, 33);
    // The space is the starting value, so this shows that the probe wrote a letter.
    EXPECT_NE(letter, ' ');
    EXPECT_EQ(probes.ProbeGraphics(), ProbeResult::kReady);
    EXPECT_EQ(probes.ProbeSound(), ProbeResult::kReady);
    EXPECT_EQ(probes.ProbeInput(), ProbeResult::kReady);
    probes.SurveyHardware();
    probes.Release();
}

TEST(LauncherOnTheDesktop, TheSplashIsShownCentredAsItsPicture) {
    const auto window = platform::splash::OpenDesktopSplash();
    ASSERT_TRUE(window);
    const auto [width, height] = window->ScreenSize();
    // The screen must be larger than the picture for the checks outside its edges. At 640 x 480
    // the picture starts at (80, 120) and leaves a margin on every side.
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    const auto& picture = BuiltInSplashPicture();
    const int x = (width - picture.width) / 2, y = (height - picture.height) / 2;
    ASSERT_TRUE(window->Show(picture, x, y));
    // Two opposite corners in the gold frame, the centre, and a point low on the left. The last
    // would show a picture drawn upside down: blue is 0xaa in row 200 but 0x54 in the mirrored row
    // 39.
    for (const auto& [column, row] :
         {std::pair{0, 0}, std::pair{240, 120}, std::pair{479, 239}, std::pair{10, 200}}) {
        EXPECT_EQ(platform::splash::ShownPixel(*window, x + column, y + row),
                  std::optional<std::uint32_t>(picture.pixels[std::size_t(row) * picture.width + column]))
            << column << ", " << row;
    }
    // One column left of the picture, then one row below it: no pixel of the splash may be there.
    EXPECT_FALSE(platform::splash::ShownPixel(*window, x - 1, y));
    EXPECT_FALSE(platform::splash::ShownPixel(*window, x, y + picture.height));
    window->Hide();
    // The same corner matched while the window was shown, so an empty result now comes from Hide.
    EXPECT_FALSE(platform::splash::ShownPixel(*window, x, y));
}

// A machine whose graphics and input are there and whose sound device is missing.
class NoSoundDevice final : public LauncherProbes {
  public:
    bool ReadGraphicsVersion(int& major, int& minor, char& letter) override {
        major = 3;
        minor = 3;
        letter = 'M';
        return true;
    }
    ProbeResult ProbeGraphics() override { return ProbeResult::kReady; }
    // Missing device rather than missing library, as this selects the text that names the sound
    // board.
    ProbeResult ProbeSound() override { return ProbeResult::kDeviceMissing; }
    ProbeResult ProbeInput() override { return ProbeResult::kReady; }
    void SurveyHardware() override {}
    void Release() override {}
};

TEST(LauncherOnTheDesktop, TheSoundDeviceBoxIsDrawnInTheDialogsFont) {
    NoSoundDevice probes;
    // Graphics passes and the check stops at sound, so exactly one box is expected and the input
    // probe adds none.
    const auto boxes =
        testsupport::ShowOnTheDesktop([&] { EXPECT_FALSE(CheckGraphics(probes)); }, platform::IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"error");
    EXPECT_EQ(boxes[0].text, u"このPCにはDirectX 9.0bに対応したサウンドボードが搭載されていません。");
    EXPECT_EQ(testsupport::TextPixelsDiffering(boxes[0]), 0);
}

}  // namespace
}  // namespace launcher

/*
 * Sends the shell's device calls through a CQnGraphics whose back end records them, and checks the
 * frame pacing. The fixture swaps its graphics object into the engine's global block, the test
 * calls ShellDevices, and the recorder shows what arrived. The global pointer is shared by the
 * whole process, so the former one is put back at the end.
 */
#include <gtest/gtest.h>

#include "client/app/DisplayModes.h"
#include "client/app/FramePacer.h"
#include "client/app/ShellDevices.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

// The shell's view of the engine's graphics object, here on the recording device.
class EngineDevicesTest : public testing::Test {
  protected:
    EngineDevicesTest() {
        saved_ = QN::g_pGlobal->pGraphics;
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        // The graphics object takes over the back end on the next line; this plain pointer is
        // usable as long as that object lives.
        recorder = backEnd.get();
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 800, 600);
        QN::g_pGlobal->pGraphics = graphics.get();
    }
    ~EngineDevicesTest() override {
        graphics.reset();
        QN::g_pGlobal->pGraphics = saved_;
    }

    QnRecordingBackEnd* recorder = nullptr;
    std::unique_ptr<CQnGraphics> graphics;

  private:
    CQnGraphics* saved_ = nullptr;
};

TEST_F(EngineDevicesTest, TheShellReachesTheEnginesGraphics) {
    ShellDevices& devices = GetShellDevices();
    ASSERT_TRUE(devices.HasGraphics());
    ASSERT_TRUE(devices.Resize3DEnvironment(1024, 700));
    EXPECT_EQ(recorder->width, 1024u);
    EXPECT_EQ(recorder->height, 700u);

    devices.PresentLastFrame();
    EXPECT_EQ(recorder->presents, 1u);
    devices.ShowDeviceCursor(true);
    devices.SetDeviceCursorPosition(5, 6);
    ASSERT_GE(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls.back().args, (std::vector<uint32_t>{5, 6, 0}));

    DisplayModeList modes;
    EnumerateDisplayModes(modes);
    ASSERT_EQ(modes.Count(), 3u);
    EXPECT_EQ(modes.At(2).mode, 2);
    // The second argument picks from the three listed modes: 1 gives a height of 768, which the
    // earlier resize to 700 did not, and 3 is one past the end and is refused.
    EXPECT_EQ(ChangeScreenMode(modes, 1, 0, 0), 1);
    EXPECT_EQ(recorder->width, 1024u);
    EXPECT_EQ(recorder->height, 768u);
    EXPECT_EQ(ChangeScreenMode(modes, 3, 0, 0), 0);

    recorder->refreshRate = 144;
    EXPECT_EQ(devices.DisplayRefreshRate(), 144u);

    recorder->resetSucceeds = false;
    EXPECT_FALSE(devices.ToggleFullscreen());
    QN::g_pGlobal->pGraphics = nullptr;
    EXPECT_FALSE(devices.HasGraphics());
    EXPECT_EQ(devices.DisplayRefreshRate(), 0u);
    EXPECT_FALSE(devices.Resize3DEnvironment(640, 480));
    QN::g_pGlobal->pGraphics = graphics.get();
}

TEST(FramePacerTest, FramesLastOneRefreshOfTheDisplayOrASixtiethWhenItIsUnknown) {
    using std::chrono::nanoseconds;
    // One second divided by the rate and cut to whole nanoseconds: 1,000,000,000 / 144 gives
    // 6,944,444. A rate of 0 counts as 60.
    EXPECT_EQ(FrameInterval(0), nanoseconds{16'666'666});
    EXPECT_EQ(FrameInterval(60), nanoseconds{16'666'666});
    EXPECT_EQ(FrameInterval(144), nanoseconds{6'944'444});
    EXPECT_EQ(FrameInterval(30), nanoseconds{33'333'333});

    FramePacer pacer;
    const auto start = std::chrono::steady_clock::now();
    // The first wait must last a full frame too, or the sum would fall short of 15 ms. There is no
    // upper bound, so a slow machine does not fail the test.
    for (int i = 0; i < 3; ++i) pacer.WaitForNextFrame(200);
    EXPECT_GE(std::chrono::steady_clock::now() - start, nanoseconds{15'000'000}) << "three 5 ms frames";
}

}  // namespace

#include <gtest/gtest.h>

#include "client/app/DisplayModes.h"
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
    EXPECT_EQ(ChangeScreenMode(modes, 1, 0, 0), 1);
    EXPECT_EQ(recorder->width, 1024u);
    EXPECT_EQ(recorder->height, 768u);
    EXPECT_EQ(ChangeScreenMode(modes, 3, 0, 0), 0);

    recorder->resetSucceeds = false;
    EXPECT_FALSE(devices.ToggleFullscreen());
    QN::g_pGlobal->pGraphics = nullptr;
    EXPECT_FALSE(devices.HasGraphics());
    EXPECT_FALSE(devices.Resize3DEnvironment(640, 480));
    QN::g_pGlobal->pGraphics = graphics.get();
}

}  // namespace

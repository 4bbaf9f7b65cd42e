/*
 * Checks the shell manager's answers about display modes against fake devices and an engine block
 * that the tests fill in. The listed modes come from the devices, the current mode and the
 * windowed flag from the block, and the current mode's index joins the two.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/app/ShellManager.h"
#include "client/app/tests/FakeShellDevices.h"
#include "qn/formats/DeviceValues.h"

namespace {

bool Same(const tagQN_DISPLAYMODE& a, const tagQN_DISPLAYMODE& b) {
    return a.width == b.width && a.height == b.height && a.refreshRate == b.refreshRate &&
           a.format == b.format;
}

// The shell's answers about the screen for the option pages, over three listed modes.
class ScreenModesTest : public testing::Test {
  protected:
    ScreenModesTest() : shell_(&devices) {
        // The two lists run in parallel: the entry at an index in the first is described by the
        // entry at the same index in the second.
        devices.modes = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
        devices.described = {
            {800, 600, 60, D3DFMT_X8R8G8B8}, {1024, 768, 60, D3DFMT_R8G8B8}, {1024, 768, 75, D3DFMT_R5G6B5}};
    }

    FakeShellDevices devices;
    // Takes the address of the devices, so it is declared after them and destroyed before them.
    ScopedShellBlock shell_;
};

TEST_F(ScreenModesTest, TheModesAreDescribedInListOrder) {
    const std::vector<tagQN_DISPLAYMODE> modes = ShellManager::GetInstance().DisplayModes();
    ASSERT_EQ(modes.size(), 3u);
    for (std::size_t i = 0; i < modes.size(); ++i) EXPECT_TRUE(Same(modes[i], devices.described[i])) << i;
}

TEST_F(ScreenModesTest, TheCurrentModeIsTheListedOneOfTheScreensSizeAndFormat) {
    struct Case {
        const char* what;
        tagQN_DISPLAYMODE screen;
        std::int32_t index;
    };
    // The refresh rate plays no part in the match: 1024 by 768 in R5G6B5 at 60 finds index 2,
    // which is listed at 75. A size that is not listed gives -1.
    const Case cases[] = {
        {"the first mode", {800, 600, 60, D3DFMT_X8R8G8B8}, 0},
        {"the same size in another format", {1024, 768, 60, D3DFMT_R5G6B5}, 2},
        {"a refresh rate the list does not give", {1024, 768, 85, D3DFMT_R8G8B8}, 1},
        {"a size the list does not hold", {640, 480, 60, D3DFMT_X8R8G8B8}, -1},
    };
    for (const Case& c : cases) {
        shell_.block.displayMode = c.screen;
        EXPECT_EQ(ShellManager::GetInstance().CurrentDisplayMode(), c.index) << c.what;
    }
}

TEST_F(ScreenModesTest, FullScreenIsTheEnginesWindowedFlagCleared) {
    shell_.block.windowed = true;
    EXPECT_FALSE(ShellManager::GetInstance().IsFullScreen());
    shell_.block.windowed = false;
    EXPECT_TRUE(ShellManager::GetInstance().IsFullScreen());
}

}  // namespace

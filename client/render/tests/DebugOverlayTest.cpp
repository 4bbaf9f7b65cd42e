/*
 * Runs the debug overlay task for a frame and compares the strings it left in the recording drawer
 * with the expected text, position and colour. The fixture creates the task and puts it in the
 * game state's SlotRendDbg, where the frame-rate command and the 2D flush find it. Connection
 * settings are changed before Drawn() runs the frame, because the lines are built from them.
 */
#include "client/render/DebugOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/FpsCommand.h"
#include "client/render/RenderChains.h"
#include "client/render/tests/RenderFixture.h"

namespace {

struct Line {
    std::u16string text;
    int16_t x, y;
    uint32_t colour;
    bool operator==(const Line&) const = default;
};

class DebugOverlayTest : public rendertest::RenderTest {
  protected:
    DebugOverlayTest() {
        GetGameState()->tasks[GameState::SlotRendDbg] = overlay =
            CreateDebugOverlayTask(u"RendDbg", 0xFD000000);
        QN::g_pGlobal->frameRate = 59.94f;
    }
    std::vector<Line> Drawn() {
        // Records pile up from frame to frame, so the count taken before Frame() marks where this
        // frame's own records start.
        const size_t before = drawer->Records().size();
        Frame();
        std::vector<Line> lines;
        for (size_t i = before; i < drawer->Records().size(); ++i) {
            const QnDraw2DRecord& r = drawer->Records()[i];
            if (r.kind == QnDraw2DRecord::Kind::String)
                lines.push_back({r.text, r.topLeft.x, r.topLeft.y, r.colour});
        }
        return lines;
    }
    ConnectionSettings& Settings() { return GetClientSession()->settings; }

    tagQN_TASK* overlay = nullptr;
};

TEST_F(DebugOverlayTest, WithoutAServerGroupOnlyTheFrameRateIsShown) {
    // An address with no server group beside it adds no line: the group decides whether the
    // right-hand column appears.
    Settings().infoServer = "info.example";
    EXPECT_EQ(Drawn(), (std::vector<Line>{{u"59.940FPS", 0, 0, 0xFF00FF00}}));
}

TEST_F(DebugOverlayTest, TheServerGroupAndAddressesLineTheRightEdge) {
    // Right-aligned lines start at 800 minus their width: "Login:login" has 11 characters, 88
    // pixels, so its x is 712. Lines step down by 10.
    Settings().serverGroup = "Alpha";
    Settings().infoServer = "info";
    Settings().loginServer = "login";
    Settings().cmsServer = "cms";
    // Eight pixels a character with the fixed metrics; 800 wide.
    EXPECT_EQ(Drawn(), (std::vector<Line>{{u"59.940FPS", 0, 0, 0xFF00FF00},
                                          {u"Alpha", 800 - 40, 0, 0xFF80FF00},
                                          {u"Info:info", 800 - 72, 10, 0xFF80FF00},
                                          {u"Login:login", 800 - 88, 20, 0xFF80FF00},
                                          {u"Comms:cms", 800 - 72, 30, 0xFF80FF00},
                                          {u"Game:", 800 - 40, 40, 0xFF80FF00}}))
        << "no game server yet: the prefix alone";
    EXPECT_EQ(fonts->GetExtraFont(), 0) << "the font setting is put back";
}

TEST_F(DebugOverlayTest, TheTwoDFlushKeepsTheDrawersCountersInTheOverlaysData) {
    tagQN_TASK* twoD = CreateRend2DTask();
    fonts->DrawString(0, 0, u"a", 0xFFFFFFFF, nullptr);
    fonts->DrawString(0, 0, u"b", 0xFFFFFFFF, nullptr);
    // Suspended so that the overlay's own strings do not join the two queued above and raise the
    // count.
    tasks.SuspendTask(overlay);
    Frame();
    const auto* counters = static_cast<const uint32_t*>(overlay->pData);
    EXPECT_EQ(counters[0], 0u) << "sprites";
    EXPECT_EQ(counters[1], 2u) << "strings";
    tasks.DeleteTask(twoD);
}

TEST_F(DebugOverlayTest, TheFpsCommandShowsAndHidesTheOverlay) {
    tasks.SuspendTask(overlay);
    FpsCommand::On();
    EXPECT_EQ(GetGameState()->frameRateDisplay, 1);
    EXPECT_EQ(Drawn().size(), 1u);
    FpsCommand::Off();
    EXPECT_EQ(GetGameState()->frameRateDisplay, 0);
    EXPECT_TRUE(Drawn().empty());
}

}  // namespace

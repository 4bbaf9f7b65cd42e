// A chat balloon and a server message drawn through the OpenGL back end with FreeType text: run under a
// virtual X server (the test registration starts one). The pixels read back show the balloon's white ink
// in its box centred over the speaker's projected head point above its rise, and the message's red ink at
// the screen's left edge just above window 246, and neither anywhere else.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/comms/ChatBalloons.h"
#include "client/comms/ServerMessages.h"
#include "client/comms/tests/ChatBalloonFixture.h"
#include "qn/graphics/QnViewport.h"
#include "tests/support/GlWindow.h"

namespace {

using namespace balloontest;

constexpr std::uint32_t kWidth = 320, kHeight = 240;
constexpr std::int32_t kBottomWindowHeight = 40;

bool IsWhitish(std::uint32_t p) {
    return ((p >> 16) & 0xFF) > 0x80 && ((p >> 8) & 0xFF) > 0x80 && (p & 0xFF) > 0x80;
}
bool IsReddish(std::uint32_t p) {
    return ((p >> 16) & 0xFF) > 0x80 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40;
}

struct Box {
    int x0, y0, x1, y1;
    bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

class ChatTextGlTest : public testsupport::GlWindow, public BalloonWorld {
  protected:
    ChatTextGlTest()
        : GlWindow(u"ChatTextGlTest", kWidth, kHeight),
          BalloonWorld(Take(), kWidth, kHeight, tagQN_FONTSET::Metrics::Faces) {
        journal.bottomWindowHeight = kBottomWindowHeight;
    }

    // The pixels of one frame of the Communication task on black.
    std::vector<std::uint32_t> DrawFrame() {
        graphics->ClearScreen(0xFF000000, 3, 0);
        Frame();
        EXPECT_EQ(drawer.Flush(0), 1);
        std::vector<std::uint32_t> pixels;
        std::uint32_t width = 0, height = 0;
        EXPECT_TRUE(graphics->GetDevice()->BackEnd().ReadPixels(nullptr, pixels, width, height));
        EXPECT_EQ(width, kWidth);
        return pixels;
    }
    // The pixels inside and outside the box that pass the test.
    static std::pair<int, int> Count(const std::vector<std::uint32_t>& pixels, const Box& box,
                                     bool (*test)(std::uint32_t)) {
        int inside = 0, outside = 0;
        for (int y = 0; y < int(kHeight); ++y)
            for (int x = 0; x < int(kWidth); ++x)
                if (test(pixels[std::size_t(y) * kWidth + std::size_t(x)]))
                    ++(box.Holds(x, y) ? inside : outside);
        return {inside, outside};
    }
};

TEST_F(ChatTextGlTest, ABalloonIsWhiteOverTheHeadAndAServerMessageRedAboveWindow246) {
    ASSERT_TRUE(drawing) << "no display: run this test under xvfb-run (ctest does)";
    CreateLocalBalloon(task, 8, u"hello");
    StartServerMessageDisplay(0xFFFFFFFF, u"Notice");
    ASSERT_EQ(Balloons().size(), 1u);
    const ChatMessageWork balloon = Work(Balloons()[0]);
    const ChatMessageWork* message =
        static_cast<ChatMessageWork*>(tasks.SearchTcb(task, u"DrawComServerMessage")->pWork);
    ASSERT_GT(balloon.width, 0);
    ASSERT_GT(message->height, 0);

    const std::vector<std::uint32_t> pixels = DrawFrame();
    const tagQN_VIEWPORT::ScreenPoint head = viewport->Convert3DtoScreen({0, 400, 0});
    const float rise = 10.0f / 60.0f;
    const int left = int(head.x - 0.5f * balloon.width);
    const int top = int(head.y - balloon.height - rise);
    const Box balloonBox{left - 1, top - 1, left + balloon.width + 1, top + balloon.height + 1};
    const auto [whiteIn, whiteOut] = Count(pixels, balloonBox, IsWhitish);
    EXPECT_GT(whiteIn, 10) << "the balloon's ink in its box";
    EXPECT_EQ(whiteOut, 0) << "no white elsewhere";

    const int messageTop = int(kHeight) - kBottomWindowHeight - message->height;
    const Box messageBox{0, messageTop - 1, message->width + 1, int(kHeight) - kBottomWindowHeight + 1};
    const auto [redIn, redOut] = Count(pixels, messageBox, IsReddish);
    EXPECT_GT(redIn, 10) << "the message's ink at the left edge above window 246";
    EXPECT_EQ(redOut, 0) << "no red elsewhere";
    EXPECT_EQ(Count(pixels, {0, 0, 8, messageTop - 1}, IsReddish).first, 0);
}

}  // namespace

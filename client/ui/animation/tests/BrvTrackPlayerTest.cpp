/*
 * Checks how CBrvTrackPlayer plays the frames of one pattern: when it steps, how it blends towards
 * the next frame, where it places the sprite and when it plays a sound. Load writes the frames to
 * a file and reads them back, and a player is then started at the control timer's current time.
 * Tests advance the manual clock and draw through DrawOnce, which takes the new sprite from the
 * recording drawer. The blending functions are also tested directly, without a player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "client/ui/animation/BrvSoundList.h"
#include "client/ui/animation/BrvTrackPlayer.h"
#include "client/ui/animation/tests/BrvPlayFixture.h"

namespace {

using brvtest::BrvPlayTest;
using brvtest::Frame;

class BrvTrackPlayerTest : public BrvPlayTest {
  protected:
    // The read-back pattern of the frames.
    const CBrvPattern& Load(std::vector<std::unique_ptr<CBrvFrame>> frames) {
        std::vector<std::unique_ptr<CBrvPattern>> list;
        list.push_back(Pattern(u"T", std::move(frames)));
        LoadPatterns(std::move(list));
        return *patterns.FindPattern(u"T");
    }
    // Frames are held by unique_ptr, which cannot be moved out of a braced list, so they come as
    // up to three arguments. The ones left null are skipped.
    static std::vector<std::unique_ptr<CBrvFrame>> Frames(std::unique_ptr<CBrvFrame> a,
                                                          std::unique_ptr<CBrvFrame> b = nullptr,
                                                          std::unique_ptr<CBrvFrame> c = nullptr) {
        std::vector<std::unique_ptr<CBrvFrame>> frames;
        for (auto* frame : {&a, &b, &c})
            if (*frame) frames.push_back(std::move(*frame));
        return frames;
    }
    // One draw; the sprite it made.
    QnDraw2DRecord DrawOnce(CBrvTrackPlayer& player, int32_t mode, const CBrvTransform& note = {}) {
        player.DrawFrame({400, 300}, mode, note, nullptr);
        std::vector<QnDraw2DRecord> drawn = TakeSprites();
        EXPECT_EQ(drawn.size(), 1u);
        // An empty record stands in when nothing was drawn, so the test fails on the count above
        // without reading past an empty vector.
        return drawn.empty() ? QnDraw2DRecord{} : drawn[0];
    }
    float Now() { return timer.Control(tagQN_CONTROLTIMER::kRead); }
    int Plays() const {
        int count = 0;
        // rfind with position 0 can match at the start alone, so this counts the calls that begin
        // with "PlayVoice".
        for (const std::string& call : device->calls) count += call.rfind("PlayVoice", 0) == 0;
        return count;
    }
};

TEST_F(BrvTrackPlayerTest, AFrameShowsForItsDelayTimesTheTimeScale) {
    const CBrvPattern& pattern = Load(Frames(Frame(100), Frame(100)));
    for (float scale : {1.0f, 2.0f}) {
        CBrvTrackPlayer player(pattern, nullptr);
        player.SetTimeScale(scale);
        player.Start(1, Now());
        // The draws fall 1 ms before and 1 ms after the change: at 99 and 101 ms for scale 1, and
        // at 199 and 201 ms for scale 2.
        const uint64_t shown = uint64_t(100 * scale);
        clock.AdvanceMs(shown - 1);
        DrawOnce(player, 0);
        EXPECT_EQ(player.GetFrameIndex(), 0) << scale;
        clock.AdvanceMs(2);
        DrawOnce(player, 0);
        EXPECT_EQ(player.GetFrameIndex(), 1) << scale;
    }
}

TEST_F(BrvTrackPlayerTest, ColourTypeOneBlendsEachChannelLinearly) {
    auto first = Frame(100, 0xFF000000);
    first->colourType = 1;
    const CBrvPattern& pattern = Load(Frames(std::move(first), Frame(100, 0xFFFFFFFF)));
    CBrvTrackPlayer player(pattern, nullptr);
    player.Start(1, Now());
    // Halfway through the 100 ms, so black and white meet at 255 / 2 = 127.5, which is 0x7F once
    // truncated. Alpha is 0xFF in both frames and stays.
    clock.AdvanceMs(50);
    EXPECT_EQ(DrawOnce(player, 0).colour, 0xFF7F7F7Fu) << "127.5 truncated";
}

TEST_F(BrvTrackPlayerTest, TheCurvesMeetTheirEndsAndCurveFourTheMiddle) {
    const tagQN_2DVECTOR a{0.0f, 10.0f}, b{100.0f, 30.0f};
    // The third and fourth arguments are the time passed and the display time. At 0 a curve gives
    // the first value, and at the full 200 the second.
    for (int32_t curve = 1; curve <= 4; ++curve) {
        EXPECT_EQ(BrvBlendVector(a, b, 0, 200, curve).x, 0.0f) << curve;
        EXPECT_NEAR(BrvBlendVector(a, b, 200, 200, curve).x, 100.0f, 1e-4f) << curve;
    }
    const tagQN_2DVECTOR mid = BrvBlendVector(a, b, 100, 200, 4);
    EXPECT_EQ(mid.x, 50.0f);
    EXPECT_EQ(mid.y, 20.0f);
    // Just before the middle the result must be close to the 50 found at the middle itself.
    EXPECT_NEAR(BrvBlendVector(a, b, 99.9f, 200, 4).x, 50.0f, 0.2f) << "no jump at the half";
    EXPECT_EQ(BrvBlendVector(a, b, 100, 200, 0).x, 0.0f) << "curve 0 keeps the frame's value";
    // A curve number that is not known behaves like curve 0.
    EXPECT_EQ(BrvBlendVector(a, b, 100, 200, 9).x, 0.0f);
    EXPECT_EQ(BrvBlendColor(0xFF000000, 0xFFFFFFFF, 0, 0, 1), 0xFFFFFFFFu)
        << "a display time of 0 takes the step";
    EXPECT_EQ(BrvModulateColor(0xFFFFFFFF, 0x80FF4000), 0x80FF4000u);
    EXPECT_EQ(BrvModulateColor(0x80808080, 0x80808080), 0x40404040u);
}

TEST_F(BrvTrackPlayerTest, ANegativeNoteScaleMirrorsWithFlipBitOne) {
    const CBrvPattern& pattern = Load(Frames(Frame(100)));
    CBrvTrackPlayer player(pattern, nullptr);
    player.Start(1, Now());
    const QnDraw2DRecord plain = DrawOnce(player, 0);
    CBrvTransform mirrored;
    // The sign ends up in the flip flag, and the corners must stay where the plain sprite has
    // them.
    mirrored.scale = {-1.0f, 1.0f};
    const QnDraw2DRecord drawn = DrawOnce(player, 0, mirrored);
    EXPECT_EQ(plain.flags, 0u);
    EXPECT_EQ(drawn.flags, 1u);
    EXPECT_EQ(drawn.topLeft.x, plain.topLeft.x);
    EXPECT_EQ(drawn.bottomRight.x, plain.bottomRight.x);
    // The 32 x 16 sprite is centred on the draw position (400, 300). Its last row is 307 because
    // the bottom right corner lies inside it.
    EXPECT_EQ(plain.topLeft.x, 400 - 16);
    EXPECT_EQ(plain.bottomRight.y, 300 + 8 - 1);
    EXPECT_EQ(plain.centre.x, plain.topLeft.x + 15) << "the turn is about the sprite's middle";
}

TEST_F(BrvTrackPlayerTest, TheCoordinateSystemsPlaceTheNote) {
    const CBrvPattern& pattern = Load(Frames(Frame(100)));
    const struct {
        int32_t system;
        float coordinate;
        int16_t left;
    } cases[] = {
        {0, 123, 400 - 16}, {1, 1000, 800 - 16}, {2, -100, 300 - 16},
        {3, 50, 50 - 16},   {4, -50, 750 - 16},  {7, 5, -16},
    };
    for (const auto& c : cases) {
        CBrvTrackPlayer player(pattern, nullptr);
        player.Start(1, Now());
        CBrvTransform note;
        note.coordSystemX = c.system;
        note.coordinate = {c.coordinate, 0.0f};
        EXPECT_EQ(DrawOnce(player, 0, note).topLeft.x, c.left) << c.system;
    }
}

TEST_F(BrvTrackPlayerTest, AOneFramePatternPlaysItsSoundEveryDisplayTime) {
    AddSoundFile("se01.wav");
    CBrvSoundList sounds;
    sounds.AddSound(3, u"se01.wav");
    auto frame = Frame(100);
    frame->sound = 3;
    const CBrvPattern& pattern = Load(Frames(std::move(frame)));
    // The player is given the list's address, so the list is declared first and outlives it.
    CBrvTrackPlayer player(pattern, &sounds);
    player.Start(1, Now());
    // Taken after Start, so that the difference below covers the three draws and nothing earlier.
    const int before = Plays();
    for (int i = 0; i < 3; ++i) {
        // Just over the frame's 100 ms, so each draw finds the display time over. The index cannot
        // show this with one frame, but the sound does.
        clock.AdvanceMs(101);
        DrawOnce(player, 0);
        EXPECT_EQ(player.GetFrameIndex(), 0);
    }
    EXPECT_EQ(Plays() - before, 3);
}

TEST_F(BrvTrackPlayerTest, ModeTwoStaysOnTheLastFrame) {
    const CBrvPattern& pattern = Load(Frames(Frame(100), Frame(100), Frame(100)));
    CBrvTrackPlayer player(pattern, nullptr);
    player.Start(1, Now());
    std::vector<int32_t> shown;
    for (int i = 0; i < 6; ++i) {
        DrawOnce(player, 2);
        shown.push_back(player.GetFrameIndex());
        // The draws come at 0, 101, 202, 303 ms and so on. The fourth is where a looping pattern
        // would return to frame 0.
        clock.AdvanceMs(101);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 2, 2, 2}));
}

TEST_F(BrvTrackPlayerTest, AStartFrameOutsideThePatternStartsAtTheFirst) {
    const CBrvPattern& pattern = Load(Frames(Frame(100), Frame(100)));
    // Start frames count from 1, so with two frames 0, 3 and -1 are outside and fall back to the
    // first, which 1 names properly.
    for (int32_t start : {0, 3, -1, 1}) {
        CBrvTrackPlayer player(pattern, nullptr);
        player.Start(start, Now());
        EXPECT_EQ(player.GetFrameIndex(), 0) << start;
    }
    CBrvTrackPlayer second(pattern, nullptr);
    second.Start(2, Now());
    EXPECT_EQ(second.GetFrameIndex(), 1);
}

TEST_F(BrvTrackPlayerTest, ModeFourHoldsTheFrameWithoutBlending) {
    auto first = Frame(100, 0xFF000000);
    first->colourType = 1;
    const CBrvPattern& pattern = Load(Frames(std::move(first), Frame(100)));
    CBrvTrackPlayer player(pattern, nullptr);
    player.Start(1, Now());
    // Past the frame's 100 ms. Without mode 4 the player would have stepped to the white frame,
    // and the colour type would have blended towards it before that.
    clock.AdvanceMs(150);
    EXPECT_EQ(DrawOnce(player, 4).colour, 0xFF000000u);
    EXPECT_EQ(player.GetFrameIndex(), 0);
}

}  // namespace

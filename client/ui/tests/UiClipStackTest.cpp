/*
 * Pushes rectangles on a clip stack and reads the outcome from the drawer, so the path from stack
 * to drawer is covered as well as the stack's own count. A push is cut by the level below it and
 * by the back buffer, and a pop puts the previous clip back. Pushes and pops have to stay paired
 * even when a push returned false. The other tests cover rectangle intersection, tiling and the
 * draw order.
 */
#include <gtest/gtest.h>

#include "client/ui/UiClipStack.h"
#include "client/ui/UiDraw.h"
#include "client/ui/UiGeometry.h"
#include "client/ui/tests/UiTestFixture.h"

namespace {

using uitest::UiTest;

class UiClipTest : public UiTest {
  protected:
    void ExpectClip(int32_t x, int32_t y, int32_t width, int32_t height, bool on, const char* what) {
        const tagQN_FXRECT& clip = drawer->GetClipRect();
        EXPECT_EQ(clip.x, x) << what;
        EXPECT_EQ(clip.y, y) << what;
        EXPECT_EQ(clip.width, width) << what;
        EXPECT_EQ(clip.height, height) << what;
        EXPECT_EQ(drawer->IsClip(), on) << what;
    }
    CUiClipStack stack;
};

TEST(UiIntersectRect, EdgesAreInclusive) {
    struct Case {
        UiRect a, b, out;
        bool visible;
    };
    // A rectangle covers x to x + width - 1, so 0..9 and 9..18 share one column, while a neighbour
    // starting at 10 gives width 0. Sizes are not held at 0: for x = -30 the right end is min(10,
    // -20) = -20 and the left max(0, -30) = 0, so the width is -20, which counts as invisible.
    const Case cases[] = {
        {{10, 10, 100, 50}, {90, 20, 40, 10}, {90, 20, 20, 10}, true},
        {{0, 0, 10, 10}, {9, 9, 10, 10}, {9, 9, 1, 1}, true},
        {{0, 0, 10, 10}, {10, 0, 10, 10}, {10, 0, 0, 10}, false},
        {{0, 0, 10, 10}, {-30, 0, 10, 10}, {0, 0, -20, 10}, false},
        {{-20, 5, 30, 10}, {-20, 5, 30, 10}, {-20, 5, 30, 10}, true},
    };
    for (const Case& c : cases) {
        UiRect out;
        UiIntersectRect(out, c.a, c.b);
        EXPECT_EQ(out, c.out) << c.b.x << "," << c.b.y;
        EXPECT_EQ(UiIsVisibleRect(out), c.visible) << c.b.x << "," << c.b.y;
    }
}

TEST_F(UiClipTest, NestedPushesCutAndPopsRestore) {
    ASSERT_TRUE(stack.Push({10, 10, 100, 50}));
    ASSERT_TRUE(stack.Push({90, 20, 40, 10}));
    ExpectClip(90, 20, 20, 10, true, "the inner rectangle cut by the outer");
    EXPECT_TRUE(stack.Pop());
    ExpectClip(10, 10, 100, 50, true, "the outer restored");
    EXPECT_TRUE(stack.Pop());
    ExpectClip(0, 0, 0, 0, false, "clipping off");
    EXPECT_FALSE(stack.Pop()) << "nothing left";
}

TEST_F(UiClipTest, ClipsAreClampedToTheBackBuffer) {
    ASSERT_TRUE(stack.Push({-20, 5, 30, 10}));
    ExpectClip(0, 5, 10, 10, true, "cut at the left");
    EXPECT_FALSE(stack.Push({790, 590, 40, 40}));
    ExpectClip(0, 5, 10, 10, true, "outside the first: an empty cut leaves the clip");
    // Drops the first level, so the same push is now cut by the 800 x 600 back buffer alone: 800 -
    // 790 = 10 and 600 - 590 = 10.
    stack.Reset();
    ASSERT_TRUE(stack.Push({790, 590, 40, 40}));
    ExpectClip(790, 590, 10, 10, true, "cut at the right and bottom");
}

TEST_F(UiClipTest, ARectangleLeftOfItsParentIsPushedButInvisible) {
    ASSERT_TRUE(stack.Push({100, 100, 50, 50}));
    // Ends at 30, left of the parent's 100. The push returns false but still takes a level, so it
    // needs its own pop.
    EXPECT_FALSE(stack.Push({10, 100, 20, 20}));
    ExpectClip(100, 100, 50, 50, true, "unchanged");
    EXPECT_TRUE(stack.Pop()) << "its pop restores the parent";
    ExpectClip(100, 100, 50, 50, true, "the parent");
    EXPECT_EQ(stack.Depth(), 1u);
}

TEST_F(UiClipTest, AFifthPushIsRefusedCountedAndItsPopChangesNothing) {
    const UiRect levels[] = {{0, 0, 400, 400}, {10, 10, 300, 300}, {20, 20, 200, 200}, {30, 30, 100, 100}};
    for (const UiRect& r : levels) ASSERT_TRUE(stack.Push(r));
    ExpectClip(30, 30, 100, 100, true, "four levels");
    EXPECT_FALSE(stack.Push({40, 40, 10, 10}));
    EXPECT_EQ(stack.RefusedPushes(), 1u);
    EXPECT_EQ(stack.Depth(), 4u);
    // Uses up the refused push and not a level, so a caller can pop once per push without tracking
    // which were refused.
    EXPECT_FALSE(stack.Pop()) << "the refused push's pop";
    EXPECT_EQ(stack.Depth(), 4u) << "the fourth level is still there";
    ExpectClip(30, 30, 100, 100, true, "still the fourth level");
    EXPECT_TRUE(stack.Pop());
    ExpectClip(20, 20, 200, 200, true, "the third level");
}

TEST_F(UiClipTest, TilingCoversTheAreaAndAZeroTileDrawsNothing) {
    const int32_t sprite = sprites->CreateSprite(u"tile.dds", 16, 16, {0, 0, 16, 16}, 1,
                                                 static_cast<tagQN_STATEBLOCK*>(nullptr));
    UiDrawTiled(sprite, 5, 7, 30, 20, 16, 16, 0xFFFFFFFF, 0, nullptr);
    const std::vector<QnDraw2DRecord> tiles = SpriteRecords(sprite);
    ASSERT_EQ(tiles.size(), 4u);
    // Corners are inclusive: the first tile ends at 5 + 16 - 1 = 20 and the next starts at 21.
    // Tiles keep their full size, so the second ends at 36 although the area ends at 34.
    const int16_t corners[4][4] = {{5, 7, 20, 22}, {21, 7, 36, 22}, {5, 23, 20, 38}, {21, 23, 36, 38}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tiles[i].topLeft.x, corners[i][0]) << i;
        EXPECT_EQ(tiles[i].topLeft.y, corners[i][1]) << i;
        EXPECT_EQ(tiles[i].bottomRight.x, corners[i][2]) << i;
        EXPECT_EQ(tiles[i].bottomRight.y, corners[i][3]) << i;
    }
    for (const auto& [w, h] : {std::pair{0, 16}, {16, 0}, {-4, 16}})
        UiDrawTiled(sprite, 0, 0, 30, 20, w, h, 0, 0, nullptr);
    EXPECT_EQ(SpriteRecords(sprite).size(), 4u) << "a tile without size draws nothing";
}

TEST_F(UiClipTest, TheDrawOrderStepsDownToZeroAndStops) {
    UiResetDrawOrder();
    EXPECT_EQ(drawer->GetDrawOrder(), 0xFFFFu);
    UiStepDrawOrder();
    EXPECT_EQ(drawer->GetDrawOrder(), 0xFFFEu);
    // Jumps close to the end: the first step reaches 0 and the second has to stay there.
    drawer->SetDrawOrder(1);
    UiStepDrawOrder();
    UiStepDrawOrder();
    EXPECT_EQ(drawer->GetDrawOrder(), 0u) << "never below 0";
}

}  // namespace

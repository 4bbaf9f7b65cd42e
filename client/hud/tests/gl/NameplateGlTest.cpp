// A nameplate drawn through the OpenGL back end from a sample "chardetail.dds": run under a virtual X
// server (the test registration starts one). The texture's pieces are painted one colour each: the pointer
// red, the frame icons blue, the name bar green, the rank icons of set 1 yellow and of set 2 magenta.
#include <gtest/gtest.h>

#include <memory>

#include "client/hud/DetailPanelSkin.h"
#include "client/hud/PlayerDetailPanel.h"
#include "tests/support/UiGlScreen.h"

namespace {

constexpr uint32_t kWidth = 400, kHeight = 200;
constexpr uint32_t kClear = 0xFF000000;
constexpr uint32_t kPointer = 0xFFFF0000, kIcon = 0xFF0000FF, kBar = 0xFF00FF00, kRankSet1 = 0xFFFFFF00,
                   kRankSet2 = 0xFFFF00FF;

// The colour of the texel at (x, y) of the 512 x 512 sheet.
uint32_t SheetColour(uint32_t x, uint32_t y) {
    if (x >= 144 && x < 192 && y >= 464) return kPointer;
    if (x < 136 && y >= 480) return kBar;
    if (x < 80 && y < 144) return kIcon;
    if (x >= 192 && x < 256) return kRankSet1;
    if (x >= 256 && x < 320) return kRankSet2;
    return 0x00000000;
}

class NameplateGlTest : public testsupport::UiGlScreen {
  protected:
    NameplateGlTest() : UiGlScreen(u"NameplateGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UiGlScreen::SetUp());
        // Cells of 8 texels: the bar's end is one cell wide.
        const testsupport::UiCellTexture sheet{u"chardetail.dds", 64, 64, 8};
        AddSprite("chardetail.dds", sheet.Write([](uint32_t column, uint32_t row) {
            return SheetColour(column * 8, row * 8);
        }));
        skin = std::make_unique<DetailPanelSkin>();
        skin->Load(nullptr, nullptr);
    }
    // The skin's sprites go before the sprite set.
    void TearDown() override {
        skin.reset();
        UiGlScreen::TearDown();
    }

    std::unique_ptr<DetailPanelSkin> skin;
};

TEST_F(NameplateGlTest, FrameNameAndRankIconLieAtTheirPlaces) {
    PlayerDetailPanel panel(skin.get());
    // Faction icon 2, rank 3: the rank icons of set 2.
    panel.SetContent(2, 3, u"Ann", u"", u"");
    panel.SetColours(0xFFFFFFFF, 0xFFFFFFFF);
    panel.expanded = 1;
    // Left and near the top: the panel extends right and hangs below, its frame at (79, 83).
    panel.SetAnchor(100, 50);
    ASSERT_EQ(panel.framePosition.x, 79);
    ASSERT_EQ(panel.framePosition.y, 83);
    const QnImage image = DrawFrame([&] { panel.Draw(); });
    Expect(image, 120, 70, kPointer, "the pointer below and right of the anchor");
    Expect(image, 90, 110, kIcon, "the frame icon");
    Expect(image, 175, 110, kRankSet2, "the rank icon after the icon");
    Expect(image, 165, 93, kBar, "the name bar above the name");
    Expect(image, 79 + panel.wideWidth - 4, 110, kBar, "the bar's end");
    Expect(image, 79 + panel.wideWidth + 2, 110, kClear, "right of the bar");
    Expect(image, 60, 110, kClear, "left of the frame");
    bool ink = false;
    for (int y = 99; y < 117; ++y)
        for (int x = 191; x < 191 + 30; ++x) ink = ink || testsupport::IsWhitish(Pixel(image, x, y));
    EXPECT_TRUE(ink) << "the name's text at the frame's (112, 16)";

    panel.visible = 0;
    const QnImage hidden = DrawFrame([&] { panel.Draw(); });
    Expect(hidden, 120, 70, kClear, "a hidden panel draws nothing");
}

}  // namespace

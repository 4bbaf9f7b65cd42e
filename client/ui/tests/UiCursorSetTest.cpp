/*
 * Defines mouse cursors from a texture, draws them and compares the sprite records with the mouse
 * position. The fixture puts the texture and the state block in place and moves the mouse before a
 * test starts, since defining a cursor needs the files and drawing needs the position. The same
 * texture serves as the picture of a dragged object, which the manager draws. A last test checks
 * how a drag object's tag is cut to length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/ui/UiCursorSet.h"
#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiDragObject.h"
#include "qn/formats/DdsFile.h"

namespace {

// A cursor texture of 64 x 48 in the sprite folder, and the state block the cursors are drawn with.
constexpr uint32_t kTextureWidth = 64, kTextureHeight = 48;

class UiCursorSetTest : public uitest::UiTest {
  protected:
    UiCursorSetTest() {
        const QnImage image{kTextureWidth, kTextureHeight,
                            std::vector<uint32_t>(kTextureWidth * kTextureHeight, 0xFFFFFFFF)};
        files.AddFile("SPRITE/cursor.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, kTextureWidth, kTextureHeight,
                                                        1, PackDdsPixels(QnDdsFormat::A8R8G8B8, image)));
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files.AddFile("STATE/font_window.rss", "ZENABLE = FALSE;");
        window.SetCursorScreenPosition({300, 200});
        // Taken after the mouse was moved, and in client coordinates, which the sprite corners are
        // compared with.
        mouse_ = window.CursorClientPosition();
    }
    // Kind k from the k-th 16 x 16 cell of the texture's top row.
    bool Define(CUiCursorSet& set, uint16_t kind, int16_t hotX = 0, int16_t hotY = 0) {
        return set.Define(kind, u"cursor.dds", kTextureWidth, kTextureHeight, int16_t(kind * 8), 0, 16, 16,
                          u"font_window.rss", hotX, hotY);
    }
    std::vector<QnDraw2DRecord> Sprites() const {
        std::vector<QnDraw2DRecord> found;
        for (const QnDraw2DRecord& r : drawer->Records())
            if (r.kind == QnDraw2DRecord::Kind::Sprite) found.push_back(r);
        return found;
    }

    platform::Point mouse_;
};

TEST_F(UiCursorSetTest, TheBusyOverrideDrawsKindFiveWhateverTheBorder) {
    CUiCursorSet set;
    ASSERT_TRUE(Define(set, 0));
    ASSERT_TRUE(Define(set, 1));
    ASSERT_TRUE(Define(set, CUiCursorSet::kBusy));
    set.currentKind = 1;
    // Overrides the current kind without changing it, so kind 1 is drawn again as soon as the flag
    // is cleared.
    set.busy = true;
    EXPECT_EQ(set.DrawCurrent(), &set.EntryOf(CUiCursorSet::kBusy));
    set.busy = false;
    EXPECT_EQ(set.DrawCurrent(), &set.EntryOf(1));
    const std::vector<QnDraw2DRecord> drawn = Sprites();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].id, set.EntryOf(CUiCursorSet::kBusy).sprite);
    EXPECT_EQ(drawn[1].id, set.EntryOf(1).sprite);
    // Without this the two id checks could pass with both kinds sharing one sprite.
    EXPECT_NE(drawn[0].id, drawn[1].id);
}

TEST_F(UiCursorSetTest, AnUndefinedKindTakesKindZerosPictureForGood) {
    CUiCursorSet empty;
    empty.currentKind = 3;
    EXPECT_EQ(empty.DrawCurrent(), nullptr) << "without kind 0 nothing is drawn";
    EXPECT_TRUE(Sprites().empty());

    CUiCursorSet set;
    ASSERT_TRUE(Define(set, 0));
    EXPECT_FALSE(Define(set, 0)) << "a kind is defined once";
    set.currentKind = 3;
    // Drawing an undefined kind fills its entry from kind 0, and the entry then counts as defined.
    // A kind therefore has to be defined before it is first drawn, or its own picture is refused.
    set.DrawCurrent();
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(Sprites()[0].id, set.EntryOf(0).sprite);
    EXPECT_FALSE(Define(set, 3)) << "kind 3 counts as defined with kind 0's picture";
    EXPECT_EQ(set.EntryOf(3).sprite, set.EntryOf(0).sprite);
}

TEST_F(UiCursorSetTest, TheHotSpotLiesOnTheMouse) {
    CUiCursorSet set;
    // The hot spot may lie outside the picture: with 20 on a height of 16, the sprite ends at
    // mouse y - 20 + 15, five pixels above the mouse.
    ASSERT_TRUE(Define(set, 0, 2, 20));
    set.DrawCurrent();
    ASSERT_EQ(Sprites().size(), 1u);
    const QnDraw2DRecord r = Sprites()[0];
    EXPECT_EQ(r.topLeft.x, mouse_.x - 2);
    EXPECT_EQ(r.topLeft.y, mouse_.y - 20);
    EXPECT_EQ(r.bottomRight.x, mouse_.x - 2 + 15);
    EXPECT_EQ(r.colour, 0xFFFFFFFFu);
}

// The manager draws what the mouse carries after the windows.
TEST_F(UiCursorSetTest, ADragSpriteOfZeroHeightTakesTheTexturesHeightAboveItsLabel) {
    struct Carried : CUiDragObject {
        Carried() : CUiDragObject("ITEM") {}
        void OnDragEnd() override {}
    };
    auto carried = std::make_unique<Carried>();
    EXPECT_EQ(std::string(carried->kindTag.data()), "ITEM");
    carried->sprite = sprites->CreateSprite(u"cursor.dds", 0, 0, tagQN_FXRECT{}, 0,
                                            static_cast<tagQN_STATEBLOCK*>(nullptr));
    ASSERT_NE(carried->sprite, -1);
    carried->spriteWidth = 32;
    carried->SetLabel(u"ab");
    // Read before the object is handed over, because the pointer is null after the move.
    const int32_t sprite = carried->sprite;
    Manager().SetDragObject(std::move(carried));
    Manager().DrawAll();
    const tagQN_FX2DVECTOR label = Manager().MeasureText(u"ab", 0);
    const std::vector<QnDraw2DRecord> drawn = SpriteRecords(sprite);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].bottomRight.x - drawn[0].topLeft.x + 1, 32);
    // Corners are inclusive, hence the + 1. The object's width of 32 is used as given, while its
    // height, left unset, becomes the texture's 48.
    EXPECT_EQ(drawn[0].bottomRight.y - drawn[0].topLeft.y + 1, int32_t(kTextureHeight));
    EXPECT_EQ(drawn[0].topLeft.x, mouse_.x - 16) << "centred on the mouse";
    EXPECT_EQ(drawn[0].bottomRight.y + 1, mouse_.y - label.y / 2 + 4) << "ending where the label begins";
}

TEST(UiDragObjectTag, KeepsAtMostFourUnitsAndTerminates) {
    struct Tagged : CUiDragObject {
        using CUiDragObject::CUiDragObject;
        void OnDragEnd() override {}
    };
    struct Case {
        const char* given;
        const char* kept;
    };
    // Longer tags are cut, shorter ones kept, and a null pointer gives an empty tag. The fifth
    // unit is zero in each case, so the tag can be read as a C string.
    for (const Case c :
         {Case{"ITEM", "ITEM"}, Case{"PLAYERID", "PLAY"}, Case{"AB", "AB"}, Case{nullptr, ""}}) {
        const Tagged t(c.given);
        EXPECT_EQ(std::string(t.kindTag.data()), c.kept);
        EXPECT_EQ(t.kindTag[4], '\0');
    }
    // Reading on to a terminator, as strlen does, would run past the end of this array.
    const char unterminated[4] = {'P', 'L', 'I', 'D'};  // no zero after it: only four units are read
    const Tagged t(unterminated);
    EXPECT_EQ(std::string(t.kindTag.data(), 4), "PLID");
}

}  // namespace

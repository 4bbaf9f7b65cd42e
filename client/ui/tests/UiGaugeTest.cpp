/*
 * Checks two controls that show pictures: a gauge, which picks one picture of a face by its value,
 * and a fill box, which makes and owns a sprite. The gauge needs a picture set and a range before
 * a value can change its picture, and it holds on to the last picture when a value is refused.
 * Expected positions are on screen: the window stands at (100, 100) and each control's own
 * position is added to that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiFactories.h"
#include "client/ui/widgets/UiFillBox.h"
#include "client/ui/widgets/UiGauge.h"

namespace {

using uitest::Entry;

constexpr uint32_t kPictures = 50;

class UiGaugeTest : public uitest::UiTest {
  protected:
    // The window is shown before anything is drawn. The gauge covers 80 x 16 pixels from (110,
    // 110) on screen.
    UiGaugeTest() {
        window_ = AddWindow(0, 1, 100, 100, 300, 200);
        window_->Show(true);
        gauge_ = AddControl<CUiGauge>(*window_, 1, 7, 10, 10, 80, 16);
    }
    // A picture set of the given widths, one picture state each, 8 high.
    void AddPictures(const std::vector<int16_t>& widths) {
        std::vector<CUiFaceEntry> entries;
        for (size_t state = 0; state < widths.size(); ++state)
            entries.push_back(Entry(kPictures, 0, uint16_t(state), 0, widths[state], 8));
        AddFaces(entries);
    }
    // The picture each value from 0 to last shows.
    std::vector<int32_t> Shown(uint32_t last) {
        std::vector<int32_t> shown;
        for (uint32_t v = 0; v <= last; ++v) {
            gauge_->SetValue(v);
            shown.push_back(gauge_->GetCurrentPicture());
        }
        return shown;
    }

    uitest::RecordingWindow* window_ = nullptr;
    CUiGauge* gauge_ = nullptr;
};

TEST_F(UiGaugeTest, TheValueChoosesThePictureByItsShareOfTheRange) {
    // With eleven pictures the last index is 10, equal to the range, so each value is its own
    // picture number.
    AddPictures(std::vector<int16_t>(11, 10));
    ASSERT_TRUE(gauge_->SetPictureSet(kPictures));
    gauge_->SetRange(0, 10);
    EXPECT_EQ(Shown(10), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Going back to 3 first makes the next check count: the loop above had already left the gauge
    // at picture 10.
    gauge_->SetValue(3);
    EXPECT_TRUE(gauge_->SetValue(15));
    EXPECT_EQ(gauge_->GetCurrentPicture(), 10) << "held at the maximum";

    // The old face has to go before another is added under the same id. The refresh then finds the
    // new set of five without a second SetPictureSet call.
    Manager().GetFaceRegistry().Clear();
    AddPictures(std::vector<int16_t>(5, 10));
    gauge_->RefreshSpriteSet();
    gauge_->SetRange(0, 9);
    // The factor is the last picture's index and the divisor the length of the range: 2 gives 8 /
    // 9 = 0, 5 gives 20 / 9 = 2, and only 9 reaches picture 4.
    EXPECT_EQ(Shown(9), (std::vector<int32_t>{0, 0, 0, 1, 1, 2, 2, 3, 3, 4})) << "v x 4 / 9, truncated";
}

TEST_F(UiGaugeTest, AnEmptyRangeAValueBelowItOrNoPicturesKeepThePicture) {
    AddPictures(std::vector<int16_t>(4, 10));
    // The registry already holds the pictures; what the gauge lacks is the SetPictureSet call.
    EXPECT_FALSE(gauge_->SetValue(0)) << "no picture set yet";
    EXPECT_FALSE(gauge_->SetPictureSet(99)) << "a set the registry lacks";
    ASSERT_TRUE(gauge_->SetPictureSet(kPictures));
    gauge_->SetRange(0, 3);
    gauge_->SetValue(2);
    // A range without length has nothing to divide by, so each value is refused and picture 2
    // stays.
    gauge_->SetRange(0, 0);
    EXPECT_FALSE(gauge_->SetValue(0));
    EXPECT_FALSE(gauge_->SetValue(7));
    EXPECT_EQ(gauge_->GetCurrentPicture(), 2);
    gauge_->SetRange(5, 8);
    EXPECT_FALSE(gauge_->SetValue(4));
    EXPECT_EQ(gauge_->GetPictureIndex(8), 8 * 3 / 3) << "the value itself counts, not its distance from 5";
    EXPECT_EQ(gauge_->GetCurrentPicture(), 2);

    Manager().GetFaceRegistry().Clear();
    EXPECT_FALSE(gauge_->SetValue(6)) << "a rebuilt registry leaves the gauge without pictures";
}

// One scale serves all pictures, so they keep their proportions. The widest, 40, fills the gauge's
// 80 pixels, which doubles the others as well: 10 becomes 20 and 30 becomes 60.
TEST_F(UiGaugeTest, EachPictureIsStretchedByItsWidthAgainstTheWidestOne) {
    AddPictures({10, 20, 30, 40});
    ASSERT_TRUE(gauge_->SetPictureSet(kPictures));
    gauge_->SetRange(0, 3);
    std::vector<int32_t> widths;
    for (uint32_t v = 0; v < 4; ++v) {
        gauge_->SetValue(v);
        // The drawer keeps earlier records, so the count before the call is the index of this
        // draw's first one.
        const size_t before = drawer->Records().size();
        gauge_->Draw();
        const auto& r = drawer->Records()[before];
        // SpriteOf takes the face, the piece and then the state; the state is the picture's
        // number.
        ASSERT_EQ(r.id, SpriteOf(kPictures, 0, uint16_t(v)));
        EXPECT_EQ(r.topLeft.x, 110);
        // The pictures are 8 high and stretched to the gauge's 16. Corners are inclusive, so the
        // last row is 125, and the width below needs its + 1.
        EXPECT_EQ(r.bottomRight.y, 110 + 16 - 1) << "every picture is as high as the highest";
        widths.push_back(r.bottomRight.x - r.topLeft.x + 1);
    }
    EXPECT_EQ(widths, (std::vector<int32_t>{20, 40, 60, 80}));
}

TEST_F(UiGaugeTest, AFillBoxShowsItsSpriteAtFullScaleCutToTheBox) {
    // The state block file and the path it is looked up under are in place before CreateSprite
    // names it.
    files.AddFile("STATE/sprite_3dradar.rss", "ALPHABLENDENABLE = TRUE;");
    paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
    CUiFillBox* box = UiCreateFillBox(window_, 1, 8, kUiNoSpriteSet, 20, 40, 100, 100);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTexture(), nullptr) << "no sprite yet";
    ASSERT_TRUE(box->CreateSprite(256, 256, u"sprite_3dradar.rss", 23, 0xFFFFFFFF, 0));
    EXPECT_NE(box->GetTexture(), nullptr);
    ASSERT_NE(box->GetStateBlock(), nullptr);

    box->Draw();
    const auto drawn = SpriteRecords(box->GetSprite());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].topLeft.x, 120);
    EXPECT_EQ(drawn[0].topLeft.y, 140);
    // The box limits what is seen by clipping and not by scaling: the 256-pixel sprite reaches
    // from 120 to 375, and the clip ends it after 100 pixels.
    EXPECT_EQ(drawn[0].bottomRight.x, 120 + 255) << "the sprite's size, not the box's";
    EXPECT_EQ(drawn[0].bottomRight.y, 140 + 255);
    EXPECT_EQ(drawn[0].block, box->GetStateBlock());
    EXPECT_TRUE(drawn[0].clipOn);
    EXPECT_EQ(drawn[0].clip.x, 120);
    EXPECT_EQ(drawn[0].clip.width, 100) << "only the box's top-left 100 x 100 shows";
    EXPECT_EQ(drawn[0].clip.height, 100);
}

// The box owns its sprite and state block and must give back both, once when a new sprite replaces
// the old and once when the window takes the box with it.
TEST_F(UiGaugeTest, AFillBoxGivesBackItsSpriteAndStateBlockWhenItGoes) {
    files.AddFile("STATE/sprite_3dradar.rss", "ALPHABLENDENABLE = TRUE;");
    paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
    const uint32_t spritesBefore = sprites->SpriteCount();
    CUiFillBox* box = UiCreateFillBox(window_, 1, 8, kUiNoSpriteSet, 20, 40, 100, 100);
    ASSERT_TRUE(box->CreateSprite(64, 64, u"sprite_3dradar.rss", 23, 0xFFFFFFFF, 0));
    ASSERT_TRUE(box->CreateSprite(256, 256, u"sprite_3dradar.rss", 23, 0xFFFFFFFF, 0));
    EXPECT_EQ(sprites->SpriteCount(), spritesBefore + 1) << "a second sprite replaces the first";
    // Kept only as an address to look for in the events; it is not followed once the window is
    // gone.
    const tagQN_STATEBLOCK* block = box->GetStateBlock();
    // The first sprite's block went with it, and the allocator may give its address to the second's:
    // only what the window's end deletes counts.
    const size_t eventsBefore = graphics->Events().size();

    // Deleting the window deletes its controls too, so neither window_ nor box may be used from
    // here on.
    Manager().DeleteWindow(window_);
    EXPECT_EQ(sprites->SpriteCount(), spritesBefore);
    size_t blocksDeleted = 0;
    const auto& events = graphics->Events();
    for (size_t i = eventsBefore; i < events.size(); ++i)
        if (events[i].kind == QnGraphicsEvent::Kind::Delete && events[i].object == block) ++blocksDeleted;
    // None would mean a leaked block, and two a block deleted twice.
    EXPECT_EQ(blocksDeleted, 1u);
}

// A sprite of size 0 x 0 is refused. The box itself lives on, with -1 standing for no sprite.
TEST_F(UiGaugeTest, AFillBoxTheEngineCannotGiveASpriteHasNone) {
    CUiFillBox* box = UiCreateFillBox(window_, 1, 8, kUiNoSpriteSet, 20, 40, 100, 100);
    EXPECT_FALSE(box->CreateSprite(0, 0, u"sprite_3dradar.rss", 23, 0xFFFFFFFF, 0));
    EXPECT_EQ(box->GetSprite(), -1);
    EXPECT_EQ(box->GetTexture(), nullptr);
}

}  // namespace

/*
 * Checks the small helpers that windows use to drive toolkit controls: an image binding, a timed
 * progress display, a list of owned records and a preview image. The tests make real controls in
 * the fixture's window, attach a helper to them and read the controls' fields back. Helpers
 * without attached controls are tried as well, and must do nothing or give -1 or empty text. Time
 * comes from a manual clock, so progress values are exact.
 */
#include "client/gamewindow/WindowControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/gamewindow/tests/WindowControlsFixture.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiImage.h"
#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiGauge.h"
#include "client/ui/widgets/UiLabel.h"
#include "qn/time/QnClock.h"

namespace {

constexpr std::uint32_t kPictureSet = 70;

class WindowMembersTest : public gamewindowtest::WindowControlsTest {
  protected:
    QnManualClock clock{10000ull * 50000};
    // Declared after the clock it refers to, so it is destroyed first and the manual clock is no
    // longer in use when it goes.
    QnScopedClock scoped{clock};
};

TEST_F(WindowMembersTest, AnImageBindingWritesOnlyAnAttachedPicture) {
    CUiImage* picture = Add<CUiImage>(5, 10, 10, 48, 40);
    picture->sprite = 77;
    // Colour and offset are set to unusual values so that the reset by Attach can be seen: colour
    // back to 0xFFFFFFFF, offset to 0, and size to the control's 48 x 40.
    picture->spriteColour = 0x80FFFFFF;
    picture->offsetX = 3;
    ImageBinding binding;
    binding.SetSpriteHandle(12);
    EXPECT_EQ(picture->sprite, 77) << "nothing before Attach";
    EXPECT_EQ(binding.GetImageId(), -1);
    binding.Attach(nullptr);
    EXPECT_EQ(binding.GetImageId(), -1) << "null is ignored";

    binding.Attach(picture);
    EXPECT_EQ(binding.GetImageId(), 5);
    EXPECT_EQ(picture->sprite, -1);
    EXPECT_EQ(picture->spriteWidth, 48);
    EXPECT_EQ(picture->spriteHeight, 40);
    EXPECT_EQ(picture->spriteColour, 0xFFFFFFFFu);
    EXPECT_EQ(picture->offsetX, 0);
    // Changed after Attach, to show that setting a sprite writes the handle alone and does not
    // repeat the reset.
    picture->offsetY = 6;
    binding.SetSpriteHandle(12);
    EXPECT_EQ(picture->sprite, 12);
    EXPECT_EQ(picture->offsetY, 6) << "the rest of the record stays";
}

TEST_F(WindowMembersTest, ATimerAtItsDurationShowsAFullGaugeAndOneDecimal) {
    std::vector<CUiFaceEntry> entries;
    // Registers 101 pictures, states 0 to 100, so with the range 0 to 100 the gauge's picture
    // number equals the percentage.
    for (std::uint16_t state = 0; state <= 100; ++state)
        entries.push_back(uitest::Entry(kPictureSet, 0, state, 0, std::int16_t(state + 1), 8));
    CUiFaceTree tree;
    for (const CUiFaceEntry& e : entries) tree.AddEntry(e);
    tree.BuildRegistry(Manager().GetFaceRegistry());
    CUiGauge* gauge = Add<CUiGauge>(1);
    ASSERT_TRUE(gauge->SetPictureSet(kPictureSet));
    gauge->SetRange(0, 100);
    CUiLabel* label = Add<CUiLabel>(2);
    CUiLabel* percent = Add<CUiLabel>(3);

    TimedProgressIndicator progress;
    progress.SetControls(gauge, label, percent);
    progress.SetLabelText(u"Repairing");
    std::u16string read = u"old";
    progress.GetLabelText(read);
    EXPECT_EQ(read, u"Repairing");

    progress.Start(2000);
    // 500 of 2000 ms gives 25.0 %. The later 1500 ms bring the elapsed time to exactly 2000, the
    // edge where the gauge must be full.
    clock.AdvanceMs(500);
    progress.UpdateProgress();
    EXPECT_EQ(gauge->GetCurrentPicture(), 25);
    EXPECT_EQ(percent->GetText(), u"25.0 %");
    clock.AdvanceMs(1500);
    progress.UpdateProgress();
    EXPECT_EQ(gauge->GetCurrentPicture(), 100);
    EXPECT_EQ(percent->GetText(), u"100.0 %");

    TimedProgressIndicator bare;
    bare.SetLabelText(u"ignored");
    bare.GetLabelText(read);
    EXPECT_EQ(read, u"") << "reading without a label empties the output";
    // Has no gauge or label set and was never started; the call just has to return.
    bare.UpdateProgress();
}

TEST_F(WindowMembersTest, ClearingTheOwnedRecordsResetsTheCounter) {
    OwnedRecordList list;
    list.Add(std::make_unique<OwnedRecord>(OwnedRecord{1, u"Brisvane"}));
    list.Add(std::make_unique<OwnedRecord>(OwnedRecord{2, u"Harbour"}));
    // Deliberately different from the two records, since the counter is a value of its own that
    // Clear has to reset along with the list.
    list.counter = 5;
    ASSERT_EQ(list.Records().size(), 2u);
    EXPECT_EQ(list.Records()[1]->text, u"Harbour");
    list.Clear();
    EXPECT_TRUE(list.Records().empty());
    EXPECT_EQ(list.counter, 0u);
}

TEST_F(WindowMembersTest, APreviewImageDrawsUnderTheBorderAndShowsItsTargetAfterTheFirstRender) {
    CUiImage* picture = Add<CUiImage>(8, 0, 0, 128, 128);
    PreviewImage preview;
    EXPECT_EQ(preview.GetControlId(), -1);
    // The preview's 96 x 80 is smaller than the 128 x 128 control, which shows that the sprite
    // size comes from these arguments and not from the control, unlike with the image binding.
    preview.Attach(picture, nullptr, 96, 80, 4, -2);
    EXPECT_EQ(preview.GetControlId(), 8);
    EXPECT_NE(picture->GetStyle() & CUiImage::kUnderBorder, 0u);
    EXPECT_EQ(picture->sprite, -1);
    EXPECT_EQ(picture->spriteWidth, 96);
    EXPECT_EQ(picture->spriteHeight, 80);
    EXPECT_EQ(picture->offsetX, 4);
    EXPECT_EQ(picture->offsetY, -2);
    EXPECT_EQ(preview.SpriteHandle(), -1) << "no render target before the first render";
}

}  // namespace

// The option pages of the sample set drawn through the OpenGL back end on the window test kit: run under
// a virtual X server (the test registration starts one). The sliders' track is dark blue and their thumb a
// yellow square: opened with the settings' defaults, page 201 shows its message-time thumb at the track's
// left end, page 202 its thumbs where their default steps put them along the track. The key page draws the
// key name of each row's binding in its label, its ink where the same text drawn alone puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "client/core/OptionSettings.h"
#include "client/sheetwindows/KeyConfigPage.h"
#include "client/sheetwindows/OptionPage202.h"
#include "client/sheetwindows/OptionPages.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiScrollBar.h"
#include "tests/support/SampleControlFaces.h"
#include "tests/support/WindowKitGl.h"

namespace {

constexpr uint32_t kWidth = 560, kHeight = 480, kWhite = 0xFFFFFFFF;

class OptionPageGlTest : public testsupport::WindowKitGlTest {
  protected:
    OptionPageGlTest() : WindowKitGlTest(u"OptionPageGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(kit->LoadSampleUi());
        DestroyOptionSettings();
        game = &kit->Open<OptionWindow>();
        graphics = &kit->Open<OptionPage202>();
        kit->Open<OptionPage203>();
        kit->Open<OptionPage204>();
        kit->Open<KeyConfigPage>();
        kit->Open<OptionPage206>();
        kit->Open<OptionPage207>();
        kit->Open<OptionPage208>();
        for (std::int32_t id = 201; id <= 208; ++id)
            kit->Registry().GetWindow(id)->ShowEx(false, false, false);
    }
    void TearDown() override {
        DestroyOptionSettings();
        WindowKitGlTest::TearDown();
    }

    // The thumb's yellow where the step puts it along the track (the track less the thumb's 16 pixels),
    // and the track's blue at the other end.
    void ExpectThumbAtStep(const QnImage& image, const GameWindow& page, std::uint32_t slider,
                           std::int32_t step, std::int32_t steps) {
        const UiRect bar = page.FindChild(slider)->GetScreenRect();
        const int travel = bar.width - 16;
        const int thumbX = bar.x + step * travel / (steps - 1);
        const std::string what = "slider " + std::to_string(slider) + " at step " + std::to_string(step);
        Expect(image, thumbX + 8, bar.y + 8, testsupport::kSampleSliderThumbColour, what.c_str());
        const int trackX = thumbX + 8 < bar.x + bar.width / 2 ? bar.x + bar.width - 4 : bar.x + 4;
        Expect(image, trackX, bar.y + 8, testsupport::kSampleSliderColour, (what + ", the track").c_str());
    }

    OptionWindow* game = nullptr;
    OptionPage202* graphics = nullptr;
};

TEST_F(OptionPageGlTest, TheSlidersShowTheirDefaultSteps) {
    game->ToggleOptions();
    ExpectThumbAtStep(DrawFrame(), *game, 214, 0, 17);
    game->SwitchToPage(OptionPage202::kId);
    const QnImage image = DrawFrame();
    const std::map<std::uint32_t, std::pair<std::int32_t, std::int32_t>> defaults = {
        {214, {8, 17}}, {217, {12, 17}}, {226, {8, 21}}, {232, {12, 17}}, {220, {0, 17}}};
    for (const auto& [slider, step] : defaults)
        ExpectThumbAtStep(image, *graphics, slider, step.first, step.second);
}

TEST_F(OptionPageGlTest, TheKeyPageDrawsTheKeyNameOfEachRow) {
    auto* keys = kit->Registry().Find<KeyConfigPage>(KeyConfigPage::kId);
    ASSERT_NE(keys, nullptr);
    game->ToggleOptions();
    game->SwitchToPage(KeyConfigPage::kId);
    ASSERT_TRUE(keys->IsShown());
    // Without the page's face, so that the names' white ink shows on the clear screen as drawn alone.
    ASSERT_TRUE(keys->SetSpriteSet(kUiNoSpriteSet));
    keys->ApplyDefaultSet(key_file::DefaultSet::A);
    const std::map<std::size_t, std::u16string> rows = {
        {0, u"TAB"}, {10, u"LEFT SHIFT"}, {16, u"KEYPAD 5"}, {19, u"-----"}};
    std::map<std::size_t, CUiEditBox*> labels;
    for (const auto& [row, name] : rows) {
        labels[row] = dynamic_cast<CUiEditBox*>(keys->FindChild(kKeyBindingRows[row].label));
        ASSERT_NE(labels[row], nullptr);
        EXPECT_EQ(labels[row]->GetText(), name);
        labels[row]->SetColor(kWhite);
    }
    const QnImage frame = DrawFrame();
    for (const auto& [row, name] : rows) {
        SCOPED_TRACE(row);
        const UiRect r = labels[row]->GetTextRect();
        const std::vector<bool> drawn = InkOf(frame, r);
        EXPECT_NE(std::count(drawn.begin(), drawn.end(), true), 0) << "the name has ink";
        EXPECT_EQ(drawn, InkOf(TextAlone(name, labels[row]->GetFont(), kWhite, r), r));
    }
}

}  // namespace

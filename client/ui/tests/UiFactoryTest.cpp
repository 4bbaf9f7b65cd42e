/*
 * Checks the functions that create a control, give it its font and hand it to a parent window.
 * Each test passes the fixture's window and then asks that window, by child list or by id, whether
 * it holds the result. The less obvious results matter most: what a size of 0 or font -1 turns
 * into, what comes back when creation fails, and how radio buttons depend on the order of the
 * calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiClickArea.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiFactories.h"
#include "client/ui/widgets/UiFillBox.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiNumberEdit.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"

namespace {

using uitest::Entry;

constexpr uint32_t kButtonFace = 5;

class UiFactoryTest : public uitest::UiTest {
  protected:
    // The 40 x 20 picture is the size that buttons created with width and height 0 take over.
    UiFactoryTest() {
        AddFaces({Entry(kButtonFace, 0, 0, 0, 40, 20)});
        window_ = AddWindow(0, 1, 100, 100, 300, 200);
    }
    // Compares pointers along the child list instead of calling FindChild, because FindChild also
    // finds frame buttons, which are not in that list.
    bool IsChild(const CUiControl* control) const {
        for (CUiControl* c = window_->Children().Front(); c; c = window_->Children().Next(c))
            if (c == control) return true;
        return false;
    }

    uitest::RecordingWindow* window_ = nullptr;
};

// Width and height are replaced separately, and only where they are 0. Text measures 8 pixels a
// character and 16 high here, so "Quantity" gives 64 x 16, while "Qty" with a given height of 20
// becomes 24 x 20.
TEST_F(UiFactoryTest, ALabelOfNoSizeTakesItsTextsMeasuredSizeInItsOwnFont) {
    CUiLabel* both = UiCreateLabel(window_, 1, 10, u"Quantity", 5, 6, 0, 0, kUiDefaultFont, 0xFF102030);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->GetFont(), Manager().GetDefaultFont()) << "font -1 is the manager's default";
    EXPECT_EQ(both->GetFont(), 2);
    // The position is relative to the window: it stays at (5, 6) although the window itself stands
    // at (100, 100).
    EXPECT_EQ(both->GetRect(), (UiRect{5, 6, 8 * 8, 16}));
    EXPECT_EQ(both->GetColor(), 0xFF102030u);
    EXPECT_EQ(both->GetSpriteSetId(), 0u) << "labels have no pictures";
    EXPECT_TRUE(IsChild(both));

    CUiLabel* tall = UiCreateLabel(window_, 1, 11, u"Qty", 0, 0, 0, 20, 4, 0xFFFFFFFF);
    EXPECT_EQ(tall->GetFont(), 4);
    EXPECT_EQ(tall->GetRect().width, 3 * 8);
    EXPECT_EQ(tall->GetRect().height, 20) << "a given height is kept";
}

// A non-null result does not mean that creation succeeded. A control whose face is missing is
// still returned and still belongs to the parent, so the caller must not delete it.
TEST_F(UiFactoryTest, ControlsAreCreatedWithTheirFontAndHandedToTheParentEvenWhenCreationFails) {
    CUiButton* button = UiCreateButton(window_, 1, 20, kButtonFace, u"OK", 10, 10, 0, 0, 5);
    CUiCheckButton* check = UiCreateCheckButton(window_, 1, 21, kButtonFace, u"On", 10, 40, 0, 0, -1);
    // Face 999 was never added, so this is the creation that fails.
    CUiButton* lost = UiCreateButton(window_, 1, 22, 999, u"?", 10, 70, 0, 0, 0);
    CUiEditBox* edit = UiCreateEditBox(window_, 1, 23, kUiNoSpriteSet, u"name", 60, 10, 100, 20, 6);
    CUiListBox* list =
        UiCreateListBox(window_, 1, 24, kUiNoSpriteSet, kUiNoSpriteSet, u"", 60, 40, 100, 60, -1);
    CUiClickArea* area = UiCreateClickArea(window_, 1, 25, kUiNoSpriteSet, 0, 0, 30, 30);
    CUiButton* marked = UiCreateButtonEx(window_, 1, 26, kButtonFace, u'A', u"pply", 10, 100, 0, 0, 0);
    for (CUiControl* made : std::vector<CUiControl*>{button, check, lost, edit, list, area, marked}) {
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(IsChild(made)) << made->GetId();
        EXPECT_EQ(window_->FindChild(made->GetId()), made);
    }
    EXPECT_EQ(button->GetFont(), 5);
    // The check button and the list box were given font -1, which becomes the manager's default
    // font 2.
    EXPECT_EQ(check->GetFont(), 2);
    EXPECT_EQ(edit->GetFont(), 6);
    EXPECT_EQ(edit->GetText(), u"name");
    EXPECT_EQ(list->GetFont(), 2);
    EXPECT_EQ(button->GetRect().width, 40) << "the size from the face's first picture";
    EXPECT_EQ(area->GetRect(), (UiRect{0, 0, 30, 30}));

    window_->Show(true);
    marked->Draw();
    // The caption character is drawn as a string of its own, so one button leaves two records.
    const auto texts = StringRecords();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"A") << "the caption character before the text";
    EXPECT_EQ(texts[1].text, u"pply");
    // Without a parent there is nothing to take the control over, and the factory returns null.
    EXPECT_EQ(UiCreateButton(nullptr, 1, 27, kButtonFace, u"", 0, 0, 0, 0, 0), nullptr);
}

TEST_F(UiFactoryTest, ANumberEditShowsItsNumberInDecimal) {
    CUiNumberEdit* edit = UiCreateNumberEdit(window_, 1, 30, kUiNoSpriteSet, -5, 10, 10, 80, 20, -1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetText(), u"-5");
    EXPECT_EQ(edit->GetValue(), -5);
    EXPECT_TRUE(IsChild(edit));
}

// Frame buttons are kept apart from the children, but the window's search by id covers both. The
// factory takes a size and no position, so the button starts at (0, 0).
TEST_F(UiFactoryTest, AFrameButtonIsFoundButIsNotAChild) {
    CUiButton* close = UiCreateFrameButton(window_, 1, 40, kButtonFace, u"", 16, 16);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(IsChild(close));
    EXPECT_EQ(window_->FindChild(40), close);
    EXPECT_EQ(window_->FrameButtonCount(), 1);
    EXPECT_EQ(close->GetRect().x, 0);
    EXPECT_EQ(close->GetRect().y, 0);

    UiCreateFrameButton(window_, 1, 41, kButtonFace, u"", 16, 16);
    UiCreateFrameButton(window_, 1, 42, kButtonFace, u"", 16, 16);
    // Buttons 40, 41 and 42 fill the three places. Unlike a failed creation, a full frame gives
    // the caller null.
    EXPECT_EQ(UiCreateFrameButton(window_, 1, 43, kButtonFace, u"", 16, 16), nullptr)
        << "the frame buttons are full";
}

// The group is looked up by id once, while the button is being created. A button made too early
// stays without a group, and the group does not collect it afterwards.
TEST_F(UiFactoryTest, ARadioButtonJoinsOnlyAGroupMadeBeforeIt) {
    CUiRadioButton* early = UiCreateRadioButton(window_, 50, 1, 51, kButtonFace, u"", 0, 0, 0, 0, -1);
    CUiRadioGroup* group = UiCreateRadioGroup(window_, 50);
    CUiRadioButton* late = UiCreateRadioButton(window_, 50, 1, 52, kButtonFace, u"", 0, 30, 0, 0, -1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(early->GetGroup(), nullptr);
    EXPECT_EQ(late->GetGroup(), group);
    EXPECT_EQ(group->Members(), (std::vector<CUiRadioButton*>{late}));
    EXPECT_TRUE(IsChild(group));

    // Id 51 does exist in the window, as the early radio button. Finding a control is therefore
    // not enough; it must also be a group.
    CUiRadioButton* stray = UiCreateRadioButton(window_, 51, 1, 53, kButtonFace, u"", 0, 60, 0, 0, -1);
    EXPECT_EQ(stray->GetGroup(), nullptr) << "id 51 is a radio button, not a group";
}

// This factory fills a window that the caller owns and returns success as a bool, where the
// control factories return a pointer.
TEST_F(UiFactoryTest, TheWindowFactoryRunsTheWindowsCreation) {
    uitest::RecordingWindow made;
    EXPECT_TRUE(UiCreateWindow(made, 0, 9, kUiNoSpriteSet, u"Title", 10, 20, 200, 100));
    EXPECT_EQ(made.GetId(), 9u);
    EXPECT_EQ(made.GetText(), u"Title");
    EXPECT_EQ(made.GetRect(), (UiRect{10, 20, 200, 100}));
}

}  // namespace

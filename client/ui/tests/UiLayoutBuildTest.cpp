/*
 * Checks that a layout's description becomes a window with the right controls and settings. A test
 * fills layout_ through AddNode, and Build then writes it to a file, loads that into the registry
 * and has the registry build the window, so writer, loader and builder are tested in one pass.
 * Nodes have to be complete before Build, since later changes to layout_ do not reach the window.
 * The registry is a singleton and keeps what it has loaded until it is cleared or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiNumberEdit.h"
#include "client/ui/widgets/UiRadioButton.h"

namespace {

using uitest::Entry;

constexpr uint32_t kFace = 5;

// Layouts are written by our writer and read back before they are built, as the client builds them.
class UiLayoutBuildTest : public uitest::UiTest {
  protected:
    UiLayoutBuildTest() { AddFaces({Entry(kFace, 0, 0, 0, 40, 20)}); }
    // Without this the layouts loaded by one test would still be registered in the next, which
    // mostly uses the same id, 300.
    ~UiLayoutBuildTest() override { CUiLayoutRegistry::DestroyInstance(); }

    // Adds a node with common defaults, which the caller then adjusts. The returned reference
    // stays valid as more nodes are added: the vector moves its owning pointers, not the nodes.
    template <class Node>
    Node& AddNode(uint32_t id) {
        auto node = std::make_unique<Node>();
        node->id = id;
        node->spriteSet = kFace;
        node->style = 1;
        node->x = 10;
        node->y = 12;
        node->width = 80;
        node->height = 20;
        Node& added = *node;
        layout_.children.push_back(std::move(node));
        return added;
    }
    // The layout through the file, built into a new window of the manager.
    CUiWindow& Build() {
        files.AddFile("build.lbd", UiWriteLayoutFile({&layout_}));
        EXPECT_TRUE(CUiLayoutLoader().Load(CUiLayoutRegistry::GetInstance(), u"build.lbd"));
        auto window = std::make_unique<uitest::RecordingWindow>();
        // The window is filled before the manager takes ownership of it; the reference returned is
        // to the manager's window.
        CUiLayoutRegistry::GetInstance().BuildWindow(*window, layout_.id);
        return static_cast<CUiWindow&>(*Manager().AddWindow(std::move(window)));
    }
    // The copy loaded into the registry, not layout_. The result of the lookup is dereferenced
    // unchecked, so call this only after Build.
    const CUiLayout& Read() const { return *CUiLayoutRegistry::GetInstance().FindLayout(layout_.id); }

    CUiLayout layout_ = [] {
        CUiLayout layout;
        layout.id = 300;
        layout.style = 1;
        layout.width = 400;
        layout.height = 300;
        return layout;
    }();
};

TEST_F(UiLayoutBuildTest, TheWindowTakesItsMinimumSizeOnlyWhenOneValueIsPositive) {
    for (int16_t minHeight : {int16_t(30), int16_t(0)}) {
        CUiLayoutRegistry::GetInstance().Clear();
        // Gives the two windows, which share one manager, different ids: 330 and then 300.
        layout_.id = 300 + minHeight;
        layout_.minHeight = minHeight;
        CUiWindow& window = Build();
        // Starting from -1 shows that the 0 of the second pass is written by GetMinSize.
        int16_t w = -1, h = -1;
        window.GetMinSize(w, h);
        EXPECT_EQ(h, minHeight);
        EXPECT_EQ(window.GetRect().width, 400);
        EXPECT_EQ(window.GetId(), layout_.id);
    }
}

TEST_F(UiLayoutBuildTest, SoundsComeFromSetOneAndAnEmptyNameGivesNone) {
    InstallAudio({"click.rsr", "open.rsr"});
    // In set 1 the first sound is the window's opening sound; the second is left empty, so no
    // closing sound is expected.
    layout_.soundSets[1].sound1 = u"open.rsr";
    CUiButtonNode& silent = AddNode<CUiButtonNode>(1);
    silent.soundSets[0].sound1 = u"click.rsr";
    CUiButtonNode& loud = AddNode<CUiButtonNode>(2);
    loud.soundSets[1].sound1 = u"click.rsr";
    CUiWindow& window = Build();
    EXPECT_NE(window.GetOpenSound(), nullptr);
    EXPECT_EQ(window.GetCloseSound(), nullptr);
    EXPECT_EQ(static_cast<CUiButton*>(window.FindChild(1))->GetSound(), nullptr) << "set 0 has no effect";
    EXPECT_NE(static_cast<CUiButton*>(window.FindChild(2))->GetSound(), nullptr);
}

TEST_F(UiLayoutBuildTest, ListAndEditBoxesTakeTheirScrollBarsAndSettings) {
    // A flag of 1 gives the list a scroll bar, while the 2 on the next node leaves it out.
    AddNode<CUiListBoxNode>(1).scrollBarFlag = 1;
    CUiListBoxNode& noBar = AddNode<CUiListBoxNode>(2);
    noBar.scrollBarFlag = 2;
    noBar.itemHeight = 24;
    // For an edit box the scroll bar comes from the style bit 0x10000. The 1 is repeated because
    // the assignment replaces the default style.
    AddNode<CUiEditBoxNode>(3).style = 1 | 0x10000;
    CUiEditBoxNode& plain = AddNode<CUiEditBoxNode>(4);
    plain.maxTextLength = 8;
    // The value is read from the node's text; the next node has none and starts at 0.
    AddNode<CUiNumberEditNode>(5).text = u"42";
    AddNode<CUiNumberEditNode>(6);
    CUiWindow& window = Build();
    EXPECT_NE(static_cast<CUiListBox*>(window.FindChild(1))->GetScrollBar(), nullptr);
    auto* list = static_cast<CUiListBox*>(window.FindChild(2));
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    EXPECT_EQ(list->GetItemHeight(), 24);
    EXPECT_NE(static_cast<CUiEditBox*>(window.FindChild(3))->GetScrollBar(), nullptr);
    auto* edit = static_cast<CUiEditBox*>(window.FindChild(4));
    EXPECT_EQ(edit->GetScrollBar(), nullptr);
    EXPECT_EQ(edit->GetMaxLength(), 8);
    EXPECT_EQ(static_cast<CUiNumberEdit*>(window.FindChild(5))->GetValue(), 42);
    EXPECT_EQ(static_cast<CUiNumberEdit*>(window.FindChild(6))->GetValue(), 0);
}

TEST_F(UiLayoutBuildTest, ARadioListMakesOneStackedButtonPerOption) {
    CUiRadioListNode& list = AddNode<CUiRadioListNode>(1);
    list.style = 1 | 0x1000;
    // Each option's id becomes the id of its own button, so the buttons are looked up by 11 to 13
    // and not by the list's id.
    list.options = {{11, u"one"}, {12, u"two"}, {13, u"three"}};
    CUiWindow& window = Build();
    int16_t lastY = -1;
    for (uint32_t id : {11u, 12u, 13u}) {
        // Null both when no control has the id and when it is of another type.
        auto* button = dynamic_cast<CUiRadioButton*>(window.FindChild(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_GT(button->GetRect().y, lastY) << "stacked";
        lastY = button->GetRect().y;
    }
}

TEST_F(UiLayoutBuildTest, NodesAreBuiltByIdAndListViewsAndFrameButtonsKeepTheirRules) {
    AddNode<CUiLabelNode>(7).text = u"first";
    // Shares id 7 with the label before it; building by id is expected to give this later one.
    AddNode<CUiLabelNode>(7).text = u"second";
    AddNode<CUiListViewNode>(8);
    CUiFrameButtonNode& frame = AddNode<CUiFrameButtonNode>(9);
    frame.x = 123;
    frame.y = 45;
    frame.width = 16;
    frame.height = 14;
    CUiWindow& window = Build();
    EXPECT_EQ(window.FindChild(8), nullptr) << "a list view node builds nothing";
    // The node is still in the registry although no control was made from it.
    ASSERT_NE(CUiLayoutRegistry::GetInstance().FindNode(layout_.id, 8), nullptr);
    CUiControl* frameButton = window.FindChild(9);
    ASSERT_NE(frameButton, nullptr);
    EXPECT_EQ(frameButton->GetRect().width, 16);
    EXPECT_EQ(frameButton->GetRect().height, 14);
    EXPECT_NE(frameButton->GetRect().x, 123) << "x and y are the frame's";

    // A separate window outside the manager and never passed to BuildWindow, so a control in it
    // can only come from BuildNode.
    uitest::RecordingWindow other;
    other.Create(1, 301, kUiNoSpriteSet, u"", 0, 0, 100, 100);
    CUiLayout& read = const_cast<CUiLayout&>(Read());
    CUiControl* built = read.BuildNode(other, 7);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetText(), u"second");
    // An id without a node gives null.
    EXPECT_EQ(read.BuildNode(other, 99), nullptr);
}

}  // namespace

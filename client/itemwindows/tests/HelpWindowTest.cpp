/*
 * Tests that the help window reads its files once, at the first show, and from then on serves its
 * topics from what it read. An index file pairs captions with page files, and a topic button finds
 * its page by its own caption. The fixture puts the layout and the files in place before a window
 * exists, so a test that changes the files beforehand affects the reading, and one that changes
 * them later must see no effect.
 */
#include "client/itemwindows/HelpWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiEditBox.h"

namespace {

using gamewindowtest::AddNode;
using gamewindowtest::Layout;

std::string HelpFile(const std::string& name) { return "resource/DATA/DAT_0005/" + name; }

// The help window from its layout: the text field and ten topic buttons captioned "Move", "Fight" and
// "Trade" (a topic the files lack), then "Topic 5" to "Topic 11"; the help files in the file system.
class HelpWindowTest : public gamewindowtest::GameWindowTest {
  protected:
    HelpWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& help = *layouts.emplace_back(Layout(HelpWindow::kId, 400, 300));
        // The flags are added to the node's style with |=, so those it already carries stay.
        AddNode<CUiEditBoxNode>(help, HelpWindow::kTextField, 120, 10, 270, 280).style |=
            CUiEditBox::kMultiLine | CUiEditBox::kReadOnly;
        const char16_t* captions[] = {u"Move", u"Fight", u"Trade"};
        for (std::uint32_t id = HelpWindow::kFirstTopic; id <= HelpWindow::kLastTopic; ++id) {
            const std::uint32_t n = id - HelpWindow::kFirstTopic;
            // The buttons stand 26 apart and are 24 high, so they do not overlap: the first starts
            // at 10, the second at 36.
            auto& button = AddNode<CUiCheckButtonNode>(help, id, 10, std::int16_t(10 + 26 * n), 100, 24);
            button.text = n < 3 ? captions[n] : u"Topic " + std::u16string(1, char16_t(u'0' + n + 2));
        }
        LoadLayouts(layouts);
        // Each line of the index holds a caption, a comma and the name of the page file. "Trade"
        // is left out on purpose, to give a button without a page.
        files.AddFile(HelpFile("helpInit.hbd"), std::string_view("Move, move.txt\nFight, fight.txt\n"));
        files.AddFile(HelpFile("move.txt"), std::string_view("Walk with the arrow keys.\n"));
        files.AddFile(HelpFile("fight.txt"), std::string_view("Press Space to fire.\n"));
    }

    static CUiEditBox& Text(const HelpWindow& window) {
        return *dynamic_cast<CUiEditBox*>(window.FindChild(HelpWindow::kTextField));
    }
    static CUiCheckButton& Topic(const HelpWindow& window, std::uint32_t id) {
        return *dynamic_cast<CUiCheckButton*>(window.FindChild(id));
    }
};

TEST_F(HelpWindowTest, TheFirstShowReadsTheFilesAndShowsTheFirstTopicChecked) {
    // Built by hand because Open also shows the window, and the state before the first show is
    // what is checked first. The manager takes ownership, so the window is used through the
    // pointer it returns.
    auto made = std::make_unique<HelpWindow>();
    made->Create();
    auto& help = static_cast<HelpWindow&>(*Manager().AddWindow(std::move(made)));
    EXPECT_EQ(Text(help).GetText(), u"") << "nothing read before the first show";
    help.Show();
    EXPECT_TRUE(Topic(help, HelpWindow::kFirstTopic).GetCheck());
    EXPECT_EQ(Text(help).GetText(), u"Walk with the arrow keys.\n");
    EXPECT_EQ(Text(help).GetCaretPos(), 0u);
}

TEST_F(HelpWindowTest, ATopicButtonShowsItsPageAndACaptionTheFilesLackEmptiesTheText) {
    HelpWindow& help = Open<HelpWindow>();
    // The ids run on from the first topic: 202 is "Move", 203 "Fight" and 204 "Trade".
    Click(Topic(help, 203));
    EXPECT_EQ(Text(help).GetText(), u"Press Space to fire.\n");
    Click(Topic(help, 204));
    EXPECT_EQ(Text(help).GetText(), u"") << "\"Trade\" is no topic of the files";
    Click(Topic(help, 202));
    EXPECT_EQ(Text(help).GetText(), u"Walk with the arrow keys.\n");
}

TEST_F(HelpWindowTest, ALaterShowReadsNothingAndKeepsThePageShown) {
    HelpWindow& help = Open<HelpWindow>();
    Click(Topic(help, 203));
    // The index is overwritten after the window has read it. If a later show or refresh read it
    // again, both topics would lead to "Changed.".
    files.AddFile(HelpFile("helpInit.hbd"), std::string_view("Move, other.txt\nFight, other.txt\n"));
    files.AddFile(HelpFile("other.txt"), std::string_view("Changed.\n"));
    help.Hide();
    help.Show();
    help.Refresh();
    EXPECT_EQ(Text(help).GetText(), u"Press Space to fire.\n") << "the page shown stays";
    Click(Topic(help, 202));
    EXPECT_EQ(Text(help).GetText(), u"Walk with the arrow keys.\n") << "the pages read at the first show";
}

TEST_F(HelpWindowTest, WithoutHelpFilesEveryTopicIsEmpty) {
    // Removed before Open, whose show does the reading. The page files are still there, but
    // without the index no caption leads to them.
    files.RemoveFile(HelpFile("helpInit.hbd"));
    HelpWindow& help = Open<HelpWindow>();
    EXPECT_EQ(Text(help).GetText(), u"");
    Click(Topic(help, 203));
    EXPECT_EQ(Text(help).GetText(), u"");
}

}  // namespace

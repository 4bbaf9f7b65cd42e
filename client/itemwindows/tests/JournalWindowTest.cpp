/*
 * Posts lines of each message kind and checks which of them three windows show: the journal with
 * its filter buttons, the talk window and the centred log. A kind is one bit, and a window shows
 * the lines whose bit is in its mask, so expected texts are built from the same masks. Lines reach
 * the shared log either through the journal's posting, which needs an open journal, or directly.
 * The log outlives a single test and is therefore cleared before and after each one.
 */
#include "client/itemwindows/JournalWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/itemwindows/MessageLogWindow.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiEditBox.h"

namespace {

using gamewindowtest::AddNode;
using gamewindowtest::Layout;

// Every kind the log knows, one line each, named after its kind.
constexpr std::uint32_t kKinds[] = {0x1,   0x2,   0x4,   0x8,   0x10,   0x20,   0x40,   0x80,
                                    0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000};

// Writes the kind as four hex digits, highest first, by shifting 12, 8, 4 and 0 bits: 0x20 becomes
// "kind 0020". No two kinds share a line, so a wrong line in a text names the kind that slipped
// through.
std::u16string KindLine(std::uint32_t kind) {
    std::u16string line = u"kind ";
    for (int shift = 12; shift >= 0; shift -= 4) line += u"0123456789abcdef"[(kind >> shift) & 0xF];
    return line;
}

// The lines of the kinds, in the order of kKinds, each ending in a line feed.
std::u16string LinesOf(std::uint32_t mask) {
    // The result follows the order of kKinds, not the mask, and so matches a log filled by
    // PostEveryKind or LogEveryKind. A mask of 0 gives an empty text.
    std::u16string text;
    for (std::uint32_t kind : kKinds)
        if (kind & mask) text += KindLine(kind) + u"\n";
    return text;
}

// The journal (text field 200, filter buttons 201 to 203), the talk window (289, its text field) and the
// centred log (248, its text field and close button 201), each from its layout; a plain window 100 to
// stand in front of them.
class JournalWindowTest : public gamewindowtest::GameWindowTest {
  protected:
    JournalWindowTest() {
        GetMessageLog().Clear();
        // The vector owns the layouts through pointers, so the reference to the journal's layout
        // stays valid when more layouts are added.
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& journal = *layouts.emplace_back(Layout(window_id::kJournal, 400, 300));
        AddNode<CUiEditBoxNode>(journal, 200, 10, 40, 380, 250).style |= CUiEditBox::kMultiLine;
        // The buttons stand side by side without overlapping, at x = 10, 70 and 130 with a width
        // of 50, so a click on one cannot hit its neighbour.
        for (std::uint32_t id : {201u, 202u, 203u})
            AddNode<CUiCheckButtonNode>(journal, id, std::int16_t(10 + 60 * (id - 201)), 10, 50, 20);
        for (std::uint32_t id : {289u, 248u}) {
            auto& log = *layouts.emplace_back(Layout(id, 300, 200));
            AddNode<CUiEditBoxNode>(log, 200, 10, 40, 280, 120).style |= CUiEditBox::kMultiLine;
            if (id == 248) AddNode<CUiButtonNode>(log, CenteredLogWindow::kCloseButton, 120, 170, 60, 20);
        }
        layouts.push_back(Layout(100, 100, 100));
        LoadLayouts(layouts);
    }
    ~JournalWindowTest() override { GetMessageLog().Clear(); }

    // The three windows use the same id for their text field, so one helper serves them all. The
    // field must exist in the layout, as the result is dereferenced at once.
    static CUiEditBox& Field(const GameWindow& window) {
        return *dynamic_cast<CUiEditBox*>(window.FindChild(MessageLogWindow::kTextField));
    }
    static CUiCheckButton& Filter(const GameWindow& window, std::uint32_t id) {
        return *dynamic_cast<CUiCheckButton*>(window.FindChild(id));
    }
    // Through the journal's posting, which needs the journal window.
    static void PostEveryKind() {
        for (std::uint32_t kind : kKinds) PostJournalMessage(KindLine(kind), kind);
    }
    // Straight into the log.
    static void LogEveryKind() {
        for (std::uint32_t kind : kKinds) GetMessageLog().AddLine(KindLine(kind), kind);
    }
};

// The mask 0x4701 is the first button's group 0x4301 plus the notices 0x400. Reset adds the groups
// 0x181e and 0x00e0, which gives 0x5fff. Nothing is posted again after it, so the lines hidden
// before must come back from the log.
TEST_F(JournalWindowTest, TheAttachedFilterShowsGroupOneAndNoticesAndResetShowsEveryJournalKind) {
    JournalWindow& journal = Open<JournalWindow>();
    EXPECT_EQ(journal.KindMask(), 0x4701u);
    PostEveryKind();
    EXPECT_EQ(journal.Text(), LinesOf(0x4701));
    journal.Reset();
    EXPECT_EQ(journal.KindMask(), 0x5fffu);
    EXPECT_EQ(journal.Text(), LinesOf(0x5fff)) << "neither talk (0x2000) nor team (0x8000) lines";
    for (std::uint32_t id : {201u, 202u, 203u}) EXPECT_TRUE(Filter(journal, id).GetCheck()) << id;
}

TEST_F(JournalWindowTest, EachFilterButtonHidesAndShowsItsGroupAndAllUncheckedLeaveTheNotices) {
    JournalWindow& journal = Open<JournalWindow>();
    journal.Reset();
    PostEveryKind();
    struct Case {
        std::uint32_t button;
        std::uint32_t hiddenKinds;
    };
    // The three groups share no bit, so each button hides its own lines only. Unchecking 202, for
    // example, leaves 0x5fff & ~0x181e = 0x47e1. The second click restores the full text, so every
    // round starts with all three checked.
    for (const Case& c : {Case{201, 0x4301}, Case{202, 0x181e}, Case{203, 0x00e0}}) {
        Click(Filter(journal, c.button));
        EXPECT_FALSE(Filter(journal, c.button).GetCheck());
        EXPECT_EQ(journal.Text(), LinesOf(0x5fff & ~c.hiddenKinds)) << "button " << c.button << " alone";
        Click(Filter(journal, c.button));
        EXPECT_EQ(journal.Text(), LinesOf(0x5fff)) << "button " << c.button << " checked again";
    }
    // All three are checked at this point, so one click each unchecks them. The groups together
    // make 0x5bff, and taking that from 0x5fff leaves 0x400, which no button controls.
    for (std::uint32_t id : {201u, 202u, 203u}) Click(Filter(journal, id));
    EXPECT_EQ(journal.KindMask(), 0x400u);
    EXPECT_EQ(journal.Text(), KindLine(0x400) + u"\n") << "only the notices";
    EXPECT_EQ(Field(journal).GetCaretPos(), journal.Text().size()) << "a click puts the caret at the end";
}

TEST_F(JournalWindowTest, TheJournalShowsTheFiftyNewestMatchingLinesOldestFirst) {
    JournalWindow& journal = Open<JournalWindow>();
    std::u16string expected;
    for (int i = 0; i < 60; ++i) {
        const std::u16string line = u"line " + std::u16string(1, char16_t(u'0' + i / 10)) +
                                    std::u16string(1, char16_t(u'0' + i % 10));
        PostJournalInfo(line);
        PostLogMessage(u"talk");
        if (i >= 10) expected += line + u"\n";
    }
    EXPECT_EQ(journal.Text(), expected);
    EXPECT_EQ(Field(journal).GetText(), expected);
}

TEST_F(JournalWindowTest, ALinePostedBehindAnotherWindowMovesTheCaretToTheLastCharacter) {
    JournalWindow& journal = Open<JournalWindow>();
    CUiEditBox& field = Field(journal);
    PostJournalInfo(u"first");
    EXPECT_EQ(field.GetCaretPos(), std::u16string(u"first\n").size()) << "in front without focus: the end";

    // With the focus in the field, the caret belongs to the player. Position 2 lies inside the
    // text, so a jump to the end would be noticed.
    field.SetFocus();
    field.SetCaretPos(2);
    PostJournalInfo(u"second");
    EXPECT_EQ(field.GetCaretPos(), 2u) << "in front with the focus: where the player left it";

    // A second window on top puts the journal behind. The text is then 6 + 7 + 6 = 19 characters
    // long, and the caret belongs at 18, before the last line feed and not after it.
    Open<GameWindow>(100);
    ASSERT_NE(Manager().GetTopWindow(), &journal);
    PostJournalInfo(u"third");
    EXPECT_EQ(field.GetCaretPos(), journal.Text().size() - 1) << "behind: on the last character";
    EXPECT_EQ(journal.Text(), u"first\nsecond\nthird\n");
}

TEST_F(JournalWindowTest, TheTalkWindowShowsTalkLinesOnEveryShowAndRefresh) {
    // The log is filled before the window opens, so the text must come from loading on show. No
    // journal is open here, hence the direct way into the log.
    LogEveryKind();
    TalkWindow& talk = Open<TalkWindow>();
    EXPECT_EQ(talk.Text(), LinesOf(0x2000)) << "shown";
    PostLogMessage(u"[NPC] welcome");
    EXPECT_EQ(talk.Text(), LinesOf(0x2000)) << "a post alone does not reload it";
    talk.Refresh();
    EXPECT_EQ(Field(talk).GetText(), LinesOf(0x2000) + u"[NPC] welcome\n");
}

TEST_F(JournalWindowTest, TheCentredLogStaysInTheMiddleOfTheScreenEveryFrameAndItsButtonHidesIt) {
    LogEveryKind();
    CenteredLogWindow& log = Open<CenteredLogWindow>();
    EXPECT_EQ(log.Text(), LinesOf(0x4000));
    // Two different starting places show that the centring is repeated with each drawn frame and
    // not done once on opening. The 300 and 200 subtracted below are the layout's size.
    for (const auto& [x, y] : {std::pair<std::int16_t, std::int16_t>{0, 0}, {500, 20}}) {
        log.SetPosition(x, y);
        DrawFrame();
        EXPECT_EQ(log.GetRect().x, (gamewindowtest::kScreenWidth - 300) / 2);
        EXPECT_EQ(log.GetRect().y, (gamewindowtest::kScreenHeight - 200) / 2);
    }
    Click(*log.FindChild(CenteredLogWindow::kCloseButton));
    EXPECT_FALSE(log.IsShown());
}

}  // namespace

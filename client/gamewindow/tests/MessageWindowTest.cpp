/*
 * Raises message boxes as windows inside the game window fixture and checks their layout, size,
 * position and order, and what each way of ending a box does to the queue. Tests look at two
 * lists: the registry's queue, which an answered box leaves at once, and the manager's window
 * list, where that box stays until the next drawing pass. Record notes the button and context of
 * each answer in one global vector, which the fixture empties before each test.
 */
#include "client/gamewindow/MessageWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/gamewindow/MessageWindowQueue.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "tests/support/OutputCapture.h"

namespace {

using gamewindowtest::AddNode;
using gamewindowtest::Layout;

std::vector<std::pair<int32_t, uint32_t>> g_answers;
void Record(int32_t button, uint32_t context) { g_answers.emplace_back(button, context); }

// The notice (240) with its text and one button, the question (237) with two.
class MessageWindowTest : public gamewindowtest::GameWindowTest {
  protected:
    // Node 200 is the text label, 201 accept and 202 decline. Decline sits 4 lower than accept (84
    // against 80), so the growth test can tell whether each button keeps its own distance from the
    // bottom edge.
    MessageWindowTest() {
        g_answers.clear();
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        for (uint32_t id : {240u, 237u}) {
            auto& box = *layouts.emplace_back(Layout(id, 300, 120));
            AddNode<CUiLabelNode>(box, 200, 20, 20, 100, 16);
            AddNode<CUiButtonNode>(box, 201, 100, 80, 60, 20);
            if (id == 237) AddNode<CUiButtonNode>(box, 202, 180, 84, 60, 20);
        }
        LoadLayouts(layouts);
    }
    const MessageWindow* Shown() { return Registry().Queue().Shown(); }
    // Walks the manager's window list, not the queue, so it also returns boxes that are closed or
    // unqueued but not yet deleted. The tests index it in the order the boxes were raised: [0] is
    // the first.
    std::vector<const MessageWindow*> Boxes() {
        std::vector<const MessageWindow*> boxes;
        const CUiPtrList<CUiWindow>& windows = Manager().Windows();
        for (const CUiWindow* w = windows.Front(); w; w = windows.Next(w))
            if (auto* box = dynamic_cast<const MessageWindow*>(w)) boxes.push_back(box);
        return boxes;
    }
    // Static, so that a callback lambda without captures can raise a box as well.
    static void Show(const char16_t* text, uint32_t context, bool modal = true) {
        ShowMessageBox(box_kind::kQuestion, nullptr, text, Record, context, true, modal);
    }
};

// The low bits give the kind, and 0x10000 or 0x20000 picks between two sets of layouts: 0x10002
// gives 240, 0x20002 gives 236. With neither high bit (0x1) or no kind (0x30000) the result falls
// back to 240. When bits compete, 1 wins over 2 and 0x10000 over 0x20000, so 0x10003 and 0x30001
// both give 241.
TEST_F(MessageWindowTest, TheFlagsPickTheLayout) {
    struct Case {
        uint32_t flags;
        int32_t layout;
    } cases[] = {
        {0x20001, 237}, {0x10002, 240}, {0x10004, 239}, {0x10008, 238}, {0x1 | 0x10000 | 0x20000, 241},
        {0, 240},       {0x20002, 236}, {0x20004, 235}, {0x20008, 234}, {0x1, 240},
        {0x10003, 241}, {0x30000, 240}};
    for (const Case& c : cases)
        EXPECT_EQ(MessageWindow::LayoutForFlags(c.flags), c.layout) << std::hex << c.flags;
}

TEST_F(MessageWindowTest, BoxesRaisedInOneFrameShowOneAtATimeAndEachAnswerShowsTheNext) {
    Show(u"first", 7);
    Show(u"second", 8);
    Show(u"third", 9);
    ASSERT_EQ(Boxes().size(), 3u);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Text(), u"first");
    EXPECT_EQ(Shown()->Flags(), box_kind::kQuestion);
    EXPECT_TRUE(Shown()->IsShown());
    EXPECT_EQ(GetTopGameWindow(), Shown());
    for (const MessageWindow* box : Boxes())
        if (box != Shown()) {
            EXPECT_FALSE(box->IsShown());
        }

    Registry().Queue().Answer(203);
    EXPECT_EQ(Registry().Queue().Count(), 3u) << "only the box's own buttons answer";
    // Answers through the window's own command notification instead of the queue's Answer; both
    // ways must reach the callback and bring up the next box.
    const_cast<MessageWindow*>(Shown())->OnNotify(202, ui_notify::kCommand, 0);
    EXPECT_EQ(Shown()->Text(), u"second");
    EXPECT_TRUE(Shown()->IsShown());
    Registry().Queue().Answer(kBoxAccept);
    Registry().Queue().Answer(kBoxAccept);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(g_answers, (std::vector<std::pair<int32_t, uint32_t>>{
                             {kBoxDecline, 7}, {kBoxAccept, 8}, {kBoxAccept, 9}}));
    Manager().DrawAll();
    EXPECT_TRUE(Boxes().empty()) << "answered boxes are deleted at the next drawing pass";
}

TEST_F(MessageWindowTest, RemovingAWaitingBoxKeepsTheFirstAndClearingCallsNothing) {
    Show(u"first", 1);
    Show(u"second", 2);
    // Fetched before the removal, while its place in the list is known. No drawing pass runs in
    // this test, so the pointer can still be read afterwards.
    MessageWindow* waiting = const_cast<MessageWindow*>(Boxes()[1]);
    Registry().RemoveMessageWindow(waiting);
    EXPECT_EQ(Shown()->Text(), u"first");
    EXPECT_TRUE(Shown()->IsShown());
    EXPECT_FALSE(waiting->IsShown());
    EXPECT_EQ(Registry().Queue().Count(), 1u);

    Show(u"third", 3);
    Registry().Queue().Clear();
    EXPECT_EQ(Registry().Queue().Count(), 0u);
    EXPECT_TRUE(g_answers.empty());
    // Clear closes the boxes that were still queued, first and third. The one removed earlier is
    // left out, as it was no longer in the queue to be closed.
    for (const MessageWindow* box : Boxes())
        if (box != waiting) {
            EXPECT_TRUE(box->IsClosed());
        }
}

TEST_F(MessageWindowTest, ABoxBeforeTheFirstGameEntryShowsAndOneWithoutModalStaysNonModal) {
    // ExistingQueue is null until the first box is raised, so this has to be checked before Show.
    ASSERT_EQ(Registry().ExistingQueue(), nullptr);
    Show(u"invitation", 5, false);
    ASSERT_NE(Registry().ExistingQueue(), nullptr);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(Shown()->IsShown());
    EXPECT_FALSE(Shown()->GetStyle() & ui_style::kModal);
    Show(u"question", 6, true);
    EXPECT_TRUE(Boxes()[1]->GetStyle() & ui_style::kModal);
    Registry().Queue().Answer(kBoxAccept);
    EXPECT_TRUE(Shown()->GetStyle() & ui_style::kModal) << "the next box keeps its own modal flag";
}

TEST_F(MessageWindowTest, ALongerTextGrowsTheBoxByItsGrowthAndTheButtonsKeepTheirDistanceAndTheirX) {
    Show(u"ab", 0);
    // Longer and with a second line, so that the box must grow in both directions. The sizes are
    // compared as differences between the two boxes, which cancels out whatever margins they
    // share.
    Show(u"abcdefgh\nsecond line", 0);
    const MessageWindow& shorter = *Boxes()[0];
    const MessageWindow& longer = *Boxes()[1];
    const int32_t font = shorter.FindChild(MessageWindow::kTextId)->GetFont();
    const tagQN_FX2DVECTOR small = Manager().MeasureText(u"ab", font);
    const tagQN_FX2DVECTOR large = Manager().MeasureText(u"abcdefgh\nsecond line", font);
    // Without a real difference in text width the width check below could pass as 0 against 0.
    ASSERT_GT(large.x, small.x);
    EXPECT_EQ(longer.GetRect().width - shorter.GetRect().width, int(large.x - small.x));
    EXPECT_EQ(longer.GetRect().height - shorter.GetRect().height, int(large.y - small.y));
    for (const MessageWindow* box : {&shorter, &longer}) {
        ASSERT_NE(box->FindChild(201), nullptr);
        ASSERT_NE(box->FindChild(202), nullptr);
        EXPECT_EQ(box->FindChild(201)->GetRect().x, 100) << "accept keeps its place across";
        EXPECT_EQ(box->FindChild(202)->GetRect().x, 180) << "decline keeps its place, beside accept";
        // The distance is taken from the bottom edge: 40 for accept and 36 for decline, whatever
        // height the box has grown to.
        EXPECT_EQ(box->GetRect().height - box->FindChild(201)->GetRect().y, 120 - 80);
        EXPECT_EQ(box->GetRect().height - box->FindChild(202)->GetRect().y, 120 - 84);
        int16_t x = 0, y = 0;
        box->GetPosition(x, y);
        // Centred across a width of 800, with the half cut off: a box 300 wide stands at 250, one
        // 301 wide at 249.
        EXPECT_EQ(x, int16_t((800 - box->GetRect().width) * 0.5)) << "centred";
    }
}

TEST_F(MessageWindowTest, AnAnswerThatClosesEveryWindowTakesTheBoxesWithItAndInputComesBack) {
    ShowMessageBox(
        box_kind::kQuestion, nullptr, u"leave?",
        [](int32_t, uint32_t) { GameWindowRegistry::GetInstance().CloseAll(); }, 0, true, true);
    Show(u"waiting", 1);
    // Input is turned off first, so finding it enabled after the answer shows that closing every
    // window gives it back.
    Manager().DisableInput();
    Registry().Queue().Answer(kBoxAccept);
    // No drawing pass has run here: CloseAll deletes the boxes at once, even from inside the
    // answered box's own callback.
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Registry().Queue().Count(), 0u);
    EXPECT_TRUE(Manager().IsInputEnabled());
    EXPECT_TRUE(g_answers.empty()) << "the waiting box goes unanswered";
}

TEST_F(MessageWindowTest, ABoxDeletedWithoutAnAnswerLeavesTheQueueAndTheNextOneShows) {
    Show(u"first", 1);
    Show(u"second", 2);
    // Close alone calls no callback. The drawing pass then deletes the box, and that takes it out
    // of the queue and shows the next one, so context 1 never turns up among the answers.
    const_cast<MessageWindow*>(Shown())->Close();
    Manager().DrawAll();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Registry().Queue().Count(), 1u);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown(), Boxes()[0]);
    EXPECT_EQ(Shown()->Text(), u"second");
    EXPECT_TRUE(Shown()->IsShown());
    Registry().Queue().Answer(kBoxAccept);
    EXPECT_EQ(g_answers, (std::vector<std::pair<int32_t, uint32_t>>{{kBoxAccept, 2}}));
    EXPECT_EQ(Registry().Queue().Count(), 0u);
}

// The callback deletes every window and raises a new box, which may take the answered box's address: the
// new box is neither closed nor unqueued by the answer that came before it.
TEST_F(MessageWindowTest, ABoxRaisedByTheAnswerAfterEveryWindowClosedIsNotTakenForTheAnsweredOne) {
    ShowMessageBox(
        box_kind::kQuestion, nullptr, u"leave?",
        [](int32_t, uint32_t) {
            // The order matters: a box raised before CloseAll would be deleted along with the
            // rest.
            GameWindowRegistry::GetInstance().CloseAll();
            Show(u"goodbye", 3);
        },
        0, true, true);
    Registry().Queue().Answer(kBoxAccept);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Registry().Queue().Count(), 1u);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Text(), u"goodbye");
    EXPECT_FALSE(Shown()->IsClosed());
    EXPECT_TRUE(Shown()->IsShown());
}

TEST_F(MessageWindowTest, TheRefusalBoxIsKeptCentredAndModal) {
    // Neither the kind nor the modal flag is passed here; ShowRefusalBox sets both itself.
    ShowRefusalBox(u"Error Of Invalid Data [Code=1f]", Record, 4);
    MessageWindow& box = const_cast<MessageWindow&>(*Shown());
    EXPECT_EQ(box.Flags(), box_kind::kRefusal);
    EXPECT_TRUE(box.GetStyle() & ui_style::kModal);
    // Moved off centre by hand, so that the frame notification has something to put right.
    box.SetPosition(5, 5);
    box.OnNotify(0, ui_notify::kFrame, 0);
    int16_t x = 0, y = 0;
    box.GetPosition(x, y);
    EXPECT_NE(x, 5) << "re-centred every frame";
}

// Through the UI manager as the player answers: the box's texts are drawn, and a click on decline reaches
// the callback with 202 and the context.
TEST_F(MessageWindowTest, AClickOnDeclineAnswersTheQuestionAndTheNextBoxIsDrawn) {
    Show(u"Trade with Aki?", 41);
    Show(u"waiting", 42);
    EXPECT_EQ(DrawnTexts(), std::vector<std::u16string>{u"Trade with Aki?"}) << "only the first box is drawn";
    Click(*Shown()->FindChild(kBoxDecline));
    EXPECT_EQ(g_answers, (std::vector<std::pair<int32_t, uint32_t>>{{kBoxDecline, 41}}));
    EXPECT_EQ(DrawnTexts(), std::vector<std::u16string>{u"waiting"});
    Click(*Shown()->FindChild(kBoxAccept));
    EXPECT_EQ(g_answers.back(), (std::pair<int32_t, uint32_t>{kBoxAccept, 42}));
    EXPECT_TRUE(DrawnTexts().empty());
}

// A layout fault is named once in the log and the box still works: without its text node (200), and with a
// button where the text label belongs.
TEST_F(MessageWindowTest, AMissingOrMistypedTextNodeIsLoggedOnceAndTheBoxStillAnswers) {
    // These stand for the two faults: 238, picked by kSuccess, has no node 200, and 239, picked by
    // kRefusal, has a button under that id. Both keep accept (201), so the box can still be
    // answered.
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    auto& withoutText = *layouts.emplace_back(Layout(238, 300, 120));
    AddNode<CUiButtonNode>(withoutText, 201, 100, 80, 60, 20);
    auto& buttonAsText = *layouts.emplace_back(Layout(239, 300, 120));
    AddNode<CUiButtonNode>(buttonAsText, 200, 20, 20, 100, 16);
    AddNode<CUiButtonNode>(buttonAsText, 201, 100, 80, 60, 20);
    LoadLayouts(layouts);
    const struct {
        uint32_t flags;
        const char* line;
    } cases[] = {
        {box_kind::kSuccess, "node 200 is missing, expected a CUiLabel"},
        {box_kind::kRefusal, "node 200 is of another kind, expected a CUiLabel"},
    };
    for (const auto& c : cases) {
        // Started before the box is raised, because the fault is logged while it opens, and made
        // anew for each case so that one case's line isn't counted in the next.
        testsupport::OutputCapture output;
        ShowMessageBox(c.flags, nullptr, u"text", Record, 7, true, true);
        const std::string errors = output.TakeErrors();
        EXPECT_NE(errors.find(c.line), std::string::npos) << errors;
        // The first line break must also be the last character, so a second logged line would fail
        // here. On empty output both sides come out as npos and agree, so it is the check above
        // that catches a missing message.
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
        ASSERT_NE(Shown(), nullptr);
        EXPECT_TRUE(Shown()->IsShown()) << "the box opens";
        // The fixture empties the answers once per test, not per case, and the comparison below
        // expects exactly one.
        g_answers.clear();
        Click(*Shown()->FindChild(kBoxAccept));
        EXPECT_EQ(g_answers, (std::vector<std::pair<int32_t, uint32_t>>{{kBoxAccept, 7}})) << c.line;
    }
}

}  // namespace

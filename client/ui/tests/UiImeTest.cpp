#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/UiIme.h"
#include "client/ui/UiImeCandidateList.h"
#include "client/ui/UiImeListener.h"
#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiEditBox.h"

namespace {

using namespace uitest;
using platform::InputContext;

constexpr uint32_t kJapanese = 0xE0010411;
constexpr uint32_t kJapanese20 = 0xE0200411;
constexpr uint32_t kKorean = 0xE0010412;

InputContext::CandidateList Candidates(size_t count, uint32_t selection) {
    InputContext::CandidateList list;
    for (size_t i = 0; i < count; ++i)
        list.candidates.push_back(u"c" + std::u16string(1, char16_t(u'A' + i)));
    list.selection = selection;
    list.pageSize = 9;
    return list;
}

// A window with a focused edit box that lets the input method open, and a window behind it that sees
// every message the front one leaves.
class UiImeTest : public UiTest {
  protected:
    UiImeTest() {
        behind = AddWindow(0, 2, 0, 300, 100, 100);
        behind->Show(true);
        front = AddWindow<NotifyWindow>(0, 1, 0, 0, 400, 200);
        front->Show(true);
        box = AddControl<CUiEditBox>(*front, 1 | CUiEditBox::kImeAllowed, 10, 10, 10, 300, 20);
    }
    // The layout, in force from the next IME message on (here one that changes nothing else).
    void Bind(uint32_t layout) {
        window.Ime().SetKeyboardLayout(layout);
        window.Send(platform::WM_IME_SETCONTEXT, 1, 0);
        box->SetFocus();
        Pump();
    }
    size_t Seen(uint32_t message) const {
        return size_t(std::count(behind->messages.begin(), behind->messages.end(), message));
    }
    const CUiImeComposition& Composed() { return Manager().GetImeListener().Display().Composition(); }

    RecordingWindow* behind = nullptr;
    NotifyWindow* front = nullptr;
    CUiEditBox* box = nullptr;
};

TEST(UiImeKinds, TheKeyboardLayoutChoosesTheKind) {
    const std::vector<std::pair<uint32_t, int32_t>> cases = {
        {0xE0010411, 10}, {0xE0200411, 20}, {0xE0010412, 30}, {0xE00E0804, 40}, {0x04090409, 1}, {0, 1}};
    for (const auto& [layout, kind] : cases)
        EXPECT_EQ(UiImeKindFromLayout(layout), kind) << std::hex << layout;
}

// A composition reaches the listener with its attributes; its result is inserted by the focused edit
// box, once: a 1035 sent from elsewhere afterwards inserts nothing.
TEST_F(UiImeTest, ACommittedCompositionIsInsertedByTheFocusedBoxOnce) {
    Bind(kJapanese);
    ASSERT_NE(Manager().GetIme().GetHandler(), nullptr);
    EXPECT_EQ(Manager().GetIme().GetHandler()->GetListener(), &Manager().GetImeListener()) << "bound by 1036";
    EXPECT_EQ(Seen(ui_ime_message::kHandlerCreated), 1u);

    window.ScriptComposition(u"あいう", 3, 0, 1);
    Pump();
    EXPECT_EQ(Seen(ui_ime_message::kCompositionStarted), 1u);
    ASSERT_TRUE(Composed().composition.has_value());
    EXPECT_EQ(*Composed().composition, u"あいう");
    ASSERT_TRUE(Composed().attributes.has_value());
    EXPECT_EQ(*Composed().attributes, (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_TRUE(box->GetText().empty()) << "nothing is inserted while composing";

    window.ScriptCommit(u"あいう");
    Pump();
    EXPECT_EQ(box->GetText(), u"あいう");
    EXPECT_EQ(box->GetCaretPos(), 3u);
    EXPECT_FALSE(Composed().composition.has_value()) << "the result ends the composition";
    EXPECT_EQ(front->CodesFrom(10).back(), CUiEditBox::kTextChanged);

    const size_t notices = front->notices.size();
    window.Send(ui_ime_message::kResultReady);
    EXPECT_EQ(box->GetText(), u"あいう");
    EXPECT_EQ(front->notices.size(), notices) << "nothing pending: no insertion, no notice";
}

// With the input method disabled (a box that does not allow it has the focus), an input method the user
// opens is closed by the next IME message and nothing is composed.
TEST_F(UiImeTest, WhileDisabledTypingClosesTheInputMethodAndComposesNothing) {
    CUiEditBox* plain = AddControl<CUiEditBox>(*front, 1, 11, 10, 40, 300, 20);
    Bind(kJapanese);
    plain->SetFocus();
    EXPECT_FALSE(Manager().GetIme().IsEnabled());
    window.SetImeOpenStatus(true);
    window.ScriptComposition(u"か", 1, 0, 1);
    Pump();
    EXPECT_FALSE(window.Ime().GetOpenStatus());
    EXPECT_FALSE(Manager().IsImeOpen());
    EXPECT_FALSE(Composed().composition.has_value());
    EXPECT_EQ(Seen(ui_ime_message::kCompositionStarted), 0u);

    // The box that allows it opens it again as it was when it lost the focus.
    box->SetFocus();
    EXPECT_TRUE(Manager().GetIme().IsEnabled());
    EXPECT_FALSE(Manager().IsImeOpen());
}

// The focus saves the open status as the box loses it and sets it back as the box regains it.
TEST_F(UiImeTest, TheBoxKeepsTheOpenStatusAcrossFocusChanges) {
    CUiEditBox* plain = AddControl<CUiEditBox>(*front, 1, 11, 10, 40, 300, 20);
    Bind(kJapanese);
    Manager().SetImeOpen(true);
    Pump();
    ASSERT_TRUE(Manager().IsImeOpen());
    plain->SetFocus();
    EXPECT_FALSE(Manager().IsImeOpen()) << "disabling closes it";
    box->SetFocus();
    EXPECT_TRUE(Manager().IsImeOpen());
}

// A layout change makes the new kind's handler before the message is handled, and its 1036 binds the
// listener, so the message that brought the change is composed already.
TEST_F(UiImeTest, ALayoutChangeMakesTheNewHandlerBeforeTheMessage) {
    Bind(kJapanese);
    const CUiImeHandler* first = Manager().GetIme().GetHandler();
    ASSERT_NE(dynamic_cast<const CUiImeGenericHandler*>(first), nullptr);
    EXPECT_EQ(dynamic_cast<const CUiImeKind30Handler*>(first), nullptr);

    window.Ime().SetKeyboardLayout(kKorean);
    window.ScriptComposition(u"한", 1, 0, 0);
    Pump();
    const CUiImeHandler* second = Manager().GetIme().GetHandler();
    EXPECT_NE(dynamic_cast<const CUiImeKind30Handler*>(second), nullptr);
    EXPECT_EQ(second->GetListener(), &Manager().GetImeListener());
    EXPECT_EQ(Seen(ui_ime_message::kHandlerCreated), 2u);
    ASSERT_TRUE(Composed().composition.has_value());
    EXPECT_EQ(*Composed().composition, u"한");
}

TEST_F(UiImeTest, TheContextMessageGoesOnToTheDefaultHandling) {
    Bind(kJapanese);
    EXPECT_EQ(window.Send(platform::WM_IME_SETCONTEXT, 1, 0), 0);
    EXPECT_EQ(Manager().MsgProc(platform::WM_IME_CHAR, u'あ', 0), 1) << "characters are swallowed";
    EXPECT_EQ(Manager().MsgProc(platform::WM_IME_SELECT, 1, 0), 1);
}

// Kind 20's private notification (IMN_PRIVATE, 5) toggles the open status and tells the listener; other
// private notifications are left alone.
TEST_F(UiImeTest, KindTwentysPrivateNotificationTogglesTheOpenStatus) {
    Bind(kJapanese20);
    ASSERT_NE(dynamic_cast<const CUiImeKind20Handler*>(Manager().GetIme().GetHandler()), nullptr);
    EXPECT_EQ(Manager().MsgProc(platform::WM_IME_NOTIFY, platform::IMN_PRIVATE, 5), 1);
    EXPECT_TRUE(window.Ime().GetOpenStatus());
    EXPECT_EQ(Manager().GetImeListener().GetOpenStatus(), 1);
    EXPECT_EQ(Manager().MsgProc(platform::WM_IME_NOTIFY, platform::IMN_PRIVATE, 4), 0);
    EXPECT_TRUE(window.Ime().GetOpenStatus());
    EXPECT_EQ(Manager().MsgProc(platform::WM_IME_NOTIFY, platform::IMN_PRIVATE, 5), 1);
    EXPECT_FALSE(window.Ime().GetOpenStatus());
    EXPECT_EQ(Manager().GetImeListener().GetOpenStatus(), 0);
}

// The generic handler passes the open status on and leaves the notification to the default handling.
TEST_F(UiImeTest, AnOpenStatusChangeReachesTheListener) {
    Bind(kJapanese);
    window.SetImeOpenStatus(true);
    Pump();
    EXPECT_EQ(Manager().GetImeListener().GetOpenStatus(), 1);
    EXPECT_EQ(Manager().MsgProc(platform::WM_IME_NOTIFY, platform::IMN_PRIVATE, 5), 0) << "kind 10";
    EXPECT_TRUE(window.Ime().GetOpenStatus());
}

// The context's lists are checked as they are read: an index past the lists or an empty list gives none,
// and a selection or page beyond its list is brought inside.
TEST(UiImeCandidateData, ListsAreCheckedAgainstTheirOwnLength) {
    InputContext context;
    InputContext::CandidateList wild = Candidates(3, 7);
    wild.pageStart = 40;
    wild.pageSize = 100;
    context.SetCandidateLists({wild, InputContext::CandidateList{}});
    InputContext::CandidateList read;
    ASSERT_TRUE(UiImeGetCandidateList(read, context, 0));
    EXPECT_EQ(read.selection, 2u);
    EXPECT_EQ(read.pageStart, 2u);
    EXPECT_EQ(read.pageSize, 1u);
    EXPECT_FALSE(UiImeGetCandidateList(read, context, 1)) << "empty";
    EXPECT_FALSE(UiImeGetCandidateList(read, context, 2)) << "no such list";
    EXPECT_FALSE(UiImeGetCandidateList(read, context, 40)) << "past the 32 a context holds";
}

// A page of nine from the selection's page: rows numbered 1 to 9 and the selected one highlighted.
TEST_F(UiImeTest, TheCandidatePageFollowsTheSelection) {
    struct Case {
        size_t count;
        uint32_t selection;
        size_t first;
        size_t rows;
        int32_t highlighted;
    };
    const Case cases[] = {{20, 12, 9, 9, 3}, {3, 0, 0, 3, 0}, {20, 18, 18, 2, 0}, {9, 8, 0, 9, 8}};
    CUiImeCandidateList panel;
    for (const Case& c : cases) {
        CUiImeCandidates collection;
        collection.lists.push_back({0, Candidates(c.count, c.selection)});
        panel.Update(collection);
        ASSERT_EQ(panel.Lines().size(), c.rows) << c.count << "/" << c.selection;
        for (size_t r = 0; r < c.rows; ++r) {
            EXPECT_EQ(panel.Lines()[r].left.text, std::u16string(1, char16_t(u'1' + r)));
            EXPECT_EQ(panel.Lines()[r].right.text, collection.lists[0].list.candidates[c.first + r]);
            EXPECT_EQ(panel.Lines()[r].height, 16);
        }
        EXPECT_EQ(panel.GetHighlightedRow(), c.highlighted) << c.count << "/" << c.selection;
    }
    panel.Update(CUiImeCandidates{});
    EXPECT_TRUE(panel.Lines().empty()) << "no list, no lines";
}

// Scripted candidate notifications reach the panel through the handler; a composition that still waits
// for conversion (attribute 3) hides it.
TEST_F(UiImeTest, ScriptedCandidatesFillThePanel) {
    Bind(kJapanese);
    CUiImeCandidateList& panel = Manager().GetImeListener().GetCandidateList();
    window.ScriptCandidates(platform::IMN_OPENCANDIDATE, {Candidates(20, 12)});
    Pump();
    EXPECT_EQ(panel.Lines().size(), 9u);
    EXPECT_EQ(panel.GetHighlightedRow(), 3);
    EXPECT_TRUE(panel.IsVisible());

    Manager().GetImeListener().OnComposition({u"abc", std::vector<uint8_t>{3, 3, 0}, std::nullopt});
    window.ScriptCandidates(platform::IMN_CHANGECANDIDATE, {Candidates(3, 7)});
    Pump();
    EXPECT_EQ(panel.Lines().size(), 3u);
    EXPECT_EQ(panel.GetHighlightedRow(), 2) << "the selection is kept inside its list";
    EXPECT_FALSE(panel.IsVisible());

    window.ScriptCandidates(platform::IMN_CLOSECANDIDATE);
    Pump();
    EXPECT_TRUE(panel.Lines().empty());
}

// Below the caret's line, or above the caret when the panel would leave the screen's bottom; pulled in
// from the right edge.
TEST_F(UiImeTest, ThePanelGoesAboveTheCaretNearTheBottom) {
    CUiImeCandidateList& panel = Manager().GetImeListener().GetCandidateList();
    panel.SetOffset(-1, 6);
    CUiImeCandidates collection;
    collection.lists.push_back({0, Candidates(3, 0)});
    panel.Update(collection);
    const int16_t height = panel.GetRect().height, width = panel.GetRect().width;
    ASSERT_GT(height, 0);
    panel.Draw(tagQN_FX2DVECTOR{100, 100});
    EXPECT_EQ(panel.GetRect().x, 99);
    EXPECT_EQ(panel.GetRect().y, 116) << "below the caret's line";
    panel.Draw(tagQN_FX2DVECTOR{100, 560});
    EXPECT_EQ(panel.GetRect().y, 560 + 6 - height) << "above the caret";
    panel.Draw(tagQN_FX2DVECTOR{790, 100});
    EXPECT_EQ(panel.GetRect().x, 800 - width);
    panel.Draw(tagQN_FX2DVECTOR{-5, -5});
    EXPECT_EQ(panel.GetRect().x, 0);
    EXPECT_EQ(panel.GetRect().y, 0);
}

// The highlighted row's text in the highlight text colour, the others in the right column's.
TEST_F(UiImeTest, TheHighlightedCandidateDrawsInItsOwnColour) {
    CUiImeCandidateList& panel = Manager().GetImeListener().GetCandidateList();
    panel.SetRightTextColor(0xFF000000);
    panel.SetHighlightTextColor(0xFF123456);
    CUiImeCandidates collection;
    collection.lists.push_back({0, Candidates(3, 1)});
    panel.Update(collection);
    const size_t from = drawer->Records().size();
    panel.Draw(tagQN_FX2DVECTOR{100, 100});
    std::vector<uint32_t> colours;
    for (const QnDraw2DRecord& r : StringRecords(from))
        if (r.text.size() == 2) colours.push_back(r.colour);
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFF000000, 0xFF123456, 0xFF000000}));
}

// Each composition character is drawn alone after the ones before it, coloured by its attribute; a
// character past the attributes counts as other.
TEST_F(UiImeTest, CompositionCharactersDrawInTheirAttributesColours) {
    CUiImeListener& listener = Manager().GetImeListener();
    listener.SetPosition(100, 50);
    listener.OnComposition({u"abcd", std::vector<uint8_t>{1, 3, 0}, std::nullopt});
    const size_t from = drawer->Records().size();
    Manager().DrawIme(nullptr);
    const std::vector<QnDraw2DRecord> strings = StringRecords(from);
    ASSERT_EQ(strings.size(), 4u);
    const uint32_t expected[] = {0xFF00FFFF, 0xFFFF00FF, 0xFFFFFFFF, 0xFFFFFFFF};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(strings[i].text, std::u16string(1, u"abcd"[i]));
        EXPECT_EQ(strings[i].colour, expected[i]) << i;
        EXPECT_EQ(strings[i].topLeft.x, 100 + 8 * int32_t(i));
        EXPECT_EQ(strings[i].topLeft.y, 50);
    }
    listener.OnComposition({});
    const size_t after = drawer->Records().size();
    Manager().DrawIme(nullptr);
    EXPECT_TRUE(StringRecords(after).empty()) << "no composition, nothing drawn";
}

}  // namespace

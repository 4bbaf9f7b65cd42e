#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiNumberEdit.h"
#include "client/ui/widgets/UiScrollBar.h"

namespace {

using namespace uitest;
using platform::WM_CHAR;
using platform::WM_KEYDOWN;
using platform::WM_KEYUP;

constexpr uint32_t kBox = 10;

// A window with a focused edit box at (10, 10) of 200 x 64 pixels in its client area.
class UiEditBoxTest : public UiTest {
  protected:
    template <class Box = CUiEditBox>
    Box* MakeBox(uint32_t style) {
        parent = AddWindow<NotifyWindow>(0, 1, 0, 0, 400, 300);
        parent->Show(true);
        Box* made = AddControl<Box>(*parent, 1 | style, kBox, 10, 10, 200, 64);
        made->SetFocus();
        parent->notices.clear();
        return made;
    }
    void Type(std::u16string_view text) {
        for (char16_t c : text) Send(WM_CHAR, 0, 0, c);
    }
    void Key(uintptr_t key) { Send(WM_KEYDOWN, 0, 0, key); }
    // The key held (as of the messages handled) while the action runs.
    void Holding(uintptr_t key, const std::function<void()>& action) {
        window.Send(WM_KEYDOWN, key, 1);
        action();
        window.Send(WM_KEYUP, key, 1);
    }
    std::vector<uint32_t> Codes() const { return parent->CodesFrom(kBox); }
    size_t Count(uint32_t code) const {
        const std::vector<uint32_t> codes = Codes();
        return size_t(std::count(codes.begin(), codes.end(), code));
    }
    // The input method composes and commits the text.
    void Compose(std::u16string_view text) {
        window.ScriptComposition(text, int32_t(text.size()), 0, 0);
        window.ScriptCommit(text);
        Pump();
    }

    NotifyWindow* parent = nullptr;
};

// The maximum length holds typing back silently: the third character of a two-character box is dropped
// with no 2048.
TEST_F(UiEditBoxTest, TypingStopsAtTheMaximumLength) {
    CUiEditBox* box = MakeBox(0);
    box->SetMaxLength(2);
    Type(u"abc");
    EXPECT_EQ(box->GetText(), u"ab");
    EXPECT_EQ(box->GetCaretPos(), 2u);
    EXPECT_EQ(Count(CUiEditBox::kTextChanged), 2u);
    for (char16_t ignored : {u'\b', u'\t', u'\r', u'\x1b'}) Send(WM_CHAR, 0, 0, ignored);
    box->SetMaxLength(0);
    Type(u"\b\t");
    EXPECT_EQ(box->GetText(), u"ab") << "control characters are never inserted";
    box->SetMaxLength(2);
    box->AppendText(u"cd");
    EXPECT_EQ(box->GetText(), u"abcd") << "appending is not typing";
    EXPECT_EQ(box->GetCaretPos(), 2u);
}

// A five-character result at the caret of a 7-character box with room for 3 inserts its first three.
TEST_F(UiEditBoxTest, AComposedResultIsCutToTheRoomLeft) {
    CUiEditBox* box = MakeBox(CUiEditBox::kImeAllowed);
    box->SetText(u"abcdefg");
    box->SetCaretPos(7);
    box->SetMaxLength(10);
    parent->notices.clear();
    Compose(u"12345");
    EXPECT_EQ(box->GetText(), u"abcdefg123");
    EXPECT_EQ(box->GetCaretPos(), 10u);
    EXPECT_EQ(Count(CUiEditBox::kTextChanged), 1u);
    Compose(u"x");
    EXPECT_EQ(box->GetText(), u"abcdefg123") << "no room";
    EXPECT_EQ(Count(CUiEditBox::kTextChanged), 1u);

    // Without a limit a result is kept to 254 units.
    box->SetMaxLength(0);
    box->Clear();
    Compose(std::u16string(300, u'z'));
    EXPECT_EQ(box->GetText(), std::u16string(CUiImeHandler::kMaxResult, u'z'));
}

// A character beyond the basic plane is one character of two units: the limit counts units, but typing,
// composing, deleting and the caret take the pair whole, so the text never holds half of one.
TEST_F(UiEditBoxTest, ASurrogatePairIsNeverSplit) {
    const std::u16string grin = u"\U0001F600";
    // 300 units whose pair stands across the result's last kept unit: high at 253, low at 254.
    const std::u16string longResult = std::u16string(253, u'z') + grin + std::u16string(45, u'z');
    struct Case {
        const char* name;
        std::u16string text;
        uint32_t caret;
        int32_t limit;
        std::function<void()> act;
        std::u16string textAfter;
        uint32_t caretAfter;
    };
    CUiEditBox* box = nullptr;
    const Case cases[] = {
        {"typed at limit 3", u"ab", 2, 3, [&] { Type(grin); }, u"ab", 2},
        {"typed at limit 4", u"ab", 2, 4, [&] { Type(grin); }, u"ab" + grin, 4},
        {"composed into 2 units of room", u"ab", 2, 4, [&] { Compose(u"c" + grin); }, u"abc", 3},
        {"300 units composed without a limit", u"", 0, 0, [&] { Compose(longResult); },
         std::u16string(253, u'z'), 253},
        {"composed at limit 254", u"", 0, 254, [&] { Compose(longResult); }, std::u16string(253, u'z'), 253},
        {"Backspace after the pair", u"ab" + grin, 4, 0, [&] { Key(platform::VK_BACK); }, u"ab", 2},
        {"Delete before the pair", u"a" + grin + u"b", 1, 0, [&] { Key(platform::VK_DELETE); }, u"ab", 1},
        {"Right over the pair", u"a" + grin + u"b", 1, 0, [&] { Key(platform::VK_RIGHT); },
         u"a" + grin + u"b", 3},
        {"Left over the pair", u"a" + grin + u"b", 3, 0, [&] { Key(platform::VK_LEFT); }, u"a" + grin + u"b",
         1},
        {"caret set inside the pair", u"a" + grin + u"b", 0, 0, [&] { box->SetCaretPos(2); },
         u"a" + grin + u"b", 1},
        {"click on the pair", u"a" + grin + u"b", 3, 0,
         [&] {
             const UiRect r = box->GetTextRect();
             Send(platform::WM_LBUTTONDOWN, int16_t(r.x + 8 + 2), int16_t(r.y + 4));
         },
         u"a" + grin + u"b", 1},
        {"a lone low unit", u"ab", 2, 0, [&] { Type(grin.substr(1)); }, u"ab", 2},
        {"a high unit without its low", u"ab", 2, 0, [&] { Type(grin.substr(0, 1) + u"c"); }, u"abc", 3},
    };
    for (const Case& c : cases) {
        Manager().RemoveAllWindows();
        box = MakeBox(CUiEditBox::kImeAllowed);
        box->SetText(c.text);
        box->SetCaretPos(c.caret);
        box->SetMaxLength(c.limit);
        parent->notices.clear();
        c.act();
        EXPECT_EQ(box->GetText(), c.textAfter) << c.name;
        EXPECT_EQ(box->GetCaretPos(), c.caretAfter) << c.name;
        EXPECT_EQ(Count(CUiEditBox::kTextChanged), box->GetText() == c.text ? 0u : 1u) << c.name;
    }
}

// Return confirms; Shift+Return confirms a single line and breaks a multi-line one.
TEST_F(UiEditBoxTest, ReturnConfirmsAndShiftReturnBreaksMultiLineText) {
    struct Case {
        uint32_t style;
        bool shift;
        std::u16string text;
        uint32_t code;
    };
    const Case cases[] = {
        {0, false, u"ab", ui_notify::kConfirmed},
        {0, true, u"ab", ui_notify::kConfirmed},
        {CUiEditBox::kMultiLine, false, u"ab", ui_notify::kConfirmed},
        {CUiEditBox::kMultiLine, true, u"a\nb", CUiEditBox::kTextChanged},
    };
    for (const Case& c : cases) {
        Manager().RemoveAllWindows();
        CUiEditBox* box = MakeBox(c.style);
        box->SetText(u"ab");
        box->SetCaretPos(1);
        parent->notices.clear();
        if (c.shift)
            Holding(platform::VK_SHIFT, [&] { EXPECT_EQ(Send(WM_KEYDOWN, 0, 0, platform::VK_RETURN), 1); });
        else
            EXPECT_EQ(Send(WM_KEYDOWN, 0, 0, platform::VK_RETURN), 1);
        EXPECT_EQ(box->GetText(), c.text) << c.style << " " << c.shift;
        EXPECT_EQ(Count(c.code), 1u) << c.style << " " << c.shift;
        EXPECT_EQ(Count(ui_notify::kConfirmed) + Count(CUiEditBox::kTextChanged), 1u);
    }
}

// The editing keys at the ends of the text: nothing is deleted or moved there, but Home and End always
// tell the caret.
TEST_F(UiEditBoxTest, KeysAtTheEndsOfTheText) {
    CUiEditBox* box = MakeBox(0);
    box->SetText(u"abc");
    struct Case {
        uint32_t caret;
        uintptr_t key;
        std::u16string text;
        uint32_t caretAfter;
        size_t caretNotices;
    };
    const Case cases[] = {
        {0, platform::VK_BACK, u"abc", 0, 0}, {3, platform::VK_DELETE, u"abc", 3, 0},
        {0, platform::VK_LEFT, u"abc", 0, 0}, {3, platform::VK_RIGHT, u"abc", 3, 0},
        {0, platform::VK_HOME, u"abc", 0, 1}, {3, platform::VK_END, u"abc", 3, 1},
        {2, platform::VK_BACK, u"ac", 1, 1},  {1, platform::VK_DELETE, u"ac", 1, 1},
        {1, platform::VK_UP, u"abc", 1, 0},   {1, platform::VK_RIGHT, u"abc", 2, 1},
    };
    for (const Case& c : cases) {
        box->SetText(u"abc");
        box->SetCaretPos(c.caret);
        parent->notices.clear();
        Key(c.key);
        EXPECT_EQ(box->GetText(), c.text) << c.key << " at " << c.caret;
        EXPECT_EQ(box->GetCaretPos(), c.caretAfter) << c.key << " at " << c.caret;
        EXPECT_EQ(Count(CUiEditBox::kCaretMoved), c.caretNotices) << c.key << " at " << c.caret;
        EXPECT_EQ(Count(CUiEditBox::kTextChanged), c.text == u"abc" ? 0u : 1u) << c.key;
    }
    box->SetCaretPos(uint32_t(-1));
    EXPECT_EQ(box->GetCaretPos(), 3u) << "-1 is the end";
}

// Every Ctrl combination does nothing, and a disabled box takes no text but still moves its caret.
TEST_F(UiEditBoxTest, CtrlCombinationsAndADisabledBoxChangeNoText) {
    CUiEditBox* box = MakeBox(0);
    box->SetText(u"abc");
    box->SetCaretPos(3);
    Holding(platform::VK_CONTROL, [&] {
        Type(u"v");
        Key(platform::VK_BACK);
        Key(platform::VK_HOME);
    });
    EXPECT_EQ(box->GetText(), u"abc");
    EXPECT_EQ(box->GetCaretPos(), 3u);
    box->SetEnabled(false);
    Type(u"x");
    Key(platform::VK_BACK);
    Key(platform::VK_LEFT);
    EXPECT_EQ(box->GetText(), u"abc");
    EXPECT_EQ(box->GetCaretPos(), 2u);
}

// With the read-only style every draw disables the box again, whatever it was set to.
TEST_F(UiEditBoxTest, AReadOnlyBoxIsDisabledAtEachDraw) {
    CUiEditBox* box = MakeBox(CUiEditBox::kReadOnly);
    box->SetEnabled(true);
    Manager().DrawAll();
    Type(u"x");
    EXPECT_TRUE(box->GetText().empty());
    EXPECT_FALSE(box->IsEnabled());
}

// A password box shows one asterisk a character; its caret sits after the asterisk of the caret index.
TEST_F(UiEditBoxTest, APasswordBoxShowsAsterisks) {
    CUiEditBox* box = MakeBox(CUiEditBox::kPassword);
    box->SetText(u"hello");
    box->SetCaretPos(2);
    const size_t from = drawer->Records().size();
    Manager().DrawAll();
    const std::vector<QnDraw2DRecord> strings = StringRecords(from);
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0].text, u"*****");
    const UiRect r = box->GetTextRect();
    EXPECT_EQ(strings[0].topLeft.x, r.x);
    EXPECT_EQ(strings[1].text, std::u16string(1, CUiEditBox::kCaretCharacter));
    EXPECT_EQ(strings[1].topLeft.x, r.x + 2 * 8);
    EXPECT_EQ(Manager().GetImeListener().GetPosition().x, r.x + 2 * 8) << "the composition goes to the caret";
}

// A click puts the caret before the character under it, or at the end past the text.
TEST_F(UiEditBoxTest, AClickPlacesTheCaret) {
    CUiEditBox* box = MakeBox(0);
    box->SetText(u"abcdef");
    const UiRect r = box->GetTextRect();
    Send(platform::WM_LBUTTONDOWN, int16_t(r.x + 8 * 2 + 3), int16_t(r.y + 4));
    EXPECT_EQ(box->GetCaretPos(), 2u);
    Send(platform::WM_LBUTTONDOWN, int16_t(r.x + 150), int16_t(r.y + 4));
    EXPECT_EQ(box->GetCaretPos(), 6u);
}

// A multi-line box scrolls as the caret goes down its lines; a shorter text then starts again at line 0.
TEST_F(UiEditBoxTest, AShorterTextAfterScrollingDrawsFromLineZero) {
    CUiEditBox* box = MakeBox(CUiEditBox::kMultiLine);
    // 64 pixels hold four lines of 16.
    ASSERT_EQ(box->GetVisibleLineCount(), 4);
    box->SetText(u"1\n2\n3\n4\n5\n6\n7\n8");
    EXPECT_EQ(box->GetLineCount(), 8);
    box->SetCaretPos(uint32_t(-1));
    EXPECT_EQ(box->GetLineOfIndex(box->GetFirstVisible()), 5) << "the caret's line second to last";
    Key(platform::VK_UP);
    EXPECT_EQ(box->GetLineOfIndex(box->GetCaretPos()), 6);

    box->SetTextKeepCaret(u"short");
    EXPECT_EQ(box->GetFirstVisible(), 0u);
    EXPECT_LE(box->GetCaretPos(), 5u) << "the caret stays inside the text";
    const size_t from = drawer->Records().size();
    Manager().DrawAll();
    const std::vector<QnDraw2DRecord> strings = StringRecords(from);
    ASSERT_FALSE(strings.empty());
    EXPECT_EQ(strings[0].text, u"short");
    Type(u"!");
    EXPECT_EQ(box->GetText().size(), 6u);
}

// The wheel and the arrows scroll a multi-line box by one line, never past its last line.
TEST_F(UiEditBoxTest, TheWheelScrollsOneLineAtATime) {
    CUiEditBox* box = MakeBox(CUiEditBox::kMultiLine);
    box->SetText(u"1\n2\n3\n4\n5\n6");
    auto wheel = [&](int delta) {
        Send(platform::WM_MOUSEWHEEL, 0, 0, uintptr_t(platform::MakeLParam(0, delta)));
    };
    wheel(-120);
    EXPECT_EQ(box->GetLineOfIndex(box->GetFirstVisible()), 1);
    for (int i = 0; i < 5; ++i) wheel(-120);
    EXPECT_EQ(box->GetLineOfIndex(box->GetFirstVisible()), 3) << "six lines in four: the last line shows";
    wheel(120);
    EXPECT_EQ(box->GetLineOfIndex(box->GetFirstVisible()), 2);
}

// The scroll bar of a multi-line box in a nine-part frame: its range and position follow the first
// visible line, and its position and arrows move that line.
TEST_F(UiEditBoxTest, TheScrollBarFollowsAndMovesTheFirstVisibleLine) {
    constexpr uint32_t kFrameFace = 40, kArrowFace = 41, kThumbFace = 42;
    std::vector<CUiFaceEntry> faces = NinePart(kFrameFace, 8);
    faces.push_back(Entry(kArrowFace, 0, 0, 0, 8, 8));
    faces.push_back(Entry(kThumbFace, 0, 0, 0, 8, 8));
    AddFaces(faces);
    parent = AddWindow<NotifyWindow>(0, 1, 0, 0, 400, 300);
    parent->Show(true);
    // 200 x 80 in the frame: a client area of 184 x 64, four lines.
    CUiEditBox* box =
        AddControl<CUiEditBox>(*parent, 1 | CUiEditBox::kMultiLine, kBox, 10, 10, 200, 80, kFrameFace);
    box->CreateScrollBar(kUiNoSpriteSet, kThumbFace, kArrowFace, kArrowFace);
    CUiScrollBar* bar = box->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRect().x, 184) << "in the right edge";
    box->SetFocus();
    box->SetText(u"1\n2\n3\n4\n5\n6\n7\n8");
    box->SetCaretPos(uint32_t(-1));
    EXPECT_EQ(bar->GetMax(), 5) << "eight lines in four";
    EXPECT_EQ(bar->GetPos(), 5);
    box->OnNotify(ui_scroll_part::kScrollBarId, CUiScrollBar::kPositionChanged, 2);
    EXPECT_EQ(box->GetLineOfIndex(box->GetFirstVisible()), 2);
    box->OnNotify(ui_scroll_part::kUpArrowId, ui_notify::kCommand, 0);
    EXPECT_EQ(box->GetLineOfIndex(box->GetFirstVisible()), 1);
    EXPECT_EQ(bar->GetPos(), 1);
    box->OnNotify(ui_scroll_part::kScrollBarId, CUiScrollBar::kPageDown, 0);
    EXPECT_EQ(box->GetLineOfIndex(box->GetFirstVisible()), 2) << "a page is one line";
}

// A number edit takes digits only; its value is written with "%d" and read as a signed 64-bit number held
// at the limits.
TEST_F(UiEditBoxTest, ANumberEditTakesDigitsAndReadsItsValue) {
    CUiNumberEdit* box = MakeBox<CUiNumberEdit>(0);
    EXPECT_EQ(box->GetValue(), 0) << "empty";
    Type(u"1a-2.3x");
    EXPECT_EQ(box->GetText(), u"123");
    EXPECT_EQ(box->GetValue(), 123);
    box->SetValue(-5);
    EXPECT_EQ(box->GetText(), u"-5");
    EXPECT_EQ(box->GetValue(), -5);
    EXPECT_EQ(box->GetCaretPos(), 0u);
    const std::vector<std::pair<std::u16string, int64_t>> cases = {
        {u"9999999999999999999999999", std::numeric_limits<int64_t>::max()},
        {u"-9999999999999999999999999", std::numeric_limits<int64_t>::min()},
        {u"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {u"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {u"42abc", 42},
        {u"-", 0},
    };
    for (const auto& [text, value] : cases) {
        box->SetText(text);
        EXPECT_EQ(box->GetValue(), value);
    }
}

}  // namespace

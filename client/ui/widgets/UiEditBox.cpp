/*
 * Edits a UTF-16 text at a caret index and shows the part that starts at firstVisible_. Typing,
 * keys and IME results change text_ and then go through SetCaretPos, which scrolls, refreshes the
 * scroll bar and tells the parent. Lines and pixel positions are not stored: CaretPosition and
 * IndexAt ask the font set each time, and they must be given the same box, or the text would wrap
 * differently from one query to the next. The scroll parts report through OnNotify, which moves
 * firstVisible_ and leaves the caret alone.
 */
#include "client/ui/widgets/UiEditBox.h"

#include <algorithm>
#include <array>
#include <string>

#include "client/ui/UiDraw.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiUtf16.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiScrollBar.h"
#include "platform/window/WindowMessages.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"

namespace {

constexpr tagQN_3DVECTOR kOrigin{0.0f, 0.0f, 0.0f};
constexpr tagQN_2DVECTOR kByLine{0.0f, 1.0f};

// The box's font and wrapping box as the font set's, for the length of a query or a draw; both are put
// back afterwards.
class BoxFont {
  public:
    // The old font and size are read before they are overwritten, as the destructor restores them.
    // Without a font set the object tests false and both ends do nothing, so callers check it
    // before using the arrow.
    BoxFont(int32_t font, tagQN_FX2DVECTOR box) : fonts_(QN::g_pGlobal->pFontSet) {
        if (!fonts_) return;
        savedFont_ = fonts_->GetExtraFont();
        fonts_->GetStringSize(savedWidth_, savedHeight_);
        fonts_->SetExtraFont(font);
        fonts_->SetStringSize(box.x, box.y);
    }
    ~BoxFont() {
        if (!fonts_) return;
        fonts_->SetStringSize(savedWidth_, savedHeight_);
        fonts_->SetExtraFont(savedFont_);
    }
    // A copy would restore the saved values a second time, possibly in the middle of another
    // scope.
    BoxFont(const BoxFont&) = delete;
    BoxFont& operator=(const BoxFont&) = delete;
    tagQN_FONTSET* operator->() const { return fonts_; }
    explicit operator bool() const { return fonts_ != nullptr; }

  private:
    tagQN_FONTSET* fonts_;
    int32_t savedFont_ = 0;
    int32_t savedWidth_ = 0, savedHeight_ = 0;
};

}  // namespace

CUiEditBox::CUiEditBox() = default;
CUiEditBox::~CUiEditBox() = default;

// Text and caret.

void CUiEditBox::SetText(std::u16string_view text) {
    // Zeroed before the text is replaced, so the caret never points past a shorter new text.
    caret_ = 0;
    CUiControl::SetText(text);
    KeepFirstVisibleInText();
}

void CUiEditBox::SetTextKeepCaret(std::u16string_view text) {
    CUiControl::SetText(text);
    // The old index may fall inside a surrogate pair of the new text, so it is moved to a
    // character boundary.
    caret_ = uint32_t(UiCharacterBoundary(text_, caret_));
    KeepFirstVisibleInText();
}

// A first visible index past a shorter text would start the shown text outside it: back to line 0.
void CUiEditBox::KeepFirstVisibleInText() {
    if (firstVisible_ > text_.size()) firstVisible_ = 0;
}

void CUiEditBox::Clear() {
    text_.clear();
    caret_ = firstVisible_ = 0;
}

// Callers change text_ first, because the boundary is looked up in the current text. The scroll
// bar comes after the scrolling, since its position is taken from firstVisible_.
void CUiEditBox::SetCaretPos(uint32_t index) {
    caret_ = uint32_t(UiCharacterBoundary(text_, index));
    ScrollToCaret();
    UpdateScrollBar();
    NotifyParent(kCaretMoved, caret_);
}

// Counts UTF-16 units, so a surrogate pair needs 2. With a maximum of 10 and 8 units present it
// gives 2; a text already at or over the maximum gives 0 instead of wrapping below zero. A maximum
// of 0 or less means no limit.
size_t CUiEditBox::Room() const {
    if (maxLength_ <= 0) return std::u16string::npos;
    return text_.size() >= size_t(maxLength_) ? 0 : size_t(maxLength_) - text_.size();
}

// Does not check the length: callers cut the units to Room() first. The parent hears kCaretMoved
// before kTextChanged, and the text is already changed at both.
void CUiEditBox::Insert(std::u16string_view units) {
    text_.insert(caret_, units);
    SetCaretPos(caret_ + uint32_t(units.size()));
    NotifyParent(kTextChanged, 0);
}

// Geometry and the engine's line queries.

UiRect CUiEditBox::GetTextRect() const {
    UiRect r;
    AddParentOrigins(GetClientRect(), r);
    if (const CUiSpritePiece* body = Piece(0)) {
        r.x = int16_t(r.x + body->offsetX);
        r.y = int16_t(r.y + body->offsetY);
        // The offset is taken off the size as well, so the right and bottom edges stay put: x 100,
        // width 80 and offset 6 become 106 and 74, still ending at 180.
        r.width = int16_t(r.width - body->offsetX);
        r.height = int16_t(r.height - body->offsetY);
    }
    return r;
}

// Gives 0 without a font set, so every caller that divides by the pitch tests it first.
int32_t CUiEditBox::LinePitch() const {
    BoxFont fonts(font_, {});
    if (!fonts) return 0;
    int32_t gapX = 0, gapY = 0, pitch = 0;
    fonts->GetStringGap(gapX, gapY, pitch);
    return pitch;
}

tagQN_FX2DVECTOR CUiEditBox::GetTextBoxSize() const {
    if (!IsMultiLine()) return {};
    const UiRect r = GetTextRect();
    int32_t width = r.width, height = r.height;
    const int32_t pitch = LinePitch();
    if (pitch > 0) {
        // Rounds the height up to whole lines, so a partly visible last line counts: height 50 at
        // pitch 16 becomes 64, four lines. The width gives up one pitch when it is larger than
        // that, so 200 becomes 184.
        height = (height + pitch - 1) / pitch * pitch;
        if (pitch < width) width -= pitch;
    }
    return {int16_t(width), int16_t(height)};
}

bool CUiEditBox::CaretPosition(std::u16string_view text, uint32_t index, tagQN_FX2DVECTOR box, int32_t& x,
                               int32_t& line) const {
    BoxFont fonts(font_, box);
    // An index equal to the size is allowed: it is the caret's place after the last character.
    if (!fonts || index > text.size()) return false;
    // The view may be a slice of text_ without a terminating zero, so it is copied to get one.
    const std::u16string units(text);
    return fonts->GetCursorPosition(units.c_str(), int32_t(index), kOrigin, kByLine, box, x, line) != 0;
}

bool CUiEditBox::IndexAt(std::u16string_view text, int32_t x, int32_t line, tagQN_FX2DVECTOR box,
                         int32_t& index) const {
    BoxFont fonts(font_, box);
    if (!fonts) return false;
    const std::u16string units(text);
    return fonts->GetCursorIndex(units.c_str(), x, line, kOrigin, kByLine, box, index) != 0;
}

int32_t CUiEditBox::GetLineCount() const {
    if (!IsMultiLine() || text_.empty()) return 1;
    int32_t x = 0, line = 0;
    return CaretPosition(text_, uint32_t(text_.size()), GetTextBoxSize(), x, line) ? line + 1 : 1;
}

int32_t CUiEditBox::GetVisibleLineCount() const {
    const int32_t pitch = LinePitch();
    return pitch > 0 ? GetTextBoxSize().y / pitch : 0;
}

int32_t CUiEditBox::GetLineOfIndex(uint32_t index) const {
    if (!IsMultiLine() || index == 0) return 0;
    int32_t x = 0, line = 0;
    return CaretPosition(text_, index, GetTextBoxSize(), x, line) ? line : -1;
}

int32_t CUiEditBox::GetLineStart(int32_t line) const {
    if (!IsMultiLine()) return 0;
    int32_t index = 0;
    return IndexAt(text_, 0, line, GetTextBoxSize(), index) ? index : -1;
}

// Keeps the pixel column and changes only the line, so an index at a line start lands on a line
// start again. If either query fails, the index is left as it was.
bool CUiEditBox::MoveIndexToLine(uint32_t& index, int32_t line) const {
    const tagQN_FX2DVECTOR box = GetTextBoxSize();
    int32_t x = 0, oldLine = 0, moved = 0;
    if (!CaretPosition(text_, index, box, x, oldLine) || !IndexAt(text_, x, line, box, moved)) return false;
    index = uint32_t(moved);
    return true;
}

bool CUiEditBox::MoveIndexByLine(uint32_t& index, bool up) {
    const tagQN_FX2DVECTOR box = GetTextBoxSize();
    int32_t x = 0, line = 0;
    if (!CaretPosition(text_, index, box, x, line)) return false;
    if (up && line == 0) return false;
    int32_t moved = 0;
    const bool found = IndexAt(text_, x, up ? line - 1 : line + 1, box, moved);
    // Stored before the scroll bar is refreshed, because index may be a reference to firstVisible_
    // itself, from which the bar takes its position.
    if (found) index = uint32_t(moved);
    UpdateScrollBar();
    return found;
}

void CUiEditBox::ScrollToCaret() {
    if (!IsMultiLine()) return;
    const int32_t caretLine = GetLineOfIndex(caret_);
    // A caret above the shown text makes its own line the first one shown.
    if (firstVisible_ > caret_) {
        MoveIndexToLine(firstVisible_, caretLine);
        return;
    }
    const int32_t firstLine = GetLineOfIndex(firstVisible_), visible = GetVisibleLineCount();
    // The caret's line becomes the second-to-last line shown.
    if (caretLine >= firstLine + visible - 1) MoveIndexToLine(firstVisible_, caretLine - visible + 2);
}

void CUiEditBox::UpdateScrollBar() {
    if (!IsMultiLine() || !scrollBar_) return;
    const int32_t firstLine = GetLineOfIndex(firstVisible_), visible = GetVisibleLineCount();
    const int32_t lines = GetLineCount();
    // The top position is one more than the lines that do not fit: 10 lines with 4 visible give 0
    // to 7. ScrollDown stops at the same line.
    scrollBar_->SetRange(0, int16_t(lines >= visible ? lines - visible + 1 : 0));
    scrollBar_->SetPos(int16_t(firstLine), true);
}

void CUiEditBox::ScrollUp() { MoveIndexByLine(firstVisible_, true); }

void CUiEditBox::ScrollDown() {
    const uint32_t lines = uint32_t(GetLineCount()), firstLine = uint32_t(GetLineOfIndex(firstVisible_));
    if (lines - firstLine > uint32_t(GetVisibleLineCount()) - 1) MoveIndexByLine(firstVisible_, false);
}

// The result is a view into text_ and holds only until the text changes. A single-line box has an
// empty size and gets everything from firstVisible_ on.
std::u16string_view CUiEditBox::GetVisibleText(tagQN_FX2DVECTOR box) const {
    const std::u16string_view rest =
        std::u16string_view(text_).substr(std::min<size_t>(firstVisible_, text_.size()));
    const int32_t pitch = LinePitch();
    if (box.x <= 0 || box.y <= 0 || pitch <= 0) return rest;
    // Up to the start of the first line below the box.
    int32_t end = 0;
    if (!IndexAt(rest, 0, box.y / pitch, box, end) || end <= 0) return rest;
    return rest.substr(0, size_t(end));
}

// Scroll parts.

void CUiEditBox::CreateScrollBar(uint32_t barSpriteSetId, uint32_t thumbSpriteSetId, uint32_t upSpriteSetId,
                                 uint32_t downSpriteSetId) {
    if (UiCreateScrollParts(*this, barSpriteSetId, thumbSpriteSetId, upSpriteSetId, downSpriteSetId, upArrow_,
                            downArrow_, scrollBar_))
        LayoutScrollParts();
}

void CUiEditBox::LayoutScrollParts() {
    if (scrollBar_ && upArrow_ && downArrow_)
        UiLayoutScrollParts(*this, *upArrow_, *downArrow_, nullptr, *scrollBar_);
}

// Messages.

std::array<CUiControl*, 3> CUiEditBox::Parts() const {
    return {upArrow_.get(), downArrow_.get(), scrollBar_.get()};
}

int CUiEditBox::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The scroll parts come first, so a press they consume does not also move the caret.
    for (CUiControl* part : Parts())
        if (part && part->MsgProc(message, wParam, lParam)) return 1;
    if (CUiControl::MsgProc(message, wParam, lParam)) return 1;
    // Tested after the base handling, so a press that has just given the box the focus can still
    // place the caret below.
    if (!HasFocus()) return 0;
    switch (message) {
        case platform::WM_KEYDOWN:
            if (!UiKeyIsDown(platform::VK_CONTROL)) OnKeyDown(wParam);
            return wParam == platform::VK_RETURN ? 1 : 0;
        case platform::WM_CHAR:
            OnChar(char16_t(wParam));
            return 0;
        case platform::WM_LBUTTONDOWN:
            return OnLButtonDown(platform::LowWord(lParam), platform::HighWord(lParam));
        case platform::WM_MOUSEWHEEL:
            OnMouseWheel(platform::HighWord(intptr_t(wParam)));
            return 1;
        case ui_ime_message::kResultReady: {
            const std::u16string result = CUiManager::GetInstance().TakeImeResult();
            if (enabled_ && !result.empty()) {
                // The part that fits goes in with a single Insert, so the parent gets one
                // kTextChanged for the whole result.
                const std::u16string_view inserted =
                    std::u16string_view(result).substr(0, UiFitUnits(result, Room()));
                if (!inserted.empty()) Insert(inserted);
            }
            return 0;
        }
        default:
            return 0;
    }
}

// A character beyond the basic plane comes as two messages: the high unit waits for its low one, and the
// pair goes in whole or not at all. A unit without its partner is dropped.
void CUiEditBox::OnChar(char16_t character) {
    const char16_t high = pendingHigh_;
    // Cleared for every character, so a high unit can only pair with the message directly after
    // it.
    pendingHigh_ = 0;
    // Backspace, tab, carriage return and escape also arrive as characters and would be inserted
    // as text; backspace and Return do their work in OnKeyDown.
    if (UiKeyIsDown(platform::VK_CONTROL) || character == 8 || character == 9 || character == 13 ||
        character == 27)
        return;
    if (UiIsHighSurrogate(character)) {
        pendingHigh_ = character;
        return;
    }
    if (!enabled_) return;
    if (!UiIsLowSurrogate(character)) {
        if (Room() > 0) Insert(std::u16string_view(&character, 1));
        return;
    }
    const char16_t pair[] = {high, character};
    if (high != 0 && Room() >= 2) Insert(std::u16string_view(pair, 2));
}

void CUiEditBox::OnKeyDown(uintptr_t key) {
    const uint32_t c = caret_, n = uint32_t(text_.size());
    switch (key) {
        case platform::VK_BACK: {
            if (!enabled_ || c == 0) return;
            const uint32_t start = uint32_t(UiPreviousCharacter(text_, c));
            text_.erase(start, c - start);
            // The deletion reached above the shown text, so the first visible index is set back to
            // the start of its line in the shortened text, before SetCaretPos scrolls from it.
            if (start < firstVisible_) {
                const int32_t lineStart = GetLineStart(GetLineOfIndex(firstVisible_));
                firstVisible_ = lineStart < 0 ? 0 : uint32_t(lineStart);
                KeepFirstVisibleInText();
            }
            SetCaretPos(start);
            NotifyParent(kTextChanged, 0);
            return;
        }
        case platform::VK_RETURN:
            if (!enabled_) return;
            // Shift with Return breaks the line only in a multi-line box; in a single-line one it
            // confirms like a plain Return.
            if (UiKeyIsDown(platform::VK_SHIFT) && IsMultiLine()) {
                if (Room() > 0) Insert(u"\n");
            } else {
                NotifyParent(ui_notify::kConfirmed, 0);
            }
            return;
        case platform::VK_END:
            SetCaretPos(n);
            return;
        case platform::VK_HOME:
            SetCaretPos(0);
            return;
        case platform::VK_LEFT:
            if (c > 0) SetCaretPos(uint32_t(UiPreviousCharacter(text_, c)));
            return;
        case platform::VK_RIGHT:
            if (c < n) SetCaretPos(uint32_t(UiNextCharacter(text_, c)));
            return;
        case platform::VK_UP:
        case platform::VK_DOWN:
            if (IsMultiLine()) {
                // Works on a copy, so that the caret itself changes only through SetCaretPos. On
                // the first line, up leaves the copy unchanged and the caret is merely scrolled
                // into view.
                uint32_t index = c;
                MoveIndexByLine(index, key == platform::VK_UP);
                SetCaretPos(index);
            }
            return;
        case platform::VK_DELETE:
            if (!enabled_ || c >= n) return;
            text_.erase(c, UiNextCharacter(text_, c) - c);
            // The index stays the same, but the text behind it got shorter, so the scroll position
            // and bar need refreshing.
            SetCaretPos(c);
            NotifyParent(kTextChanged, 0);
            return;
        default:
            return;
    }
}

int CUiEditBox::OnLButtonDown(int16_t x, int16_t y) {
    const UiRect r = GetTextRect();
    if (!UiRectHolds(r, x, y)) return 0;
    const tagQN_FX2DVECTOR box = GetTextBoxSize();
    const std::u16string_view visible = GetVisibleText(box);
    const int32_t pitch = LinePitch();
    const int32_t line = pitch > 0 ? (y - r.y) / pitch : 0;
    int32_t index = 0;
    SetCaretPos(IndexAt(visible, x - r.x, line, box, index) ? firstVisible_ + uint32_t(index)
                                                            : uint32_t(text_.size()));
    return 1;
}

void CUiEditBox::OnMouseWheel(int16_t delta) {
    if (!IsMultiLine()) return;
    if (delta > 0)
        ScrollUp();
    else if (delta < 0)
        ScrollDown();
}

void CUiEditBox::OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) {
    CUiManager& manager = CUiManager::GetInstance();
    if (senderId == id_) {
        switch (code) {
            case ui_notify::kFocusGained:
                if (style_ & kImeAllowed) {
                    manager.EnableIme(true);
                    manager.SetImeOpen(savedImeOpen_);
                } else {
                    manager.EnableIme(false);
                }
                break;
            case ui_notify::kFocusLost:
                pendingHigh_ = 0;
                // The open state has to be read before the IME is disabled, so that the next focus
                // can bring it back.
                savedImeOpen_ = manager.IsImeOpen();
                manager.EnableIme(false);
                break;
            case ui_notify::kResized:
                // A new size wraps the text differently, so the old index may no longer start a
                // line; SetCaretPos then scrolls from the top until the caret shows.
                firstVisible_ = 0;
                SetCaretPos(caret_);
                LayoutScrollParts();
                UpdateScrollBar();
                break;
            default:
                break;
        }
        return;
    }
    switch (senderId) {
        case ui_scroll_part::kUpArrowId:
            if (code == ui_notify::kCommand) ScrollUp();
            break;
        case ui_scroll_part::kDownArrowId:
            if (code == ui_notify::kCommand) ScrollDown();
            break;
        case ui_scroll_part::kScrollBarId:
            // The argument is the line to show first.
            if (code == CUiScrollBar::kPositionChanged)
                MoveIndexToLine(firstVisible_, int32_t(argument));
            else if (code == CUiScrollBar::kPageUp)
                ScrollUp();
            else if (code == CUiScrollBar::kPageDown)
                ScrollDown();
            break;
        default:
            break;
    }
}

// Drawing.

void CUiEditBox::RefreshSpriteSet() {
    CUiControl::RefreshSpriteSet();
    for (CUiControl* part : Parts())
        if (part) part->RefreshSpriteSet();
}

void CUiEditBox::SetFade(uint16_t percent) {
    CUiControl::SetFade(percent);
    for (CUiControl* part : Parts())
        if (part) part->SetFade(percent);
}

void CUiEditBox::DrawBody() {
    if (style_ & kReadOnly) {
        // Applied at every draw. Clearing the enabled flag is what stops typing, IME input and
        // deleting; the caret keys do not test it.
        SetEnabled(false);
        SetState(2);
    }
    CUiControl::DrawBody();
}

void CUiEditBox::Draw() {
    if (!visible_) return;
    CUiControl::Draw();
    UiStepDrawOrder();
    for (CUiControl* part : Parts())
        if (part) part->Draw();
}

void CUiEditBox::DrawText() {
    CUiManager& manager = CUiManager::GetInstance();
    CUiClipStack& clip = manager.GetClipStack();
    const UiRect r = GetTextRect();
    const bool focused = HasFocus();
    const int32_t pitch = LinePitch();
    int32_t x = 0, line = 0;
    if (clip.Push(r)) {
        const tagQN_FX2DVECTOR box = GetTextBoxSize();
        // Declared out here because shown is only a view into it and is used until the caret is
        // drawn.
        std::u16string password;
        std::u16string_view shown;
        if (!text_.empty() && (style_ & kPassword)) {
            // One asterisk per UTF-16 unit, so indexes into text_ also fit the masked text.
            password.assign(text_.size(), u'*');
            shown = password;
        } else if (!text_.empty()) {
            shown = GetVisibleText(box);
        }
        const BoxFont scope(font_, box);
        if (!shown.empty()) manager.DrawText({r.x, r.y}, shown, GetDrawColor(), font_, int32_t(shown.size()));
        // The caret is looked up relative to the shown text; one above it is not drawn. With
        // nothing shown, x and line stay 0 and the caret stands in the top left corner.
        const bool placed = shown.empty() || (caret_ >= firstVisible_ &&
                                              CaretPosition(shown, caret_ - firstVisible_, box, x, line));
        if (focused && placed) {
            UiStepDrawOrder();
            caretPosition_ = {int16_t(r.x + x), int16_t(r.y + pitch * line)};
            manager.DrawText(caretPosition_, std::u16string_view(&caretCharacter_, 1), GetDrawColor(), font_,
                             -1);
        }
    }
    clip.Pop();
    // The IME is given a position even when the caret was not drawn; with no lookup made, that is
    // the corner of the text rectangle.
    if (focused) manager.GetImeListener().SetPosition(int16_t(r.x + x), int16_t(r.y + pitch * line));
}

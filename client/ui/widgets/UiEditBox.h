#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "client/ui/UiControl.h"
#include "client/ui/widgets/UiScrollParts.h"
#include "qn/math/QnMath.h"

class CUiButton;
class CUiScrollBar;

// The text entry: a single-line or (kMultiLine) wrapping box with a caret, a maximum length, keyboard
// editing, the caret placed by the mouse, text from the input method, a password look and, for multi-line
// boxes, a scroll bar with two arrows. Lines and positions come from the engine's font set inside the
// wrapping box. The parent hears 256 with the caret after every caret move, 2048 when the text changed
// and 64 on Return. There is no selection, no clipboard and no Ctrl shortcut. Lengths and indices count
// UTF-16 units, but a surrogate pair is one character: it goes in and out whole and the caret steps over it.
class CUiEditBox : public CUiControl {
  public:
    static constexpr uint32_t kMultiLine = 0x10000;
    static constexpr uint32_t kPassword = 0x20000;
    static constexpr uint32_t kImeAllowed = 0x40000;
    static constexpr uint32_t kReadOnly = 0x80000;
    static constexpr uint32_t kCaretMoved = 256;
    static constexpr uint32_t kTextChanged = 2048;
    static constexpr char16_t kCaretCharacter = u'\u258F';

    CUiEditBox();
    ~CUiEditBox() override;

    void Draw() override;
    void RefreshSpriteSet() override;
    void SetFade(uint16_t percent) override;
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // The caret goes to 0 (not notified).
    void SetText(std::u16string_view text) override;
    void OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) override;
    void DrawBody() override;
    // The text and the caret, where the base draws children.
    void DrawChildren() override { DrawText(); }
    virtual void DrawText();

    // The text without touching the caret (kept inside the text); callers follow it with SetCaretPos.
    void SetTextKeepCaret(std::u16string_view text);
    void Clear();
    // min(index, length) as unsigned numbers, so -1 is the end, moved back out of a surrogate pair; always
    // notified.
    void SetCaretPos(uint32_t index);
    uint32_t GetCaretPos() const { return caret_; }
    // The glyph drawn at the caret (a space hides it where an animation stands for it).
    void SetCaretCharacter(char16_t glyph) { caretCharacter_ = glyph; }
    uint32_t GetFirstVisible() const { return firstVisible_; }
    // 0: no limit. SetText does not enforce it.
    void SetMaxLength(int32_t length) { maxLength_ = length; }
    int32_t GetMaxLength() const { return maxLength_; }
    tagQN_FX2DVECTOR GetCaretScreenPos() const { return caretPosition_; }

    void CreateScrollBar(uint32_t barSpriteSetId, uint32_t thumbSpriteSetId, uint32_t upSpriteSetId,
                         uint32_t downSpriteSetId);
    void LayoutScrollParts();
    void UpdateScrollBar();
    void ScrollToCaret();
    CUiScrollBar* GetScrollBar() const { return scrollBar_.get(); }

    // The client area on screen less the offset of piece 0.
    UiRect GetTextRect() const;
    // (0, 0) for a single line; else the text area, its height a whole number of lines, less one line
    // pitch of width for the caret.
    tagQN_FX2DVECTOR GetTextBoxSize() const;
    int32_t GetLineCount() const;
    int32_t GetVisibleLineCount() const;
    int32_t GetLineOfIndex(uint32_t index) const;
    int32_t GetLineStart(int32_t line) const;
    bool MoveIndexToLine(uint32_t& index, int32_t line) const;
    bool MoveIndexByLine(uint32_t& index, bool up);

    void OnChar(char16_t character);
    void OnKeyDown(uintptr_t key);
    int OnLButtonDown(int16_t x, int16_t y);
    void OnMouseWheel(int16_t delta);

  protected:
    bool IsMultiLine() const { return (style_ & kMultiLine) != 0; }

  private:
    // The scroll parts in message order (null where absent): up arrow, down arrow, scroll bar.
    std::array<CUiControl*, 3> Parts() const;
    // The shown part of the text from the first visible character: as much as the box's lines hold.
    std::u16string_view GetVisibleText(tagQN_FX2DVECTOR box) const;
    int32_t LinePitch() const;
    bool CaretPosition(std::u16string_view text, uint32_t index, tagQN_FX2DVECTOR box, int32_t& x,
                       int32_t& line) const;
    bool IndexAt(std::u16string_view text, int32_t x, int32_t line, tagQN_FX2DVECTOR box,
                 int32_t& index) const;
    // The room the maximum length leaves for new units (unlimited without one).
    size_t Room() const;
    void Insert(std::u16string_view units);
    void ScrollUp();
    void ScrollDown();
    void KeepFirstVisibleInText();

    uint32_t caret_ = 0;
    uint32_t firstVisible_ = 0;
    int32_t maxLength_ = 0;
    bool savedImeOpen_ = false;
    // The high unit of a pair typed, until its low unit comes; 0 when none waits.
    char16_t pendingHigh_ = 0;
    std::unique_ptr<CUiScrollBar> scrollBar_;
    std::unique_ptr<CUiButton> upArrow_;
    std::unique_ptr<CUiButton> downArrow_;
    tagQN_FX2DVECTOR caretPosition_;
    char16_t caretCharacter_ = kCaretCharacter;
};

/*
 * Turns mouse messages and the space key into picture states, a click sound and a command to the
 * parent. A press sets pressed_, and the release fires only if pressed_ is still set; a move off
 * the button in between clears it. Each state change comes back through OnStateChanged to
 * AutoSize, which takes the margins from the current face. DrawChildren places the caption with
 * those margins, so the text follows the face that is showing.
 */
#include "client/ui/widgets/UiButton.h"

#include "client/ui/UiManager.h"
#include "platform/window/WindowMessages.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/draw2d/QnFontSet.h"

namespace {

// UI sounds play keyed by the control, without 3D processing.
constexpr int32_t kUiSoundMode = 2;
// A pressed caption sits this much lower.
constexpr int16_t kPressedTextDrop = 2;

// The height query works on the font set's current extra font, so the font is switched in and the
// old one put back; otherwise later text would use the wrong font. Gives 0 without a font set.
int16_t FontHeight(int32_t font) {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts) return 0;
    const int32_t saved = fonts->GetExtraFont();
    fonts->SetExtraFont(font);
    const int32_t height = fonts->GetFontHeight();
    fonts->SetExtraFont(saved);
    return int16_t(height);
}

}  // namespace

bool CUiButton::Setup(CUiControl* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                      std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height) {
    if (!Create(parent, style, id, spriteSetId, text, x, y, width, height)) return false;
    SetState(0);
    return true;
}

void CUiButton::SetSoundByName(const char16_t* fileName) {
    sound_ = CUiManager::GetInstance().GetSoundRegistry().GetSound(fileName);
}

void CUiButton::PlayClick() {
    if (sound_) sound_->Play(reinterpret_cast<uintptr_t>(this), 0, 0, kUiSoundMode);
}

bool CUiButton::HoldsPress(int16_t x, int16_t y) const {
    if (UiRectHolds(GetScreenRect(), x, y)) return true;
    UiRect beside;
    // besideText_ is kept in the parent's client coordinates, so it has to be shifted to the
    // screen before the point can be tested against it.
    AddParentOrigins(besideText_, beside);
    return UiRectHolds(beside, x, y);
}

int CUiButton::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const int16_t x = platform::LowWord(lParam), y = platform::HighWord(lParam);
    switch (message) {
        case platform::WM_LBUTTONDOWN:
            if (OnLButtonDown(x, y)) return 1;
            break;
        case platform::WM_LBUTTONUP:
            if (OnLButtonUp(x, y)) return 1;
            break;
        case platform::WM_KEYDOWN:
            if (HasFocus() && wParam == platform::VK_SPACE && enabled_) {
                SetState(2);
                pressed_ = true;
            }
            break;
        case platform::WM_KEYUP:
            if (HasFocus() && wParam == platform::VK_SPACE) OnLButtonUp(x, y);
            break;
        default:
            break;
    }
    // OnLButtonUp returns 0 here, so a release goes on to the base even after it fired, as do the
    // key messages; only a consumed press stops early.
    return CUiControl::MsgProc(message, wParam, lParam);
}

int CUiButton::OnLButtonDown(int16_t x, int16_t y) {
    if (!enabled_ || !HoldsPress(x, y)) return 0;
    SetState(2);
    pressed_ = true;
    return 1;
}

int CUiButton::OnLButtonUp(int16_t x, int16_t y) {
    if (!enabled_) {
        // A button disabled between press and release drops the press, so enabling it later cannot
        // make an old press fire.
        pressed_ = false;
        return 0;
    }
    // The release need not lie on the button: a press that moving out did not cancel fires here.
    if (pressed_ && parent_) {
        PlayClick();
        // pressed_ is still true while the parent handles the command, and it is cleared only
        // after the picture has been chosen.
        NotifyParent(ui_notify::kCommand, 0);
        // The parent may have disabled the button while handling the command; it keeps that picture.
        if (enabled_) {
            const CUiSpriteSet* face = GetSpriteSet();
            // The hover picture needs the release point on the button and a sprite set that has
            // state 3; otherwise the button goes back to 0.
            const bool hover = UiRectHolds(GetScreenRect(), x, y) && face && face->HasState(3);
            SetState(hover ? 3 : 0);
        }
        pressed_ = false;
    }
    return 0;
}

int CUiButton::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    if (!enabled_) return 0;
    if (UiRectHolds(GetScreenRect(), x, y)) {
        // A held press keeps picture 2 while the mouse moves inside the button; hover would
        // replace it.
        if (!pressed_ && state_ != 3) SetState(3);
        return 0;
    }
    if (state_ != 0) {
        SetState(0);
        pressed_ = false;
    }
    return CUiControl::OnMouseMove(wParam, x, y);
}

void CUiButton::OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) {
    // The beside-text rectangle is derived from rect_, so it has to be computed again when the
    // button itself moves.
    if (code == ui_notify::kMoved && senderId == id_) AutoSize();
    CUiControl::OnNotify(senderId, code, argument);
}

void CUiButton::OnStateChanged(uint16_t, uint16_t) { AutoSize(); }

// A width or height of 0 means "take it from the face and caption". Once a size is set, later
// calls keep it and refresh only the margins, the minimum size and the beside-text rectangle.
// Without a sprite set nothing changes.
void CUiButton::AutoSize() {
    if (!GetSpriteSet()) return;
    if (const CUiSpritePiece* body = Piece(0)) {
        leftMargin_ = body->offsetX;
        rightMargin_ = body->rightMargin;
        textOffsetY_ = body->offsetY;
    }
    CUiManager& manager = CUiManager::GetInstance();
    int32_t w = rect_.width, h = rect_.height;
    // The height is the sum of three stacked pieces: heights of 3, 14 and 3 give 20. The width
    // below is summed the same way from pieces 1, 0 and 2.
    if (h == 0) h = GetFramePieceHeight(3) + GetFramePieceHeight(0) + GetFramePieceHeight(4);
    const bool beside = style_ & kTextBeside;
    if (w == 0) {
        if (!text_.empty() && !beside) {
            // This call changes the control's width itself, so the result is read back from the
            // screen rectangle before the margins are added.
            SetWidthWithFrame(manager.MeasureText(text_, font_).x);
            w = GetScreenRect().width + leftMargin_ + rightMargin_;
        } else {
            w = GetFramePieceWidth(1) + GetFramePieceWidth(0) + GetFramePieceWidth(2);
        }
    }
    if (minWidth_ > 0 && w < minWidth_) w = minWidth_;
    if (minHeight_ > 0 && h < minHeight_) h = minHeight_;
    if (beside) {
        if (!text_.empty()) {
            const tagQN_FX2DVECTOR size = manager.MeasureText(text_, font_);
            // Uses w and h after the minimums were applied. With the button at x 10, y 50, a size
            // of 16 by 20 and a font height of 12, the text starts at 26, 54.
            besideText_ = {int16_t(rect_.x + w), int16_t(rect_.y + (h - FontHeight(font_)) / 2), size.x,
                           size.y};
        } else {
            besideText_.width = besideText_.height = 0;
        }
    }
    if (w != rect_.width || h != rect_.height) SetSize(int16_t(w), int16_t(h));
}

void CUiButton::DrawChildren() {
    if (text_.empty()) return;
    CUiManager& manager = CUiManager::GetInstance();
    const uint32_t colour = GetDrawColor();
    if (style_ & kTextBeside) {
        UiRect at;
        AddParentOrigins(besideText_, at);
        manager.DrawText({at.x, at.y}, text_, colour, font_, -1);
        return;
    }
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    const int32_t x = client.x, y = client.y + (pressed_ ? kPressedTextDrop : 0), w = client.width,
                  h = client.height;
    const tagQN_FX2DVECTOR text = manager.MeasureText(text_, font_);
    const int32_t textY = y + h / 2 + textOffsetY_ - text.y / 2;
    if (captionChar_ != 0) {
        const std::u16string_view character(&captionChar_, 1);
        const tagQN_FX2DVECTOR mark = manager.MeasureText(character, font_);
        manager.DrawText({int16_t(x + leftMargin_), int16_t(y + (h - mark.y) / 2)}, character, colour, font_,
                         -1);
        // Centres the caption in what the mark and right margin leave. With x 100, w 80, margins 4
        // and 6, a mark 10 wide and a text 30 wide: 100 + 10 + 4 + 32 - 15 = 131.
        const int32_t textX = x + mark.x + leftMargin_ + (w - mark.x - rightMargin_) / 2 - text.x / 2;
        manager.DrawText({int16_t(textX), int16_t(textY)}, text_, colour, font_, -1);
    } else {
        const int32_t textX = x + leftMargin_ + (w - rightMargin_) / 2 - text.x / 2;
        manager.DrawText({int16_t(textX), int16_t(textY)}, text_, colour, font_, -1);
    }
}

/*
 * Draws one line of text, either cut with an ellipsis inside a clip or placed by an offset from
 * the label's corner. Create and MeasureText take sizes from the manager's text measurement in the
 * label's font, so the font should be set before either.
 */
#include "client/ui/widgets/UiLabel.h"

#include "client/ui/UiManager.h"
#include "client/ui/UiText.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"

bool CUiLabel::Create(CUiControl* parent, uint32_t style, uint32_t id, std::u16string_view text, int16_t x,
                      int16_t y, int16_t width, int16_t height) {
    if (width == 0 || height == 0) {
        // Measures the argument, as the base Create that receives the text has not run yet.
        const tagQN_FX2DVECTOR size = CUiManager::GetInstance().MeasureText(text, font_);
        if (width == 0) width = size.x;
        if (height == 0) height = size.y;
    }
    return CUiControl::Create(parent, style, id, 0, text, x, y, width, height);
}

void CUiLabel::MeasureText() {
    const tagQN_FX2DVECTOR size = CUiManager::GetInstance().MeasureText(text_, font_);
    SetSize(size.x, size.y);
}

void CUiLabel::DrawChildren() {
    if (text_.empty()) return;
    CUiManager& manager = CUiManager::GetInstance();
    if (style_ & kEllipsis) {
        UiRect client;
        AddParentOrigins(GetClientRect(), client);
        tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
        if (manager.GetClipStack().Push(client) && fonts) {
            // UiEllipsizeText is given no font, so the label's font becomes the extra font around
            // the call and the earlier one is put back afterwards.
            const int32_t saved = fonts->GetExtraFont();
            fonts->SetExtraFont(font_);
            std::u16string shown;
            if (!UiEllipsizeText(text_, shown, client.width)) shown = text_;
            manager.DrawText({client.x, client.y}, shown, GetDrawColor(), font_, -1);
            fonts->SetExtraFont(saved);
        }
        manager.GetClipStack().Pop();
        return;
    }
    if (style_ & (kAlignRight | kAlignCentre)) {
        const int32_t textWidth = manager.MeasureText(text_, font_).x;
        if (textWidth < rect_.width) {
            const int32_t room = rect_.width - textWidth;
            // Text 60 wide in a label 100 wide moves 40 when right-aligned and 20 when centred;
            // right wins if both bits are set. Wider text keeps the offset it had.
            textOffset_.x = int16_t((style_ & kAlignRight) ? room : room / 2);
        }
    }
    const UiRect r = GetScreenRect();
    manager.DrawText({int16_t(r.x + textOffset_.x), int16_t(r.y + textOffset_.y)}, text_, GetDrawColor(),
                     font_, -1);
}

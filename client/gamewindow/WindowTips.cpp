/*
 * Sets up two text panels with right-aligned labels and provides a helper that adds multi-line
 * text to such a panel.
 */
#include "client/gamewindow/WindowTips.h"

#include <list>

#include "client/ui/files/UiString.h"
#include "qn/QnGlobal.h"

namespace {

constexpr std::int32_t kLabelFont = 6, kValueFont = 4;

}  // namespace

StatusTip::StatusTip() : CUiTextPanel("ipst") {
    SetLeftFont(kLabelFont);
    SetRightFont(kValueFont);
    SetLeftAlignment(kRight);
}

// Empties the rows and the recorded subject together. The template id resets to -1, not 0.
void StatusTip::Clear() {
    ClearLines();
    kind = kNothing;
    objectId = 0;
    templateId = -1;
    townId = 0;
    facilityIndex = 0;
}

ItemTip::ItemTip() : CUiTextPanel("wtip") {
    SetLeftFont(kLabelFont);
    SetRightFont(kValueFont);
    SetLeftAlignment(kRight);
    SetLeftTextColor(kLabelColour);
    SetRightTextColor(kValueColour);
}

// Pulls the tip back from the right screen edge before the base class prepares it: at screen width
// 1024 and tip width 200, x = 900 becomes 824.
void ItemTip::PreDraw() {
    const std::int32_t rightmost = std::int32_t(QN::g_pGlobal->screenWidth) - rect_.width;
    if (rect_.x > rightmost) rect_.x = std::int16_t(rightmost);
    CUiTextPanel::PreDraw();
}

// Only the first piece carries the label: "a\nb" gives two rows, the second with an empty label.
// Empty text adds no row.
void AddTextRows(CUiTextPanel& tip, const std::u16string& text, std::u16string_view firstLabel,
                 std::int16_t height) {
    if (text.empty()) return;
    std::list<std::u16string> pieces;
    UiSplitString(text.c_str(), pieces, u'\n');
    std::u16string_view label = firstLabel;
    for (const std::u16string& piece : pieces) {
        tip.AddTextLine(label, piece, height);
        label = u"";
    }
}

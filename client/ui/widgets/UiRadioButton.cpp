#include "client/ui/widgets/UiRadioButton.h"

#include "client/ui/widgets/UiRadioGroup.h"

bool CUiRadioButton::Create(CUiControl* parent, CUiRadioGroup* group, uint32_t style, uint32_t id,
                            uint32_t spriteSetId, std::u16string_view text, int16_t x, int16_t y,
                            int16_t width, int16_t height) {
    const bool made = Setup(parent, style, id, spriteSetId, text, x, y, width, height);
    group_ = group;
    return made;
}

int CUiRadioButton::OnLButtonDown(int16_t x, int16_t y) {
    if (!enabled_ || !HoldsPress(x, y)) return 0;
    if (checked_) return 1;
    // The group checks this one first, so the parent's command sees the new choice.
    if (group_) group_->SendNotify(id_, ui_notify::kCommand, 0);
    NotifyParent(ui_notify::kCommand, 0);
    PlayClick();
    return 1;
}

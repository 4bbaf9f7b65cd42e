/*
 * Maps the steps of a slider onto a scroll bar's range and position.
 */
#include "client/sheetwindows/OptionSlider.h"

#include "client/ui/widgets/UiScrollBar.h"

void OptionSlider::Bind(CUiScrollBar* bar, std::int32_t steps) {
    bar_ = bar;
    // 17 steps give the range 0 to 16; a count of 0 or less gives 0 to 0.
    if (bar_) bar_->SetRange(0, static_cast<std::int16_t>(steps > 0 ? steps - 1 : 0));
}

std::int32_t OptionSlider::GetStep() const { return bar_ ? bar_->GetPos() : 0; }

void OptionSlider::SetStep(std::int32_t step) {
    if (!bar_ || step < bar_->GetMin() || step > bar_->GetMax()) return;
    bar_->SetPos(static_cast<std::int16_t>(step), true);
}

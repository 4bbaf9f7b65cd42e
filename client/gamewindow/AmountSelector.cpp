/*
 * Keeps a chosen amount, its text field and its slider in step, whichever of them the player uses.
 * Slider, field and button input is turned into an amount and goes through SetValue, which applies
 * the limits, stores the result and writes it back to the controls. The controls sit in a fixed
 * order that the typed accessors and the button dispatch both rely on. An absent control is
 * skipped, and the amount is still kept without it.
 */
#include "client/gamewindow/AmountSelector.h"

#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiNumberEdit.h"
#include "client/ui/widgets/UiScrollBar.h"
#include "platform/text/WideFormat.h"

void ControlSet::SetControls(CUiScrollBar* slider, CUiLabel* maximumLabel, CUiNumberEdit* amountField,
                             CUiControl* plusOne, CUiControl* minusOne, CUiControl* toMaximum,
                             CUiControl* toMinimum, CUiControl* plusTen, CUiControl* plusHundred) {
    // The accessors cast by position and PressButton dispatches by position, so this order must
    // change together with them. To minimum is stored before to maximum, the reverse of the
    // parameters.
    CUiControl* const stored[kControls] = {maximumLabel, slider,    amountField, plusOne,    minusOne,
                                           toMinimum,    toMaximum, plusTen,     plusHundred};
    for (int i = 0; i < kControls; ++i) controls_[i] = stored[i];
    if (amountField) amountField->SetMaxLength(kFieldLength);
}

std::int32_t ControlSet::IdAt(int position) const {
    const CUiControl* control = At(position);
    return control ? static_cast<std::int32_t>(control->GetId()) : kNoControl;
}

void ControlSet::EnableAt(int position, bool enabled) const {
    if (CUiControl* control = At(position)) control->SetEnabled(enabled);
}

void ControlSet::EnableEvery(bool enabled) const {
    for (CUiControl* control : controls_) {
        if (control) control->SetEnabled(enabled);
    }
    // The thumb is a control of its own that is not in the array, so the loop does not reach it.
    if (CUiScrollBar* slider = Slider()) slider->Thumb().SetEnabled(enabled);
}

CUiLabel* ControlSet::MaximumLabel() const { return static_cast<CUiLabel*>(At(1)); }
CUiScrollBar* ControlSet::Slider() const { return static_cast<CUiScrollBar*>(At(2)); }
CUiNumberEdit* ControlSet::AmountField() const { return static_cast<CUiNumberEdit*>(At(3)); }

void AmountSelector::SetMaximum(std::uint64_t amount) {
    // The current value is not held to the new maximum here; that happens at the next SetValue.
    maximum_ = amount;
    SetMaximumText(platform::WideFormatString(u"/ %I64u", static_cast<unsigned long long>(amount)));
    if (CUiScrollBar* slider = Slider()) {
        const bool units = Signed(amount) <= Signed(kLargestUnitRange);
        slider->SetRange(0, units ? static_cast<std::int16_t>(amount) : kHundredths);
    }
}

void AmountSelector::SetValue(std::uint64_t amount) {
    // An amount with the top bit set, such as one that wrapped below zero, reads as negative and
    // becomes 0 before the limits are applied.
    if (Signed(amount) < 0) amount = 0;
    if (Signed(amount) > Signed(maximum_)) amount = maximum_;
    if (Signed(amount) < Signed(minimum_)) amount = minimum_;
    value_ = amount;
    ShowValueText(platform::WideFormatString(u"%I64u", static_cast<unsigned long long>(amount)));
    CUiScrollBar* slider = Slider();
    if (!slider) return;
    // With a maximum of 5000 a step is 50, so 1234 puts the slider at 24. Reading that position
    // back would give 1200; value_ keeps the exact 1234. The hundredths mode implies a maximum of
    // at least 1000, so the step is never 0.
    const std::int64_t step = InHundredths() ? Signed(maximum_) / kHundredths : 1;
    auto position = static_cast<std::int16_t>(Signed(value_) / step);
    slider->SetPos(position, true);
    if (Signed(minimum_) > slider->GetPos()) slider->SetPos(static_cast<std::int16_t>(minimum_), true);
}

void AmountSelector::Decrement() {
    // At 0 this wraps to the largest unsigned number, which reads as -1 when signed and so falls
    // back to the minimum.
    const std::uint64_t lower = value_ - 1;
    SetValue(Signed(lower) < Signed(minimum_) ? minimum_ : lower);
}

void AmountSelector::AddUpTo(std::uint64_t step) {
    const std::uint64_t sum = value_ + step;
    SetValue(Signed(sum) > Signed(maximum_) ? maximum_ : sum);
}

void AmountSelector::SetFromSlider() {
    const CUiScrollBar* slider = Slider();
    if (!slider) return;
    const std::int16_t position = slider->GetPos();
    if (!InHundredths()) {
        SetValue(static_cast<std::uint64_t>(static_cast<std::int64_t>(position)));
    } else if (position < kHundredths) {
        // The division comes first and drops the remainder: with a maximum of 1050, position 99
        // gives 10 * 99 = 990.
        SetValue(maximum_ / kHundredths * static_cast<std::uint64_t>(static_cast<std::int64_t>(position)));
    } else {
        // The end position takes the maximum itself, since 1050 / 100 * 100 would stop at 1000.
        SetValue(maximum_);
    }
}

void AmountSelector::SetFromText() {
    const CUiNumberEdit* field = AmountField();
    if (!field) return;
    const auto typed = static_cast<std::uint64_t>(field->GetValue());
    // SetValue also raises a number below the minimum and rewrites the field, so the typed text is
    // replaced by the amount that was accepted.
    SetValue(Signed(typed) > Signed(maximum_) ? maximum_ : typed);
}

void AmountSelector::ShowValueText(std::u16string_view text) {
    CUiNumberEdit* field = AmountField();
    if (!field) return;
    field->SetText(text);
    // Puts the caret behind the last digit after the text is replaced.
    field->SetCaretPos(static_cast<std::uint32_t>(text.size()));
}

void AmountSelector::SetMaximumText(std::u16string_view text) {
    if (CUiLabel* label = MaximumLabel()) label->SetText(text);
}

bool AmountSelector::PressButton(std::uint32_t controlId) {
    int position = kFirstButton;
    while (position <= kControls && !(At(position) && At(position)->GetId() == controlId)) ++position;
    switch (position) {
        case kFirstButton:
            Increment();
            return true;
        case kFirstButton + 1:
            Decrement();
            return true;
        case kFirstButton + 2:
            SetToMinimum();
            return true;
        case kFirstButton + 3:
            SetToMaximum();
            return true;
        case kFirstButton + 4:
            AddTen();
            return true;
        case kFirstButton + 5:
            AddHundred();
            return true;
        default:
            return false;
    }
}

#pragma once

#include <cstdint>
#include <string_view>

class CUiControl;
class CUiLabel;
class CUiNumberEdit;
class CUiScrollBar;

// The controls of a quantity entry, in their storage order: the maximum label, the slider, the amount
// field, plus one, minus one, to minimum, to maximum, plus ten and plus hundred. Any may be absent. The
// window's control tree owns them.
class ControlSet {
  public:
    static constexpr std::int32_t kNoControl = -1;
    static constexpr std::int32_t kFieldLength = 9;

    virtual ~ControlSet() = default;

    // Parameters in the windows' order, which is not the storage order; the field takes 9 characters.
    void SetControls(CUiScrollBar* slider, CUiLabel* maximumLabel, CUiNumberEdit* amountField,
                     CUiControl* plusOne, CUiControl* minusOne, CUiControl* toMaximum, CUiControl* toMinimum,
                     CUiControl* plusTen, CUiControl* plusHundred);

    // Element ids at storage positions 2, 3, 4, 6, 7, 8, 9 (1-based), -1 when absent.
    std::int32_t GetControl2Id() const { return IdAt(2); }
    std::int32_t GetControl3Id() const { return IdAt(3); }
    std::int32_t GetControl4Id() const { return IdAt(4); }
    std::int32_t GetControl6Id() const { return IdAt(6); }
    std::int32_t GetControl7Id() const { return IdAt(7); }
    std::int32_t GetControl8Id() const { return IdAt(8); }
    std::int32_t GetControl9Id() const { return IdAt(9); }
    void EnableControl4(bool enabled) { EnableAt(4, enabled); }
    void EnableControl5(bool enabled) { EnableAt(5, enabled); }
    void EnableControl6(bool enabled) { EnableAt(6, enabled); }
    void EnableControl7(bool enabled) { EnableAt(7, enabled); }
    void EnableControl8(bool enabled) { EnableAt(8, enabled); }
    void EnableControl9(bool enabled) { EnableAt(9, enabled); }
    // Every present control and the slider's thumb.
    void DisableAll() { EnableEvery(false); }
    void EnableAll() { EnableEvery(true); }

  protected:
    static constexpr int kControls = 9;
    // Storage position of plus one, the first of the six buttons.
    static constexpr int kFirstButton = 4;

    CUiControl* At(int position) const { return controls_[position - 1]; }
    std::int32_t IdAt(int position) const;
    void EnableAt(int position, bool enabled) const;
    void EnableEvery(bool enabled) const;
    CUiLabel* MaximumLabel() const;
    CUiScrollBar* Slider() const;
    CUiNumberEdit* AmountField() const;

    CUiControl* controls_[kControls] = {};
};

// The quantity selector every amount entry uses: a value between a minimum and a maximum shown in the amount
// field and on the slider, which moves one unit a step up to a maximum of 999 and in hundredths of the
// maximum above it. Amounts are unsigned and compared as signed 64-bit numbers.
class AmountSelector : public ControlSet {
  public:
    static constexpr std::uint64_t kLargestUnitRange = 999;
    static constexpr std::int16_t kHundredths = 100;

    virtual void SetToMaximum() { SetValue(maximum_); }
    virtual void SetToMinimum() { SetValue(minimum_); }
    virtual void AddTen() { AddUpTo(10); }
    virtual void AddHundred() { AddUpTo(100); }

    // "/ <amount>" in the maximum label and the slider's range.
    void SetMaximum(std::uint64_t amount);
    void SetMinimum(std::uint64_t amount) { minimum_ = amount; }
    // Held to the maximum, then to the minimum (which wins when above the maximum); shown and slid to.
    void SetValue(std::uint64_t amount);
    std::uint64_t GetValue() const { return value_; }
    std::uint64_t GetMaximum() const { return maximum_; }
    std::uint64_t GetMinimum() const { return minimum_; }
    void Increment() { SetValue(value_ + 1); }
    void Decrement();
    // The value the slider's position stands for.
    void SetFromSlider();
    // The amount field's number (empty: 0), held to the maximum.
    void SetFromText();
    void ShowValueText(std::u16string_view text);
    void SetMaximumText(std::u16string_view text);
    // The step of the button with the element id (plus or minus one, to minimum or maximum, plus ten or a
    // hundred); false when none of its buttons has that id.
    bool PressButton(std::uint32_t controlId);

  private:
    static std::int64_t Signed(std::uint64_t amount) { return static_cast<std::int64_t>(amount); }
    bool InHundredths() const { return Signed(maximum_) > Signed(kLargestUnitRange); }
    void AddUpTo(std::uint64_t step);

    std::uint64_t maximum_ = 0;
    std::uint64_t minimum_ = 0;
    std::uint64_t value_ = 0;
};

#pragma once

#include <cstdint>

class CUiScrollBar;

// A scroll bar used as a stepped slider over the steps 0 to steps - 1 of an option range.
class OptionSlider {
  public:
    // The bar (null: no slider) takes the range 0 to steps - 1.
    void Bind(CUiScrollBar* bar, std::int32_t steps);
    bool IsBound() const { return bar_ != nullptr; }

    // The scroll position; 0 without a bar.
    std::int32_t GetStep() const;
    // Only a step within the bar's minimum and maximum is taken, the thumb moved to it.
    void SetStep(std::int32_t step);
    void StepUp() { SetStep(GetStep() + 1); }
    void StepDown() { SetStep(GetStep() - 1); }

  private:
    CUiScrollBar* bar_ = nullptr;
};

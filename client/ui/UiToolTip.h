#pragma once

// A tool tip shown now: draws itself.
class CUiToolTip {
  public:
    virtual ~CUiToolTip() = default;
    virtual void Draw() = 0;
};

#pragma once

#include "client/ui/widgets/UiCheckButton.h"

class CUiRadioGroup;

// A check button of a radio group: a press on it while unchecked asks the group to check it (and uncheck
// the others), then tells the parent with command 4 and plays the click sound. A press on a checked one
// is taken and does nothing. Without a group a press notifies the parent but checks nothing.
class CUiRadioButton : public CUiCheckButton {
  public:
    bool Create(CUiControl* parent, CUiRadioGroup* group, uint32_t style, uint32_t id, uint32_t spriteSetId,
                std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height);
    int OnLButtonDown(int16_t x, int16_t y) override;
    CUiRadioGroup* GetGroup() const { return group_; }

  private:
    CUiRadioGroup* group_ = nullptr;
};

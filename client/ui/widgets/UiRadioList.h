#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/ui/widgets/UiRadioGroup.h"

// A radio group that makes its own radio buttons from texts, with its font, its colour, one face and one
// click sound, and lines them up from its own position: stacked with kVertical, else side by side, each
// at its own size and without gaps. Moving the list moves its options.
class CUiRadioList : public CUiRadioGroup {
  public:
    static constexpr uint32_t kVertical = 0x1000;

    bool Create(CUiControl* parent, uint32_t style, uint32_t id, uint32_t optionSpriteSetId, int16_t x,
                int16_t y, int16_t width, int16_t height);
    void OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) override;
    // A radio button of the id and text in the list's window, a member from now on; it stays at (0, 0)
    // until Arrange. False, nothing added, when the parent is not a window or the button cannot be made.
    bool AddOption(uint32_t id, std::u16string_view text);
    void Arrange();
    void SetOptionSoundName(std::u16string_view fileName) { optionSound_ = fileName; }

  private:
    uint32_t optionSpriteSetId_ = kUiNoSpriteSet;
    std::u16string optionSound_;
};

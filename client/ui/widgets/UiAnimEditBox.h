#pragma once

#include <cstdint>

#include "client/ui/animation/BrvPlayer.h"
#include "client/ui/widgets/UiEditBox.h"

class CBrvPatternSet;

// A single-line edit box that, while it has the keyboard focus, plays a sprite animation just right of
// and below the caret; each new focus starts it from the beginning, every note at its start frame.
class CUiAnimEditBox : public CUiEditBox {
  public:
    // The login screen's caret animation.
    static constexpr uint32_t kCaretAnimation = 21314;
    // Where the animation is centred from the caret's screen position.
    static constexpr int16_t kCaretOffsetX = 6, kCaretOffsetY = 8;

    // The library's set of the id (none when unknown) from the pattern set, without sounds.
    void SetCaretAnimation(uint32_t animationId, CBrvPatternSet* patterns);
    void Draw() override;

    const CBrvPlayer& GetCaretPlayer() const { return caretAnimation_; }

  private:
    CBrvPlayer caretAnimation_;
};

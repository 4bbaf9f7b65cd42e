#pragma once

#include <cstdint>
#include <string_view>

#include "client/ui/UiControl.h"

struct tagQN_SOUND;

// The push button: pictures 0 normal, 1 disabled, 2 pressed, 3 hover; a caption (and optionally one
// caption character before it) on the picture or, with kTextBeside, right of it. A press inside and a
// release that was not cancelled by moving out play the click sound and send command 4 to the parent.
class CUiButton : public CUiControl {
  public:
    static constexpr uint32_t kTextBeside = 0x100;

    // The control part, then picture state 0 (which sizes the button). False when the control part fails.
    bool Setup(CUiControl* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
               std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height);

    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) override;
    // The caption is drawn where the base draws children.
    void DrawChildren() override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    void OnStateChanged(uint16_t oldState, uint16_t newState) override;
    // The button's own press and release at a screen point, non-zero when consumed; what they leave goes on
    // to the control's mouse handling.
    virtual int OnLButtonDown(int16_t x, int16_t y);
    virtual int OnLButtonUp(int16_t x, int16_t y);

    void SetSound(tagQN_SOUND* sound) { sound_ = sound; }
    // The UI sound registry's sound of the file.
    void SetSoundByName(const char16_t* fileName);
    tagQN_SOUND* GetSound() const { return sound_; }
    // 0 removes it; nothing is redrawn or resized.
    void SetCaptionChar(char16_t character) { captionChar_ = character; }
    bool IsPressed() const { return pressed_; }
    // Where a kTextBeside caption goes, in the parent's client coordinates.
    const UiRect& GetBesideTextRect() const { return besideText_; }

  protected:
    // Size from the face and the caption; runs on every picture-state change and on the button's own move.
    void AutoSize();
    // Inside the screen rectangle or the beside-text rectangle.
    bool HoldsPress(int16_t x, int16_t y) const;
    void PlayClick();

    bool pressed_ = false;

  private:
    char16_t captionChar_ = 0;
    UiRect besideText_;
    tagQN_SOUND* sound_ = nullptr;
    int16_t leftMargin_ = 0;
    int16_t rightMargin_ = 0;
    int16_t textOffsetY_ = 0;
};

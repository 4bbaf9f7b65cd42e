#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "client/ui/UiControl.h"
#include "client/ui/UiPtrList.h"

struct tagQN_SOUND;

// A control that holds other controls: it owns its children and frame buttons, routes messages to them,
// draws them cut to its client area, places its title-area children, moves and resizes by its title and
// border zones, cycles the focus with Tab, plays its open and close sounds, and can turn see-through
// (drawn faded, ignoring the mouse).
class CUiWindow : public CUiControl {
  public:
    // Hit zones: the piece under the point, 0 the body, -1 outside (or no face).
    static constexpr int32_t kOutside = -1;
    static constexpr uint32_t kMaxFrameButtons = 3;

    CUiWindow() = default;
    ~CUiWindow() override;

    void RefreshSpriteSet() override;
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // Showing a window goes through ShowEx with its sound and activation.
    void SetVisible(bool visible) override { ShowEx(visible, true, true); }
    void OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) override;
    void DrawChildren() override;
    void DrawCaption() override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    virtual void OnOk() {}
    virtual void OnCancel() {}
    virtual void OnFrame() {}
    virtual void OnAttached() {}
    virtual void OnShow(bool shown, bool withSound);
    virtual void OnResize(int16_t width, int16_t height, int16_t oldWidth, int16_t oldHeight);

    // The control part without a parent, then the frame buttons its style asks for, and the manager's
    // default open and close sounds.
    bool Create(uint32_t style, uint32_t id, uint32_t spriteSetId, std::u16string_view text, int16_t x,
                int16_t y, int16_t width, int16_t height);
    // The window owns the child from now on; answers it.
    CUiControl* AddChild(std::unique_ptr<CUiControl> child);
    // The children in list order, then the frame buttons.
    CUiControl* FindChild(uint32_t id) const;
    const CUiPtrList<CUiControl>& Children() const { return children_; }

    void ShowEx(bool show, bool withSound, bool activate);
    void Show(bool show) { SetVisible(show); }
    // Hides the window and marks it: the UI manager deletes it at its next frame.
    void Close();
    bool IsClosed() const { return closed_; }
    void SetModal(bool modal);
    // Kind 1 the open sound, 2 the close sound.
    void SetSound(int32_t kind, const char16_t* fileName);
    tagQN_SOUND* GetOpenSound() const { return openSound_; }
    tagQN_SOUND* GetCloseSound() const { return closeSound_; }

    void SetSeeThrough(bool seeThrough);
    bool IsSeeThrough() const { return seeThrough_; }
    void SetFocusedChild(CUiControl* child) { focusedChild_ = child; }
    CUiControl* GetFocusedChild() const { return focusedChild_; }
    void FocusNext();
    void FocusPrevious();
    CUiControl* FindFocusableAfter(CUiControl* child) const;
    CUiControl* FindFocusableBefore(CUiControl* child) const;

    // Frame button n from the manager's frame-button face n: a check button for 2 (the see-through
    // toggle), a push button otherwise (0 closes). False, no button, when that face is not loaded or has
    // no normal picture, or the frame buttons are full.
    bool AddFrameButton(uint16_t n);
    // Appends a control made elsewhere (the frame-button factory) to the frame buttons; false when full.
    bool AddFrameButtonControl(std::unique_ptr<CUiControl> button);
    uint16_t FrameButtonCount() const { return frameButtonCount_; }
    // The see-through toggle (frame button 2) was made: its style bit was set and its face was loaded.
    bool HasSeeThroughToggle() const;

    int32_t HitZone(int16_t x, int16_t y) const;
    bool OnCommand(uint32_t commandId);
    bool IsDragging() const { return dragging_; }

  private:
    void PlaySound(tagQN_SOUND* sound);
    // The point lies on the piece's screen rectangle.
    bool OnPiece(uint16_t piece, int16_t x, int16_t y) const;

    bool dragging_ = false;
    int32_t grabbedZone_ = kOutside;
    bool closed_ = false;
    // At the press: mouse x - left, mouse y - top, left + width - mouse x, top + height - mouse y.
    std::array<int16_t, 4> grab_{};
    CUiPtrList<CUiControl> children_;
    uint16_t frameButtonCount_ = 0;
    std::array<CUiControl*, kMaxFrameButtons> frameButtons_{};
    CUiControl* focusedChild_ = nullptr;
    tagQN_SOUND* openSound_ = nullptr;
    tagQN_SOUND* closeSound_ = nullptr;
    bool seeThrough_ = false;
};

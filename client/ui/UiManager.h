#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "client/ui/UiClipStack.h"
#include "client/ui/UiCursorSet.h"
#include "client/ui/UiDraw.h"
#include "client/ui/UiFaceRegistry.h"
#include "client/ui/UiIme.h"
#include "client/ui/UiImeListener.h"
#include "client/ui/UiPtrList.h"
#include "client/ui/UiSoundRegistry.h"
#include "client/ui/UiToolTip.h"
#include "client/ui/widgets/UiDragObject.h"
#include "qn/math/QnMath.h"

class CUiControl;
class CUiWindow;
struct tagQN_SOUND;
struct tagQN_STATEBLOCK;

// Whether the virtual key is down as of the message being handled (the application window's key state).
bool UiKeyIsDown(uintptr_t virtualKey);

// The owner of every top-level 2D window, front first: it routes the application window's messages to
// them, draws them once a frame, and holds what all controls share (the focus, the faces, the clip stack,
// the sounds, the dragged object, the cursor set, the default look of new controls).
class CUiManager {
  public:
    static constexpr uint32_t kFrameButtonSlots = 10;
    static constexpr uint32_t kDefaultSoundSlots = 5;
    // At least this much of every window stays on screen in each direction.
    static constexpr int32_t kKeptOnScreen = 28;

    static CUiManager& GetInstance();
    // The manager when one exists; null otherwise (nothing is made).
    static CUiManager* Existing();
    static void DestroyInstance();

    CUiManager();
    virtual ~CUiManager();
    CUiManager(const CUiManager&) = delete;
    CUiManager& operator=(const CUiManager&) = delete;

    virtual void OnDragStart(int16_t x, int16_t y);
    virtual void OnDragEnd(int16_t x, int16_t y);

    // 1 when the message was consumed.
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void DrawAll();
    // The input method's composition and candidates at the caret of the focused edit box.
    void DrawIme(tagQN_STATEBLOCK* block) { imeListener_.Draw(block); }

    // The list owns the window from here; it gets notification 2 (attached).
    CUiWindow* AddWindow(std::unique_ptr<CUiWindow> window);
    void DeleteWindow(CUiWindow* window);
    void RemoveAllWindows();
    CUiWindow* FindWindowById(uint32_t id);
    void FirstWindow() { windows_.ResetCursor(); }
    CUiWindow* NextWindow() { return windows_.StepCursor(); }
    const CUiPtrList<CUiWindow>& Windows() const { return windows_; }

    CUiWindow* HitTestWindow(int16_t x, int16_t y) const;
    CUiWindow* GetTopWindow() const;
    void ActivateWindow(CUiWindow* window);
    void SetActive(bool active);
    bool IsActive() const { return active_; }
    void SetFocus(CUiControl* control);
    CUiControl* GetFocus() const { return focus_; }
    // A control going away: the focus it held is dropped without notifications.
    void ForgetControl(const CUiControl* control) {
        if (focus_ == control) focus_ = nullptr;
    }

    void SetDragObject(std::unique_ptr<CUiDragObject> object);
    // The press that would start a drag when the pointer moves on is forgotten.
    void ClearPendingDragStart() { dragStartX_ = dragStartY_ = -1; }
    CUiDragObject* GetDragObject() const { return dragObject_.get(); }

    // Text of the controls: in the font, one draw-order step nearer, with the text block; the font set's
    // font is put back afterwards. Length -1 draws all of it.
    void DrawText(tagQN_FX2DVECTOR position, std::u16string_view text, uint32_t colour, int32_t font,
                  int32_t length);
    // The text's size in the font (the font set's font put back afterwards); (0, 0) without fonts.
    tagQN_FX2DVECTOR MeasureText(std::u16string_view text, int32_t font) const;

    void SetSeeThroughFade(uint16_t percent) { seeThroughFade_ = std::min<uint16_t>(percent, 100); }
    void SetInactiveFade(uint16_t percent) { inactiveFade_ = std::min<uint16_t>(percent, 100); }
    uint16_t GetSeeThroughFade() const { return seeThroughFade_; }
    uint16_t GetInactiveFade() const { return inactiveFade_; }
    tagQN_SOUND* GetDefaultSound(uint32_t n) const {
        return n < kDefaultSoundSlots ? defaultSounds_[n] : nullptr;
    }
    void SetDefaultSound(uint32_t n, const char16_t* fileName);
    uint32_t GetFrameButtonSpriteSet(uint32_t n) const {
        return n < kFrameButtonSlots ? frameButtonFaces_[n] : 0;
    }
    void SetFrameButtonSpriteSet(uint32_t n, uint32_t id) {
        if (n < kFrameButtonSlots) frameButtonFaces_[n] = id;
    }
    // The blocks of the UI's sprite and text draws; set once at the end of start-up.
    void SetStateBlocks(tagQN_STATEBLOCK* sprite, tagQN_STATEBLOCK* text) {
        spriteBlock = sprite;
        textBlock = text;
    }
    void EnableInput() { inputEnabled_ = true; }
    void DisableInput() { inputEnabled_ = false; }
    bool IsInputEnabled() const { return inputEnabled_; }

    // The input method: its open status (false without a handler), opened or closed while bound to the
    // window; disabling closes it first. Edit boxes switch it as they gain and lose the focus.
    bool IsImeOpen() const;
    void SetImeOpen(bool open);
    void EnableIme(bool enabled);
    // The result of the composition being finished, taken once (message 1035).
    std::u16string TakeImeResult() { return ime_.TakePendingResult(); }
    CUiIme& GetIme() { return ime_; }
    CUiImeListener& GetImeListener() { return imeListener_; }

    uint32_t GetDefaultColor() const { return defaultColour_; }
    int32_t GetDefaultFont() const { return defaultFont_; }
    CUiClipStack& GetClipStack() { return clipStack_; }
    CUiFaceRegistry& GetFaceRegistry() { return faceRegistry_; }
    const CUiFaceRegistry& GetFaceRegistry() const { return faceRegistry_; }
    CUiSoundRegistry& GetSoundRegistry() { return soundRegistry_; }

    // Written directly by the game-window framework: the cursor pictures, the routine that picks what a
    // drag starting at a point carries, and a slot the manager only clears; the render chains read the
    // cursor set and the tool tip.
    CUiCursorSet* cursorSet = nullptr;
    CUiToolTip* toolTip = nullptr;
    void (*dragHook)(int16_t x, int16_t y) = nullptr;
    void* userPointer = nullptr;
    tagQN_STATEBLOCK* spriteBlock = nullptr;
    tagQN_STATEBLOCK* textBlock = nullptr;

  private:
    void OnLButtonDown(int16_t x, int16_t y);
    void OnLButtonUp(int16_t x, int16_t y);
    void OnMouseMove(int16_t x, int16_t y);
    // The input method follows the engine's application window: bound to it, or to none.
    bool ImeBoundToWindow() const;
    void KeepOnScreen(CUiWindow& window);
    void DrawDragObject();
    uint16_t CursorKind(int16_t x, int16_t y) const;

    CUiPtrList<CUiWindow> windows_;
    uint32_t defaultColour_ = 0xFF000000;
    int32_t defaultFont_ = 2;
    CUiControl* focus_ = nullptr;
    CUiFaceRegistry faceRegistry_;
    CUiIme ime_;
    CUiImeListener imeListener_;
    CUiClipStack clipStack_;
    bool active_ = false;
    bool inputEnabled_ = true;
    std::array<uint32_t, kFrameButtonSlots> frameButtonFaces_{};
    CUiSoundRegistry soundRegistry_;
    std::array<tagQN_SOUND*, kDefaultSoundSlots> defaultSounds_{};
    std::unique_ptr<CUiDragObject> dragObject_;
    int16_t dragStartX_ = -1;
    int16_t dragStartY_ = -1;
    uint16_t inactiveFade_ = 50;
    uint16_t seeThroughFade_ = 80;
};

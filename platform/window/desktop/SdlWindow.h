#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window/AppWindow.h"

struct SDL_Window;
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_MouseButtonEvent;
struct SDL_KeyboardEvent;

namespace platform {

// The application window on the desktop, through SDL2. Window, mouse, keyboard and text events become
// the window messages of the procedure; the machine's power state is watched and reported as
// WM_POWERBROADCAST when it changes.
class SdlWindow : public AppWindow {
  public:
    SdlWindow();
    ~SdlWindow() override;

    // True when SDL's video starts on a real display (not its dummy or off-screen drivers).
    static bool DisplayAvailable();
    // A box drawn as the dialogs' boxes are, belonging to the owner (null: none); its answer, or -1 when the
    // desktop cannot show one.
    static int32_t ShowDesktopBox(SDL_Window* owner, std::u16string_view text, std::u16string_view caption,
                                  uint32_t type);

    SDL_Window* NativeWindow() const { return window_; }

    void SetSystemCursorVisible(bool visible) override;
    int32_t ShowMessageBox(std::u16string_view text, std::u16string_view caption, uint32_t type) override;
    bool HasDisplay() const override { return true; }
    std::unique_ptr<GlSurface> CreateGlSurface() override;

  protected:
    bool NativeCreate() override;
    void NativeDestroy() override;
    void PumpEvents(uint32_t waitMs) override;
    void WakeFromPost() override;
    void OpenTextInput(bool open) override;
    Point CursorPosition() const override;

  private:
    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_WindowEvent& event);
    void TranslateMouseButton(const SDL_MouseButtonEvent& event, bool up);
    void TranslateKey(const SDL_KeyboardEvent& event, bool down);
    void TranslatePadButton(uint8_t button, bool down);
    void WatchPower();

    SDL_Window* window_ = nullptr;
    uint32_t wakeEvent_ = 0;
    uint32_t lastPowerCheck_ = 0;
    uint8_t lastAcLine_ = 255;
};

}  // namespace platform

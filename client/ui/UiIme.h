#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "client/ui/UiImeHandler.h"

namespace platform {
class AppWindow;
}

// The kinds of input method, from the keyboard layout handle.
namespace ui_ime_kind {
constexpr int32_t kOther = 1;
constexpr int32_t kJapanese = 10;
constexpr int32_t kJapanese20 = 20;
constexpr int32_t kKorean = 30;
constexpr int32_t kChinese = 40;
}  // namespace ui_ime_kind

int32_t UiImeKindFromLayout(uint32_t layout);

// The UI manager's wrapper around the application window's input method: it sees every IME message
// first and hands it to the handler of the current keyboard layout, making a new handler (announced with
// message 1036) when the layout changes. While disabled, every IME message closes the input method and is
// swallowed. A composition's result waits here until the focused edit box takes it.
class CUiIme {
  public:
    CUiIme() = default;
    CUiIme(const CUiIme&) = delete;
    CUiIme& operator=(const CUiIme&) = delete;

    // The answer to message 1036; 0 when no handler was made.
    intptr_t Attach(platform::AppWindow* window);
    void Detach();
    bool IsAttached() const { return window_ != nullptr; }
    platform::AppWindow* GetWindow() const { return window_; }
    // 1 when the message was consumed; 0 for every message that is not the input method's.
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void CreateHandler(int32_t kind);
    CUiImeHandler* GetHandler() const { return handler_.get(); }
    bool SetOpenStatus(bool open);
    bool GetOpenStatus() const;
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }

    // The result a composition left, taken once: it is empty afterwards.
    std::u16string TakePendingResult() { return std::exchange(pendingResult_, {}); }

  private:
    static bool IsImeMessage(uint32_t message);
    intptr_t AnnounceHandler();

    platform::AppWindow* window_ = nullptr;
    uint32_t layout_ = 0;
    std::unique_ptr<CUiImeHandler> handler_;
    bool enabled_ = true;
    std::u16string pendingResult_;
};

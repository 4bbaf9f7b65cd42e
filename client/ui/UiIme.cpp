/*
 * Chooses an input method handler by keyboard layout and routes IME messages to it. Attach makes
 * the first handler and tells the window. From then on MsgProc compares the layout whenever an IME
 * message arrives while enabled, so a switch of layout takes effect with the next such message and
 * not before.
 */
#include "client/ui/UiIme.h"

#include <utility>

#include "platform/window/AppWindow.h"
#include "platform/window/WindowMessages.h"

// The whole handle must match; a layout not listed, 0 included, counts as kOther.
int32_t UiImeKindFromLayout(uint32_t layout) {
    switch (layout) {
        case 0xE0010411:
            return ui_ime_kind::kJapanese;
        case 0xE0200411:
            return ui_ime_kind::kJapanese20;
        case 0xE0010412:
            return ui_ime_kind::kKorean;
        case 0xE00E0804:
            return ui_ime_kind::kChinese;
        default:
            return ui_ime_kind::kOther;
    }
}

intptr_t CUiIme::Attach(platform::AppWindow* window) {
    window_ = window;
    layout_ = window ? window->Ime().KeyboardLayout() : 0;
    // Without a layout no handler is made, yet the window stays attached; MsgProc makes the
    // handler once an IME message finds a layout other than 0.
    if (layout_ == 0) return 0;
    CreateHandler(UiImeKindFromLayout(layout_));
    return handler_ ? AnnounceHandler() : 0;
}

void CUiIme::Detach() {
    // The handler works on the window, so it goes before the pointer is cleared. The enabled flag
    // and a pending result are left as they are.
    handler_.reset();
    window_ = nullptr;
    layout_ = 0;
}

void CUiIme::CreateHandler(int32_t kind) {
    switch (kind) {
        case ui_ime_kind::kJapanese20:
            handler_ = std::make_unique<CUiImeKind20Handler>(window_, pendingResult_);
            break;
        case ui_ime_kind::kKorean:
            handler_ = std::make_unique<CUiImeKind30Handler>(window_, pendingResult_);
            break;
        // kJapanese and kChinese have no handler of their own and share the generic one with
        // kOther.
        default:
            handler_ = std::make_unique<CUiImeGenericHandler>(window_, pendingResult_);
            break;
    }
}

intptr_t CUiIme::AnnounceHandler() { return window_ ? window_->Send(ui_ime_message::kHandlerCreated) : 0; }

bool CUiIme::SetOpenStatus(bool open) { return handler_ && handler_->SetOpenStatus(open); }

bool CUiIme::GetOpenStatus() const { return handler_ && handler_->GetOpenStatus(); }

bool CUiIme::IsImeMessage(uint32_t message) {
    using namespace platform;
    switch (message) {
        case WM_IME_STARTCOMPOSITION:
        case WM_IME_ENDCOMPOSITION:
        case WM_IME_COMPOSITION:
        case WM_IME_SETCONTEXT:
        case WM_IME_NOTIFY:
        case WM_IME_CONTROL:
        case WM_IME_COMPOSITIONFULL:
        case WM_IME_SELECT:
        case WM_IME_CHAR:
        case WM_IME_KEYDOWN:
        case WM_IME_KEYUP:
            return true;
        default:
            return false;
    }
}

int CUiIme::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    using namespace platform;
    if (!IsImeMessage(message)) return 0;
    // This comes before the layout check, so a layout changed while disabled is picked up by the
    // first IME message after enabling.
    if (!enabled_) {
        SetOpenStatus(false);
        return 1;
    }
    const uint32_t layout = window_ ? window_->Ime().KeyboardLayout() : 0;
    if (layout != layout_) {
        // Stored before the announcement, so that an IME message arriving during it does not make
        // the handler a second time.
        layout_ = layout;
        CreateHandler(UiImeKindFromLayout(layout));
        AnnounceHandler();
    }
    if (!handler_) return 1;
    CUiImeHandler& handler = *handler_;
    // The handler may consume a message here, before any of its specific methods sees it.
    if (handler.PreFilter(message, wParam, lParam)) return 1;
    const uint16_t low = uint16_t(wParam & 0xFFFF);
    switch (message) {
        case WM_IME_STARTCOMPOSITION:
            return handler.OnStartComposition();
        case WM_IME_ENDCOMPOSITION:
            return handler.OnEndComposition();
        case WM_IME_COMPOSITION:
            return handler.OnComposition(low, lParam);
        case WM_IME_SETCONTEXT:
            return handler.OnSetContext(wParam, lParam);
        case WM_IME_NOTIFY:
            return handler.OnImeNotify(wParam, lParam);
        case WM_IME_CONTROL:
            return handler.OnImeControl(wParam, lParam);
        case WM_IME_COMPOSITIONFULL:
            return handler.OnCompositionFull();
        case WM_IME_SELECT:
            return handler.OnImeSelect(wParam, lParam);
        case WM_IME_CHAR:
            return handler.OnImeChar(low, lParam);
        case WM_IME_KEYDOWN:
            return handler.OnImeKeyDown(wParam, lParam);
        // IsImeMessage has let through only the listed messages, so what remains here is
        // WM_IME_KEYUP.
        default:
            return handler.OnImeKeyUp(wParam, lParam);
    }
}

/*
 * Runs the 2D windows as one front-first list whose order decides who gets a message, what is hit
 * and what is drawn on top. A message goes to the input method, then may change activation or
 * focus, then walks the windows from the front, and only what none consumed reaches the drag and
 * cursor handling. Drawing first drops closed windows and pulls the rest back on screen, then
 * paints from back to front. Activation, focus and the pending drag start are shared by these
 * paths. Window callbacks can change the list, so both walks check that a window is still listed
 * before using it again.
 */
#include "client/ui/UiManager.h"

#include <cstdlib>
#include <string>

#include "client/core/LongLived.h"
#include "client/ui/UiWindow.h"
#include "platform/window/AppWindow.h"
#include "platform/window/WindowMessages.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"

namespace {

// Initialised at compile time, so it can be used before dynamic initialisers have run.
constinit LongLivedSlot<CUiManager> g_manager;

// A visible window with either style stops messages from passing to the windows behind it.
constexpr uint32_t kBlockingStyles = ui_style::kModal | ui_style::kSystemModal;
constexpr int32_t kDragDistance = 5;

platform::Point MouseInClient() {
    const platform::AppWindow* window = QN::g_pGlobal->pWindow;
    return window ? window->CursorClientPosition() : platform::Point{};
}

// The font set's font for the length of one measurement or draw.
class ExtraFontScope {
  public:
    // The old font is read before the new one is set; the destructor puts it back on every way
    // out, so scopes must end in reverse order.
    ExtraFontScope(tagQN_FONTSET& fonts, int32_t font) : fonts_(fonts), saved_(fonts.GetExtraFont()) {
        fonts_.SetExtraFont(font);
    }
    ~ExtraFontScope() { fonts_.SetExtraFont(saved_); }
    ExtraFontScope(const ExtraFontScope&) = delete;
    ExtraFontScope& operator=(const ExtraFontScope&) = delete;

  private:
    tagQN_FONTSET& fonts_;
    int32_t saved_;
};

}  // namespace

bool UiKeyIsDown(uintptr_t virtualKey) {
    const platform::AppWindow* window = QN::g_pGlobal->pWindow;
    // The high bit of the state means down; the other bits are ignored.
    return window && (window->GetKeyState(virtualKey) & 0x8000) != 0;
}

CUiManager& CUiManager::GetInstance() { return g_manager.Get(); }

CUiManager* CUiManager::Existing() { return g_manager.get(); }

void CUiManager::DestroyInstance() { g_manager.reset(); }

CUiManager::CUiManager() = default;

// The windows are deleted while the registries, the clip stack and the other members still exist.
CUiManager::~CUiManager() { RemoveAllWindows(); }

// Windows.

CUiWindow* CUiManager::AddWindow(std::unique_ptr<CUiWindow> window) {
    CUiWindow* added = window.release();
    if (!added) return nullptr;
    // Added at the back, behind every other window, without activation. The notice follows the
    // append, so the window is already in the list when it hears it.
    windows_.Append(added);
    added->OnNotify(0, ui_notify::kAttached, 0);
    return added;
}

void CUiManager::DeleteWindow(CUiWindow* window) {
    // Deleted only when the list held it, so a window the manager does not own is left alone.
    if (windows_.Remove(window)) delete window;
}

void CUiManager::RemoveAllWindows() {
    // The front is fetched afresh each time and unlinked before deletion, so a destructor never
    // meets its own window in the list.
    while (CUiWindow* window = windows_.Front()) {
        windows_.Remove(window);
        delete window;
    }
    // Cleared directly: `SetFocus` would notify a control that may have gone with its window.
    focus_ = nullptr;
    dragObject_.reset();
    dragHook = nullptr;
    userPointer = nullptr;
    frameButtonFaces_ = {};
    defaultSounds_ = {};
}

CUiWindow* CUiManager::FindWindowById(uint32_t id) {
    for (CUiWindow* window = windows_.Front(); window; window = windows_.Next(window))
        if (window->GetId() == id) return window;
    return nullptr;
}

CUiWindow* CUiManager::HitTestWindow(int16_t x, int16_t y) const {
    CUiWindow* front = windows_.Front();
    if (!front) return nullptr;
    // A blocking front window is the only one that can be hit. A point outside it gives null, even
    // over another window.
    if (front->IsVisible() && (front->GetStyle() & kBlockingStyles))
        return UiRectHolds(front->GetScreenRect(), x, y) ? front : nullptr;
    for (CUiWindow* window = front; window; window = windows_.Next(window)) {
        if (window->IsVisible() && window->IsEnabled() && !window->IsSeeThrough() &&
            UiRectHolds(window->GetScreenRect(), x, y))
            return window;
    }
    return nullptr;
}

CUiWindow* CUiManager::GetTopWindow() const {
    // While the manager is inactive there is no top window, so activating the front window then
    // still sets the active state and the focus.
    if (!active_) return nullptr;
    for (CUiWindow* window = windows_.Front(); window; window = windows_.Next(window))
        if (window->IsVisible()) return window;
    return nullptr;
}

void CUiManager::ActivateWindow(CUiWindow* window) {
    if (!window) {
        SetActive(false);
        return;
    }
    // The window must be in the list, since the front is read below without a null check.
    if (window->IsSeeThrough() || window == GetTopWindow()) return;
    SetActive(true);
    CUiWindow* front = windows_.Front();
    if (window != front) {
        if (front->GetStyle() & ui_style::kSystemModal) {
            // Always in front: the activated window comes second.
            if (windows_.Next(front) != window) {
                windows_.Remove(window);
                if (CUiWindow* after = windows_.Next(front))
                    windows_.InsertBefore(after, window);
                else
                    windows_.Append(window);
            }
        } else {
            windows_.Remove(window);
            windows_.InsertBefore(front, window);
        }
    }
    // Gives the focus back to the control the window remembered; null leaves nothing focused.
    SetFocus(window->GetFocusedChild());
}

void CUiManager::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (!active) {
        // Goes through `SetFocus` so that the focused control hears of the loss. Becoming active
        // sets no focus; `ActivateWindow` does that.
        SetFocus(nullptr);
        userPointer = nullptr;
    }
}

void CUiManager::SetFocus(CUiControl* control) {
    if (focus_ == control) return;
    // The loss is announced while `focus_` still names the old control, to the control first and
    // then its parent.
    if (CUiControl* old = focus_) {
        old->SendNotify(old->GetId(), ui_notify::kFocusLost, 0);
        old->NotifyParent(ui_notify::kFocusLost, 0);
    }
    focus_ = control;
    if (!control) return;
    // The window remembers the control for its next activation. Clearing the focus returns before
    // this, so deactivation does not erase that memory.
    if (auto* parent = dynamic_cast<CUiWindow*>(control->GetParent())) parent->SetFocusedChild(control);
    control->SendNotify(control->GetId(), ui_notify::kFocusGained, 0);
    control->NotifyParent(ui_notify::kFocusGained, 0);
}

// An object already being carried is destroyed here without its `OnDragEnd`.
void CUiManager::SetDragObject(std::unique_ptr<CUiDragObject> object) { dragObject_ = std::move(object); }

void CUiManager::SetDefaultSound(uint32_t n, const char16_t* fileName) {
    if (n < kDefaultSoundSlots) defaultSounds_[n] = soundRegistry_.GetSound(fileName);
}

// Messages.

int CUiManager::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!inputEnabled_) return 0;
    // Checked on each message, so a replaced application window is picked up with the next one;
    // without a window the input method stays detached.
    if (!ImeBoundToWindow()) {
        ime_.Detach();
        if (platform::AppWindow* window = QN::g_pGlobal->pWindow) ime_.Attach(window);
    }
    // What the input method consumes reaches no window and changes neither activation nor focus.
    if (ime_.MsgProc(message, wParam, lParam)) return 1;
    const int16_t x = platform::LowWord(lParam), y = platform::HighWord(lParam);
    switch (message) {
        case ui_ime_message::kHandlerCreated:
            // A new handler starts without a listener, so its results go nowhere until it is
            // connected.
            if (CUiImeHandler* handler = ime_.GetHandler()) handler->SetListener(&imeListener_);
            break;
        case platform::WM_LBUTTONDOWN:
            // Done before the walk so the clicked window normally gets the press first. A press
            // that hits no window deactivates the UI.
            ActivateWindow(HitTestWindow(x, y));
            break;
        case platform::WM_RBUTTONDOWN:
            SetActive(false);
            break;
        case platform::WM_KEYDOWN:
            // The focus moves before the windows see the key, and the key is still passed on to
            // them.
            if ((wParam & 0xFFFF) == platform::VK_TAB) {
                if (CUiWindow* top = GetTopWindow()) {
                    if (UiKeyIsDown(platform::VK_SHIFT))
                        top->FocusPrevious();
                    else
                        top->FocusNext();
                }
            }
            break;
        default:
            break;
    }
    // Front to back; each step finds the window again, so one that went away ends the walk.
    for (CUiWindow* window = windows_.Front(); window; window = windows_.Next(window)) {
        if (!window->IsVisible()) continue;
        if (window->MsgProc(message, wParam, lParam)) return 1;
        // Checked before the style is read, because the window may have been deleted by its own
        // handler.
        if (!windows_.Contains(window)) break;
        // Not consumed, yet neither the windows behind nor the manager's own drag and cursor
        // handling below see it.
        if (window->GetStyle() & kBlockingStyles) return 0;
    }
    switch (message) {
        case platform::WM_LBUTTONDOWN:
            OnLButtonDown(x, y);
            break;
        case platform::WM_LBUTTONUP:
            OnLButtonUp(x, y);
            break;
        case platform::WM_MOUSEMOVE:
            OnMouseMove(x, y);
            break;
        default:
            break;
    }
    return 0;
}

// The input method.

bool CUiManager::ImeBoundToWindow() const {
    return ime_.IsAttached() && ime_.GetWindow() == QN::g_pGlobal->pWindow;
}

bool CUiManager::IsImeOpen() const { return ImeBoundToWindow() && ime_.GetHandler() && ime_.GetOpenStatus(); }

void CUiManager::SetImeOpen(bool open) {
    if (ImeBoundToWindow()) ime_.SetOpenStatus(open);
}

void CUiManager::EnableIme(bool enabled) {
    if (!enabled && ImeBoundToWindow()) ime_.SetOpenStatus(false);
    ime_.SetEnabled(enabled);
}

void CUiManager::OnLButtonDown(int16_t x, int16_t y) {
    dragStartX_ = x;
    dragStartY_ = y;
}

void CUiManager::OnLButtonUp(int16_t x, int16_t y) {
    // The carried object is dropped first; -1 then marks that no press is pending.
    OnDragEnd(x, y);
    dragStartX_ = dragStartY_ = -1;
}

void CUiManager::OnDragEnd(int16_t, int16_t) {
    if (!dragObject_) return;
    // Told before it is destroyed, so it can still act on its contents.
    dragObject_->OnDragEnd();
    dragObject_.reset();
}

void CUiManager::OnDragStart(int16_t x, int16_t y) {
    if (dragHook) dragHook(x, y);
}

void CUiManager::OnMouseMove(int16_t x, int16_t y) {
    // Needs a pending press and more than 5 pixels on one axis: from (100, 50), a move to (105,
    // 55) does nothing and (106, 50) starts the drag.
    if (dragStartX_ > 0 && dragStartY_ > 0 &&
        (std::abs(x - dragStartX_) > kDragDistance || std::abs(y - dragStartY_) > kDragDistance)) {
        // The hook gets the point of the press, not the current one, so it can find what lay under
        // it. Clearing the start lets one press begin at most one drag.
        OnDragStart(dragStartX_, dragStartY_);
        dragStartX_ = dragStartY_ = -1;
    }
    if (cursorSet) cursorSet->currentKind = CursorKind(x, y);
}

uint16_t CUiManager::CursorKind(int16_t x, int16_t y) const {
    const CUiWindow* top = GetTopWindow();
    if (!top || !(top->GetStyle() & ui_style::kResizable)) return 0;
    // Zones not listed, such as 3, keep kind 0, as does a top window that cannot be resized.
    switch (top->HitZone(x, y)) {
        case 1:
        case 2:
            return 1;
        case 4:
            return 2;
        case 5:
        case 8:
            return 3;
        case 6:
        case 7:
            return 4;
        default:
            return 0;
    }
}

// Drawing.

void CUiManager::KeepOnScreen(CUiWindow& window) {
    const int32_t screenWidth = int32_t(QN::g_pGlobal->screenWidth);
    const int32_t screenHeight = int32_t(QN::g_pGlobal->screenHeight);
    // Hit testing skips see-through windows, so one whose child 2 is not wholly on screen is made
    // an ordinary window again.
    if (window.IsSeeThrough()) {
        if (const CUiControl* toggle = window.FindChild(2)) {
            const UiRect r = toggle->GetScreenRect();
            if (r.x < 0 || r.x + r.width > screenWidth || r.y < 0 || r.y + r.height > screenHeight)
                window.SetSeeThrough(false);
        }
    }
    const UiRect r = window.GetScreenRect();
    int32_t x = r.x, y = r.y;
    // On a screen 800 wide, x 790 becomes 772, leaving 28 pixels. At the left, x -190 with width
    // 200 becomes -172, so the right edge lands on 28. The tests for a positive x or y keep a
    // window at 0 from being pushed negative on a tiny screen.
    if (x > 0 && x > screenWidth - kKeptOnScreen) x = screenWidth - kKeptOnScreen;
    if (x + r.width < kKeptOnScreen) x = kKeptOnScreen - r.width;
    if (y > 0 && y > screenHeight - kKeptOnScreen) y = screenHeight - kKeptOnScreen;
    if (y + r.height <= kKeptOnScreen - 1) y = kKeptOnScreen - r.height;
    window.SetPosition(int16_t(x), int16_t(y));
}

void CUiManager::DrawAll() {
    for (CUiWindow* window = windows_.Front(); window;) {
        // The next window is taken before this one may be deleted. A window that is only marked
        // closed lives until this point, so it can close itself from its own handler.
        CUiWindow* next = windows_.Next(window);
        if (window->IsClosed()) {
            windows_.Remove(window);
            delete window;
        } else {
            KeepOnScreen(*window);
        }
        window = next;
    }
    clipStack_.Reset();
    CUiWindow* front = windows_.Front();
    // Back to front, so windows nearer the front paint over the others.
    for (CUiWindow* window = windows_.Back(); window; window = windows_.Previous(window)) {
        if (!window->IsVisible()) continue;
        window->OnNotify(0, ui_notify::kFrame, 0);
        // The frame notice may remove the window, so it is checked before it is touched. The
        // dragged object is still drawn after this exit.
        if (!windows_.Contains(window)) break;
        uint16_t fade = inactiveFade_;
        // Tested before see-through, so the front window of an active UI is not faded even then.
        // With the defaults, other see-through windows get 80 and the rest 50.
        if ((window == front && active_) || (window->GetStyle() & ui_style::kNeverFaded))
            fade = 0;
        else if (window->IsSeeThrough())
            fade = seeThroughFade_;
        window->SetFade(fade);
        window->Draw();
    }
    DrawDragObject();
}

void CUiManager::DrawDragObject() {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (!dragObject_ || !fonts || !sprites) return;
    const CUiDragObject& carried = *dragObject_;
    const platform::Point mouse = MouseInClient();
    tagQN_FX2DVECTOR label;
    {
        ExtraFontScope font(*fonts, carried.labelFont);
        fonts->GetStringRectSize(carried.label.c_str(), label);
        // Centred on the pointer and 4 pixels lower: with the mouse at (200, 150) and a 40 by 12
        // label, it starts at (180, 148).
        const tagQN_FX2DVECTOR at{int16_t(mouse.x - label.x / 2), int16_t(mouse.y - label.y / 2 + 4)};
        fonts->DrawString(at, carried.label.c_str(), carried.labelColour, -1, textBlock);
    }
    uint32_t textureWidth = 0, textureHeight = 0;
    int32_t width = carried.spriteWidth, height = carried.spriteHeight;
    // Only a zero side is taken from the texture: 0 by 24 with a 64 by 64 texture gives 64 by 24.
    if ((width == 0 || height == 0) && sprites->GetTextureSize(carried.sprite, textureWidth, textureHeight)) {
        if (width == 0) width = int32_t(textureWidth);
        if (height == 0) height = int32_t(textureHeight);
    }
    // The sprite sits directly above the label. In the example above, a 32 by 32 sprite spans y
    // 116 to 147, as the second corner is inclusive.
    const int32_t left = mouse.x - width / 2, top = mouse.y - label.y / 2 - height + 4;
    sprites->Draw2DSprite({int16_t(left), int16_t(top)},
                          {int16_t(left + width - 1), int16_t(top + height - 1)}, carried.sprite,
                          carried.spriteColour, 0, spriteBlock);
}

void CUiManager::DrawText(tagQN_FX2DVECTOR position, std::u16string_view text, uint32_t colour, int32_t font,
                          int32_t length) {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts) return;
    ExtraFontScope scope(*fonts, font);
    UiStepDrawOrder();
    // A view need not end in a zero, which the font set's string pointer relies on, so the text is
    // copied.
    const std::u16string units(text);
    fonts->DrawString(position, units.c_str(), colour, length, textBlock);
}

tagQN_FX2DVECTOR CUiManager::MeasureText(std::u16string_view text, int32_t font) const {
    tagQN_FX2DVECTOR size;
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts) return size;
    // Measures in the same font as `DrawText` but leaves the draw order alone, so measuring does
    // not affect what is drawn.
    ExtraFontScope scope(*fonts, font);
    const std::u16string units(text);
    fonts->GetStringRectSize(units.c_str(), size);
    return size;
}

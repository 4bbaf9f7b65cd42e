#include "client/gamewindow/GameWindow.h"

#include <algorithm>

bool GameWindow::HasFocus() const { return GameWindowRegistry::GetInstance().ActiveWindow() == this; }

GameWindowRegistry& GameWindowRegistry::GetInstance() {
    static GameWindowRegistry registry;
    return registry;
}

GameWindow* GameWindowRegistry::Add(std::unique_ptr<GameWindow> window) {
    GameWindow* added = window.get();
    auto same = std::find_if(windows_.begin(), windows_.end(),
                             [&](const auto& held) { return held->Id() == added->Id(); });
    if (same != windows_.end()) {
        if (active_ == same->get()) active_ = nullptr;
        *same = std::move(window);
    } else {
        windows_.push_back(std::move(window));
    }
    return added;
}

GameWindow* GameWindowRegistry::GetWindow(std::int32_t id) const {
    for (const auto& window : windows_) {
        if (window->Id() == id) return window.get();
    }
    return nullptr;
}

GameWindow* GameWindowRegistry::GetShownWindow(std::int32_t id) const {
    GameWindow* window = GetWindow(id);
    return window && window->IsShown() ? window : nullptr;
}

void GameWindowRegistry::CloseAll() {
    for (const auto& window : windows_) window->Hide();
    previewCache_.Clear();
}

void RefreshWindow(std::int32_t id) {
    if (GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(id)) window->Refresh();
}

void HideWindow(std::int32_t id) {
    if (GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(id)) window->Hide();
}

bool IsWindowShown(std::int32_t id) {
    return GameWindowRegistry::GetInstance().GetShownWindow(id) != nullptr;
}

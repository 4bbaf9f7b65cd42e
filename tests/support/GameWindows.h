#pragma once

#include <memory>

#include "client/gamewindow/GameWindow.h"
#include "client/ui/UiManager.h"

namespace testsupport {

// A game window handed to the UI manager, as the registry's creation does; the registry finds it by id.
inline GameWindow* AddGameWindow(std::unique_ptr<GameWindow> window) {
    return static_cast<GameWindow*>(CUiManager::GetInstance().AddWindow(std::move(window)));
}

}  // namespace testsupport

#pragma once

#include <array>
#include <cstdint>

#include "client/gamewindow/GameWindow.h"

// One row of the creation table: the window id and the class that makes it.
struct GameWindowRow {
    std::int32_t id;
    GameWindowFactory factory;
};

inline constexpr std::size_t kGameWindowCount = 88;

// The game windows in creation order; the window folders above name each row's class, and a row no folder
// has named (as in a test of this folder alone) makes a plain game window.
std::array<GameWindowRow, kGameWindowCount>& GameWindowTable();

// A plain game window of the id.
std::unique_ptr<GameWindow> MakePlainGameWindow(std::int32_t id);

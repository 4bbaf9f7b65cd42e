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

// The game windows in creation order; the rows a folder above has not named yet make plain game windows.
std::array<GameWindowRow, kGameWindowCount>& GameWindowTable();

// A plain game window of the id.
std::unique_ptr<GameWindow> MakePlainGameWindow(std::int32_t id);

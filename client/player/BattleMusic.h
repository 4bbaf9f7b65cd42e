#pragma once

#include <cstdint>

// Game-state flag: battle mode, with its music.
inline constexpr std::uint32_t kBattleModeFlag = 1;

// The own player's control slot 1 of the human layer aboard a machine: each Battle_Mode press switches
// the music between the battle track of the area's kind and the area's own music (none for an area
// without). Nothing happens in human form.
void BattleMusicToggle();

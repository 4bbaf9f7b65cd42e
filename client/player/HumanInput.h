#pragma once

#include <cstdint>

// The numbers of the control input's actions that the human form reads.
enum ControlActionNumber : std::uint32_t {
    Steer_Left = 0,
    Steer_Right = 1,
    Steer_Up = 2,
    Steer_Down = 3,
    Roll_Left = 4,
    Roll_Right = 5,
    Move_Front = 6,
    Move_Back = 7,
    Move_Left = 8,
    Move_Right = 9,
    Jump = 13,
    Move_Dash = 14,
    Accel = 15,
    Edge_Any = 19,
    Edge_Left = 20,
    Edge_Right = 21,
    Edge_Bottom = 22,
    Edge_Top = 23,
    Mouse_Steer = 27,
};

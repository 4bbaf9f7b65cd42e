#pragma once

#include <cstdint>

namespace platform {

// The machine's power source, as the client tests it when the power state changes.
struct PowerStatus {
    uint8_t acLineStatus = 255;  // 0 offline (battery), 1 online (mains), 255 unknown
    uint8_t batteryFlag = 255;
    uint8_t batteryLifePercent = 255;
    uint32_t batteryLifeTime = 0xFFFFFFFF;      // seconds left, or unknown
    uint32_t batteryFullLifeTime = 0xFFFFFFFF;  // seconds on a full charge, or unknown
};

// Reads the power supplies of the machine. A machine without any battery or mains record counts as on
// mains. False only when the status cannot be read at all.
bool GetSystemPowerStatus(PowerStatus& status);

}  // namespace platform

#pragma once

#include <cstdint>

// The busy cursor shown while the client waits for a server: 1 shows it, 0 clears it.
void SetBusyCursor(std::int32_t on);
bool IsBusyCursorShown();

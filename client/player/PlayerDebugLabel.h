#pragma once

#include <cstdint>
#include <string>

class PlayerObject;

// Appends "<type><name(t|v)>[uid:%06d][pid:%06d](%6.2fm)" for the debug windows; always 1.
std::int32_t BuildPlayerDebugLabel(std::u16string& text, const PlayerObject& player);

#pragma once

#include <cstdint>
#include <string>

// The engine's global materials, one per colour value: whether a colour value has one, and its name.
// False, name unchanged, for a colour value without one.
bool XmFindGlobalMaterialName(std::int32_t colourValue, std::u16string& name);

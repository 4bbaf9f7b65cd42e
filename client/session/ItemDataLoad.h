#pragma once

#include <cstdint>

// 1 when the own item data are in (the container worn in slot 0 can be read); otherwise asks the server
// for the fixed containers' information and answers 0.
std::int32_t EnsureItemDataLoaded();

#pragma once

#include <cstdint>

struct SimpleItemInfo;

// The player session's item-event hook: by the high byte of the code the item leaves, changes in or joins
// the windows of its section, or its information is asked for.
void OnSessionItemEvent(const SimpleItemInfo& item, std::uint16_t code);

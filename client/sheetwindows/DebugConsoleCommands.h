#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The debug console's two commands, each given the words after its name and the text it appends its
// output to; both answer 1. They run only for an account whose type carries the developer attribute: for
// any other they append nothing and answer 0. Nothing registers them as chat commands.

// No word: the usage and the twelve option indexes. A number: the current value of that option; another
// number appends nothing.
std::int32_t RunGestureCommand(const std::vector<std::u16string>& words, std::u16string& output);
// No word: the usage and the eight animation indexes. A number: the HUD's animated message of that index
// plays; another number does nothing.
std::int32_t RunAnimCommand(const std::vector<std::u16string>& words, std::u16string& output);

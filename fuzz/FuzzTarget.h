#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every fuzz target defines: the libFuzzer entry point, and the inputs our own writers produce, from
// which a fuzzing run starts and which every test run replays.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
std::vector<std::string> KqFuzzSeeds();

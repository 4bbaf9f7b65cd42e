#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What every fuzz target defines: the libFuzzer entry point, and the inputs our own writers produce, from
// which a fuzzing run starts and which every test run replays.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
std::vector<std::string> KqFuzzSeeds();

// A seed of a target whose first byte picks the reader.
inline std::string KqSeed(char reader, std::string_view body) {
    return std::string(1, reader) + std::string(body);
}
inline std::string KqSeed(char reader, const std::vector<uint8_t>& body) {
    return KqSeed(reader, std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
}

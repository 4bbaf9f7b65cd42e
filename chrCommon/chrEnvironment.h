#pragma once

#include <cstdint>

namespace devUZI {

// What the library logs about the machine at start-up.
struct chrSystemInformation {
    std::uint32_t oemId = 0;  // processor architecture: 0 x86, 9 x86-64, 12 ARM64, 0xFFFF other
    std::uint32_t pageSize = 0;
    const void* minimumApplicationAddress = nullptr;
    const void* maximumApplicationAddress = nullptr;
    std::uint32_t activeProcessorMask = 0;  // the first 32 processors the process may run on
    std::uint32_t numberOfProcessors = 0;
    std::uint32_t allocationGranularity = 0;
    std::uint16_t processorLevel = 0;     // processor family
    std::uint16_t processorRevision = 0;  // model in the high byte, stepping in the low byte
};

class chrEnvironment {
  public:
    // Reads the system information into SystemInformation and writes it with chrDbgLog.
    static void LogSystemInformation();
    static chrSystemInformation ReadSystemInformation();

    static chrSystemInformation SystemInformation;
};

}  // namespace devUZI

#include "chrCommon/chrEnvironment.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "chrCommon/chrOutput.h"
#include "platform/process/Machine.h"

namespace devUZI {

chrSystemInformation chrEnvironment::SystemInformation;

namespace {

constexpr std::uint32_t kArchitecture =
#if defined(__x86_64__)
    9;
#elif defined(__aarch64__)
    12;
#elif defined(__i386__)
    0;
#else
    0xFFFF;
#endif

// Bits of the user address space.
constexpr unsigned kAddressBits =
#if defined(__x86_64__)
    47;
#elif defined(__aarch64__)
    48;
#else
    8 * sizeof(void*) - 1;
#endif

std::uintptr_t LowestMappableAddress(std::uintptr_t pageSize) {
    std::ifstream in("/proc/sys/vm/mmap_min_addr");
    unsigned long long address = 0;
    if (in >> address && address > 0) return std::uintptr_t(address);
    return pageSize;
}

// Family, model and stepping from the kernel's processor description (x86 only; 0 elsewhere).
void ReadProcessor(chrSystemInformation& info) {
    std::ifstream in("/proc/cpuinfo");
    unsigned family = 0, model = 0, stepping = 0;
    std::string line;
    int found = 0;
    while (found < 3 && std::getline(in, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon);
        key.erase(key.find_last_not_of(" \t") + 1);
        unsigned* field = key == "cpu family" ? &family
                          : key == "model"    ? &model
                          : key == "stepping" ? &stepping
                                              : nullptr;
        if (!field) continue;
        *field = unsigned(std::strtoul(line.c_str() + colon + 1, nullptr, 10));
        ++found;
    }
    info.processorLevel = std::uint16_t(family);
    info.processorRevision = std::uint16_t(((model & 0xFF) << 8) | (stepping & 0xFF));
}

}  // namespace

chrSystemInformation chrEnvironment::ReadSystemInformation() {
    chrSystemInformation info;
    info.oemId = kArchitecture;
    info.pageSize = std::uint32_t(platform::process::PageSize());
    info.allocationGranularity = info.pageSize;
    info.minimumApplicationAddress = reinterpret_cast<const void*>(LowestMappableAddress(info.pageSize));
    info.maximumApplicationAddress =
        reinterpret_cast<const void*>((std::uintptr_t(1) << kAddressBits) - info.pageSize - 1);
    info.numberOfProcessors = platform::process::OnlineProcessors();
    info.activeProcessorMask = platform::process::AllowedProcessorMask();
    ReadProcessor(info);
    return info;
}

void chrEnvironment::LogSystemInformation() {
    SystemInformation = ReadSystemInformation();
    const chrSystemInformation& info = SystemInformation;
    chrDbgLog("[devUZI]----- system information -----\n");
    chrDbgLog("[devUZI] OEM ID                    = %d\n", int(info.oemId));
    chrDbgLog("[devUZI] Page Size                 = %d\n", int(info.pageSize));
    chrDbgLog("[devUZI] MinimumApplicationAddress = %p\n", info.minimumApplicationAddress);
    chrDbgLog("[devUZI] MaximumApplicationAddress = %p\n", info.maximumApplicationAddress);
    chrDbgLog("[devUZI] ActiveProcessorMask       = %08x\n", info.activeProcessorMask);
    chrDbgLog("[devUZI] NumberOfProcessors        = %d\n", int(info.numberOfProcessors));
    chrDbgLog("[devUZI] AllocationGranularity     = %d\n", int(info.allocationGranularity));
    chrDbgLog("[devUZI] ProcessorLevel            = %d\n", int(info.processorLevel));
    chrDbgLog("[devUZI] ProcessorRevision         = %d\n", int(info.processorRevision));
}

}  // namespace devUZI

#include "platform/probe/DeviceProbes.h"

#include <dlfcn.h>

#include "platform/probe/GlProbe.h"

namespace platform::probe {

namespace {

constexpr unsigned kSdlInitJoystick = 0x200;
constexpr unsigned kSdlInitGameController = 0x2000;
constexpr unsigned kSdlInitEvents = 0x4000;
constexpr unsigned kSdlInput = kSdlInitJoystick | kSdlInitGameController | kSdlInitEvents;

}  // namespace

DeviceProbes::~DeviceProbes() { Release(); }

void DeviceProbes::Release() {
    for (void*& library : libraries_) {
        if (library) ::dlclose(library);
        library = nullptr;
    }
}

void* DeviceProbes::Entry(int slot, const char* file, const char* entry) {
    void*& library = libraries_[slot];
    if (!library) library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    return library ? ::dlsym(library, entry) : nullptr;
}

ProbeResult DeviceProbes::ProbeGraphics() {
    if (!Entry(0, "libGL.so.1", "glXGetProcAddressARB")) return ProbeResult::kLibraryMissing;
    const auto gl = ProbeOpenGl();
    return gl && gl->core33 ? ProbeResult::kReady : ProbeResult::kDeviceMissing;
}

ProbeResult DeviceProbes::ProbeSound() {
    using OpenDevice = void* (*)(const char*);
    using CloseDevice = char (*)(void*);
    const auto open = reinterpret_cast<OpenDevice>(Entry(1, "libopenal.so.1", "alcOpenDevice"));
    const auto close = reinterpret_cast<CloseDevice>(Entry(1, "libopenal.so.1", "alcCloseDevice"));
    if (!open || !close) return ProbeResult::kLibraryMissing;
    void* device = open(nullptr);
    if (!device) return ProbeResult::kDeviceMissing;
    close(device);
    return ProbeResult::kReady;
}

ProbeResult DeviceProbes::ProbeInput() {
    using InitSubSystem = int (*)(unsigned);
    using QuitSubSystem = void (*)(unsigned);
    const auto init = reinterpret_cast<InitSubSystem>(Entry(2, "libSDL2-2.0.so.0", "SDL_Init"));
    const auto quit = reinterpret_cast<QuitSubSystem>(Entry(2, "libSDL2-2.0.so.0", "SDL_QuitSubSystem"));
    if (!init || !quit) return ProbeResult::kLibraryMissing;
    if (init(kSdlInput) != 0) return ProbeResult::kDeviceMissing;
    quit(kSdlInput);
    return ProbeResult::kReady;
}

}  // namespace platform::probe

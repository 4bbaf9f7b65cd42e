#pragma once
// The libraries the client needs, each loaded by its file name and asked for its device: OpenGL (a 3.3 core
// context), OpenAL (the default sound device) and SDL (its input subsystem). The libraries stay loaded
// while the object lives.
#include <array>

namespace platform::probe {

enum class ProbeResult { kReady, kLibraryMissing, kDeviceMissing };

class DeviceProbes {
  public:
    DeviceProbes() = default;
    ~DeviceProbes();
    DeviceProbes(const DeviceProbes&) = delete;
    DeviceProbes& operator=(const DeviceProbes&) = delete;

    // "libGL.so.1" with "glXGetProcAddressARB".
    ProbeResult ProbeGraphics();
    // "libopenal.so.1" with "alcOpenDevice".
    ProbeResult ProbeSound();
    // "libSDL2-2.0.so.0" with "SDL_Init".
    ProbeResult ProbeInput();

    // Frees the loaded libraries.
    void Release();

  private:
    // The library loaded once into its slot, and its entry; null when either is missing.
    void* Entry(int slot, const char* file, const char* entry);
    std::array<void*, 3> libraries_{};
};

}  // namespace platform::probe

#pragma once
// Lodestar: one launcher at a time; the splash; the checks that the machine offers what the client needs
// (OpenGL, sound, input); then the client, started from the launcher's own folder in a process group of
// its own.
#include <string>

#include "platform/probe/DeviceProbes.h"
#include "platform/splash/SplashWindow.h"

namespace launcher {

// What the launcher asks of the machine; the desktop's probes, or recorded ones in tests.
class LauncherProbes {
  public:
    virtual ~LauncherProbes() = default;
    // The OpenGL version (major, minor) and the vendor's first letter of a 3.3 core context; false when
    // they cannot all be read.
    virtual bool ReadGraphicsVersion(int& major, int& minor, char& letter) = 0;
    virtual platform::probe::ProbeResult ProbeGraphics() = 0;
    virtual platform::probe::ProbeResult ProbeSound() = 0;
    virtual platform::probe::ProbeResult ProbeInput() = 0;
    // The processor and video surveys, whose results nothing uses.
    virtual void SurveyHardware() = 0;
    // Frees what the probes loaded.
    virtual void Release() = 0;
};

// The machine's own probes.
class DesktopProbes final : public LauncherProbes {
  public:
    bool ReadGraphicsVersion(int& major, int& minor, char& letter) override;
    platform::probe::ProbeResult ProbeGraphics() override { return devices_.ProbeGraphics(); }
    platform::probe::ProbeResult ProbeSound() override { return devices_.ProbeSound(); }
    platform::probe::ProbeResult ProbeInput() override { return devices_.ProbeInput(); }
    void SurveyHardware() override;
    void Release() override { devices_.Release(); }

  private:
    platform::probe::DeviceProbes devices_;
};

inline constexpr const char16_t* kLauncherLockName = u"LODESTAR";
inline constexpr const char* kClientFile = "KQClient";

// The whole program: 1 when another launcher runs, else 0. The splash window may be null.
int RunLodestar(LauncherProbes& probes, platform::splash::SplashWindow* splash,
                const std::string& programFolder, const std::string& lockDirectory = {});

// The checks, then the surveys and the client's start; nothing after the first failed check.
void RunLauncher(LauncherProbes& probes, const std::string& programFolder);
bool CheckGraphics(LauncherProbes& probes);
// Starts the program's folder's client; on failure a box names it.
bool StartGameClient(const std::string& programFolder);

}  // namespace launcher

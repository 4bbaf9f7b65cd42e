/*
 * Takes the launcher from its single-instance lock through the splash and the device checks to the
 * start of the client. RunLodestar sets the order and holds the lock throughout; RunLauncher goes
 * on only if CheckGraphics passes. The machine is reached through the LauncherProbes it is given,
 * and each failure ends in one message box. The exit code tells only whether another launcher was
 * running, not whether the client started.
 */
#include "launcher/launcher.h"

#include <memory>
#include <string_view>

#include "launcher/splash.h"
#include "platform/dialog/BackEnd.h"
#include "platform/instance/InstanceLock.h"
#include "platform/probe/GlProbe.h"
#include "platform/probe/ProcessorSurvey.h"
#include "platform/process/ProcessStart.h"
#include "platform/text/WideFormat.h"
#include "platform/window/WindowMessages.h"

namespace launcher {

namespace {

using platform::probe::ProbeResult;

constexpr std::u16string_view kCaption = u"error";
constexpr std::u16string_view kGraphicsMissing = u"このPCにはDirectX 9.0bがインストールされていません。";
constexpr std::u16string_view kComponentNotUsable =
    u"DirectX 9.0bに必要なコンポーネントを確認できませんでした。";
constexpr std::u16string_view kGraphicsDeviceMissing =
    u"このPCにはDirectX 9.0bに対応したグラフィックスボードが搭載されていません。";
constexpr std::u16string_view kSoundDeviceMissing =
    u"このPCにはDirectX 9.0bに対応したサウンドボードが搭載されていません。";
constexpr std::u16string_view kInputDeviceMissing =
    u"このPCにはDirectX 9.0bに対応した入力デバイスが接続されていません。";
constexpr const char16_t* kClientStartFailed =
    u"ゲームを始めることができませんでした。%sというファイルを確認してください。";
constexpr std::size_t kTextCapacity = 256;
constexpr std::size_t kLongestPath = 4095;

void ShowLauncherError(std::u16string_view text) {
    platform::dialog::ShowOwnerlessBox(text, kCaption, platform::MB_OK);
}

// A probe's result as the launcher reports it; true when the device is ready.
bool Accept(ProbeResult result, std::u16string_view deviceMissing) {
    // A value outside the three enumerators drops out of the switch and counts as not ready.
    switch (result) {
        case ProbeResult::kReady:
            return true;
        case ProbeResult::kLibraryMissing:
            ShowLauncherError(kComponentNotUsable);
            return false;
        case ProbeResult::kDeviceMissing:
            ShowLauncherError(deviceMissing);
            return false;
    }
    return false;
}

}  // namespace

bool DesktopProbes::ReadGraphicsVersion(int& major, int& minor, char& letter) {
    const auto gl = platform::probe::ProbeOpenGl();
    // The outputs are written only on success; on false the caller's values stay as they were.
    if (!gl || !gl->core33) return false;
    major = gl->major;
    minor = gl->minor;
    letter = gl->vendorLetter;
    return true;
}

void DesktopProbes::SurveyHardware() {
    platform::probe::SurveyProcessors();
    platform::probe::ProbeOpenGl();
}

bool CheckGraphics(LauncherProbes& probes) {
    int major = 0, minor = 0;
    char letter = ' ';
    // Only the success of the read counts here; the version and letter are not looked at.
    if (!probes.ReadGraphicsVersion(major, minor, letter)) {
        ShowLauncherError(kGraphicsMissing);
        return false;
    }
    // The && chain stops at the first device that is not ready, so later probes are not run and
    // the user sees one box, not three.
    return Accept(probes.ProbeGraphics(), kGraphicsDeviceMissing) &&
           Accept(probes.ProbeSound(), kSoundDeviceMissing) &&
           Accept(probes.ProbeInput(), kInputDeviceMissing);
}

bool StartGameClient(const std::string& programFolder) {
    const std::string path = programFolder + kClientFile;
    // A path over the limit is never tried and is reported just like a failed start.
    if (path.size() <= kLongestPath && platform::process::StartInNewProcessGroup(path)) return true;
    char16_t text[kTextCapacity] = {};
    platform::WideFormat(text, kTextCapacity, kClientStartFailed, u"KQClient");
    ShowLauncherError(text);
    return false;
}

void RunLauncher(LauncherProbes& probes, const std::string& programFolder) {
    if (!CheckGraphics(probes)) return;
    probes.SurveyHardware();
    StartGameClient(programFolder);
}

int RunLodestar(LauncherProbes& probes, platform::splash::SplashWindow* splash,
                const std::string& programFolder, const std::string& lockDirectory) {
    // The pointer allows a choice between two constructors while the lock still lives to the end
    // of the function. A second launcher started during the splash or the checks is therefore
    // turned away too.
    const auto lock = lockDirectory.empty()
                          ? std::make_unique<platform::InstanceLock>(kLauncherLockName)
                          : std::make_unique<platform::InstanceLock>(kLauncherLockName, lockDirectory);
    // Leaves before any probe has run, so there is nothing to release.
    if (lock->AlreadyExists()) return 1;
    RunSplash(splash, programFolder);
    RunLauncher(probes, programFolder);
    // Reached after a failed check as well, since RunLauncher reports nothing back.
    probes.Release();
    return 0;
}

}  // namespace launcher

/*
 * Starts the client, runs its frames and shuts it down. ParseStartOptions stores the command-line
 * words and picks out the switches; WinMain then fills the global settings block, creates the
 * window and the engine, and hands over to the message loop. The block behind QN::g_pGlobal is the
 * state these functions share, so the settings must be loaded before the instance name is taken
 * from it. Once the engine has been asked to start, each way out runs AppExit, then QnTerminate,
 * then restores the working directory.
 */
#include "client/app/AppEntry.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "chrCommon/chrConfig.h"
#include "chrCommon/chrInitialize.h"
#include "client/app/ClientHubInstall.h"
#include "client/app/ClientObjects.h"
#include "client/app/CommandLine.h"
#include "client/app/FramePacer.h"
#include "client/app/MainWindow.h"
#include "client/app/ShellDevices.h"
#include "platform/instance/InstanceLock.h"
#include "platform/output/Output.h"
#include "platform/text/Utf8.h"
#include "platform/window/MessageBox.h"
#include "platform/window/desktop/WindowFactory.h"
#include "qn/QnObject.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"

using namespace platform;

namespace {

constexpr int32_t kClientWidth = 800;
constexpr int32_t kClientHeight = 600;
constexpr uint16_t kIconId = 103;
constexpr const char* kConnectionSettingsFile = "gameclient.cfg";

tagQN_GLOBAL& Block() { return *QN::g_pGlobal; }

void SaveCurrentDirectory() {
    tagQN_GLOBAL& g = Block();
    std::error_code error;
    std::u16string current = Utf8ToUtf16(std::filesystem::current_path(error).string());
    g.savedDrive = 0;
    // One unit of the buffer is kept back for the terminator. If the directory cannot be read,
    // current_path gives an empty path and an empty string is saved.
    size_t units = std::min(current.size(), std::size(g.savedDirectory) - 1);
    std::char_traits<char16_t>::copy(g.savedDirectory, current.data(), units);
    g.savedDirectory[units] = u'\0';
}

void RestoreCurrentDirectory() {
    std::error_code error;
    std::filesystem::current_path(Utf16ToUtf8(Block().savedDirectory), error);
}

std::unique_ptr<AppWindow> MakeWindow(const AppStartOptions& options) {
    return CreateAppWindow(!options.headless);
}

// The clean-up of a start that goes no further.
int FailedStart() {
    // "Main" is deleted while the engine still stands, because its end routine uses the engine's
    // task and graphics objects.
    AppExit();
    QnTerminate();
    RestoreCurrentDirectory();
    QnOutputErrorMessage();
    return 0;
}

int RunMessageLoop(AppWindow& window, uint64_t frameLimit) {
    tagQN_GLOBAL& g = Block();
    WindowMessage message;
    window.Peek(message, false);
    uint64_t frames = 0;
    FramePacer pacer;
    for (;;) {
        bool got = true;
        // While active, the loop polls, so an empty queue leaves time for a frame. While inactive
        // it uses Get, got stays true, and no frame is run.
        if (g.flags & EngineFlagActive)
            got = window.Peek(message, true);
        else
            window.Get(message);
        if (got) {
            if (message.message == WM_QUIT) break;
            window.Dispatch(message);
            // Waiting messages are all handled before the next frame, since each one returns to
            // the top of the loop.
            continue;
        }
        if ((g.flags & (EngineFlagActive | EngineFlagReady)) != (EngineFlagActive | EngineFlagReady))
            continue;
        if (g.pObject->MainLoop() == 0) window.Send(WM_CLOSE);
        // The count moves only when a limit is set. With a limit of 3, the third frame sends
        // WM_CLOSE; the equality test keeps later frames from sending it again. The loop itself
        // still runs until WM_QUIT.
        if (frameLimit != 0 && ++frames == frameLimit) window.Send(WM_CLOSE);
        // A run of counted frames goes as fast as it can; any other waits out the rest of its frame.
        if (frameLimit == 0) pacer.WaitForNextFrame(GetShellDevices().DisplayRefreshRate());
    }
    return static_cast<int>(message.wParam);
}

// Decimal digits alone, their value above 0 and within 64 bits.
bool ReadPositiveCount(std::string_view text, uint64_t& count) {
    uint64_t value = 0;
    // from_chars takes no leading space or sign and stops at the first non-digit, so "12x" leaves
    // end short of the text and is refused. Empty and overflowing input come back as errors, and
    // count is then left untouched.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value == 0) return false;
    count = value;
    return true;
}

}  // namespace

AppStartOptions ParseStartOptions(int argc, const char* const* argv) {
    AppStartOptions options;
    std::vector<std::u16string> words;
    for (int i = 0; i < argc; ++i) words.push_back(platform::Utf8ToUtf16(argv[i]));
    // A settings file's name is no switch, whatever it spells.
    const std::vector<bool> fileNames = SettingsFileNameWords(words);
    // The words are moved away here, so fileNames has to be worked out first. Its indexes match
    // argv because the program name was pushed too.
    SetCommandLineWords(std::move(words));
    for (int i = 1; i < argc; ++i) {
        if (fileNames[static_cast<std::size_t>(i)]) continue;
        if (std::strcmp(argv[i], "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            // The word after the switch is consumed whatever it is: "--frames --headless" is
            // refused and does not turn headless on. As the last word, "--frames" gets an empty
            // count and is refused as well.
            const std::string_view count = i + 1 < argc ? argv[++i] : "";
            if (!ReadPositiveCount(count, options.frameLimit)) {
                options.refusal =
                    "--frames takes a positive count of frames, not \"" + std::string(count) + "\"";
                break;
            }
        }
    }
    return options;
}

void LoadStartupSettings() {
    tagQN_GLOBAL& g = Block();
    g.clientWidth = kClientWidth;
    g.clientHeight = kClientHeight;
    g.displayValues[0] = 23;
    g.displayValues[1] = 64;
    g.displayValues[2] = static_cast<int32_t>(0xFFFE0101);  // vertex-shader version 1.1
    g.flags |= EngineFlagWindowed;
    g.windowStyle = (g.flags & EngineFlagWindowed) ? WS_VISIBLE | WS_OVERLAPPEDWINDOW
                                                   : WS_POPUP | WS_VISIBLE | WS_SYSMENU;
    g.windowTitle = u"KQClient";
    g.mutexName = u"KQTA";
    g.iconId = kIconId;
    g.extraWords[0] = 0x80000000;
    g.extraWords[1] = 0;
    g.extraFactor = 0.25f;
    g.extraCount = 2;
    g.viewDistances[0] = 1000.0f;
    g.viewDistances[1] = 300.0f;
    g.viewDistances[2] = 9.0f;
    devUZI::chrInitialize(LibraryLogSwitch(kConnectionSettingsFile) ? 1 : 0, 0);
}

bool LibraryLogSwitch(const char* settingsFile) {
    devUZI::chrConfig config;
    config.Load(settingsFile);
    std::string value;
    // A file that yields no settings, or lacks the key, leaves the log off.
    if (config.IsEmpty() || !config.GetString("devUZILOG", value)) return false;
    return value == "TRUE" || value == "ON";
}

const std::u16string& SingleInstanceName(const tagQN_GLOBAL& settings) {
    // The result refers to a string inside settings, so it must not outlive them.
    return settings.mutexName.empty() ? settings.windowTitle : settings.mutexName;
}

void ReportAlreadyRunning(AppWindow& window) {
    output::Write(output::Stream::Err, "KQClient is already running for this user; this start ends.\n");
    ShowMessageBox(&window, u"同時に起動することはできません。\r\n処理を中断します。", u"Error",
                   MB_OK | MB_ICONWARNING);
}

void AppExit() {
    // WinMain also comes here when the window could not be created, before QnInitialize has run,
    // so the task manager is tested first.
    if (CQnTask* tasks = Block().pTask) tasks->DeleteTask(tasks->SearchTask(u"Main"), 0);
    devUZI::chrTerminate(0);
}

int WinMain(const AppStartOptions& options) {
    // Declared first and so destroyed last, after the window and the instance lock.
    ClientObjects objects;
    InstallClientHub();
    LoadStartupSettings();
    tagQN_GLOBAL& g = Block();
    InstanceLock instance(SingleInstanceName(g));
    // The answer is kept for later: the report needs the window as its owner and is made after the
    // engine has started.
    bool alreadyRunning = instance.AlreadyExists();
    SaveCurrentDirectory();

    std::unique_ptr<AppWindow> window = MakeWindow(options);
    window->SetTickSource(QnGetTickCount);
    // The block must not keep the window past its life.
    struct ForgetWindow {
        ~ForgetWindow() { QN::g_pGlobal->pWindow = nullptr; }
    } forgetWindow;
    if (!CreateMainWindow(*window)) {
        // QnInitialize has not been called yet, so this exit leaves out QnTerminate and does not
        // use FailedStart.
        AppExit();
        RestoreCurrentDirectory();
        return 0;
    }
    if (!QnInitialize(window.get())) return FailedStart();
    if (alreadyRunning && !(g.flags & EngineFlagMultiInstance)) {
        ReportAlreadyRunning(*window);
        return FailedStart();
    }
    PowerStatus power;
    if (!window->QueryPowerStatus(power)) return FailedStart();
    g.lastAcLineStatus = power.acLineStatus;
    g.lastBatteryLifeTime = power.batteryLifeTime;
    g.lastBatteryFullLifeTime = power.batteryFullLifeTime;
    g.pAppInit = AppInitCallback;

    int exitCode = RunMessageLoop(*window, options.frameLimit);
    AppExit();
    QnTerminate();
    RestoreCurrentDirectory();
    return exitCode;
}

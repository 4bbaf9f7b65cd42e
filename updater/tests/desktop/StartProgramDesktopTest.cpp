// The real KQTA_TC in an install folder of its own, with the real updater library beside it, on a virtual
// X server: the update dialog opens in a window of its own.
#include <gtest/gtest.h>
// After the test framework, whose names Xlib's macros (None, Status) would replace.
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"
#include "tests/support/DesktopBoxes.h"
#include "tests/support/TempFolder.h"
#include "updater/err_msg.h"

extern char** environ;

namespace {

using testsupport::TempFolder;

// Whether a top-level window of the display has the name.
bool HasWindowNamed(Display* display, const std::string& name) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* windowName = nullptr;
        if (XFetchName(display, children[i], &windowName) && windowName) {
            found = name == windowName;
            XFree(windowName);
        }
    }
    if (children) XFree(children);
    return found;
}

// The real KQTA_TC and its library in an install folder of their own, started with its own temporary
// folder; the settings' caption names the update dialog.
class RealStartProgram {
  public:
    explicit RealStartProgram(bool withInstalledList) {
        std::filesystem::copy_file(KQ_START_PROGRAM, install_ / "KQTA_TC");
        std::filesystem::permissions(install_ / "KQTA_TC", std::filesystem::perms::owner_all);
        std::filesystem::copy_file(KQ_UPDATER_LIBRARY, install_ / "libKQUPDATER_TC.so");
        if (withInstalledList) {
            testsupport::InFolder inInstall(install_.Path());
            patchList list;
            list.records.push_back(fileRecord(u"KQClient"));
            EXPECT_TRUE(WriteWholeFile(list, u".\\patch.lst"));
        }
        install_.Write("patch.ini", "MAIN_WINDOW_CAPTION=Update dialog under test\n");
    }
    ~RealStartProgram() {
        if (!ended_ && child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, &status_, 0);
        }
    }

    void Start() {
        std::vector<std::string> environment{"TMPDIR=" + temporary_.Path().string(),
                                             "XDG_RUNTIME_DIR=" + runtime_.Path().string()};
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            if (text.rfind("TMPDIR=", 0) != 0 && text.rfind("XDG_RUNTIME_DIR=", 0) != 0)
                environment.push_back(text);
        }
        std::vector<char*> envp;
        for (std::string& text : environment) envp.push_back(text.data());
        envp.push_back(nullptr);
        const std::string program = install_ / "KQTA_TC";
        std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
        ASSERT_EQ(posix_spawn(&child_, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    }

    // Whether a window of the name showed before the program ended; the program's own start-up (loading,
    // fonts) is given up to half a minute.
    bool ShowsWindow(const std::string& name) {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return false;
        bool shown = false;
        for (int attempt = 0; attempt < 600 && !shown && !Ended(); ++attempt) {
            shown = HasWindowNamed(display, name);
            if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        XCloseDisplay(display);
        return shown;
    }

    bool Ended() {
        if (!ended_) ended_ = waitpid(child_, &status_, WNOHANG) == child_;
        return ended_;
    }

    // The exit status once the program ended within the time, else nothing.
    std::optional<int> EndsWithin(std::chrono::milliseconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        while (!Ended() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!ended_) return std::nullopt;
        return status_;
    }

    pid_t Child() const { return child_; }

  private:
    TempFolder install_, temporary_, runtime_;
    pid_t child_ = 0;
    int status_ = 0;
    bool ended_ = false;
};

TEST(StartProgramOnTheDesktop, TheRealProgramAndLibraryShowTheUpdateDialogAndEndOnATerminationRequest) {
    RealStartProgram program(true);
    program.Start();
    EXPECT_TRUE(program.ShowsWindow("Update dialog under test"));
    ASSERT_FALSE(program.Ended()) << "the program ended before showing the dialog";
    kill(program.Child(), SIGTERM);
    // A cancel of the dialog: the updater answers "finished" and the program exits with 0.
    const std::optional<int> status = program.EndsWithin(std::chrono::seconds(1));
    ASSERT_TRUE(status.has_value()) << "still running a second after SIGTERM";
    ASSERT_TRUE(WIFEXITED(*status)) << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

TEST(StartProgramOnTheDesktop, ATerminationRequestWithABoxOpenEndsTheProgramAsACancel) {
    for (const int signal : {SIGTERM, SIGINT}) {
        // Without an installed list the updater shows its box before the dialog.
        RealStartProgram program(false);
        program.Start();
        EXPECT_TRUE(program.ShowsWindow("KQTA Updater -TestCenter-")) << signal;
        ASSERT_FALSE(program.Ended()) << signal;
        kill(program.Child(), signal);
        const std::optional<int> status = program.EndsWithin(std::chrono::seconds(1));
        ASSERT_TRUE(status.has_value()) << "still running a second after signal " << signal;
        ASSERT_TRUE(WIFEXITED(*status)) << *status;
        EXPECT_EQ(WEXITSTATUS(*status), 0) << signal;
    }
}

TEST(StartProgramOnTheDesktop, AnErrorBoxIsDrawnInTheDialogsFont) {
    const auto boxes = testsupport::ShowOnTheDesktop(
        [] {
            updater::ShowStartError(updater::StartError::kLibraryNotFound, u"KQTA Updater -TestCenter-",
                                    u"/opt/kq", u"KQUPDATER_TC.dll");
        },
        platform::IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"KQTA Updater -TestCenter-");
    EXPECT_EQ(boxes[0].text, u"\"/opt/kq\"にKQUPDATER_TC.dllが見つかりませんでした。\r\n処理を中断します。");
    EXPECT_EQ(testsupport::TextPixelsDiffering(boxes[0]), 0);
}

}  // namespace

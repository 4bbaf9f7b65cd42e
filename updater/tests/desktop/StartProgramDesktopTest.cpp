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
#include <string>
#include <thread>
#include <vector>

#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"
#include "tests/support/TempFolder.h"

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

TEST(StartProgramOnTheDesktop, TheRealProgramAndLibraryShowTheUpdateDialog) {
    TempFolder install, temporary, runtime;
    std::filesystem::copy_file(KQ_START_PROGRAM, install / "KQTA_TC");
    std::filesystem::permissions(install / "KQTA_TC", std::filesystem::perms::owner_all);
    std::filesystem::copy_file(KQ_UPDATER_LIBRARY, install / "libKQUPDATER_TC.so");
    {
        // A readable installed list, so that no box comes before the dialog.
        testsupport::InFolder inInstall(install.Path());
        patchList list;
        list.records.push_back(fileRecord(u"KQClient"));
        ASSERT_TRUE(WriteWholeFile(list, u".\\patch.lst"));
    }
    // The dialog takes its caption from the settings, the boxes keep the edition's: the name tells them
    // apart.
    install.Write("patch.ini", "MAIN_WINDOW_CAPTION=Update dialog under test\n");

    std::vector<std::string> environment{"TMPDIR=" + temporary.Path().string(),
                                         "XDG_RUNTIME_DIR=" + runtime.Path().string()};
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("TMPDIR=", 0) != 0 && text.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            environment.push_back(text);
    }
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    const std::string program = install / "KQTA_TC";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    bool shown = false;
    int status = 0;
    bool ended = false;
    // The program's own start-up (loading, fonts) takes an unknown while; it is given up to half a minute.
    for (int attempt = 0; attempt < 600 && !shown && !ended; ++attempt) {
        shown = HasWindowNamed(display, "Update dialog under test");
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    if (!ended) {
        // SDL turns a termination request into a quit event that a modal dialog does not heed.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ended) << "the program ended before showing the dialog, status " << status;
}

}  // namespace

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "client/app/AppEntry.h"
#include "platform/instance/InstanceLock.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The built program, started as a user would, in a folder and runtime directory of the test's own.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(base_ / "work");
        fs::create_directories(base_ / "runtime");
        fs::permissions(base_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }

    // Starts the program; its standard output goes to the file `output`, its standard error to `output`
    // with ".err" added.
    pid_t Start(const std::vector<std::string>& args, const std::string& output) {
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir((base_ / "work").c_str()) != 0) _exit(127);
            setenv("XDG_RUNTIME_DIR", (base_ / "runtime").c_str(), 1);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            int fd = open((base_ / output).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(127);
            int errors = open((base_ / (output + ".err")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (errors < 0 || dup2(errors, STDERR_FILENO) < 0) _exit(127);
            std::vector<char*> argv{const_cast<char*>(KQ_CLIENT_PROGRAM)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(KQ_CLIENT_PROGRAM, argv.data());
            _exit(127);
        }
        return pid;
    }
    static int Wait(pid_t pid) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The same for a program that should end at once: one still running after ten seconds is killed, -1.
    static int WaitBriefly(pid_t pid) {
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            const pid_t ended = waitpid(pid, &status, WNOHANG);
            if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            if (ended < 0) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid, SIGKILL);
        Wait(pid);
        return -1;
    }
    std::string Output(const std::string& name) const {
        std::ifstream in(base_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // True once a running client holds the instance name, looked at for at most ten seconds. The look
    // must not take the lock itself (the client starting then would take the test for a running client),
    // so it reads the kernel's list of held locks for the lock file.
    bool InstanceHeld() const {
        const fs::path lockFile = base_ / "runtime" / platform::InstanceLock::FileNameFor(u"KQTA");
        for (int i = 0; i < 1000; ++i) {
            struct stat st {};
            if (stat(lockFile.c_str(), &st) == 0) {
                std::ifstream locks("/proc/locks");
                std::string inode = std::to_string(st.st_ino);
                inode.insert(inode.begin(), ':');
                inode.push_back(' ');
                for (std::string line; std::getline(locks, line);)
                    if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos)
                        return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    testsupport::TempFolder folder_;
    const fs::path base_ = folder_.Path();
};

TEST_F(ProgramTest, HeadlessRunEndsAfterItsFrames) {
    EXPECT_EQ(Wait(Start({"--headless", "--frames", "20"}, "out.txt")), 0);
    EXPECT_FALSE(
        fs::exists(base_ / "work" / "kqoption.cfg"));  // read at start, written only on leaving a game
}

// A count the program cannot use is refused before anything starts: one line on the standard error and
// exit status 2, where a count read as nothing or as all the frames there are would run without end.
TEST_F(ProgramTest, FramesWithoutAPositiveCountAreRefused) {
    const std::vector<std::vector<std::string>> commandLines = {
        {"--headless", "--frames", "-1"},
        {"--headless", "--frames", "abc"},
        {"--headless", "--frames", "12345678901234567890123"},
        {"--headless", "--frames", "0"},
        {"--headless", "--frames", ""},
        {"--headless", "--frames", "20x"},
        {"--headless", "--frames", " 20"},
        {"--headless", "--frames", "+20"},
        {"--headless", "--frames"},
    };
    for (const auto& args : commandLines) {
        const std::string shown = args.size() > 2 ? "\"" + args[2] + "\"" : "(no count)";
        EXPECT_EQ(WaitBriefly(Start(args, "out.txt")), 2) << shown;
        const std::string errors = Output("out.txt.err");
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << shown << ": " << errors;
        EXPECT_NE(errors.find("--frames"), std::string::npos) << shown << ": " << errors;
    }
    // Words the program does not know are left alone, and the largest count is still a count.
    EXPECT_EQ(Wait(Start({"--headless", "--unknown", "-1", "--frames", "1"}, "out.txt")), 0);
    EXPECT_EQ(Wait(Start({"--frames", "18446744073709551615", "--headless", "--frames", "1"}, "out.txt")), 0);
    // The word after "-c" names the settings file, even when it spells a switch.
    EXPECT_EQ(Wait(Start({"-c", "--frames", "--headless", "--frames", "1"}, "out.txt")), 0);
}

// The switch's values are read in the test below; here the program passes what it read to the library.
TEST_F(ProgramTest, LibraryLogSwitchReachesTheLibrary) {
    const struct {
        const char* file;
        bool logging;
    } cases[] = {{"devUZILOG=TRUE\r\n", true}, {nullptr, false}};
    for (const auto& c : cases) {
        fs::remove(base_ / "work" / "gameclient.cfg");
        if (c.file) std::ofstream(base_ / "work" / "gameclient.cfg", std::ios::binary) << c.file;
        ASSERT_EQ(Wait(Start({"--headless", "--frames", "1"}, "log.txt")), 0)
            << (c.file ? c.file : "(no file)");
        bool logged = Output("log.txt").find("[devUZI] chrInitialize()") != std::string::npos;
        EXPECT_EQ(logged, c.logging) << (c.file ? c.file : "(no file)");
    }
}

TEST_F(ProgramTest, SecondInstanceEndsAtOnceWhileTheFirstRuns) {
    pid_t first = Start({"--headless"}, "first.txt");
    if (!InstanceHeld()) {
        kill(first, SIGTERM);
        Wait(first);
        FAIL() << "the first client never held the instance name";
    }
    EXPECT_EQ(Wait(Start({"--headless"}, "second.txt")), 0);  // no frame limit: it ends only by refusing
    // Without a desktop its box is a line of the standard error too.
    const std::string said = Output("second.txt.err");
    EXPECT_NE(said.find("KQClient is already running for this user"), std::string::npos) << said;
    EXPECT_NE(said.find("[MessageBox] Error: 同時に起動することはできません。"), std::string::npos) << said;
    int status = 0;
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0);  // the first still runs
    kill(first, SIGTERM);                            // a stop request closes its window
    EXPECT_EQ(Wait(first), 0);
    EXPECT_EQ(Wait(Start({"--headless", "--frames", "1"}, "third.txt")), 0);
}

}  // namespace

namespace {

TEST(LibraryLogSwitch, TakesOnlyTrueOrOn) {
    const struct {
        const char* file;
        bool logging;
    } cases[] = {
        {"devUZILOG=TRUE\r\n", true},
        {"devUZILOG = ON\n", true},
        {"devUZILOG=true\n", false},
        {"devUZILOG=On\n", false},
        {"devUZILOG=1\n", false},
        {"devUZILOG=TRUE1\n", false},
        {"OtherKey=TRUE\n", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        testsupport::TempFolder folder;
        if (c.file) folder.Write("gameclient.cfg", c.file);
        EXPECT_EQ(LibraryLogSwitch((folder / "gameclient.cfg").c_str()), c.logging)
            << (c.file ? c.file : "(no file)");
    }
}

TEST(SingleInstanceName, EmptyMutexNameFallsBackToTheTitle) {
    tagQN_GLOBAL settings;
    settings.windowTitle = u"KQClient";
    settings.mutexName = u"KQTA";
    EXPECT_EQ(SingleInstanceName(settings), u"KQTA");
    settings.mutexName.clear();
    EXPECT_EQ(SingleInstanceName(settings), u"KQClient");
}

}  // namespace

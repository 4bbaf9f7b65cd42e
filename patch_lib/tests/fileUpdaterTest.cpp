// The update machine's starts, run loops, callbacks and cancel, over a scripted FTP library. Its gets
// bring no file, so a file update fails in state 3 for want of the MD5 list.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "patch_lib/fileUpdater.h"
#include "tests/peers/ScriptedFtp.h"
#include "tests/support/ListPaths.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr auto kGenerous = std::chrono::seconds(10);

// The states the machine reported, and what the worker looked like during the last one.
class StateTrace {
  public:
    explicit StateTrace(UpdateMachine& machine) {
        machine.stateCallback = [this](UpdateMachine& m) {
            std::lock_guard guard(lock_);
            states_.push_back(m.state);
            if (m.state >= UpdateMachine::kFinished) {
                busyInLast_ = m.BusyCount();
                startInLast_ = m.StartSelfUpdate(u".\\", u"t\\", u"s\\", u"u.dll", u"u.md5", false, false);
                ++ends_;
                changed_.notify_all();
            }
        };
    }
    // The states up to the run's end, then the worker idle again.
    std::vector<std::int32_t> WaitForEnd(UpdateMachine& machine, int ends = 1) {
        std::unique_lock guard(lock_);
        changed_.wait_for(guard, kGenerous, [&] { return ends_ >= ends; });
        guard.unlock();
        const auto deadline = std::chrono::steady_clock::now() + kGenerous;
        while (machine.BusyCount() != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        guard.lock();
        return states_;
    }
    std::vector<std::int32_t> States() {
        std::lock_guard guard(lock_);
        return states_;
    }
    void Clear() {
        std::lock_guard guard(lock_);
        states_.clear();
        ends_ = 0;
    }
    int busyInLast() {
        std::lock_guard guard(lock_);
        return busyInLast_;
    }
    bool startInLast() {
        std::lock_guard guard(lock_);
        return startInLast_;
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::int32_t> states_;
    int ends_ = 0;
    int busyInLast_ = -1;
    bool startInLast_ = true;
};

// The machine's folders lie in a temporary folder of the test program's own.
bool StartFile(UpdateMachine& machine) {
    static const testsupport::TempFolder folder;
    const std::u16string root = testsupport::ListPath(folder.Path()) + u"\\";
    return machine.StartFileUpdate(root, root + u"t\\kqta\\", u"s\\bin\\", u"patch.lst", u"patch_list.md5",
                                   root, root + u"t\\", u"s\\list\\", true, true);
}

TEST(UpdateMachine, AStartBeforeInitIsRefusedWithoutACallbackButKeepsItsArguments) {
    testpeers::ScriptedFtpLibrary library;
    UpdateMachine machine(library);
    int callbacks = 0;
    machine.stateCallback = [&](UpdateMachine&) { ++callbacks; };
    EXPECT_FALSE(StartFile(machine));
    EXPECT_FALSE(machine.StartSelfUpdate(u".\\", u"t\\", u"s\\", u"u.dll", u"u.md5", false, false));
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(machine.state, UpdateMachine::kNotInitialised);
    EXPECT_EQ(machine.listName, u"patch.lst");
    EXPECT_EQ(machine.selfFileName, u"u.dll");
    EXPECT_FALSE(machine.installAfterDownload);
}

TEST(UpdateMachine, InitThatTheLibraryRefusesLeavesEveryStartRefused) {
    for (const bool connectionRefused : {false, true}) {
        testpeers::ScriptedFtpLibrary library;
        library.initResult = connectionRefused ? 0 : -1;
        library.makeConnections = !connectionRefused;
        UpdateMachine machine(library);
        EXPECT_FALSE(machine.Init(u"127.0.0.1", 21, u"anonymous", u"kq@example.invalid"));
        EXPECT_EQ(machine.state, UpdateMachine::kNotInitialised);
        EXPECT_FALSE(machine.IsCreated());
        EXPECT_FALSE(StartFile(machine));
    }
}

TEST(UpdateMachine, RunsAreAcceptedAfterAFinishedCancelledOrFailedRunAndRefusedWhileBusy) {
    testpeers::ScriptedFtpLibrary library;
    UpdateMachine machine(library);
    ASSERT_TRUE(machine.Init(u"127.0.0.1", 21, u"anonymous", u"kq@example.invalid"));
    EXPECT_EQ(library.bufferSizes, std::vector<std::size_t>{32768});
    StateTrace trace(machine);
    for (const std::int32_t before : {UpdateMachine::kReady, UpdateMachine::kFinished,
                                      UpdateMachine::kCancelled, UpdateMachine::kError}) {
        trace.Clear();
        machine.state = before;
        ASSERT_TRUE(StartFile(machine)) << before;
        EXPECT_EQ(trace.WaitForEnd(machine), (std::vector<std::int32_t>{2, 3, 17})) << before;
        // The worker still counted the run loop busy in its last callback, so a start from there failed.
        EXPECT_EQ(trace.busyInLast(), 1);
        EXPECT_FALSE(trace.startInLast());
    }
}

TEST(UpdateMachine, ACancelBeforeTheStartEndsTheRunInSixteen) {
    testpeers::ScriptedFtpLibrary library;
    UpdateMachine machine(library);
    ASSERT_TRUE(machine.Init(u"127.0.0.1", 21, u"anonymous", u"kq@example.invalid"));
    StateTrace trace(machine);
    machine.Cancel();
    EXPECT_EQ(library.interrupts, 1);
    ASSERT_TRUE(StartFile(machine));
    EXPECT_EQ(trace.WaitForEnd(machine), (std::vector<std::int32_t>{2, 16}));
    // The flag stays until the next Init, so a restart stops at once as well.
    trace.Clear();
    ASSERT_TRUE(machine.StartSelfUpdate(u".\\", u"t\\", u"s\\", u"u.dll", u"u.md5", false, false));
    EXPECT_EQ(trace.WaitForEnd(machine), (std::vector<std::int32_t>{10, 16}));
    trace.Clear();
    ASSERT_TRUE(machine.Init(u"127.0.0.1", 21, u"anonymous", u"kq@example.invalid"));
    EXPECT_FALSE(machine.cancelRequested);
    ASSERT_TRUE(StartFile(machine));
    EXPECT_EQ(trace.WaitForEnd(machine), (std::vector<std::int32_t>{2, 3, 17}));
}

TEST(UpdateMachine, ARunLoopHandedAStateItDoesNotRunSetsEighteenOnce) {
    struct Case {
        UpdateMachine::Routine loop;
        std::int32_t state;
    };
    const Case kCases[] = {
        {&UpdateMachine::RunFileUpdate, 12}, {&UpdateMachine::RunSelfUpdate, 5},
        {&UpdateMachine::RunFileUpdate, 0},  {&UpdateMachine::RunFileUpdate, 1},
        {&UpdateMachine::RunSelfUpdate, 1},  {&UpdateMachine::RunFileUpdate, 18},
        {&UpdateMachine::RunSelfUpdate, 40},
    };
    testpeers::ScriptedFtpLibrary library;
    UpdateMachine machine(library);
    ASSERT_TRUE(machine.Init(u"127.0.0.1", 21, u"anonymous", u"kq@example.invalid"));
    StateTrace trace(machine);
    for (const Case& c : kCases) {
        trace.Clear();
        machine.state = c.state;
        machine.Post(reinterpret_cast<std::uintptr_t>(&machine), c.loop);
        EXPECT_EQ(trace.WaitForEnd(machine), std::vector<std::int32_t>{18}) << c.state;
    }
}

TEST(UpdateMachine, TheDestructorEndsARunAndClosesTheConnectionOnce) {
    testpeers::ScriptedFtpLibrary library;
    {
        UpdateMachine machine(library);
        ASSERT_TRUE(machine.Init(u"127.0.0.1", 21, u"anonymous", u"kq@example.invalid"));
        ASSERT_TRUE(StartFile(machine));
    }
    EXPECT_EQ(library.closes, 1);
}

}  // namespace

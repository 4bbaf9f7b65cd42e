#include "client/masterdata/FileReadAhead.h"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/process/ProgramFacts.h"
#include "qn/file/QnFile.h"

FileBytes ReadWholeFile(CQnFile& files, const std::u16string& path) {
    tagQN_FILE* file = files.CreateFileObject(path.c_str(), kQnGenericRead, kQnOpenExisting, 0, 1);
    if (!file) return std::nullopt;
    FileBytes bytes = file->TakeBytes();
    files.DeleteFileObject(file);
    return bytes;
}

namespace {

// A read ends, and the next is asked for, within tens of microseconds, which is about what a sleeping
// thread takes to be woken here: each side spins that long for the other before it sleeps.
constexpr auto kSpinTime = std::chrono::microseconds(100);

void SpinUntil(const std::atomic<bool>& flag, bool value) {
    const auto end = std::chrono::steady_clock::now() + kSpinTime;
    while (flag.load(std::memory_order_acquire) != value && std::chrono::steady_clock::now() < end) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

}  // namespace

FileReadAhead& FileReadAhead::Get() {
    // Never destroyed: its thread runs until the process ends.
    static FileReadAhead* const reader = new FileReadAhead;
    return *reader;
}

FileReadAhead::FileReadAhead() : process_(platform::process::CurrentProcessId()) {
    std::thread([this] { Run(); }).detach();
}

void FileReadAhead::Start(CQnFile& files, std::u16string path) {
    // The thread's lock may have been held by it at the fork: a child leaves the lock alone.
    if (platform::process::CurrentProcessId() != process_) {
        readHere_ = ReadWholeFile(files, path);
        return;
    }
    {
        std::unique_lock lock(mutex_);
        doneChanged_.wait(lock, [&] { return !taken_; });
        taken_ = asked_ = true;
        files_ = &files;
        path_ = std::move(path);
    }
    askedChanged_.notify_one();
}

FileBytes FileReadAhead::Wait() {
    if (readHere_) return *std::exchange(readHere_, std::nullopt);
    FileBytes bytes;
    SpinUntil(asked_, false);
    {
        std::unique_lock lock(mutex_);
        doneChanged_.wait(lock, [&] { return !asked_; });
        bytes = std::exchange(read_, std::nullopt);
        taken_ = false;
    }
    doneChanged_.notify_all();
    return bytes;
}

void FileReadAhead::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!asked_) {
            lock.unlock();
            SpinUntil(asked_, true);
            lock.lock();
        }
        askedChanged_.wait(lock, [&] { return asked_.load(); });
        CQnFile& files = *files_;
        const std::u16string path = path_;
        lock.unlock();
        FileBytes bytes = ReadWholeFile(files, path);
        lock.lock();
        read_ = std::move(bytes);
        asked_ = false;
        doneChanged_.notify_all();
    }
}

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CQnFile;

// A file's bytes as the loader takes them; no value when the file cannot be opened.
using FileBytes = std::optional<std::vector<std::uint8_t>>;

// Opens the file through the engine's file objects and takes its bytes out.
FileBytes ReadWholeFile(CQnFile& files, const std::u16string& path);

// Reads a file on the process's reading thread while the caller works on bytes it has already: the
// system's part of a read (opening, copying out of its cache) then runs beside the caller's work. The
// caller waits for the read before it touches the file system again, so the file system is never used by
// two threads at once. One read at a time: a second Start waits until the first read has been waited for.
// In a child forked from the process, which has no such thread, the file is read by Start itself.
class FileReadAhead {
  public:
    // The one reader of the process, started by its first use and never stopped (starting a thread for
    // each load would cost more than the reads it hides).
    static FileReadAhead& Get();

    // Starts reading the file.
    void Start(CQnFile& files, std::u16string path);
    // Waits for the read started last and hands its bytes.
    FileBytes Wait();

  private:
    FileReadAhead();
    [[noreturn]] void Run();

    const std::uint32_t process_;
    // The bytes Start read itself, in a forked child.
    std::optional<FileBytes> readHere_;
    std::mutex mutex_;
    // The thread waits for a read to be asked, callers for its end or for their turn: apart, so that a
    // caller's wake-up reaches no sleeping thread that has nothing to do (it would cost a system call).
    std::condition_variable askedChanged_;
    std::condition_variable doneChanged_;
    CQnFile* files_ = nullptr;
    std::u16string path_;
    // Between a Start and its Wait.
    bool taken_ = false;
    // Between a Start and the end of its read. Written under the lock, read also without it by a side that
    // spins for it before it sleeps.
    std::atomic<bool> asked_ = false;
    FileBytes read_;
};

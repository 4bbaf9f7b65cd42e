#pragma once
// Memory about to be written in full, page after page.
#include <atomic>
#include <cstddef>

namespace platform::process {

// Asks the system to back the whole pages inside the block now, in one call, instead of one fault per
// page as the writes reach them. Pages already backed stay as they are. A hint: where the system cannot
// do it, nothing happens and the writes fault as they would have.
void BackForWriting(void* start, std::size_t bytes);

// Backs a block on the process's backing thread while its writer fills it from the front: a stretch at a
// time, never more than `lead` bytes past what the writer last reported, so a writer that stops early
// leaves at most that much backed beyond what it wrote. The system's work of backing fresh pages then runs
// beside the writing instead of inside it. A hint as well: pages the thread has not reached yet fault as
// they would have, and while the thread backs another block this one is left to its writes. The block
// must stay mapped until the backer is gone, which waits for the thread to let go of it.
class BlockBacker {
  public:
    BlockBacker(void* start, std::size_t bytes, std::size_t stretch, std::size_t lead);
    BlockBacker(const BlockBacker&) = delete;
    BlockBacker& operator=(const BlockBacker&) = delete;
    ~BlockBacker();

    // The writer has written the block's first `bytes` bytes.
    void Reached(std::size_t bytes) {
        reached_.store(bytes, std::memory_order_relaxed);
        reached_.notify_one();
    }
    // The block's first `bytes` bytes will not be written (or are written already): the backing goes on
    // from there instead of backing them. Takes effect with the next Reached.
    void SkipTo(std::size_t bytes) { skipTo_.store(bytes, std::memory_order_relaxed); }

  private:
    friend class BackingThread;

    std::byte* const start_;
    const std::size_t bytes_;
    const std::size_t stretch_;
    const std::size_t lead_;
    // Past the block's end once the thread is to let go.
    std::atomic<std::size_t> reached_{0};
    std::atomic<std::size_t> skipTo_{0};
    bool taken_ = false;
};

}  // namespace platform::process

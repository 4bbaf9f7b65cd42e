#include "platform/process/FreshMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>

#include "platform/process/Machine.h"

namespace platform::process {

namespace {
// The call's number where the system headers are older than it.
#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;
#endif

constexpr std::size_t kLetGo = std::numeric_limits<std::size_t>::max();
}  // namespace

void BackForWriting(void* start, std::size_t bytes) {
    const std::uintptr_t page = PageSize();
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
    if (end <= first) return;
    ::madvise(reinterpret_cast<void*>(first), end - first, kPopulateWrite);
}

// One thread for the whole process, started by the first backer and kept until the program ends: starting
// a thread for each block would cost more than backing a small one. It backs one block at a time.
class BackingThread {
  public:
    // Never destroyed: a loader may still hand it a block while the process exits and runs its static
    // destructors.
    static BackingThread& Get() {
        static BackingThread* const thread = new BackingThread;
        return *thread;
    }

    // False when the thread is backing another block, and in a child forked from the process, which has
    // no such thread.
    bool Take(BlockBacker& backer) {
        if (::getpid() != process_) return false;
        std::lock_guard lock(mutex_);
        if (block_) return false;
        block_ = &backer;
        changed_.notify_all();
        return true;
    }

    // Waits until the thread is done with the block. A child forked while the block was taken has no
    // thread to wait for, and its lock may have been held by that thread at the fork.
    void LetGo(BlockBacker& backer) {
        if (::getpid() != process_) return;
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return block_ != &backer; });
    }

  private:
    BackingThread() {
        std::thread([this] { Run(); }).detach();
    }

    [[noreturn]] void Run() {
        for (;;) {
            BlockBacker* block = nullptr;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return block_ != nullptr; });
                block = block_;
            }
            Back(*block);
            {
                std::lock_guard lock(mutex_);
                block_ = nullptr;
            }
            changed_.notify_all();
        }
    }

    static void Back(BlockBacker& block) {
        for (std::size_t backed = 0; backed < block.bytes_;) {
            const std::size_t reached = block.reached_.load(std::memory_order_relaxed);
            if (reached == kLetGo) return;
            backed = std::max(backed, block.skipTo_.load(std::memory_order_relaxed));
            if (backed >= reached + block.lead_) {
                block.reached_.wait(reached, std::memory_order_relaxed);
                continue;
            }
            const std::size_t next = std::min(block.bytes_, backed + block.stretch_);
            BackForWriting(block.start_ + backed, next - backed);
            backed = next;
        }
    }

    const pid_t process_ = ::getpid();
    std::mutex mutex_;
    std::condition_variable changed_;
    BlockBacker* block_ = nullptr;
};

BlockBacker::BlockBacker(void* start, std::size_t bytes, std::size_t stretch, std::size_t lead)
    : start_(static_cast<std::byte*>(start)),
      bytes_(bytes),
      stretch_(std::max<std::size_t>(stretch, 1)),
      lead_(lead) {
    taken_ = BackingThread::Get().Take(*this);
}

BlockBacker::~BlockBacker() {
    if (!taken_) return;
    reached_.store(kLetGo, std::memory_order_relaxed);
    reached_.notify_one();
    BackingThread::Get().LetGo(*this);
}

}  // namespace platform::process

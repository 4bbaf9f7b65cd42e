/*
 * Runs posted routines on pool threads: Post puts the item in a deque and sends an empty packet,
 * and the worker that receives a packet takes the item at the front. The packet does not carry the
 * item, so one that finds the queue empty is dropped.
 */
#include "chrThread/chrIocpWorkerThread.h"

#include <mutex>

#include "chrCommon/chrClock.h"
#include "chrCommon/chrOutput.h"

namespace devUZI {

namespace {

// The queue whose item the calling thread runs, so that a Stop from inside an item does not wait for
// the item that called it.
thread_local const chrIocpWorkerThread* runningItemOf = nullptr;

}  // namespace

chrIocpWorkerThread::~chrIocpWorkerThread() { Stop(); }

bool chrIocpWorkerThread::CreateWorkerThreads(std::uint32_t count, int priority) {
    return chrIocp::CreateWorkerThreads(count, priority);
}

void chrIocpWorkerThread::Post(std::uintptr_t argument, Routine routine) {
    std::lock_guard lock(queueLock_);
    queue_.push_back({argument, routine});
    PostStatus(0, 0, nullptr);
}

void chrIocpWorkerThread::Stop() {
    DestroyWorkerThreads();
    // With own = 1 the loop ends at a busy count of 1, which is the caller's own item.
    const std::int32_t own = runningItemOf == this ? 1 : 0;
    while (BusyCount() > own) chrGetClock().SleepMs(500);
    {
        std::lock_guard lock(queueLock_);
        queue_.clear();
    }
    context_ = 0;
}

void chrIocpWorkerThread::SuccessIocp(std::uintptr_t, std::uint32_t, platform::net::Overlapped*) {
    WorkItem item;
    {
        std::lock_guard lock(queueLock_);
        if (queue_.empty()) return;
        item = queue_.front();
        queue_.pop_front();
    }
    // The routine runs after the queue lock is released, so other workers can take items
    // meanwhile.
    runningItemOf = this;
    item.routine(item.argument, context_);
    runningItemOf = nullptr;
}

void chrIocpWorkerThread::FailureIocp(std::uintptr_t, std::uint32_t, platform::net::Overlapped*, int) {
    chrDbgPrint("[chrIocpWorkerThread::FailureIocp]\n");
}

}  // namespace devUZI

#pragma once
// A first-in, first-out queue of work items on a completion port: any thread posts an item, a worker
// thread takes the items in posting order and runs each routine with the item's argument and the
// queue's context value.
#include <cstdint>
#include <deque>

#include "chrThread/chrCrtSection.h"
#include "chrThread/chrIocp.h"

namespace devUZI {

class chrIocpWorkerThread : public chrIocp {
  public:
    using Routine = void (*)(std::uintptr_t argument, std::uintptr_t context);

    chrIocpWorkerThread() = default;
    ~chrIocpWorkerThread() override;

    bool CreateWorkerThreads(std::uint32_t count, int priority);
    // Queues the item and posts the packet that runs it; without a port the item waits for the packet
    // of a later post.
    void Post(std::uintptr_t argument, Routine routine);
    // Ends the worker threads (a running item finishes first), drops the queued items and clears the
    // context value. On a worker thread it ends that worker as soon as its item returns.
    void Stop();
    bool IsCreated() const { return HasPort(); }
    // The worker threads inside a handler, the one running an item's routine among them.
    std::int32_t BusyCount() const { return Busy(); }

    void SuccessIocp(std::uintptr_t key, std::uint32_t bytes, platform::net::Overlapped* overlapped) override;
    void FailureIocp(std::uintptr_t key, std::uint32_t bytes, platform::net::Overlapped* overlapped,
                     int error) override;

  protected:
    std::uintptr_t context_ = 0;

  private:
    struct WorkItem {
        std::uintptr_t argument;
        Routine routine;
    };

    std::deque<WorkItem> queue_;
    chrCrtSection queueLock_{4000};
};

}  // namespace devUZI

#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "chrThread/chrIocpBase.h"

namespace devUZI {

// A completion port with a pool of worker threads; each packet goes to SuccessIocp or, for a
// failed operation or wait, to FailureIocp, on whichever worker dequeued it.
class chrIocp : public chrIocpBase {
  public:
    chrIocp() = default;
    ~chrIocp() override;

    // Creates the port (count is also its concurrency) and starts count workers. When a
    // worker cannot be started, the ones already running are stopped and the port closed.
    bool CreateWorkerThreads(std::uint32_t count, int priority);
    // Asks every worker to leave, without waiting.
    void StopWorkerThreads();
    // Ends every worker and closes the port. Called on a worker, it does not wait for that
    // worker, which leaves as soon as its handler returns.
    void DestroyWorkerThreads();

    virtual void SuccessIocp(std::uintptr_t key, std::uint32_t bytes, platform::net::Overlapped* overlapped);
    virtual void FailureIocp(std::uintptr_t key, std::uint32_t bytes, platform::net::Overlapped* overlapped,
                             int error);

    std::int32_t Busy() const { return busy_.load(); }
    std::size_t ThreadCount() const;

  protected:
    // Starts one thread running body; false when the system cannot. Tests replace it.
    virtual bool StartThread(std::thread& thread, std::function<void()> body);

  private:
    // Waits on the port it was started for, so a worker left over from an earlier start never
    // takes a packet of a later one.
    void CompletionThread(std::uint64_t generation, std::shared_ptr<platform::net::CompletionPort> port,
                          int priority);
    void JoinLeftThreads();

    std::atomic<std::int32_t> busy_{0};
    std::atomic<bool> stop_{false};
    // Workers of an earlier start leave when they see a newer generation.
    std::atomic<std::uint64_t> generation_{0};
    mutable std::mutex threadsLock_;
    std::vector<std::thread> threads_;
    std::vector<std::thread::id> threadIds_;
    // A worker that destroyed its own pool; joined by the next caller on another thread.
    std::vector<std::thread> leftThreads_;
};

}  // namespace devUZI

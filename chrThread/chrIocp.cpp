/*
 * Runs a pool of threads that wait on one completion port and pass each packet to SuccessIocp or
 * FailureIocp. CreateWorkerThreads opens the port and starts the pool, StopWorkerThreads tells the
 * threads to leave, and DestroyWorkerThreads also joins them and closes the port. Threads learn
 * that they must quit from a shared stop flag and a generation number. A thread that destroys its
 * own pool cannot join itself, so it is set aside for JoinLeftThreads.
 */
#include "chrThread/chrIocp.h"

#include <system_error>

#include "chrCommon/chrOutput.h"
#include "platform/net/NetError.h"
#include "platform/process/Machine.h"

namespace devUZI {

chrIocp::~chrIocp() {
    StopWorkerThreads();
    DestroyWorkerThreads();
    JoinLeftThreads();
}

std::size_t chrIocp::ThreadCount() const {
    std::lock_guard lock(threadsLock_);
    return threads_.size();
}

bool chrIocp::StartThread(std::thread& thread, std::function<void()> body) {
    // std::thread reports a failed start by throwing; callers get false instead.
    try {
        thread = std::thread(std::move(body));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

bool chrIocp::CreateWorkerThreads(std::uint32_t count, int priority) {
    if (HasPort()) {
        chrDbgPrint("[chrIocp::CreateWorkerThreads] already created\n");
        return false;
    }
    if (!chrIocpBase::CreateWorkerThreads(count)) {
        chrDbgPrint("[chrIocp::CreateWorkerThreads] failed CreateIoCompletionPort()\n");
        return false;
    }
    JoinLeftThreads();
    // Each thread keeps the number of its own pool, so an old thread still notices that it is
    // outdated after stop_ has been cleared. Its shared pointer keeps the port object alive.
    const std::uint64_t generation = generation_.load();
    const auto port = Port();
    bool started = true;
    {
        std::lock_guard lock(threadsLock_);
        for (std::uint32_t i = 0; i < count && started; ++i) {
            std::thread thread;
            started = StartThread(
                thread, [this, generation, port, priority] { CompletionThread(generation, port, priority); });
            if (started) {
                threadIds_.push_back(thread.get_id());
                threads_.push_back(std::move(thread));
            }
        }
    }
    if (!started) {
        // Runs after the lock is released, because it takes threadsLock_ itself and joins the
        // threads that did start.
        DestroyWorkerThreads();
        return false;
    }
    return true;
}

void chrIocp::StopWorkerThreads() {
    std::lock_guard lock(threadsLock_);
    stop_ = true;
    // One empty packet per thread is enough, since a thread that sees stop_ leaves without waiting
    // again.
    for (std::size_t i = 0; i < threads_.size(); ++i) PostStatus(0, 0, nullptr);
}

void chrIocp::DestroyWorkerThreads() {
    if (!HasPort()) return;
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(threadsLock_);
        // Taking the list out lets the joins run without the lock, so a callback still running can
        // call ThreadCount.
        threads.swap(threads_);
        threadIds_.clear();
    }
    // Changed before the wake-up packets are posted; a thread woken earlier would go back to
    // waiting.
    ++generation_;
    stop_ = true;
    for (std::size_t i = 0; i < threads.size(); ++i) PostStatus(0, 0, nullptr);
    for (auto& thread : threads) {
        if (thread.get_id() == std::this_thread::get_id()) {
            std::lock_guard lock(threadsLock_);
            leftThreads_.push_back(std::move(thread));
        } else if (thread.joinable()) {
            thread.join();
        }
    }
    Close();
    // Cleared for the next pool; a thread set aside above still leaves, because its generation is
    // outdated.
    stop_ = false;
}

void chrIocp::JoinLeftThreads() {
    std::vector<std::thread> left;
    {
        std::lock_guard lock(threadsLock_);
        for (auto& thread : leftThreads_) {
            if (thread.get_id() == std::this_thread::get_id()) {
                // A thread cannot join itself, and destroying a std::thread that is still joinable
                // would end the process.
                thread.detach();
            } else {
                left.push_back(std::move(thread));
            }
        }
        leftThreads_.clear();
    }
    for (auto& thread : left) thread.join();
}

void chrIocp::CompletionThread(std::uint64_t generation, std::shared_ptr<platform::net::CompletionPort> port,
                               int priority) {
    platform::process::SetCurrentThreadPriority(priority);
    for (;;) {
        platform::net::Completion packet;
        const bool dequeued = port->Wait(packet, platform::net::kInfinite);
        // Counted before the quit check, so the decrement after the loop balances the path that
        // breaks out.
        ++busy_;
        if (stop_ || generation != generation_) break;
        if (dequeued) {
            SuccessIocp(packet.key, packet.bytes, packet.overlapped);
        } else {
            FailureIocp(packet.key, packet.bytes, packet.overlapped, packet.error);
        }
        --busy_;
    }
    --busy_;
}

void chrIocp::SuccessIocp(std::uintptr_t key, std::uint32_t bytes, platform::net::Overlapped* overlapped) {
    chrDbgPrint(
        "[chrIocp::SuccessIocp] called default virtual function\n >p_key=%ld, num_bytes=%ld, p_overlap=%p\n",
        static_cast<long>(static_cast<std::int32_t>(key)), static_cast<long>(bytes),
        static_cast<void*>(overlapped));
}

void chrIocp::FailureIocp(std::uintptr_t key, std::uint32_t bytes, platform::net::Overlapped* overlapped,
                          int error) {
    chrDbgPrint(
        "[chrIocp::FailureIocp] called default virtual function >err_code=%d\n >p_key=%ld, num_bytes=%ld, "
        "p_overlap=%p\n",
        error, static_cast<long>(static_cast<std::int32_t>(key)), static_cast<long>(bytes),
        static_cast<void*>(overlapped));
    const std::string text = platform::net::ErrorText(error);
    if (overlapped != nullptr) {
        chrDbgPrint("[chrIocp::CompletionThread] <p_overlapped != NULL> err=%d:%s", error, text.c_str());
    } else {
        chrDbgPrint("[chrIocp::CompletionThread] <p_overlapped == NULL> err=%d:%s", error, text.c_str());
    }
}

}  // namespace devUZI

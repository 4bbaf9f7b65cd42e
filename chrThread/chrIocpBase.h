#pragma once
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/net/CompletionPort.h"
#include "platform/net/NetError.h"

namespace devUZI {

// The record of one outstanding operation, kept alive by its owner until the operation completes.
using chrOverlapped = platform::net::Overlapped;

// One completion port: a queue of completion packets that threads wait for.
class chrIocpBase {
  public:
    // A wait without a time-out.
    static constexpr std::uint32_t kInfinite = platform::net::kInfinite;

    chrIocpBase() = default;
    virtual ~chrIocpBase();
    chrIocpBase(const chrIocpBase&) = delete;
    chrIocpBase& operator=(const chrIocpBase&) = delete;

    // Creates the port for 1 to 63 concurrent threads; starts no thread.
    bool CreateWorkerThreads(std::uint32_t concurrency);
    bool BindHandle(int handle, std::uintptr_t key);
    // Waits for one packet; true when a successful one was dequeued. On false the calling
    // thread's last network error says why (chrErrorText reads it).
    bool GetStatus(std::uint32_t* bytes, std::uintptr_t* key, chrOverlapped** overlapped,
                   std::uint32_t timeoutMs);
    bool PostStatus(std::uintptr_t key, std::uint32_t bytes, chrOverlapped* overlapped);
    void Close();

    bool HasPort() const;

  protected:
    std::shared_ptr<platform::net::CompletionPort> Port() const;

  private:
    mutable std::mutex portLock_;
    std::shared_ptr<platform::net::CompletionPort> port_;
};

}  // namespace devUZI

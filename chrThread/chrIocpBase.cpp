/*
 * Holds one completion port behind a lock and passes binding, posting and waiting on to it. Each
 * of these first takes its own shared reference through Port(), so the lock is held just for the
 * copy and a thread blocked in a wait does not hold it. Close can therefore take the port out
 * while other threads still use it, and it closes the port after releasing the lock. Once Close
 * has run, a new port can be created.
 */
#include "chrThread/chrIocpBase.h"

#include "chrCommon/chrOutput.h"
#include "platform/net/NetError.h"

namespace devUZI {

namespace {
// Exclusive bound: 63 is accepted, 64 is refused.
constexpr std::uint32_t kMaxConcurrency = 64;
}

chrIocpBase::~chrIocpBase() { Close(); }

bool chrIocpBase::CreateWorkerThreads(std::uint32_t concurrency) {
    std::lock_guard lock(portLock_);
    if (port_) {
        chrDbgPrint("[chrIocpBase::CreateWorkerThreads] already created\n");
        return false;
    }
    if (concurrency == 0) {
        chrDbgPrint("[chrIocpBase::CreateWorkerThreads] request num of threads = 0\n");
        return false;
    }
    if (concurrency >= kMaxConcurrency) {
        chrDbgPrint("[chrIocpBase::CreateWorkerThreads] maximum number of threads is less 64\n");
        return false;
    }
    port_ = platform::net::CompletionPort::Create(concurrency);
    if (!port_) {
        chrDbgPrint("[chrIocpBase::CreateWorkerThreads] failed CreateIoCompletionPort()\n");
        return false;
    }
    return true;
}

std::shared_ptr<platform::net::CompletionPort> chrIocpBase::Port() const {
    std::lock_guard lock(portLock_);
    return port_;
}

bool chrIocpBase::HasPort() const { return Port() != nullptr; }

bool chrIocpBase::BindHandle(int handle, std::uintptr_t key) {
    const auto port = Port();
    if (!port) return false;
    if (!port->Associate(handle, key)) {
        chrDbgPrint("[chrIocpBase::BindHandle] failed CreateIoCompletionPort() for bind\n");
        return false;
    }
    return true;
}

bool chrIocpBase::GetStatus(std::uint32_t* bytes, std::uintptr_t* key, platform::net::Overlapped** overlapped,
                            std::uint32_t timeoutMs) {
    const auto port = Port();
    platform::net::Completion completion;
    bool succeeded = false;
    if (port) {
        succeeded = port->Wait(completion, timeoutMs);
    } else {
        // With no port there is no wait to set an error code, so it is set here; the three outputs
        // are still written below.
        platform::net::SetLastError(platform::net::kErrorInvalidHandle);
    }
    *bytes = completion.bytes;
    *key = completion.key;
    *overlapped = completion.overlapped;
    return succeeded;
}

bool chrIocpBase::PostStatus(std::uintptr_t key, std::uint32_t bytes, platform::net::Overlapped* overlapped) {
    const auto port = Port();
    return port && port->Post(key, bytes, overlapped);
}

void chrIocpBase::Close() {
    std::shared_ptr<platform::net::CompletionPort> port;
    {
        std::lock_guard lock(portLock_);
        // The swap leaves port_ null, so of two callers just one gets the port and a second Close
        // does nothing.
        port.swap(port_);
    }
    if (port) port->Close();
}

}  // namespace devUZI
